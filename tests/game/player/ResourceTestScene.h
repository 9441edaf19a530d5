#pragma once
// Shared by the resource-node and Segway tests: a world with every game class registered, copies of content
// templates, and carriers for resource hits — a worker's bare stack or the player's.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerRig.h"
#include "game/GameTypes.h"
#include "game/player/GamePlayer.h"
#include "tests/kit/WorldFixture.h"

namespace resourcetest {

class ResourceScene : public testkit::WorldFixture {
 protected:
  ResourceScene() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }

  // A copy of the content template at `path`; fails the test when it does not load.
  engine::SceneNode& FromContent(std::string_view path) {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
    if (!source) throw std::runtime_error("no content template " + std::string(path));
    return engine::Instantiate(*source);
  }

  // A worker's stack: a container with no GamePlayer beside it.
  isles::ProductContainerRig& MakeWorkerStack() {
    return CreateNode("Worker").AddComponent<isles::ProductContainerRig>();
  }

  // The player's stack, with the GamePlayer on the same node.
  isles::ProductContainerRig& MakePlayerStack() {
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    auto& rig = node.AddComponent<isles::ProductContainerRig>();
    node.AddComponent<isles::GamePlayer>();
    return rig;
  }
};

}  // namespace resourcetest
