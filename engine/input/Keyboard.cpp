/*
 * Keeps three bits per key (held, pressed, released) and looks keys up by name. Tap and ReleaseAll
 * go through SetKey, which sets the pressed and released bits only when the held bit changes;
 * SetState instead overwrites the bytes whole. Step then drops those two bits and keeps the held
 * one, so a key that stays down reads as pressed for one frame only.
 */
#include "engine/input/Keyboard.h"

#include <cctype>

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Indexed by the value of Key, so the order must match the enum. A name left out would still
// compile, but would shift the later names and leave the last one empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "A",    "B",     "C",     "D",         "E",          "F",           "G",
    "H",    "I",     "J",     "K",         "L",          "M",           "N",
    "O",    "P",     "Q",     "R",         "S",          "T",           "U",
    "V",    "W",     "X",     "Y",         "Z",          "0",           "1",
    "2",    "3",     "4",     "5",         "6",          "7",           "8",
    "9",    "Space", "Enter", "Escape",    "Tab",        "Backspace",   "Up",
    "Down", "Left",  "Right", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1",   "F2",    "F3",    "F4",        "F5",         "F6",          "F7",
    "F8",   "F9",    "F10",   "F11",       "F12"};

struct Alias {
  std::string_view name;
  Key key;
};
constexpr Alias kAliases[] = {
    {"Return", Key::Enter},    {"Esc", Key::Escape},       {"UpArrow", Key::Up},          {"DownArrow", Key::Down},
    {"LeftArrow", Key::Left},  {"RightArrow", Key::Right}, {"Alpha0", Key::Digit0},       {"Alpha1", Key::Digit1},
    {"Alpha2", Key::Digit2},   {"Alpha3", Key::Digit3},    {"Alpha4", Key::Digit4},       {"Alpha5", Key::Digit5},
    {"Alpha6", Key::Digit6},   {"Alpha7", Key::Digit7},    {"Alpha8", Key::Digit8},       {"Alpha9", Key::Digit9},
    {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftControl}, {"Control", Key::LeftControl},
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char can hold
    // outside ASCII.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (SameName(kNames[i], name)) return static_cast<Key>(i);
  }
  for (const Alias& alias : kAliases) {
    if (SameName(alias.name, name)) return alias.key;
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  ENGINE_ASSERT(key < Key::Count, "not a key");
  return kNames[static_cast<std::size_t>(key)];
}

Keyboard& Keyboard::Current() {
  World* world = World::Current();
  ENGINE_ASSERT(world != nullptr, "keyboard read with no world alive");
  return world->GetSystem<Keyboard>();
}

void Keyboard::SetKey(Key key, bool down) {
  ENGINE_ASSERT(key < Key::Count, "not a key");
  std::uint8_t& flags = keys_[static_cast<std::size_t>(key)];
  // Repeated feeds of the same state change nothing, so a key repeat makes no second press. From
  // 0, a down gives 1 | 2 = 3 and an up then gives 2 | 4 = 6: pressed and released, not held.
  const bool held = flags & kHeld;
  if (down && !held) flags = static_cast<std::uint8_t>(flags | kHeld | kPressed);
  if (!down && held) flags = static_cast<std::uint8_t>((flags & ~kHeld) | kReleased);
}

void Keyboard::Tap(Key key) {
  SetKey(key, true);
  SetKey(key, false);
}

void Keyboard::ReleaseAll() {
  // Keys that are not held pass through SetKey untouched, so only the held ones report a release.
  for (std::size_t i = 0; i < keys_.size(); ++i) SetKey(static_cast<Key>(i), false);
}

bool Keyboard::AnyHeld() const {
  for (std::uint8_t flags : keys_) {
    if (flags & kHeld) return true;
  }
  return false;
}

void Keyboard::SetState(const State& state) {
  // Bits above the three flags are dropped, and no press or release is derived from the old state.
  for (std::size_t i = 0; i < keys_.size(); ++i) keys_[i] = static_cast<std::uint8_t>(state[i] & kAllFlags);
}

void Keyboard::Step(FrameStage stage, float dt) {
  for (std::uint8_t& flags : keys_) flags &= kHeld;
}

}  // namespace engine
