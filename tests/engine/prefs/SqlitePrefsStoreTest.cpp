// The save file: when writes reach the disk, what survives a crash, and values that must come back unchanged.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

using engine::PrefsOpenStatus;
using engine::SqlitePrefsStore;
using prefs_test::ReadFile;
using prefs_test::WriteFile;

class SaveFile : public ::testing::Test {
 protected:
  // Only the store is returned, so the status is kept in lastStatus_ for the tests that want to
  // check it. Each call overwrites it.
  std::unique_ptr<SqlitePrefsStore> Open(engine::SqlitePrefsOptions options = {}) {
    auto result = SqlitePrefsStore::Open(path_, options);
    lastStatus_ = result.status;
    return std::move(result.store);
  }
  std::unique_ptr<SqlitePrefsStore> Reopen(std::unique_ptr<SqlitePrefsStore>& store) {
    // The old store is closed before the new one opens, so its frame in progress is saved and the
    // new store has to take its values from disk. The caller's pointer is null afterwards and
    // takes the returned store.
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(lastStatus_, PrefsOpenStatus::Opened);
    return reopened;
  }
  // A store made from a copy of the database file alone, without its write-ahead log: what a power cut
  // right now would leave if the log had not reached the disk.
  std::unique_ptr<SqlitePrefsStore> OpenCopyOfDatabaseFileAlone() {
    const auto copy = dir_ / "copy.db";
    // The copy replaces an earlier one, so a test may call this again once the store of the
    // previous copy has been closed.
    WriteFile(copy, ReadFile(path_));
    auto opened = SqlitePrefsStore::Open(copy);
    EXPECT_EQ(opened.status, PrefsOpenStatus::Opened);
    return std::move(opened.store);
  }

  prefs_test::ScratchDir dir_;
  const std::filesystem::path path_ = dir_ / "save.db";
  PrefsOpenStatus lastStatus_ = PrefsOpenStatus::Opened;
};

TEST_F(SaveFile, IsCreatedWithItsFoldersWhenMissingAndOpenedAfterwards) {
  const auto nested = dir_.Path() / "a" / "b" / "save.db";
  auto created = SqlitePrefsStore::Open(nested);
  EXPECT_EQ(created.status, PrefsOpenStatus::Created);
  EXPECT_TRUE(created.store->IsBackedByFile());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  created.store.reset();
  EXPECT_EQ(SqlitePrefsStore::Open(nested).status, PrefsOpenStatus::Opened);
}

TEST_F(SaveFile, AWriteReachesTheFileWhenItsFrameEndsAndNotBefore) {
  auto store = Open();
  store->SetInt("money", 30);
  store->SetString("PlayerPosition", R"({"x":1,"y":0,"z":2})");
  // Open() gives a second store on the same path. It shares no memory with the first, so it sees
  // only what has been committed.
  EXPECT_FALSE(Open()->HasKey("money")) << "visible in the file before the frame ended";

  store->EndFrame();
  auto reader = Open();
  EXPECT_EQ(reader->GetInt("money"), 30);
  EXPECT_EQ(reader->GetString("PlayerPosition"), R"({"x":1,"y":0,"z":2})");

  store->DeleteKey("money");
  EXPECT_TRUE(Open()->HasKey("money")) << "a deletion reached the file before the frame ended";
  store->EndFrame();
  EXPECT_FALSE(Open()->HasKey("money"));
}

TEST_F(SaveFile, DestroyingTheStoreSavesTheFrameInProgress) {
  auto store = Open();
  store->SetInt("island", 3);
  // There is no EndFrame before this, so only the closing of the store can have saved the value.
  store = Reopen(store);
  EXPECT_EQ(store->GetInt("island"), 3);
}

TEST_F(SaveFile, RoundTripsEveryIntAndFloatExactly) {
  const std::vector<int> ints = {0, 1, -1, 30, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     -2.75f,
                                     1e-30f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  auto store = Open();
  for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
  // Kept out of the list because NaN is not equal to itself, so the comparison in the loop would
  // fail even on a correct result.
  store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store->EndFrame();
  store = Reopen(store);

  // The default of 5 is not among the stored values, here or for the floats, so a lost key cannot
  // pass as a correct one.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("int" + std::to_string(i), 5), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float read = store->GetFloat("float" + std::to_string(i), 5.0f);
    EXPECT_EQ(read, floats[i]) << "float " << i;
    // 0.0f and -0.0f compare as equal, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << "float " << i;
  }
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 5.0f)));
}

