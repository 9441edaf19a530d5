/*
 * Encodes and decodes the recorded input of a session. AddFrame() stores each frame as its
 * difference from the frame before, and Finish() wraps those records in a header, sizes and a
 * checksum. Open() undoes this, checking sizes, checksum and header before it decodes the records
 * once; Next() then decodes them again one at a time. Both sides carry the same state forward,
 * previous_ in the writer and the caller's frame in playback, so playback must start from a
 * default ReplayFrame. ReadFrame() has to consume fields in the order AddFrame() emits them.
 */
#include "app/runner/ReplayFile.h"

#include <cstring>
#include <utility>

#include "app/runner/ReplayBytes.h"

namespace isles {
namespace {

constexpr char kMagic[8] = {'I', 'S', 'L', 'E', 'S', 'R', 'P', 'L'};
// Three u64 values: frame count, final state hash, checksum. Open() finds them by counting back
// from the end.
constexpr std::size_t kTrailerBytes = 24;
// Limits the reader applies to lengths it has just read, so that a corrupt length cannot make it
// build a huge path or string.
constexpr std::size_t kMaxPathDepth = 64;
constexpr std::size_t kMaxNodeName = 256;
constexpr std::size_t kMaxResourcePath = 1024;

// The bits of a record's first byte. The optional fields follow in ascending bit order.
enum FrameFlag : std::uint8_t {
  kDt = 0x01,
  kKeyboard = 0x02,
  kStick = 0x04,
  kScreen = 0x08,
  kEvents = 0x10,
  kHash = 0x20,
  kClosing = 0x40,
};

enum StickBit : std::uint8_t { kStickPresent = 1, kStickPressed = 2, kStickDirection = 4, kStickOrigin = 8 };

void WriteEvent(ReplayByteWriter& out, const ReplayEvent& event) {
  out.U8(static_cast<std::uint8_t>(event.kind));
  if (event.kind == ReplayEventKind::OverlayOpened) {
    out.Varint(event.resource.size());
    for (char c : event.resource) out.U8(static_cast<std::uint8_t>(c));
  }
  // An opened overlay is complete here; the kinds without a payload end as a single byte.
  if (event.kind != ReplayEventKind::Click) return;
  out.Varint(event.click.path.size());
  for (std::uint32_t index : event.click.path) out.Varint(index);
  out.Varint(event.click.buttonIndex);
  out.Varint(event.click.nodeName.size());
  for (char c : event.click.nodeName) out.U8(static_cast<std::uint8_t>(c));
}

// Mirror of WriteEvent(). A failure is left in `in`, which ReadFrame() tests before each event and
// once more at its end.
void ReadEvent(ReplayByteReader& in, ReplayEvent& event) {
  const std::uint8_t kind = in.U8();
  // Tested before the cast so that event.kind holds a named enumerator. A new kind needs this
  // upper bound raised.
  if (kind < 1 || kind > 7) return in.Fail("an event of unknown kind " + std::to_string(kind));
  event.kind = static_cast<ReplayEventKind>(kind);
  event.click.path.clear();
  event.click.nodeName.clear();
  event.resource.clear();
  if (event.kind == ReplayEventKind::OverlayOpened) {
    const std::uint64_t size = in.Varint();
    // A character takes one byte, so a size above what is left cannot be genuine and is refused
    // before the loop starts.
    if (size == 0 || size > kMaxResourcePath || size > in.Left())
      return in.Fail("an overlay's resource path is empty or runs past the frame");
    for (std::uint64_t i = 0; i < size; ++i) event.resource.push_back(static_cast<char>(in.U8()));
  }
  if (event.kind != ReplayEventKind::Click) return;
  const std::uint64_t depth = in.Varint();
  if (depth == 0 || depth > kMaxPathDepth) return in.Fail("a click's path is empty or too deep");
  for (std::uint64_t i = 0; i < depth && in.Ok(); ++i) {
    const std::uint64_t index = in.Varint();
    // Varint() yields 64 bits. Without this test the cast would cut the value, and 4294967296
    // would become child 0.
    if (index > UINT32_MAX) return in.Fail("a click's path names an impossible child");
    event.click.path.push_back(static_cast<std::uint32_t>(index));
  }
  const std::uint64_t button = in.Varint();
  if (button > UINT32_MAX) return in.Fail("a click names an impossible button");
  event.click.buttonIndex = static_cast<std::uint32_t>(button);
  const std::uint64_t nameSize = in.Varint();
  if (nameSize > kMaxNodeName || nameSize > in.Left()) return in.Fail("a click's node name runs past the frame");
  for (std::uint64_t i = 0; i < nameSize; ++i) event.click.nodeName.push_back(static_cast<char>(in.U8()));
}

// One record over the state carried in `frame`; false with in.Error() on damage.
bool ReadFrame(ReplayByteReader& in, ReplayFrame& frame) {
  const std::uint8_t flags = in.U8();
  if (!in.Ok()) return false;
  if (flags & 0x80) return in.Fail("a frame has unknown flags"), false;
  // These belong to one record and start afresh. The time step, keys, stick and screen keep their
  // earlier values unless their flag is set.
  frame.events.clear();
  frame.stateHash.reset();
  frame.closing = (flags & kClosing) != 0;
  // Only 0x40 and 0x50 pass for a closing record. 0x41, for example, would bring a time step
  // although no step follows.
  if (frame.closing && (flags & ~(kClosing | kEvents))) return in.Fail("the closing record carries a step"), false;
  if (flags & kDt) {
    frame.dt = in.FiniteF32("a frame's time step");
    // This does not return at once: the remaining fields are still read, and the in.Ok() at the
    // end rejects the record.
    if (in.Ok() && !(frame.dt > 0.0f && frame.dt <= 1.0f)) in.Fail("a frame's time step is out of range");
  }
  if (flags & kKeyboard) {
    frame.keyboard = in.U8() != 0;
    // Zero is valid here: the writer sends it when only the keyboard's presence changed. Keys that
    // are not listed keep their flags.
    const std::uint8_t changed = in.U8();
    for (std::uint8_t i = 0; i < changed && in.Ok(); ++i) {
      const std::uint8_t key = in.U8(), keyFlags = in.U8();
      // The key comes straight from the file and indexes the array, so it is bounded first.
      if (key >= frame.keys.size() || keyFlags > engine::Keyboard::kAllFlags)
        return in.Fail("a key is unknown"), false;
      frame.keys[key] = keyFlags;
    }
  }
  if (flags & kStick) {
    const std::uint8_t bits = in.U8();
    // The four stick bits add up to 15; a larger value has a bit without a meaning.
    if (bits > 15) in.Fail("the joystick's flags are unknown");
    frame.stick = (bits & kStickPresent) != 0;
    frame.stickState.pressed = (bits & kStickPressed) != 0;
    if (bits & kStickDirection) {
      frame.stickState.direction.x = in.FiniteF32("the joystick's direction");
      frame.stickState.direction.y = in.FiniteF32("the joystick's direction");
    }
    if (bits & kStickOrigin) {
      frame.stickState.origin.x = in.FiniteF32("the joystick's origin");
      frame.stickState.origin.y = in.FiniteF32("the joystick's origin");
    }
  }
  if (flags & kScreen) {
    frame.screen.width = in.I32();
    frame.screen.height = in.I32();
    frame.screen.dpi = in.FiniteF32("the screen's density");
    if (in.Ok() && (frame.screen.width < 1 || frame.screen.height < 1 || frame.screen.width > 65536 ||
                    frame.screen.height > 65536 || !(frame.screen.dpi > 0.0f)))
      in.Fail("the screen's size is out of range");
  }
  if (flags & kEvents) {
    const std::uint64_t count = in.Varint();
    // An event takes at least its kind byte, so a count above the bytes left is impossible.
    // Refusing it here keeps resize() in proportion to the file. Zero is refused because the
    // writer sets the flag only for a non-empty list.
    if (count == 0 || count > in.Left()) return in.Fail("a frame's events run past the file"), false;
    frame.events.resize(static_cast<std::size_t>(count));
    for (ReplayEvent& event : frame.events) {
      if (!in.Ok()) break;
      ReadEvent(in, event);
    }
  }
  if (flags & kHash) frame.stateHash = in.U64();
  return in.Ok();
}

}  // namespace

// FNV-1a: xor the byte in, then multiply, modulo 2^64. A result can be passed back as `hash` to go
// on with more bytes, so hashing two pieces in turn equals hashing them joined. An empty span
// returns `hash` unchanged.
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
  for (std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

ReplayWriter::ReplayWriter(ReplayHeader header) : header_(std::move(header)) {
  frameBytes_.reserve(1 << 16);
  previous_.keys.fill(0);
}

// Works in two passes: flags are set by comparing with previous_, then the fields they name are
// written. A first frame equal to a default ReplayFrame gives flags 0 and takes one byte.
void ReplayWriter::AddFrame(const ReplayFrame& frame) {
  // Nothing may follow the closing record, or Open() would refuse the file.
  if (closed_) return;
  ReplayByteWriter out(frameBytes_);
  std::uint8_t flags = 0;
  std::uint8_t changedKeys = 0;
  // A closing record carries no state, so changes in the time step, keys or stick are passed over.
  if (frame.closing) {
    flags = kClosing | (frame.events.empty() ? 0 : kEvents);
  } else {
    // Compares bits, not values, so that playback steps with the identical float.
    if (std::bit_cast<std::uint32_t>(frame.dt) != std::bit_cast<std::uint32_t>(previous_.dt)) flags |= kDt;
    // This count, the key index and the header's key count each go out as one byte, so the key
    // array must not grow beyond 255 entries.
    for (std::size_t i = 0; i < frame.keys.size(); ++i) changedKeys += frame.keys[i] != previous_.keys[i] ? 1 : 0;
    if (frame.keyboard != previous_.keyboard || changedKeys > 0) flags |= kKeyboard;
    if (frame.stick != previous_.stick || !(frame.stickState == previous_.stickState)) flags |= kStick;
    if (!(frame.screen == previous_.screen)) flags |= kScreen;
    if (!frame.events.empty()) flags |= kEvents;
    if (frame.stateHash) flags |= kHash;
  }
  out.U8(flags);
  if (flags & kDt) out.F32(frame.dt);
  if (flags & kKeyboard) {
    out.U8(frame.keyboard ? 1 : 0);
    out.U8(changedKeys);
    for (std::size_t i = 0; i < frame.keys.size(); ++i) {
      // Must be the same test as in the count above, because the reader takes exactly changedKeys
      // pairs.
      if (frame.keys[i] == previous_.keys[i]) continue;
      out.U8(static_cast<std::uint8_t>(i));
      out.U8(frame.keys[i]);
    }
  }
  if (flags & kStick) {
    // A dragged stick changes its direction every frame, its origin only when pressed: each only when new.
    const bool direction = frame.stickState.direction != previous_.stickState.direction;
    const bool origin = frame.stickState.origin != previous_.stickState.origin;
    // A pressed stick that only changed direction gives 1 | 2 | 4 = 7, followed by two floats.
    out.U8(static_cast<std::uint8_t>((frame.stick ? kStickPresent : 0) |
                                     (frame.stickState.pressed ? kStickPressed : 0) |
                                     (direction ? kStickDirection : 0) | (origin ? kStickOrigin : 0)));
    if (direction) {
      out.F32(frame.stickState.direction.x);
      out.F32(frame.stickState.direction.y);
    }
    if (origin) {
      out.F32(frame.stickState.origin.x);
      out.F32(frame.stickState.origin.y);
    }
  }
  if (flags & kScreen) {
    out.I32(frame.screen.width);
    out.I32(frame.screen.height);
    out.F32(frame.screen.dpi);
  }
  if (flags & kEvents) {
    out.Varint(frame.events.size());
    for (const ReplayEvent& event : frame.events) WriteEvent(out, event);
  }
  if (flags & kHash) out.U64(*frame.stateHash);
  // Returns before ++frames_: the trailer counts steps, and Open() leaves the closing record out
  // of its count too.
  if (frame.closing) {
    closed_ = true;
    return;
  }
  // Only the carried state is compared next time; the per-frame parts are not copied (no allocation).
  previous_.dt = frame.dt;
  previous_.keyboard = frame.keyboard;
  previous_.keys = frame.keys;
  previous_.stick = frame.stick;
  previous_.stickState = frame.stickState;
  previous_.screen = frame.screen;
  ++frames_;
}

// Builds the file in memory, with the header first because its byte count precedes it. The records
// are copied, so the writer itself stays unchanged.
std::vector<std::uint8_t> ReplayWriter::Finish(std::uint64_t finalStateHash) const {
  std::vector<std::uint8_t> header;
  ReplayByteWriter h(header);
  h.Str(header_.buildVersion);
  h.U64(header_.contentHash);
  h.U64(header_.seed);
  h.Str(header_.scene);
  // With cheats and a tuning file this is 3, the largest value Open() accepts.
  h.U8(static_cast<std::uint8_t>((header_.cheats ? 1 : 0) | (header_.tuning ? 2 : 0)));
  if (header_.tuning) h.Str(*header_.tuning);
  // Key records are indexes into this array, so Open() refuses a recording made with another key
  // count.
  h.U8(static_cast<std::uint8_t>(engine::Keyboard::State{}.size()));
  h.Str(header_.saveJson);

  std::vector<std::uint8_t> file;
  file.reserve(header.size() + frameBytes_.size() + 64);
  ReplayByteWriter out(file);
  for (char c : kMagic) out.U8(static_cast<std::uint8_t>(c));
  out.U16(kReplayFormat);
  out.U16(0);
  out.U32(static_cast<std::uint32_t>(header.size()));
  out.Bytes(header);
  out.U32(static_cast<std::uint32_t>(frameBytes_.size()));
  out.Bytes(frameBytes_);
  out.U64(frames_);
  out.U64(finalStateHash);
  // The argument is hashed before U64() appends to the file, so the checksum covers the frame
  // count and final hash but not itself.
  out.U64(Fnv1a64(file));
  return file;
}

// Checks run from the outside in: magic, length, format, sizes, checksum, header, frames. The
// format comes before the checksum so that a file in another format is reported as such and not as
// damaged.
std::optional<ReplayReader> ReplayReader::Open(std::vector<std::uint8_t> bytes, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<ReplayReader> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  // 8 + 2 + 2 + 4 + 4 + 24 = 44 bytes, a file with an empty header and no records. The length must
  // be tested before kTrailerBytes is subtracted from the unsigned size, which would otherwise
  // wrap.
  constexpr std::size_t kFixed = sizeof kMagic + 2 + 2 + 4 + 4 + kTrailerBytes;
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return fail("not a replay file (no replay header)");
  if (bytes.size() < kFixed) return fail("the replay is truncated (" + std::to_string(bytes.size()) + " bytes)");

  ReplayReader reader;
  ReplayByteReader in(bytes, sizeof kMagic, bytes.size() - kTrailerBytes);
  const std::uint16_t format = in.U16();
  if (format != kReplayFormat)
    return fail("the replay is in format " + std::to_string(format) + "; this build reads format " +
                std::to_string(kReplayFormat));
  in.U16();
  const std::uint32_t headerSize = in.U32();
  if (headerSize > in.Left()) return fail("the replay is truncated (its header runs past the end)");
  const std::size_t headerEnd = in.Pos() + headerSize;
  if (headerEnd + 4 > bytes.size() - kTrailerBytes) return fail("the replay is truncated (no frames)");
  std::size_t framesSize = 0;
  {
    ReplayByteReader sizeAt(bytes, headerEnd, headerEnd + 4);
    framesSize = sizeAt.U32();
  }
  // The sizes must match exactly. With a 100-byte header and 500 bytes of records the file has 644
  // bytes: headerEnd is 116, and 116 + 4 + 500 equals 644 - 24.
  if (headerEnd + 4 + framesSize != bytes.size() - kTrailerBytes)
    return fail("the replay is truncated or has bytes after its end (its frames do not fill it)");
  ReplayByteReader trailer(bytes, bytes.size() - kTrailerBytes, bytes.size());
  reader.frames_ = trailer.U64();
  reader.finalHash_ = trailer.U64();
  const std::uint64_t checksum = trailer.U64();
  if (checksum != Fnv1a64(std::span(bytes.data(), bytes.size() - 8)))
    return fail("the replay is damaged (its checksum does not match)");

  // A reader that ends at headerEnd, which keeps the header's fields apart from the records behind
  // it.
  ReplayByteReader head(bytes, in.Pos(), headerEnd);
  ReplayHeader& header = reader.header_;
  header.buildVersion = head.Str(256, "the build version");
  header.contentHash = head.U64();
  header.seed = head.U64();
  header.scene = head.Str(1024, "the scene");
  const std::uint8_t flags = head.U8();
  if (flags > 3) head.Fail("the header has unknown flags");
  header.cheats = (flags & 1) != 0;
  if (flags & 2) header.tuning = head.Str(headerSize, "the tuning file");
  const std::uint8_t keyCount = head.U8();
  if (head.Ok() && keyCount != engine::Keyboard::State{}.size())
    head.Fail("it was recorded with " + std::to_string(keyCount) + " keys; this build has " +
              std::to_string(engine::Keyboard::State{}.size()));
  header.saveJson = head.Str(headerSize, "the save");
  if (head.Ok() && head.Left() != 0) head.Fail("the header has bytes after its end");
  if (!head.Ok()) return fail("the replay's header is damaged: " + head.Error());

  // `bytes` is moved from here on, so the walk below has to read reader.bytes_.
  reader.bytes_ = std::move(bytes);
  reader.framesBegin_ = headerEnd + 4;
  reader.framesEnd_ = reader.framesBegin_ + framesSize;
  // Every frame once, now: damage anywhere is refused before the first step.
  ReplayByteReader walk(reader.bytes_, reader.framesBegin_, reader.framesEnd_);
  ReplayFrame frame;
  std::uint64_t stepped = 0;
  bool closed = false;
  while (walk.Left() > 0) {
    if (closed) return fail("the replay is damaged: a frame follows the closing record");
    // Frames are numbered from 1 in messages: damage after 41 good steps is reported at frame 42.
    if (!ReadFrame(walk, frame))
      return fail("the replay is damaged at frame " + std::to_string(stepped + 1) + ": " + walk.Error());
    if (frame.closing)
      closed = true;
    else
      ++stepped;
  }
  if (stepped != reader.frames_)
    return fail("the replay is damaged: it holds " + std::to_string(stepped) + " frames but says " +
                std::to_string(reader.frames_));
  reader.cursor_ = reader.framesBegin_;
  return reader;
}

// Only an offset is kept between calls, and it moves on after a good record. The closing record is
// handed out too, so a caller can receive one record more than Frames() says.
bool ReplayReader::Next(ReplayFrame& frame) {
  if (cursor_ >= framesEnd_) return false;
  ReplayByteReader in(bytes_, cursor_, framesEnd_);
  if (!ReadFrame(in, frame)) return false;  // Open() read every frame already
  cursor_ = in.Pos();
  return true;
}

}  // namespace isles
