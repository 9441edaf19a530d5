// The facade game code calls, and where the save file goes by default.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SavePaths.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

class PrefsFacade : public ::testing::Test {
 protected:
  // Turns a failed engine assertion into an exception, which EXPECT_THROW can catch; the
  // destructor puts the former handler back.
  PrefsFacade() : previousHandler_(engine::SetAssertHandler(&engine::ThrowingAssertHandler)) {}
  ~PrefsFacade() override {
    // The facade holds only a pointer, and a store local to the test is already gone when this
    // destructor runs.
    Prefs::Use(nullptr);
    engine::SetAssertHandler(previousHandler_);
  }

  engine::AssertHandler previousHandler_;
};

// Goes both ways: a value set on the store is read through the facade, and one written or deleted
// through the facade shows in the store.
TEST_F(PrefsFacade, ReadsAndWritesTheInstalledStore) {
  engine::MemoryPrefsStore store;
  store.SetInt("money", 30);
  Prefs::Use(&store);
  EXPECT_EQ(Prefs::Current(), &store);

  EXPECT_EQ(Prefs::GetInt("money", 0), 30);
  Prefs::SetFloat("speed", 1.5f);
  Prefs::SetString("SelectedSkin", "pirate");
  EXPECT_EQ(store.GetFloat("speed"), 1.5f);
  EXPECT_EQ(Prefs::GetString("SelectedSkin"), "pirate");
  Prefs::DeleteKey("money");
  EXPECT_FALSE(store.HasKey("money"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("speed"));
}

TEST_F(PrefsFacade, IsAProgrammingErrorWithNoStoreInstalled) {
  Prefs::Use(nullptr);
  // The default of 30 must not be returned here, since that would make a missing store look like a
  // missing key.
  EXPECT_THROW(Prefs::GetInt("money", 30), engine::AssertionFailure);
  EXPECT_THROW(Prefs::SetInt("money", 30), engine::AssertionFailure);
}

struct SavePathCase {
  const char* xdgDataHome;
  const char* home;
  // Empty when neither variable gives a place for the file.
  std::optional<fs::path> expected;
};

class DefaultSaveLocation : public ::testing::TestWithParam<SavePathCase> {};

TEST_P(DefaultSaveLocation, FollowsTheXdgDataHomeRuleAndFallsBackToHome) {
  EXPECT_EQ(engine::SavePathFor(GetParam().xdgDataHome, GetParam().home), GetParam().expected);
}

// An empty or relative XDG_DATA_HOME is passed over in favour of the home folder, while an
// absolute one is enough even without a home.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultSaveLocation,
    ::testing::Values(SavePathCase{"/data", "/home/p", fs::path("/data/isles/save.db")},
                      SavePathCase{"", "/home/p", fs::path("/home/p/.local/share/isles/save.db")},
                      SavePathCase{"relative/data", "/home/p", fs::path("/home/p/.local/share/isles/save.db")},
                      SavePathCase{"/data", "", fs::path("/data/isles/save.db")},
                      SavePathCase{"", "", std::nullopt}));

TEST(DefaultSavePath, ComesFromTheEnvironmentAndItsFolderIsCreated) {
  prefs_test::ScratchDir dir;
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv may invalidate the text getenv points to. The optional keeps "not set"
  // apart from "set but empty", so that the variable is later removed rather than left empty.
  const std::optional<std::string> saved = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);

  const fs::path path = engine::DefaultSavePath();

  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(path, dir.Path() / "isles" / "save.db");
  EXPECT_TRUE(fs::is_directory(dir.Path() / "isles"));
}

TEST(DefaultSavePath, WithoutHomeTheAccountsHomeFolderIsUsedNotTheWorkingDirectory) {
  const passwd* account = getpwuid(getuid());
  // Without a home folder in the account entry there is nothing to compare with.
  if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir == '\0')
    GTEST_SKIP() << "this user has no home folder in the password database";
  const char* previous = std::getenv("HOME");
  const std::optional<std::string> saved = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
  // With HOME gone, HomeFolder has to take the folder from the user's account. The variable is put
  // back before the check.
  unsetenv("HOME");
  const std::string home = engine::HomeFolder();
  if (saved) setenv("HOME", saved->c_str(), 1);
  EXPECT_EQ(home, account->pw_dir);
}

}  // namespace
