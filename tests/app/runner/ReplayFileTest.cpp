/*
 * Writes recorded frames to bytes and reads them back, then checks that the format stays small and
 * that damaged or impossible recordings are refused with a message that says why. ReplayWriter
 * takes a header, then the frames in order, and Finish adds the final state hash and returns the
 * bytes. ReplayReader::Open checks the whole recording before Next hands out the frames one by
 * one. Most tests start from the same varied frames and spoil either the bytes after writing or
 * the values before it.
 */
#include "app/runner/ReplayFile.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace isles {
namespace {

// The eight bytes of the content hash all differ, so a swapped or lost byte would show when it is
// read back.
ReplayHeader Header() {
  ReplayHeader header;
  header.buildVersion = "1.2.3";
  header.contentHash = 0x1122334455667788ull;
  header.seed = 99;
  header.scene = "scenes/Main";
  header.cheats = true;
  header.tuning = R"({"speed": 2})";
  header.saveJson = R"({"isles_save": 1, "prefs": {"money": 120}})";
  return header;
}

ReplayEvent Click(std::vector<std::uint32_t> path, std::uint32_t button, std::string name) {
  ReplayEvent event;
  event.kind = ReplayEventKind::Click;
  event.click = {std::move(path), button, std::move(name)};
  return event;
}

// Frames that touch every part of a record: a window's uneven steps, keys going down and up, a dragged
// stick, a resize, events of every kind, hashes, and the closing record.
std::vector<ReplayFrame> VariedFrames() {
  // One frame object is changed and copied again and again, so whatever is not touched carries
  // over. The W key, for instance, reads 3, 1, 1 and 0 from the second frame to the fifth.
  std::vector<ReplayFrame> frames;
  ReplayFrame frame;
  frame.screen = {540, 960, 96.0f};
  frames.push_back(frame);
  frame.dt = 0.0213f;
  frame.keyboard = true;
  frame.keys[static_cast<std::size_t>(engine::Key::W)] = 3;
  frame.events = {Click({4, 0, 2}, 1, "Buy"),
                  {ReplayEventKind::FocusLost, {}, {}},
                  {ReplayEventKind::OverlayOpened, {}, "templates/ui/NewGameConfirm"}};
  frames.push_back(frame);
  // Events belong to a single frame, so they are cleared by hand. Otherwise the copy would repeat
  // them in the next one.
  frame.events.clear();
  frame.keys[static_cast<std::size_t>(engine::Key::W)] = 1;
  frame.stick = true;
  frame.stickState = {{0.6f, -0.8f}, {200.0f, 300.5f}, true};
  frame.stateHash = 0xdeadbeefcafef00dull;
  frames.push_back(frame);
  // Just the third frame has a state hash, so both kinds of frame are covered, with one and
  // without.
  frame.stateHash.reset();
  frame.screen = {960, 540, 110.0f};
  frame.events = {{ReplayEventKind::FocusGained, {}, {}},
                  {ReplayEventKind::OverlayClosed, {}, {}},
                  {ReplayEventKind::Restart, {}, {}},
                  {ReplayEventKind::NewGame, {}, {}}};
  frames.push_back(frame);
  frame.events.clear();
  frame.keys.fill(0);
  frame.stickState = {};
  frames.push_back(frame);
  // Starts from a fresh frame, because a closing record is compared by its events alone.
  ReplayFrame closing;
  closing.closing = true;
  closing.events = {Click({0}, 0, "Settings")};
  frames.push_back(closing);
  return frames;
}

std::vector<std::uint8_t> Write(const std::vector<ReplayFrame>& frames, std::uint64_t finalHash = 42) {
  ReplayWriter writer(Header());
  for (const ReplayFrame& frame : frames) writer.AddFrame(frame);
  return writer.Finish(finalHash);
}

// Puts a checksum that fits back at the end, so that a test reaches the check behind it.
void Reseal(std::vector<std::uint8_t>& bytes) {
  // The last eight bytes are the checksum itself and stay out of the sum, so the buffer must hold
  // at least eight. They are stored low byte first: a sum ending in 0x88 puts 0x88 at the front.
  const std::uint64_t sum = Fnv1a64(std::span(bytes.data(), bytes.size() - 8));
  for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
}

// Where the first frame record starts: after the magic, format, reserved word and the sized header.
std::size_t FramesBegin(const std::vector<std::uint8_t>& bytes) {
  // The size of the header is stored in four bytes, low byte first. The top byte is widened before
  // the shift because shifting it by 24 as an int could reach the sign bit. A header of 100 bytes
  // puts the first record at byte 120.
  const std::size_t headerSize = bytes[12] | bytes[13] << 8 | bytes[14] << 16 | std::size_t{bytes[15]} << 24;
  return 16 + headerSize + 4;
}

void ExpectSameFrame(const ReplayFrame& read, const ReplayFrame& written, std::size_t index) {
  SCOPED_TRACE("frame " + std::to_string(index));
  EXPECT_EQ(read.closing, written.closing);
  EXPECT_EQ(read.events.size(), written.events.size());
  // Stops at the shorter list, so a wrong number of events is reported above without reading past
  // an end.
  for (std::size_t e = 0; e < std::min(read.events.size(), written.events.size()); ++e) {
    EXPECT_EQ(read.events[e].kind, written.events[e].kind);
    EXPECT_EQ(read.events[e].click.path, written.events[e].click.path);
    EXPECT_EQ(read.events[e].click.buttonIndex, written.events[e].click.buttonIndex);
    EXPECT_EQ(read.events[e].click.nodeName, written.events[e].click.nodeName);
    EXPECT_EQ(read.events[e].resource, written.events[e].resource);
  }
  // A closing record carries no step, so input, screen and hash have nothing to be compared with.
  if (written.closing) return;
  EXPECT_EQ(read.dt, written.dt);
  EXPECT_EQ(read.keyboard, written.keyboard);
  EXPECT_EQ(read.keys, written.keys);
  EXPECT_EQ(read.stick, written.stick);
  EXPECT_TRUE(read.stickState == written.stickState);
  EXPECT_TRUE(read.screen == written.screen);
  EXPECT_EQ(read.stateHash, written.stateHash);
}

TEST(ReplayFile, ReadsBackEveryFrameAsWritten) {
  const std::vector<ReplayFrame> frames = VariedFrames();
  std::string error;
  std::optional<ReplayReader> reader = ReplayReader::Open(Write(frames), &error);
  ASSERT_TRUE(reader) << error;
  const ReplayHeader& header = reader->Header();
  EXPECT_EQ(header.buildVersion, "1.2.3");
  EXPECT_EQ(header.contentHash, 0x1122334455667788ull);
  EXPECT_EQ(header.seed, 99u);
  EXPECT_EQ(header.scene, "scenes/Main");
  EXPECT_TRUE(header.cheats);
  EXPECT_EQ(header.tuning, Header().tuning);
  EXPECT_EQ(header.saveJson, Header().saveJson);
  EXPECT_EQ(reader->Frames(), frames.size() - 1);  // the closing record is no step
  EXPECT_EQ(reader->FinalStateHash(), 42u);

  ReplayFrame read;
  // Six records are read although Frames() says five, because Next also hands out the closing one.
  // The same `read` is passed each time, so the hash of the third frame must be gone when the
  // fourth is read.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    ASSERT_TRUE(reader->Next(read)) << "frame " << i;
    ExpectSameFrame(read, frames[i], i);
  }
  EXPECT_FALSE(reader->Next(read));
}

