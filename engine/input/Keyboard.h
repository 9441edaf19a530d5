#pragma once
// Keyboard: the state of a small set of keys in one world, fed by the front end (or a script) between frames.
//
// A key fed down shows as held until it is fed up. "Pressed this frame" and "released this frame" hold for
// the whole of the next frame and are cleared when it ends, so every Update of that frame sees them; a key
// pressed and released between two frames shows both, and is not held. Made on first use by
// World::GetSystem<Keyboard>().
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

enum class Key : std::uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  Up,
  Down,
  Left,
  Right,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// "A", "7", "Space", "Up", "F5"... case-insensitive, with the usual aliases ("Return", "UpArrow", "Esc").
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Keyboard final : public WorldSystem {
 public:
  explicit Keyboard(World& world) {}
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  static Keyboard& Current();

  // --- feeding --------------------------------------------------------------------------------------------
  void SetKey(Key key, bool down);
  // Down and up before the next frame: a press that frame, and no key held.
  void Tap(Key key);
  void ReleaseAll();

  // --- reading --------------------------------------------------------------------------------------------
  bool IsHeld(Key key) const { return Flags(key) & kHeld; }
  bool WasPressedThisFrame(Key key) const { return Flags(key) & kPressed; }
  bool WasReleasedThisFrame(Key key) const { return Flags(key) & kReleased; }
  bool AnyHeld() const;

  // Every key's flags (held, pressed and released this frame), read and put back whole: a replay restores
  // exactly what a recorded frame saw. Each flag byte holds bits 1, 2 and 4 only.
  using State = std::array<std::uint8_t, static_cast<std::size_t>(Key::Count)>;
  static constexpr std::uint8_t kAllFlags = 7;
  const State& GetState() const { return keys_; }
  void SetState(const State& state);

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::FrameEnd; }
  void Step(FrameStage stage, float dt) override;

 private:
  static constexpr std::uint8_t kHeld = 1, kPressed = 2, kReleased = 4;
  std::uint8_t Flags(Key key) const { return keys_[static_cast<std::size_t>(key)]; }

  State keys_{};
};

}  // namespace engine
