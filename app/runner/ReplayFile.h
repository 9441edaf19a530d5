#pragma once
// The replay file: a session's starting point and, frame by frame, the input its simulation saw, so that the
// same frames can be stepped again anywhere (`isles --record FILE`, `isles --replay FILE`).
//
// Layout (every number little-endian; "str" is a u32 byte count and that many bytes):
//
//   magic      8 bytes  "ISLESRPL"
//   format     u16      kReplayFormat; a reader refuses any other
//   reserved   u16      0
//   header     u32 byte count, then:
//                str build version, u64 content hash, u64 seed, str scene, u8 flags (1: cheats,
//                2: a tuning file follows), [str tuning file text], u8 key count (engine::Key::Count),
//                str the starting save as the JSON of --export-save
//   frames     u32 byte count, then one record per frame (below)
//   trailer    u64 frames stepped, u64 state hash at the end, u64 FNV-1a of every byte before this one
//
// A frame record is a flags byte, then only what changed since the frame before (the first frame starts
// from "nothing": dt 1/60, no keyboard, no joystick, a 0x0 screen), in this order:
//   0x01 dt         f32 seconds of the step (0 < dt <= 1)
//   0x02 keyboard   u8 present, u8 n, n x (u8 key, u8 flags): every key's held/pressed/released flags
//   0x04 joystick   u8 (1: present, 2: pressed, 4: direction follows, 8: origin follows),
//                   [f32 direction x, y], [f32 press origin x, y]
//   0x08 screen     i32 width, i32 height, f32 dpi
//   0x10 events     varint n, n x (u8 kind, payload): what happened outside the frame before it, in order
//                   (focus lost / gained, a button clicked by path, a restart, a new game, an overlay the
//                   window put into the world by its template's resource path, and that overlay taken away)
//   0x20 hash       u64 state hash after this frame's step (about once a simulated second)
//   0x40 closing    no step: only the events after the last frame (the last record, at most once)
// A frame where nothing changed is one byte. Varints are LEB128, at most 10 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/input/VirtualJoystick.h"

namespace isles {

inline constexpr std::uint16_t kReplayFormat = 1;
inline constexpr float kReplayFirstDt = 1.0f / 60.0f;

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash = 0xcbf29ce484222325ull);

struct ReplayHeader {
  std::string buildVersion;
  std::uint64_t contentHash = 0;
  std::uint64_t seed = 1;
  std::string scene;
  bool cheats = false;
  std::optional<std::string> tuning;  // the --remote-config file's text
  std::string saveJson;
};

// A button named by where it sits: child indices from a scene root (the first is the root's index) and the
// index among the Buttons on that node; the node's name says what it was when the path no longer leads there.
struct ClickTarget {
  std::vector<std::uint32_t> path;
  std::uint32_t buttonIndex = 0;
  std::string nodeName;
};

enum class ReplayEventKind : std::uint8_t {
  FocusLost = 1,
  FocusGained = 2,
  Click = 3,
  Restart = 4,
  NewGame = 5,
  OverlayOpened = 6,
  OverlayClosed = 7,
};

struct ReplayEvent {
  ReplayEventKind kind = ReplayEventKind::FocusLost;
  ClickTarget click;     // for Click
  std::string resource;  // for OverlayOpened: the template the window instantiated
};

struct ReplayScreen {
  std::int32_t width = 0, height = 0;
  float dpi = 0.0f;
  friend bool operator==(const ReplayScreen&, const ReplayScreen&) = default;
};

// What the simulation saw before one step. The reader carries it from frame to frame; events and the hash
// belong to the one frame.
struct ReplayFrame {
  float dt = kReplayFirstDt;
  bool keyboard = false;
  engine::Keyboard::State keys{};
  bool stick = false;
  engine::VirtualJoystick::State stickState;
  ReplayScreen screen;
  std::vector<ReplayEvent> events;
  std::optional<std::uint64_t> stateHash;
  bool closing = false;  // no step: the events after the last frame
};

// Appends frames as they happen and makes the file at the end.
class ReplayWriter {
 public:
  explicit ReplayWriter(ReplayHeader header);
  void AddFrame(const ReplayFrame& frame);  // frame.closing: the last record
  std::vector<std::uint8_t> Finish(std::uint64_t finalStateHash) const;
  std::uint64_t Frames() const { return frames_; }

 private:
  ReplayHeader header_;
  std::vector<std::uint8_t> frameBytes_;
  ReplayFrame previous_;
  std::uint64_t frames_ = 0;
  bool closed_ = false;
};

// Reads a file checked in full up front: Open() walks every frame once, so that a damaged file is refused
// before anything plays. Then Next() hands out the frames in order.
class ReplayReader {
 public:
  // nullopt and `error` (one line) for anything that is not a whole, undamaged replay of this format.
  static std::optional<ReplayReader> Open(std::vector<std::uint8_t> bytes, std::string* error);

  const ReplayHeader& Header() const { return header_; }
  std::uint64_t Frames() const { return frames_; }
  std::uint64_t FinalStateHash() const { return finalHash_; }

  // The next record into `frame` (which must be the one passed the time before: it carries the state);
  // false at the end.
  bool Next(ReplayFrame& frame);

 private:
  ReplayReader() = default;
  std::vector<std::uint8_t> bytes_;
  std::size_t framesBegin_ = 0, framesEnd_ = 0, cursor_ = 0;
  ReplayHeader header_;
  std::uint64_t frames_ = 0, finalHash_ = 0;
};

}  // namespace isles
