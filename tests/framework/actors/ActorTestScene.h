#pragma once
// Shared by the actor tests: a world with every game class registered, a flat navigation mesh around the
// origin, the content product kinds, a shop root, actors built in code (a carried column; a controller with
// "Walk" and "Idle" triggers that nothing consumes, and a carry layer 1) and transfer points with actor jobs
// whose walk spots sit beside them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/SceneNode.h"
#include "framework/actors/Actor.h"
#include "framework/actors/ActorDemandJob.h"
#include "framework/actors/ActorManager.h"
#include "framework/actors/ActorSupplyJob.h"
#include "framework/core/ProductAllocater.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "tests/kit/WorldFixture.h"

namespace actortest {

using engine::SceneNode;
using engine::Vec3;

struct JobPlan {
  std::vector<std::string> definitions;  // the transfer point's kinds
  int capacity = 5;                      // of the point's own container; -2: no container
  std::vector<std::string> contents{};
  bool demand = false;
  bool supply = false;
};

class ActorScene : public testkit::WorldFixture {
 protected:
  ActorScene();

  isles::ProductDefinition* Kind(std::string_view name);
  void Give(isles::ProductContainerBase& container, std::string_view kind, int count = 1);
  static int Count(isles::ProductContainerBase& container, std::string_view kind);

  // An actor of class T at `at`, with a container of `capacity` (none for -2) holding `contents`.
  template <class T = isles::Actor>
  T& MakeActor(const std::string& name, const Vec3& at, int capacity = 3,
               const std::vector<std::string>& contents = {}, SceneNode* parent = nullptr) {
    SceneNode& node = BeginActor(name, at, capacity, parent);
    T& actor = node.AddComponent<T>();
    FinishActor(node, contents);
    return actor;
  }

  // A transfer point under the shop at `at`; its jobs' walk spot lies 1 m in front of it (towards -z).
  isles::ProductAllocater& MakePoint(const std::string& name, const Vec3& at, const JobPlan& plan);
  static isles::ActorDemandJob& DemandOf(isles::ProductAllocater& point);
  static isles::ActorSupplyJob& SupplyOf(isles::ProductAllocater& point);
  static isles::ProductContainerBase& ContainerOf(SceneNode& node);

  // A manager under the shop for `kinds`, its waiting line starting at `lineAt` and running along +x.
  isles::ActorManager& MakeManager(const std::vector<std::string>& kinds, const Vec3& lineAt);

  // Frames until `done` holds or `seconds` of game time have passed; whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds);
  double Now();

  std::unique_ptr<engine::AnimationControllerAsset> controller;
  SceneNode& shop;

 private:
  SceneNode& BeginActor(const std::string& name, const Vec3& at, int capacity, SceneNode* parent);
  void FinishActor(SceneNode& node, const std::vector<std::string>& contents);
};

}  // namespace actortest
