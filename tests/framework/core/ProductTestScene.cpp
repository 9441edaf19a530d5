/*
 * Loads product kinds by name, turns them into products in containers, and reads the contents back
 * as names that tests can compare.
 */
#include "tests/framework/core/ProductTestScene.h"

#include <stdexcept>

#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/FrameworkCoreTypes.h"

namespace coretest {

// Runs before a test's body, so the framework's types are registered by the time Kind() loads a
// definition.
ProductTest::ProductTest() { engine::TypeRegistry::Global().Use(&isles::RegisterFrameworkCoreTypes); }

isles::ProductDefinition& ProductTest::Kind(const std::string& name) {
  isles::ProductDefinition* kind = engine::Resources::Load<isles::ProductDefinition>(name).Get();
  // Throwing fails the one test with the missing name in its message, where a null reference could
  // not be used at all.
  if (kind == nullptr) throw std::runtime_error("no product definition " + name + " in content/");
  return *kind;
}

isles::ProductItem& ProductTest::MakeItem(const std::string& kind, engine::SceneNode* parent) {
  return *Kind(kind).Generate(parent);
}

void ProductTest::Fill(isles::ProductContainerBase& container, const std::vector<std::string>& kinds) {
  // Pulled in list order, so the last name ends up on top.
  for (const std::string& kind : kinds) container.Pull(MakeItem(kind), nullptr);
}

FixedCapacitySequencer& ProductTest::SequencerOf(isles::ProductContainerBase& container) {
  return *container.GetNode().GetComponent<FixedCapacitySequencer>();
}

std::vector<std::string> ProductTest::Names(const isles::ProductContainerBase& container) {
  std::vector<std::string> names;
  for (const auto& entry : container.products) {
    // Dead entries are skipped, so the result can be shorter than productCount().
    if (const isles::ProductItem* item = entry.Get()) names.push_back(item->definition->GetName());
  }
  return names;
}

}  // namespace coretest
