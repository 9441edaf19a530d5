// What every prefs store promises: typed values with defaults, HasKey, DeleteKey, DeleteAll, across frames.
// Each scenario runs on the memory store, on the save file as it is kept in memory, and on the save file read
// back after reopening, so the file holds exactly what the game saw.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsTable.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace {

using engine::PrefsStore;
using engine::PrefsValue;

// ScenarioName uses these values as indexes into its list of names, so both must keep the same
// order.
enum class StoreKind { Memory, SaveFile, SaveFileReopened };

using Frame = std::function<void(PrefsStore&)>;

// The frames run in order, each followed by EndFrame, so calls within one frame are committed
// together. The expected map describes the state after the last one.
struct Scenario {
  const char* name;
  std::vector<Frame> frames;
  std::map<std::string, PrefsValue> expected;  // every other key reads as missing
};

// No scenario stores any of these three values, so reading one back can only mean that the key is
// missing or has another type.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr const char* kStringDefault = "the default";

const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> scenarios = {
      {"NothingWritten", {}, {}},
      {"AnInt", {[](PrefsStore& s) { s.SetInt("a", 42); }}, {{"a", 42}}},
      {"AZeroIntIsNotTheDefault", {[](PrefsStore& s) { s.SetInt("a", 0); }}, {{"a", 0}}},
      {"AFloat", {[](PrefsStore& s) { s.SetFloat("a", 2.5f); }}, {{"a", 2.5f}}},
      {"AString", {[](PrefsStore& s) { s.SetString("a", "hello"); }}, {{"a", std::string("hello")}}},
      {"AnEmptyStringIsNotTheDefault", {[](PrefsStore& s) { s.SetString("a", ""); }}, {{"a", std::string()}}},
      {"ANumericStringStaysAString", {[](PrefsStore& s) { s.SetString("a", "42"); }}, {{"a", std::string("42")}}},
      {"AFloatLikeStringStaysAString",
       {[](PrefsStore& s) { s.SetString("a", "2.5"); }},
       {{"a", std::string("2.5")}}},
      {"AWholeFloatStaysAFloat", {[](PrefsStore& s) { s.SetFloat("a", 3.0f); }}, {{"a", 3.0f}}},
      {"AnIntRewrittenAsAFloat",
       {[](PrefsStore& s) {
         // After the change of type within one frame only the float may be readable: GetInt must
         // give its default again, not 1 or 0.
         s.SetInt("a", 1);
         s.SetFloat("a", 0.25f);
       }},
       {{"a", 0.25f}}},
      {"AFloatRewrittenAsAStringInALaterFrame",
       {[](PrefsStore& s) { s.SetFloat("a", 1.5f); }, [](PrefsStore& s) { s.SetString("a", "x"); }},
       {{"a", std::string("x")}}},
      {"AStringRewrittenAsAnInt",
       {[](PrefsStore& s) { s.SetString("a", "long enough to live on the heap, not in the string"); },
        [](PrefsStore& s) { s.SetInt("a", 9); }},
       {{"a", 9}}},
      {"DeleteKeyRemovesOnlyThatKey",
       {[](PrefsStore& s) {
          s.SetInt("a", 1);
          s.SetInt("b", 2);
        },
        [](PrefsStore& s) { s.DeleteKey("a"); }},
       {{"b", 2}}},
      {"DeleteKeyOfAMissingKeyDoesNothing",
       {[](PrefsStore& s) {
         // Deleting an unknown key must not disturb a write waiting in the same frame.
         s.SetInt("a", 1);
         s.DeleteKey("nothing here");
       }},
       {{"a", 1}}},
      {"SetThenDeleteInOneFrame",
       {[](PrefsStore& s) {
         // The key comes and goes before the frame ends, so it must not turn up in the file
         // either.
         s.SetInt("k", 1);
         s.DeleteKey("k");
       }},
       {}},
      {"DeleteThenSetAgainInOneFrame",
       {[](PrefsStore& s) { s.SetInt("k", 1); },
        [](PrefsStore& s) {
          // The later set must win over the delete, and with its new type: the key held an int
          // before.
          s.DeleteKey("k");
          s.SetString("k", "back");
        }},
       {{"k", std::string("back")}}},
      {"DeleteThenSetTheSameValueInOneFrame",
       {[](PrefsStore& s) { s.SetInt("k", 1); },
        [](PrefsStore& s) {
          // The value ends up equal to the one saved a frame earlier. A store that skipped the set
          // as unchanged but still carried out the delete would lose the key.
          s.DeleteKey("k");
          s.SetInt("k", 1);
        }},
       {{"k", 1}}},
      {"DeleteAllThenSetTheSameValueInOneFrame",
       {[](PrefsStore& s) { s.SetString("k", "same"); },
        [](PrefsStore& s) {
          // The same trap with DeleteAll, which removes the key without naming it.
          s.DeleteAll();
          s.SetString("k", "same");
        }},
       {{"k", std::string("same")}}},
      {"DeleteAllRemovesEverything",
       {[](PrefsStore& s) {
          s.SetInt("a", 1);
          s.SetFloat("b", 2.0f);
          s.SetString("c", "3");
        },
        [](PrefsStore& s) { s.DeleteAll(); }},
       {}},
      {"WritesAfterDeleteAllInTheSameFrameStay",
       {[](PrefsStore& s) {
          s.SetInt("a", 1);
          s.SetInt("b", 2);
        },
        [](PrefsStore& s) {
          // Only what was written before DeleteAll goes: a is 3 and not 1, b is missing, and c is
          // new.
          s.DeleteAll();
          s.SetInt("a", 3);
          s.SetString("c", "new");
        }},
       {{"a", 3}, {"c", std::string("new")}}},
      {"DeleteAllInTheFrameOfTheWrites",
       {[](PrefsStore& s) {
         // DeleteAll must also drop writes of its own frame that have not been committed yet, so a
         // goes and b, written after it, stays.
         s.SetInt("a", 1);
         s.DeleteAll();
         s.SetInt("b", 2);
       }},
       {{"b", 2}}},
      {"TheLastWriteOfAFrameWins",
       {[](PrefsStore& s) {
         // The loop writes 0 to 99 to one key, and the frame must end with 99.
         for (int i = 0; i < 100; ++i) s.SetInt("a", i);
       }},
       {{"a", 99}}},
      {"ValuesOfEarlierFramesStayWhenLaterFramesWriteOtherKeys",
       {[](PrefsStore& s) { s.SetInt("a", 1); }, [](PrefsStore& s) { s.SetInt("b", 2); },
        [](PrefsStore& s) { s.SetFloat("c", 3.5f); }},
       {{"a", 1}, {"b", 2}, {"c", 3.5f}}},
  };
  return scenarios;
}

