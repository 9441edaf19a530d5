#pragma once
// Shared by the HUD and popup tests: a world with the game's UI classes registered, a main camera, the
// content templates by path, and a game player carrying a given number of products.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/FrameworkCoreTypes.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductItem.h"
#include "game/GameTypes.h"
#include "game/player/GamePlayer.h"
#include "game/ui/GameUiTypes.h"
#include "tests/kit/WorldFixture.h"

namespace uitest {

class FixedCapacitySequencer final : public isles::ProductContainerSequencerBase {
 public:
  int capacity = 8;
  int GetCapacity() override { return capacity; }
  void SetCapacity(int value) override {
    capacity = value;
    CapacityChanged();
  }
};

class UiTest : public testkit::WorldFixture {
 protected:
  UiTest() {
    // Everything the game's content may name: the skins asset reaches the player's classes.
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
  }

  engine::Camera& MakeMainCamera() {
    engine::SceneNode& node = CreateNode("Main Camera");
    node.SetTag("MainCamera");
    node.SetPosition({0.0f, 13.0f, -17.0f});
    node.SetEulerAngles({36.0f, 0.0f, 0.0f});
    return node.AddComponent<engine::Camera>();
  }

  // A copy of the content template at `path` (a scene root); fails the test when it does not load.
  engine::SceneNode& FromContent(std::string_view path) {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
    if (!source) throw std::runtime_error("no content template " + std::string(path));
    return engine::Instantiate(*source);
  }

  // Lazy::gamePlayer with `count` products and room for `capacity`.
  isles::GamePlayer& MakePlayer(int count, int capacity) {
    engine::SceneNode& node = CreateNode("Player");
    auto& sequencer = node.AddComponent<FixedCapacitySequencer>();
    auto& container = node.AddComponent<isles::ProductContainer>();
    for (int i = 0; i < count; ++i) {
      container.products.emplace_back(&CreateNode("Product", &node).AddComponent<isles::ProductItem>());
    }
    auto& player = node.AddComponent<isles::GamePlayer>();
    sequencer.capacity = capacity;  // after the player, which sets the capacity of its stored carry level
    isles::Lazy::gamePlayer = &player;
    return player;
  }
};

}  // namespace uitest
