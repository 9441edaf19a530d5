/*
 * Pays the player for a road section laid live and keeps the run's totals in step. Build runs the
 * base build, gets the material through TemplateType and the money through Reward, then adds the
 * sign's price to the spending total and has the shop test the map's sites last.
 */
#include "game/construction/RoadConstructor.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "game/construction/GameShop.h"
#include "game/construction/RoadPart.h"
#include "game/money/BuildMoney.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingAmounts.h"

namespace isles {

namespace {
constexpr int kBuildClip = 1;
}

int RoadConstructor::Reward(RoadPartType type) {
  switch (type) {
    case RoadPartType::Plank: return 4;
    case RoadPartType::Stone: return 8;
    case RoadPartType::Brick: return 16;
    default: return 2;
  }
}

// The method shares its name with the class it returns, so inside this class the bare name means
// the method and the type needs isles:: in front.
isles::RoadMoneyInteractor* RoadConstructor::RoadMoneyInteractor() const {
  return GetNode().GetComponentInChildren<isles::RoadMoneyInteractor>(true);
}

bool RoadConstructor::checkDependencies() { return CheckAndRequestFocus(); }

RoadPartType RoadConstructor::TemplateType() const {
  if (!constructionPrefab) return RoadPartType::Log;
  // Only the template's root node is looked at; a RoadPart on a child node would count as Log.
  const RoadPart* part = constructionPrefab->GetRoot().GetComponent<RoadPart>();
  return part != nullptr ? part->type : RoadPartType::Log;
}

void RoadConstructor::Build(bool _animate) {
  ConstructorBase::Build(_animate);

  if (_animate) {
    AudioManager::PlayAudioClip(kBuildClip, false);
    const engine::Vec3 from = GetNode().GetPosition();
    const GamePlayer* player = Lazy::gamePlayer.Get();
    // Without a player the note starts and ends at the section itself.
    BuildMoney::Animate(from, player != nullptr ? player->GetNode().GetPosition() : from);
    const int reward = Reward(TemplateType());
    // With 10 money, laying a Stone section leaves 18.
    CurrentGame::SetMoney(CurrentGame::money() + reward);
    FloatingAmounts::Gain(GetNode(), reward);
  }

  // Also on builds at load, so the run's total is rebuilt from the signs already paid. A sign without a money
  // price (-1: a ticket or rewarded site) spent nothing.
  if (const isles::RoadMoneyInteractor* sign = RoadMoneyInteractor()) {
    if (GameManager* manager = Lazy::gameManager.Get())
      manager->cumulativeSpending += std::max(sign->moneyAmount, 0);
  }

  if (GameShop* shop = Lazy::gameShop.Get()) shop->RefreshConstructors();
}

void RoadConstructor::Register(engine::TypeRegistry& types) {
  types.ComponentClass<RoadConstructor>("RoadConstructor").Base<Constructor>();
}

}  // namespace isles
