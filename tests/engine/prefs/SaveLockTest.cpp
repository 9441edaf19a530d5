// One game per save: the lock beside the save is taken by one holder at a time, names its holder, and ends
// with its process however that process ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs/SaveLock.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveLock;

class SaveLockTest : public ::testing::Test {
 protected:
  prefs_test::ScratchDir dir_;
  const fs::path save_ = dir_.Path() / "games" / "save.db";
};

TEST_F(SaveLockTest, TheSecondHolderIsRefusedAndToldWhoHoldsIt) {
  SaveLock::Attempt first = SaveLock::Acquire(save_);
  ASSERT_TRUE(first.lock);
  EXPECT_TRUE(first.lock->Held());
  EXPECT_TRUE(fs::exists(dir_.Path() / "games" / "save.db.lock"));
  EXPECT_FALSE(fs::exists(save_)) << "taking the lock must not make a save";

  // Two games in one process conflict too (the lock belongs to the open file, not the process).
  const SaveLock::Attempt second = SaveLock::Acquire(save_);
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.holder, static_cast<long>(getpid()));
  EXPECT_EQ(SaveLock::Holder(save_), std::optional<long>(getpid()));
  EXPECT_NE(SaveLock::InUseMessage(save_, second.holder).find(std::to_string(getpid())), std::string::npos);

  first.lock.reset();
  EXPECT_EQ(SaveLock::Holder(save_), std::nullopt);
  EXPECT_TRUE(SaveLock::Acquire(save_).lock);
}

TEST_F(SaveLockTest, AKilledHolderLeavesTheSaveFree) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveLock::Attempt held = SaveLock::Acquire(save_);
    const char answer = held.lock ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = write(ready[1], &answer, 1);
    pause();  // until killed: no destructor runs
    _exit(0);
  }
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y');

  const SaveLock::Attempt whileAlive = SaveLock::Acquire(save_);
  EXPECT_FALSE(whileAlive.lock);
  EXPECT_EQ(whileAlive.holder, static_cast<long>(child));

  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(SaveLock::Acquire(save_).lock) << "a killed game left its save locked";
}

TEST_F(SaveLockTest, AHolderOfAnotherSaveDoesNotGetInTheWay) {
  SaveLock::Attempt one = SaveLock::Acquire(save_);
  SaveLock::Attempt other = SaveLock::Acquire(dir_.Path() / "games" / "other.db");
  EXPECT_TRUE(one.lock);
  EXPECT_TRUE(other.lock);
}

}  // namespace
