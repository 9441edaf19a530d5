/*
 * Exercises loading by name from files under the scratch root and from content provided in code. A
 * load gives back a reference that is null on failure; the reasons go into a LoadResult if one is
 * passed, and otherwise a malformed resource has its errors logged. Loaded objects are kept in the
 * world's cache, so asking again gives the same object until the world restarts. A file has to be
 * written before the load that reads it.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/data/DataFixture.h"

namespace datatest {
namespace {

using engine::Ref;
using engine::Resources;
using engine::Template;

class ResourcesTest : public DataFixture {};

TEST_F(ResourcesTest, AssetsLoadByNameFromTheRootWithTheirFieldsAndAreCached) {
  WriteFile("Log", R"({"type": "Crate", "fields": {"weight": 3, "title": "A log", "look": "templates/LogModel"}})");
  // Written after the file that names it, which is fine: the reference is followed when Log is
  // loaded, not when its file is written.
  WriteFile("templates/LogModel", R"({"name": "Model"})");
  Ref<Crate> log = Resources::Load<Crate>("Log");
  ASSERT_TRUE(log);
  EXPECT_EQ(log->GetName(), "Log");
  EXPECT_EQ(log->weight, 3);
  EXPECT_EQ(log->title, "A log");
  ASSERT_TRUE(log->look);
  EXPECT_EQ(log->look->GetRoot().GetName(), "Model");
  EXPECT_EQ(log->loadedCalls, 1);
  EXPECT_EQ(Resources::Load<Crate>("Log"), log) << "cached";
  EXPECT_EQ(Resources::Load<engine::Asset>("Log"), log) << "any base class of the asset's class will do";
  // Neither the repeated load nor the one through the base class ran OnLoaded again.
  EXPECT_EQ(log->loadedCalls, 1);
}

TEST_F(ResourcesTest, AMissingResourceIsNullWithoutComplaint) {
  EXPECT_FALSE(Resources::Load<Crate>("Wood"));
  EXPECT_FALSE(Resources::Exists("Wood"));
  EXPECT_EQ(Log().Count(engine::LogLevel::Error), 0);
  engine::LoadResult why;
  EXPECT_FALSE(Resources::Load<Crate>("Wood", why));
  ASSERT_FALSE(why.Ok());
  EXPECT_NE(why.Message().find("no resource 'Wood'"), std::string::npos) << why.Message();
}

TEST_F(ResourcesTest, AMalformedOrMistypedResourceIsNullAndItsErrorsAreLogged) {
  WriteFile("Bent", R"({"type": "Crate", "fields": {"weight": "heavy"}})");
  WriteFile("templates/Box", R"({"name": "Box"})");
  EXPECT_FALSE(Resources::Load<Crate>("Bent"));
  EXPECT_TRUE(Log().Has("Bent.json:/fields/weight: expected a whole number")) << "the file and the place in it";
  // This file is sound and fails only for the class asked for; the Load<Template> below shows that
  // the refusal did not spoil it.
  EXPECT_FALSE(Resources::Load<Crate>("templates/Box"));
  EXPECT_TRUE(Log().Has("is a Template, not a Crate"));
  EXPECT_TRUE(Resources::Load<Template>("templates/Box"));
}

TEST_F(ResourcesTest, AnAssetThatFailsItsOwnCheckFailsToLoadWithEveryPlaceInItsFile) {
  // The JSON types are right here, so reading succeeds and both errors come from Crate::Validate:
  // -2 is below 0, and the title is two spaces.
  WriteFile("Hollow", R"({"type": "Crate", "fields": {"weight": -2, "title": "  "}})");
  engine::LoadResult why;
  EXPECT_FALSE(Resources::Load<Crate>("Hollow", why));
  // The lines below index two errors, in the order Validate adds them: weight, then title.
  ASSERT_EQ(why.Errors().size(), 2u) << why.Message();
  EXPECT_EQ(why.Errors()[0].pointer, "/fields/weight");
  EXPECT_EQ(why.Errors()[0].message, "expected a weight of 0 or more");
  EXPECT_EQ(why.Errors()[1].pointer, "/fields/title");
  EXPECT_NE(why.Errors()[0].file.find("Hollow.json"), std::string::npos);

  // Holder's own values are fine. It fails through its twin, and the error is placed at the field
  // that holds the reference.
  WriteFile("Holder", R"({"type": "Crate", "fields": {"twin": "Hollow"}})");
  engine::LoadResult holder;
  EXPECT_FALSE(Resources::Load<Crate>("Holder", holder)) << "nor does what refers to it";
  EXPECT_NE(holder.Message().find("Holder.json:/fields/twin"), std::string::npos) << holder.Message();
}

TEST_F(ResourcesTest, AssetsMayReferToEachOtherInACircle) {
  // Loading Left needs Right, which needs Left again. This ends only if an asset can be found
  // while it is still being loaded, and the last check shows that the circle closes on the same
  // object, not on a second copy.
  WriteFile("Left", R"({"type": "Crate", "fields": {"twin": "Right"}})");
  WriteFile("Right", R"({"type": "Crate", "fields": {"twin": "Left"}})");
  Ref<Crate> left = Resources::Load<Crate>("Left");
  ASSERT_TRUE(left);
  ASSERT_TRUE(left->twin);
  EXPECT_EQ(left->twin->twin, left);
}

TEST_F(ResourcesTest, LoadedResourcesBelongToTheWorldAndGoWithIt) {
  WriteFile("Log", R"({"type": "Crate"})");
  Ref<Crate> first = Resources::Load<Crate>("Log");
  ASSERT_TRUE(first);
  // Only the loaded objects go; the file stays under the root, so the load below can read it
  // again.
  RestartWorld();
  EXPECT_FALSE(first) << "the old world's cache is gone";
  EXPECT_TRUE(Resources::Load<Crate>("Log"));
}

TEST_F(ResourcesTest, ContentGivenInCodeIsServedLikeFiles) {
  Cache().ProvideText("templates/Made", R"({"components": [{"type": "Helper", "fields": {"value": 2}}]})");
  // The name may end in .json: it finds the entry provided without the ending, and GetPath gives
  // the short form.
  Ref<Template> made = Resources::Load<Template>("templates/Made.json");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetRoot().GetComponent<Helper>()->value, 2);
  EXPECT_EQ(made->GetPath(), "templates/Made");

  auto crate = std::make_unique<Crate>();
  crate->weight = 7;
  // Ownership moves to the cache, so `crate` must not be used after this line.
  Cache().Provide("Given", std::move(crate));
  EXPECT_EQ(Resources::Load<Crate>("Given")->weight, 7);
}

}  // namespace
}  // namespace datatest