// The parameter is a pair of store kind and scenario index. Only SetUp and Finish look at the
// kind, so the checks are the same for all three.
class PrefsStoreBehaviour : public ::testing::TestWithParam<std::tuple<StoreKind, std::size_t>> {
 protected:
  void SetUp() override {
    kind_ = std::get<0>(GetParam());
    if (kind_ == StoreKind::Memory) {
      store_ = std::make_unique<engine::MemoryPrefsStore>();
    } else {
      // Each test has its own scratch folder, so no scenario sees values left by another.
      store_ = engine::SqlitePrefsStore::Open(dir_ / "save.db").store;
    }
  }

  PrefsStore& Store() { return *store_; }

  // After the last frame: the reopened kind reads everything back from the file.
  void Finish() {
    // Ends one more, empty frame, which must change nothing. For the scenario without frames it is
    // the only one.
    store_->EndFrame();
    if (kind_ != StoreKind::SaveFileReopened) return;
    // The first store is closed before the second opens, so what is read next comes from the file
    // and not from its memory.
    store_.reset();
    auto reopened = engine::SqlitePrefsStore::Open(dir_ / "save.db");
    // Any other status, such as recovery from damage, means the file was not read back as it was
    // written.
    ASSERT_EQ(reopened.status, engine::PrefsOpenStatus::Opened);
    store_ = std::move(reopened.store);
  }

