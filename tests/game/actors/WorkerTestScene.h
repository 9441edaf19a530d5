#pragma once
// Shared by the worker, banker and rescue tests: a world with every game class registered, a flat navigation
// mesh, and content copies — the worker hut, the worker templates, trees and rocks — placed where a test
// wants them, and a bare player body that touches rescue triggers.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/actors/ActorQueue.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/GameTypes.h"
#include "game/actors/WorkerAI.h"
#include "game/actors/WorkerManager.h"
#include "game/player/MainResource.h"
#include "tests/kit/WorldFixture.h"

namespace workertest {

using engine::SceneNode;
using engine::Vec3;

class WorkerScene : public testkit::WorldFixture {
 protected:
  // `floorSize`: the side of the walkable square, metres.
  explicit WorkerScene(float floorSize = 120.0f) : floorSize_(floorSize) {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    LayFloor();
  }

  // A flat walkable square around the origin; call again after RestartWorld.
  void LayFloor() {
    engine::NavBuildInput floor;
    floor.planes.push_back({Vec3(0.0f), engine::Vec2(floorSize_, floorSize_)});
    if (!World().GetSystem<engine::NavigationSystem>().BuildMesh(floor, {})) {
      throw std::runtime_error("the navigation mesh did not build");
    }
  }

  SceneNode& FromContent(std::string_view path, const Vec3& at, SceneNode* parent = nullptr) {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>(path);
    if (!source) throw std::runtime_error("no content template " + std::string(path));
    SceneNode& node = engine::Instantiate(*source, parent);
    node.SetPosition(at);
    return node;
  }

  // The content hut with its manager set to `type` and hiring from `workerTemplate`. It hires at the next
  // frame, so a test may still change its fields.
  isles::WorkerManager& MakeHut(isles::WorkerType type, std::string_view workerTemplate, const Vec3& at,
                                int stockpileCapacity = 12) {
    SceneNode& hut = FromContent("templates/actors/WoodcutterHut", at);
    auto* manager = hut.GetComponent<isles::WorkerManager>();
    manager->type = type;
    engine::Ref<engine::Template> worker = engine::Resources::Load<engine::Template>(workerTemplate);
    if (!worker) throw std::runtime_error("no worker template " + std::string(workerTemplate));
    manager->workerAIPrefab = worker.Get();
    manager->stockPileContainer->sequencer()->SetCapacity(stockpileCapacity);
    return *manager;
  }

  // Tagged "Player", with a kinematic body and a small sphere collider.
  SceneNode& MakePlayer(const Vec3& at) {
    SceneNode& player = CreateNode("Player");
    player.SetTag("Player");
    player.SetPosition(at);
    player.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    player.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    return player;
  }

  isles::MainResource& MakeResource(std::string_view path, const Vec3& at) {
    return *FromContent(path, at).GetComponent<isles::MainResource>();
  }
  isles::MainResource& MakeTree(const Vec3& at) { return MakeResource("templates/world/Tree", at); }
  isles::MainResource& MakeRock(const Vec3& at) { return MakeResource("templates/world/Rock", at); }

  // The worker the hut hired at its start (null before the first frame).
  static isles::WorkerAI* HiredWorker(const isles::WorkerManager& manager) {
    return manager.workerSpawnPoint->GetComponentInChildren<isles::WorkerAI>(true);
  }

  static void Give(isles::ProductContainerBase& container, std::string_view kind, int count) {
    engine::Ref<isles::ProductDefinition> definition = engine::Resources::Load<isles::ProductDefinition>(kind);
    if (!definition) throw std::runtime_error("no product definition " + std::string(kind));
    for (int i = 0; i < count; ++i) {
      isles::ProductItem* item = definition->Generate(nullptr);
      container.Pull(*item, &container.GetNode());
    }
  }

  static int Count(isles::ProductContainerBase& container) { return container.productCount(); }

  // Frames until `done` holds or `seconds` of game time have passed; whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = World().GetTime().time + seconds;
    while (World().GetTime().time < end) {
      if (done()) return true;
      StepFrame();
    }
    return done();
  }

  double Now() { return World().GetTime().time; }

 private:
  float floorSize_;
};

}  // namespace workertest