TEST_F(SaveFile, RewritingAFloatWithAnEqualButDifferentFloatIsSaved) {
  auto store = Open();
  store->SetFloat("zero", 0.0f);
  store->EndFrame();
  // The two zeros are equal under ==, so a store that skipped unchanged values by that comparison
  // would drop this write.
  store->SetFloat("zero", -0.0f);
  store->EndFrame();
  store = Reopen(store);
  EXPECT_TRUE(std::signbit(store->GetFloat("zero", 1.0f)));
}

TEST_F(SaveFile, KeepsUnicodeAndBinaryKeysAndValuesByteForByte) {
  const std::vector<std::string> texts = {
      "Île déserte",
      "島の木こり",
      "🌴🪓🪵💰",
      "Ωμέγα",
      "mixed ascii and ü and 中",
      std::string("nul\0inside", 10),
      "\xff\xfe not utf-8",
      " leading and trailing spaces ",
      "",
  };
  auto store = Open();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    store->SetString("value" + std::to_string(i), texts[i]);
    // Each text is used in a key as well as in a value. The suffix also gives the empty text a key
    // that is not empty.
    store->SetInt(texts[i] + "#key", static_cast<int>(i));
  }
  store->EndFrame();
  store = Reopen(store);

  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    EXPECT_EQ(store->GetString("value" + std::to_string(i), "missing"), texts[i]);
    EXPECT_EQ(store->GetInt(texts[i] + "#key", -1), static_cast<int>(i));
  }
  // The text with a NUL is given its length of 10, so its key continues after "nul". A store
  // passing keys as C strings would have saved it as just "nul".
  EXPECT_FALSE(store->HasKey("nul")) << "a key was cut at its NUL";
}

TEST_F(SaveFile, KeepsAMegabyteValueUnderALongKeyAndShrinksItAgain) {
  std::string big(1 << 20, '\0');
  // 7919 leaves 15 when divided by 26, so the letters run a, p, e and so on through the whole
  // alphabet before repeating. Pages of 4096 bytes do not line up with that cycle of 26, so a lost
  // or swapped page would change the text.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7919) % 26);
  const std::string longKey(64 * 1024, 'k');
  auto store = Open();
  store->SetString(longKey, big);
  store->EndFrame();
  store = Reopen(store);
  EXPECT_EQ(store->GetString(longKey), big);

  // Going from a megabyte to five bytes checks that the old value is replaced whole, with no tail
  // left over.
  store->SetString(longKey, "short");
  store->EndFrame();
  store = Reopen(store);
  EXPECT_EQ(store->GetString(longKey), "short");
}

TEST_F(SaveFile, SyncPutsEverythingIntoTheDatabaseFileItself) {
  auto store = Open();
  store->SetInt("ticket", 4);
  store->EndFrame();
  store->SetInt("money", 99);  // the frame in progress is part of the sync too, as on quit or focus loss
  store->Sync();
  // The copy leaves the log out, so both values must be in the main file. EndFrame alone does not
  // promise that.
  auto copy = OpenCopyOfDatabaseFileAlone();
  EXPECT_EQ(copy->GetInt("ticket"), 4);
  EXPECT_EQ(copy->GetInt("money"), 99);
}

TEST_F(SaveFile, TickSyncsOnceTheSyncPeriodHasPassed) {
  auto store = Open(prefs_test::SyncEvery(3.0f));
  store->SetInt("money", 12);
  store->EndFrame();
  // 2 seconds is less than the period of 3, so nothing may be synced yet. The next tick brings the
  // sum to 3.5 and makes the sync due.
  store->Tick(2.0f);
  EXPECT_FALSE(OpenCopyOfDatabaseFileAlone()->HasKey("money")) << "synced before the period was over";
  store->Tick(1.5f);
  EXPECT_EQ(OpenCopyOfDatabaseFileAlone()->GetInt("money"), 12);
}

