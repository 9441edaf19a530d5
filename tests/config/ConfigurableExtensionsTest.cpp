// Naming, creating and extending nodes through ConfigurableExtensions / MoxaGameObject applies the overrides.
#include <memory>

#include <gtest/gtest.h>

#include "config/ConfigurableExtensions.h"
#include "config/FieldsConfig.h"
#include "config/MoxaGameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/config/ConfigurableTestTypes.h"
#include "tests/kit/WorldFixture.h"

namespace configtest {
namespace {

using engine::Quat;
using engine::SceneNode;
using engine::Vec3;
using isles::ConfigurableExtensions;
using isles::FieldItemConfig;
using isles::FieldsConfig;
using isles::MoxaGameObject;

// A "Depot" template: a crate on its root and one on a child "Shelf", placed at (1, 0, 0) locally.
class ConfigurableExtensionsTest : public testkit::WorldFixture {
 protected:
  // yard and source come from member initializers, so they already exist when this body registers
  // the types. The template takes ownership of the detached tree.
  ConfigurableExtensionsTest() {
    engine::TypeRegistry::Global().Use(&RegisterConfigurableTestTypes);
    auto root = SceneNode::CreateDetached("Depot");
    root->SetLocalPosition(Vec3(1, 0, 0));
    root->AddComponent<Crate>();
    root->AddChild(SceneNode::CreateDetached("Shelf")).AddComponent<Crate>();
    depot = std::make_unique<engine::Template>(std::move(root));
  }

  // Overrides are applied during the calls under test and not later, so the table has to be filled
  // before the copy, rename or added component that it should reach.
  void UseConfig(std::vector<FieldItemConfig> fields) {
    CreateNode("Config").AddComponent<FieldsConfig>().fields = std::move(fields);
  }
  static FieldItemConfig Speed(float value, std::string node = "") {
    return configtest::Speed("Crate", value, std::move(node));
  }
  // The copy must have a Shelf child with a Crate, as copies of depot do; neither pointer is
  // checked.
  static float ShelfSpeed(SceneNode& copy) { return copy.FindChild("Shelf")->GetComponent<Crate>()->speed; }

