#pragma once
// Small building trees for the building tests: a site that counts its refreshes and a plain behaviour whose
// enabled flag the appear animation switches.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/ConstructorBase.h"
#include "tests/kit/WorldFixture.h"

namespace buildingtest {

class CountingSite : public isles::ConstructorBase {
 public:
  void Init(isles::BuildingBase* _owner) override {
    ConstructorBase::Init(_owner);
    ++inits;
  }
  void Refresh() override {
    ++refreshes;
    if (order != nullptr) order->push_back(GetNode().GetName());
  }
  int inits = 0;
  int refreshes = 0;
  std::vector<std::string>* order = nullptr;
};

class Probe : public engine::Component {};

class BuildingScene : public testkit::WorldFixture {
 protected:
  template <class B = isles::BuildingBase>
  B& MakeBuilding(const char* name, engine::SceneNode* parent = nullptr) {
    return CreateNode(name, parent).AddComponent<B>();
  }
  CountingSite& MakeSite(const char* name, engine::SceneNode& parent) {
    return CreateNode(name, &parent).AddComponent<CountingSite>();
  }
};

}  // namespace buildingtest
