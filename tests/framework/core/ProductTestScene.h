#pragma once
// Shared by the product and container tests: the product kinds of content/ ("Log", "Plank", ...), a
// sequencer stand-in with a fixed capacity that counts its Reorder calls, a capacity label that records what
// it is told, and containers built to order.
#include <string>
#include <vector>

#include "engine/core/SceneNode.h"
#include "framework/core/ProductCapacityCanvasBase.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "tests/kit/WorldFixture.h"

namespace coretest {

class FixedCapacitySequencer final : public isles::ProductContainerSequencerBase {
 public:
  int capacity = 8;
  int reorders = 0;
  int GetCapacity() override { return capacity; }
  void SetCapacity(int value) override {
    capacity = value;
    CapacityChanged();
  }
  void Reorder() override { ++reorders; }
};

class RecordingLabel final : public isles::ProductCapacityCanvasBase {
 public:
  struct Text {
    int products;
    int capacity;
  };
  std::vector<Text> texts;
  std::vector<isles::ProductDefinitionBase*> kinds;
  void SetText(int products, int capacity) override { texts.push_back({products, capacity}); }
  void SetProductDefiniton(isles::ProductDefinitionBase* definiton) override { kinds.push_back(definiton); }
};

class ProductTest : public testkit::WorldFixture {
 protected:
  ProductTest();

  // A definition asset of content/, by name.
  isles::ProductDefinition& Kind(const std::string& name);
  isles::ProductItem& MakeItem(const std::string& kind, engine::SceneNode* parent = nullptr);

  // A node `name` with a FixedCapacitySequencer of `capacity` and a container of class T.
  template <class T = isles::ProductContainerBase>
  T& MakeContainer(const std::string& name, int capacity = 8, engine::SceneNode* parent = nullptr,
                   bool permanent = false) {
    engine::SceneNode& node = CreateNode(name, parent);
    node.AddComponent<FixedCapacitySequencer>().capacity = capacity;
    T& container = node.AddComponent<T>();
    container.isPermanent = permanent;
    return container;
  }
  void Fill(isles::ProductContainerBase& container, const std::vector<std::string>& kinds);

  static FixedCapacitySequencer& SequencerOf(isles::ProductContainerBase& container);
  // The kinds of the live entries, bottom first.
  static std::vector<std::string> Names(const isles::ProductContainerBase& container);
};

}  // namespace coretest
