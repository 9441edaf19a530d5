#pragma once
// Shared by the money pile tests: piles built to order (three box tiles of 1 m notes, each with three
// materials; an optional note template), the player as a kinematic body tagged "Player" that can step onto
// a pile's trigger box, and the balance starting at 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/input/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/CurrentGame.h"
#include "game/money/GameMoneyTypes.h"
#include "game/money/MoneyStackerPerformance.h"
#include "game/player/Player.h"
#include "tests/kit/WorldFixture.h"

namespace moneytest {

class MoneyTest : public testkit::WorldFixture {
 protected:
  MoneyTest() {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameMoneyTypes);
    isles::CurrentGame::SetMoney(0);
    noteTemplate = std::make_unique<engine::Template>(engine::SceneNode::CreateDetached("Note"));
    noteTemplate->GetRoot().AddComponent<engine::MeshRenderer>();
  }

  struct PilePlan {
    int stored = -1;  // -1: nothing stored; else permanent with this amount under "Pile_moneyAmount"
    int maxMoneyAmount = -1;
    int currencyPerMoneyItem = 5;
    bool notes = false;  // a note template, so notes fly in and out
  };

  isles::MoneyStackerPerformance& MakePile(const PilePlan& plan) {
    if (plan.stored >= 0) Prefs().SetInt("Pile_moneyAmount", plan.stored);
    engine::SceneNode& node = CreateNode("Pile");
    node.SetActive(false);
    node.AddComponent<engine::BoxCollider>().SetTrigger(true);
    auto& pile = node.AddComponent<isles::MoneyStackerPerformance>();
    for (int t = 0; t < 3; ++t) {
      engine::SceneNode& tile = CreateNode("Tile" + std::to_string(t), &node);
      auto& renderer = tile.AddComponent<engine::MeshRenderer>();
      for (int m = 0; m < 3; ++m) {
        materials.push_back(std::make_unique<engine::Material>());
        renderer.sharedMaterials.emplace_back(materials.back().get());
      }
      pile.moneyTiles.emplace_back(&tile);
    }
    pile.isPermanent = plan.stored >= 0;
    pile.maxMoneyAmount = plan.maxMoneyAmount;
    pile.currencyPerMoneyItem = plan.currencyPerMoneyItem;
    if (plan.notes) pile.singleMoneyPrefab = noteTemplate.get();
    node.SetActive(true);
    StepFrame();  // start: pools, tiles, load
    return pile;
  }

  // The player (Lazy::player), 10 m away from the piles until it steps on.
  engine::SceneNode& MakePlayer() {
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    node.SetPosition({10.0f, 0.0f, 0.0f});
    node.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    node.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    node.AddComponent<isles::Player>();
    return node;
  }

  int Taps() { return World().GetSystem<engine::Haptics>().LightTapCount(); }

  std::vector<std::unique_ptr<engine::Material>> materials;
  std::unique_ptr<engine::Template> noteTemplate;
};

}  // namespace moneytest