 private:
  // Declared before store_ and so destroyed after it: the store closes while its folder still
  // exists.
  prefs_test::ScratchDir dir_;
  StoreKind kind_ = StoreKind::Memory;
  std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreBehaviour, EndsWithExactlyTheExpectedValuesEachReadableOnlyAsItsOwnType) {
  const Scenario& scenario = Scenarios()[std::get<1>(GetParam())];
  for (const Frame& frame : scenario.frames) {
    frame(Store());
    Store().EndFrame();
  }
  Finish();

  // The four short names are checked in every scenario, so a deleted key that lingers is noticed
  // even though the expected map does not mention it.
  std::set<std::string> keys = {"a", "b", "c", "k", "never written"};
  for (const auto& [key, value] : scenario.expected) keys.insert(key);
  for (const std::string& key : keys) {
    SCOPED_TRACE("key \"" + key + "\"");
    auto it = scenario.expected.find(key);
    // Null stands for a key that must read as missing.
    const PrefsValue* expected = it != scenario.expected.end() ? &it->second : nullptr;
    EXPECT_EQ(Store().HasKey(key), expected != nullptr);

    // At most one of these three pointers is set, as get_if gives null for the other types. For
    // the string "42" GetString must return "42", while GetInt returns -7 and GetFloat -7.5.
    const int* asInt = expected != nullptr ? std::get_if<int>(expected) : nullptr;
    const float* asFloat = expected != nullptr ? std::get_if<float>(expected) : nullptr;
    const std::string* asString = expected != nullptr ? std::get_if<std::string>(expected) : nullptr;
    EXPECT_EQ(Store().GetInt(key, kIntDefault), asInt != nullptr ? *asInt : kIntDefault);
    // Comparing floats exactly is fine here, because the values used, such as 2.5 and 0.25, have
    // exact binary forms.
    EXPECT_EQ(Store().GetFloat(key, kFloatDefault), asFloat != nullptr ? *asFloat : kFloatDefault);
    EXPECT_EQ(Store().GetString(key, kStringDefault), asString != nullptr ? *asString : kStringDefault);
  }
}

// Joins scenario and kind, as in "AnInt_InMemory", so that a failing test shows which store broke
// which promise.
std::string ScenarioName(const ::testing::TestParamInfo<std::tuple<StoreKind, std::size_t>>& info) {
  static const char* const kinds[] = {"InMemory", "InTheSaveFile", "InTheReopenedSaveFile"};
  return std::string(Scenarios()[std::get<1>(info.param)].name) + "_" +
         kinds[static_cast<int>(std::get<0>(info.param))];
}

// Combine pairs each kind with each scenario index, so a new entry in Scenarios() is run on all
// three kinds without further changes.
INSTANTIATE_TEST_SUITE_P(Scenarios, PrefsStoreBehaviour,
                         ::testing::Combine(::testing::Values(StoreKind::Memory, StoreKind::SaveFile,
                                                              StoreKind::SaveFileReopened),
                                            ::testing::Range<std::size_t>(0, Scenarios().size())),
                         ScenarioName);

// Leaves out the default argument, which the scenarios above always pass.
TEST(PrefsStoreDefaults, MissingKeysReadAsZeroAndEmptyWhenNoDefaultIsGiven) {
  engine::MemoryPrefsStore store;
  EXPECT_EQ(store.GetInt("x"), 0);
  EXPECT_EQ(store.GetFloat("x"), 0.0f);
  EXPECT_EQ(store.GetString("x"), "");
}

}  // namespace