// The child writes `frames` whole frames, then half of one more, then is killed.
void WriteFramesThenDieMidFrame(const std::filesystem::path& path, int frames) {
  auto store = SqlitePrefsStore::Open(path).store;
  for (int frame = 1; frame <= frames; ++frame) {
    store->SetInt("frame", frame);
    // Each frame has a key of its own and a letter picked by its number (b for frame 1, a for
    // frame 26), so a missing or mixed-up frame can be named.
    store->SetString("frame" + std::to_string(frame), std::string(1000, static_cast<char>('a' + frame % 26)));
    store->EndFrame();
  }
  store->SetInt("frame", frames + 1);
  store->SetInt("unfinished", 1);
  // SIGKILL runs no destructor. A normal exit from this function would close the store and so save
  // the unfinished frame.
  raise(SIGKILL);
  _exit(3);
}

TEST_F(SaveFile, AProcessKilledMidFrameLeavesEveryEarlierFrameAndNothingOfTheLast) {
  constexpr int kFrames = 40;
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child never comes back from this call, so it cannot run the checks below as a second copy
  // of the test.
  if (child == 0) WriteFramesThenDieMidFrame(path_, kFrames);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Without this, a child that ended early in some other way could let the test pass without a
  // kill in mid-frame.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not die as planned";

  auto store = Open();
  EXPECT_EQ(lastStatus_, PrefsOpenStatus::Opened);
  EXPECT_EQ(store->GetInt("frame"), kFrames);
  EXPECT_FALSE(store->HasKey("unfinished"));
  for (int frame = 1; frame <= kFrames; ++frame) {
    EXPECT_EQ(store->GetString("frame" + std::to_string(frame)),
              std::string(1000, static_cast<char>('a' + frame % 26)))
        << "frame " << frame;
  }
}

// The child commits frames as fast as it can, telling the parent each frame number once it is committed.
// Every frame sets all of kKeys keys and a bulky string to the frame number, so a torn frame would show.
constexpr int kKeys = 50;
// The bulky string alone fills 16 pages of 4096 bytes, so a commit takes many writes and a kill
// has a fair chance of falling between them.
constexpr std::size_t kBulk = 64 * 1024;

[[noreturn]] void CommitFramesUntilKilled(const std::filesystem::path& path, int reportFd) {
  auto store = SqlitePrefsStore::Open(path).store;
  // The bound only stops the child from running forever should the parent fail to kill it.
  for (int frame = 1; frame < 100000; ++frame) {
    for (int key = 0; key < kKeys; ++key) store->SetInt("k" + std::to_string(key), frame);
    store->SetString("bulk", std::string(kBulk, static_cast<char>('a' + frame % 26)));
    store->EndFrame();
    // The number is sent after EndFrame, so a frame the parent has heard of is already committed.
    // The child goes straight on to the next one and does not wait for an answer.
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) break;
  }
  _exit(0);
}

TEST_F(SaveFile, AProcessKilledAtAnyMomentLeavesWholeFramesOnly) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(pipeFds[0]);
    CommitFramesUntilKilled(path_, pipeFds[1]);
  }
  // The parent must give up its own write end. Otherwise read() would wait forever, and not return
  // 0, if the child died early.
  close(pipeFds[1]);
  int lastReported = 0;
  // Waits for 20 committed frames so that there is something to lose. The kill then hits the child
  // wherever it happens to be in a later frame.
  while (lastReported < 20 && read(pipeFds[0], &lastReported, sizeof lastReported) == sizeof lastReported) {
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFds[0]);
  ASSERT_GE(lastReported, 20) << "the child stopped early";

  auto store = Open();
  EXPECT_EQ(lastStatus_, PrefsOpenStatus::Opened);
  // The child may have committed more frames than the parent had read about, so the saved frame
  // number is taken from k0. It may be above lastReported but not below it, and all other values
  // must belong to that same frame.
  const int frame = store->GetInt("k0");
  EXPECT_GE(frame, lastReported) << "a committed frame was lost";
  for (int key = 1; key < kKeys; ++key) EXPECT_EQ(store->GetInt("k" + std::to_string(key)), frame) << "key " << key;
  EXPECT_EQ(store->GetString("bulk"), std::string(kBulk, static_cast<char>('a' + frame % 26)));
}

}  // namespace
