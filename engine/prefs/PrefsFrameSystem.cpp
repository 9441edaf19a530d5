/*
 * Commits the installed store once per frame and ticks it with steady-clock time. When a wall
 * clock is set, its time is written as an ordinary preference just before the commit. Without a
 * store both hooks do nothing.
 */
#include "engine/prefs/PrefsFrameSystem.h"

#include <charconv>
#include <utility>

#include "engine/prefs/Prefs.h"

namespace engine {

void PrefsFrameSystem::Step(FrameStage, float) {
  PrefsStore* store = Prefs::Current();
  if (store == nullptr) return;
  // Has to come before EndFrame, so that the time joins the same commit as the frame's writes.
  if (clock_) RecordClock(store->HasUncommittedWrites());
  store->EndFrame();
  const auto now = std::chrono::steady_clock::now();
  // The first step has no earlier time to measure from and ticks with 0.
  const float passed = lastTick_ ? std::chrono::duration<float>(now - *lastTick_).count() : 0.0f;
  lastTick_ = now;
  store->Tick(passed);
}

void PrefsFrameSystem::OnWorldEnding() {
  PrefsStore* store = Prefs::Current();
  if (store == nullptr) return;
  if (clock_) RecordClock(true);
  store->EndFrame();
}

void PrefsFrameSystem::RecordWallClock(std::string key, WallClock clock) {
  clockKey_ = std::move(key);
  clock_ = std::move(clock);
  // Forgetting the last time makes the next step record under the new key at once.
  lastRecorded_.reset();
}

void PrefsFrameSystem::RecordClock(bool always) {
  const std::int64_t now = clock_();
  // A clock that went back is recorded at once, so that the stored time never stays ahead of it.
  if (!always && lastRecorded_ && now >= *lastRecorded_ && now - *lastRecorded_ < kIdleRecordMs) return;
  lastRecorded_ = now;
  // The longest 64-bit value takes 20 characters, so the conversion cannot run out of room.
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, now);
  Prefs::SetString(clockKey_, std::string_view(text, static_cast<std::size_t>(end - text)));
}

std::optional<std::int64_t> PrefsFrameSystem::ReadWallClock(const std::string& key) {
  if (Prefs::Current() == nullptr || !Prefs::HasKey(key)) return std::nullopt;
  const std::string text = Prefs::GetString(key);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x" is rejected.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace engine
