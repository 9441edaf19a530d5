#pragma once
// A world with the stack layout classes registered, a known flight tuning and helpers that build a container
// with a sequencer and products of a given size.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/data/ResourceCache.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Bounds.h"
#include "framework/core/IStacker.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/StackLayoutTypes.h"
#include "framework/core/StackingConfig.h"
#include "tests/kit/WorldFixture.h"

namespace isles::stacktest {

// Remembers how often the sequencer reported a re-layout, and the count it saw last.
class CountingStacker : public engine::Component, public IStacker {
 public:
  void SetStackState(ProductContainerBase& container) override {
    ++calls;
    lastCount = container.productCount();
  }
  int calls = 0;
  int lastCount = -1;
};

template <class Sequencer>
struct Stack {
  engine::SceneNode& node;
  ProductContainerBase& container;
  Sequencer& sequencer;
};

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, const std::string& what,
                       float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class StackFixture : public testkit::WorldFixture {
 protected:
  static constexpr float kFlightSeconds = 0.3f;

  StackFixture() {
    engine::TypeRegistry::Global().Use(&RegisterStackLayoutTypes);
    // Straight progress with a one-unit arc peaking halfway (the constructed tuning), over kFlightSeconds.
    auto config = std::make_unique<StackingConfig>();
    config->AnimDuration = kFlightSeconds;
    stacking_ = static_cast<StackingConfig*>(
        &World().GetSystem<engine::ResourceCache>().Provide("StackingConfig", std::move(config)));
  }

  StackingConfig& Stacking() { return *stacking_; }

  template <class Sequencer>
  Stack<Sequencer> MakeStack(const std::string& name, const engine::Vec3& position = engine::Vec3(0.0f)) {
    engine::SceneNode& node = CreateNode(name);
    node.SetPosition(position);
    auto& container = node.AddComponent<ProductContainerBase>();
    auto& sequencer = node.AddComponent<Sequencer>();
    return {node, container, sequencer};
  }

  // A product at world `at` whose box is `height` tall and `depth` deep, resting on its origin.
  ProductItem& MakeProduct(float height = 0.5f, const engine::Vec3& at = engine::Vec3(2, 0, 0), float depth = 0.5f) {
    engine::SceneNode& node = CreateNode("Product" + std::to_string(++made_));
    node.SetPosition(at);
    auto& item = node.AddComponent<ProductItem>();
    item.SetBounds(engine::Bounds::FromMinMax({-0.25f, 0.0f, -depth * 0.5f}, {0.25f, height, depth * 0.5f}));
    return item;
  }

  template <class Sequencer>
  ProductItem& PullNew(Stack<Sequencer>& stack, float height = 0.5f,
                       const engine::Vec3& at = engine::Vec3(2, 0, 0)) {
    ProductItem& item = MakeProduct(height, at);
    stack.container.Pull(item, nullptr);
    return item;
  }

  static engine::Vec3 LocalOf(const ProductItem& item) { return item.GetNode().GetLocalPosition(); }

 private:
  engine::Ref<StackingConfig> stacking_;  // owned by the world's resource cache
  int made_ = 0;
};

}  // namespace isles::stacktest