TEST(ReplayFile, AFrameWithNothingNewCostsOneByte) {
  std::vector<ReplayFrame> frames = VariedFrames();
  // Drops the closing record, so that the frames repeated below are ordinary steps.
  frames.pop_back();
  const std::size_t before = Write(frames).size();
  for (int i = 0; i < 1000; ++i) frames.push_back(frames.back());
  EXPECT_EQ(Write(frames).size(), before + 1000);
  // A window's uneven frame times cost their four bytes more.
  frames.push_back(frames.back());
  frames.back().dt = 0.0171f;
  // The last frame costs its one byte and four more for the new time step, which makes five.
  EXPECT_EQ(Write(frames).size(), before + 1000 + 5);
}

TEST(ReplayFile, RefusesDamagedFilesSayingWhy) {
  const std::vector<std::uint8_t> good = Write(VariedFrames());
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* says;
  };
  // The cuts, the extra byte and the wrong first byte leave the checksum unmended and still get
  // messages of their own, so those checks come before the checksum. The last three cases mend it
  // to reach the checks that come later.
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }, "not a replay file"},
      {"another file", [](auto& b) { b[0] = '{'; }, "not a replay file"},
      {"only the magic", [](auto& b) { b.resize(8); }, "truncated"},
      {"cut in the frames", [](auto& b) { b.erase(b.end() - 30, b.end()); }, "truncated"},
      {"cut in the trailer", [](auto& b) { b.erase(b.end() - 3, b.end()); }, "truncated"},
      {"one byte more", [](auto& b) { b.push_back(0); }, "do not fill"},
      {"a flipped bit", [](auto& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
      {"a newer format",
       [](auto& b) {
         b[8] = 2;
         Reseal(b);
       },
       "format 2"},
      {"a frame with unknown flags",
       [](auto& b) {
         // Overwrites the first byte of the first record, which holds its flags. Messages count
         // frames from 1.
         b[FramesBegin(b)] = 0x80;
         Reseal(b);
       },
       "at frame 1: a frame has unknown flags"},
      {"a frame count that lies",
       [](auto& b) {
         // This byte belongs to the stored number of frames, so the number no longer agrees with
         // the records.
         b[b.size() - 24] ^= 1;
         Reseal(b);
       },
       "frames but says"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(ReplayReader::Open(bytes, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The writer takes these values as they are and seals them with a fitting checksum, so it is the
// reader's check of the values that refuses them. No frame has been asked for at that point, which
// shows that Open goes through all of them.
TEST(ReplayFile, RefusesFramesThatCannotBeTrue) {
  struct Case {
    const char* name;
    std::function<void(ReplayFrame&)> spoil;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a step of no time", [](ReplayFrame& f) { f.dt = 0.0f; }, "time step"},
      {"a step of hours", [](ReplayFrame& f) { f.dt = 3600.0f; }, "time step"},
      {"a stick at infinity",
       [](ReplayFrame& f) {
         f.stick = true;
         f.stickState.direction.x = INFINITY;
       },
       "finite"},
      {"a screen of no size",
       [](ReplayFrame& f) {
         f.screen = {0, 960, 96.0f};
       },
       "screen"},
      {"a click on no path", [](ReplayFrame& f) { f.events = {Click({}, 0, "x")}; }, "path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ReplayFrame> frames = VariedFrames();
    // Index 2 is the third frame, hence the "frame 3" expected below.
    c.spoil(frames[2]);
    std::string error;
    EXPECT_FALSE(ReplayReader::Open(Write(frames), &error));
    EXPECT_NE(error.find("frame 3"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace isles