  std::unique_ptr<engine::Template> depot;
  SceneNode& yard = CreateNode("Yard");
  Crate& source = CreateNode("Source").AddComponent<Crate>();
};

TEST_F(ConfigurableExtensionsTest, WithoutAConfigOrWithAnEmptyTableNothingChanges) {
  // The order matters: the config node made in the second pass stays in the world, so the pass
  // without one has to come first.
  for (bool withConfig : {false, true}) {
    SCOPED_TRACE(withConfig ? "empty table" : "no config");
    if (withConfig) UseConfig({});
    SceneNode* copy = ConfigurableExtensions::MoxaInstantiate(source, *depot, &yard);
    ConfigurableExtensions::SetName(*copy, "Renamed");
    Crate& added = ConfigurableExtensions::MoxaAddComponent<Crate>(*copy);
    EXPECT_EQ(copy->GetName(), "Renamed");
    EXPECT_EQ(copy->GetComponent<Crate>()->speed, 1.0f);
    EXPECT_EQ(ShelfSpeed(*copy), 1.0f);
    EXPECT_EQ(added.speed, 1.0f);
  }
}

TEST_F(ConfigurableExtensionsTest, SetNameRenamesAndAppliesTheEntriesOfTheNewName) {
  // The entry names only the new name, so it cannot match while the node is still called Building.
  UseConfig({Speed(3.0f, "Woodcutter")});
  // A plain AddComponent, which applies no overrides, so the 3.0 below can come only from SetName.
  Crate& crate = CreateNode("Building", &yard).AddComponent<Crate>();

  ConfigurableExtensions::SetName(crate, "Woodcutter");

  EXPECT_EQ(crate.GetNode().GetName(), "Woodcutter");
  EXPECT_EQ(crate.speed, 3.0f);
}

TEST_F(ConfigurableExtensionsTest, TheParentFormKeepsTheTemplatesLocalPlacementAndConfiguresTheWholeCopy) {
  // An entry without a node name matches whatever the node is called, so it reaches both the root
  // and the Shelf.
  UseConfig({Speed(3.0f)});
  yard.SetPosition(Vec3(10, 0, 0));

  SceneNode* copy = ConfigurableExtensions::MoxaInstantiate(source, *depot, &yard);

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParent(), &yard);
  // The template's local (1, 0, 0) is kept under a parent at (10, 0, 0), which gives (11, 0, 0) in
  // the world.
  EXPECT_EQ(copy->GetPosition(), Vec3(11, 0, 0));
  EXPECT_EQ(copy->GetComponent<Crate>()->speed, 3.0f);
  EXPECT_EQ(ShelfSpeed(*copy), 3.0f);
  EXPECT_EQ(depot->GetRoot().GetComponent<Crate>()->speed, 1.0f) << "the template itself is data";
}

TEST_F(ConfigurableExtensionsTest, ThePositionFormsPlaceTheCopyInTheSceneAndReturnTheTemplatesType) {
  UseConfig({Speed(3.0f, "Shelf")});
  // The reference is typed by component, so the calls below return the copy's Crate and not its
  // node. depot keeps ownership of the template.
  const engine::TemplateRef<Crate> crateTemplate(depot.get());
  const Quat turned = engine::QuatFromEulerDegrees(Vec3(0, 90, 0));

  Crate* atRoot = ConfigurableExtensions::MoxaInstantiate(source, crateTemplate, Vec3(0, 0, 5), turned);
  Crate* inYard = MoxaGameObject::MoxaInstantiate(crateTemplate, Vec3(2, 0, 0), turned, &yard);

  ASSERT_NE(atRoot, nullptr);
  ASSERT_NE(inYard, nullptr);
  EXPECT_EQ(atRoot->GetNode().GetParent(), nullptr);
  EXPECT_EQ(inYard->GetNode().GetParent(), &yard);
  // The given position replaces the template's own (1, 0, 0) and is not added to it, which would
  // give 3. The tolerance allows for float rounding.
  EXPECT_LT(glm::length(inYard->GetNode().GetPosition() - Vec3(2, 0, 0)), 1e-5f);
  EXPECT_EQ(atRoot->speed, 1.0f) << "only the node named Shelf matches";
  EXPECT_EQ(ShelfSpeed(atRoot->GetNode()), 3.0f);
  EXPECT_EQ(ShelfSpeed(inYard->GetNode()), 3.0f);
}

TEST_F(ConfigurableExtensionsTest, CopiesOfLiveNodesAreConfiguredToo) {
  UseConfig({Speed(3.0f)});
  // A value that is neither the default 1 nor the override 3, so the checks can tell a configured
  // copy from a plain one and show that the original was left alone.
  source.speed = 2.0f;

  Crate* copy = MoxaGameObject::MoxaInstantiate(source, &yard);
  SceneNode* nodeCopy = MoxaGameObject::MoxaInstantiate(source.GetNode(), nullptr);

  EXPECT_EQ(copy->speed, 3.0f);
  EXPECT_EQ(nodeCopy->GetComponent<Crate>()->speed, 3.0f);
  EXPECT_EQ(source.speed, 2.0f);
}

TEST_F(ConfigurableExtensionsTest, AnEmptyTemplateReferenceCreatesNothingAndGivesNone) {
  UseConfig({Speed(3.0f)});
  const engine::TemplateRef<Crate> empty;

  EXPECT_EQ(ConfigurableExtensions::MoxaInstantiate(source, empty, &yard), nullptr);
  // The cast gives the null a pointer type; a bare nullptr would not say which kind of object is
  // meant.
  EXPECT_EQ(ConfigurableExtensions::InstantiatedObject(static_cast<SceneNode*>(nullptr)), nullptr);
  // An empty reference must not leave a bare node behind under the parent.
  EXPECT_EQ(yard.GetChildCount(), 0u);
}

TEST_F(ConfigurableExtensionsTest, AnAddedComponentGetsItsOverridesBeforeItIsReturned) {
  // The new component is matched by the name of the node it is added to.
  UseConfig({Speed(3.0f, "Yard")});

  Crate& added = ConfigurableExtensions::MoxaAddComponent<Crate>(yard);

  // yard had no Crate before, so the lookup can find only the added one.
  EXPECT_EQ(&added, yard.GetComponent<Crate>());
  EXPECT_EQ(added.speed, 3.0f);
}

}  // namespace
}  // namespace configtest
