/*
 * Condenses a world into plain numbers and names, and works out the difference between two such
 * tallies. TallyWorld keeps no pointers into the scene, so a tally stays usable while the world
 * plays on. Compare looks at the tallies alone and expects the earlier one first. Sites and
 * containers are matched by name, so two that share a name count as one.
 */
#include "app/runner/OfflineTally.h"

#include <algorithm>
#include <iterator>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/actors/ActorBase.h"
#include "framework/construction/Constructor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "game/money/MoneyStackerGeneric.h"

namespace isles {
namespace {

// The result is also the key in the tally's sets, so a site renamed between two tallies would show
// up as newly built.
std::string SiteName(const Constructor& site) { return site.info.empty() ? site.GetNode().GetName() : site.info; }

// A container of a building: "Sawmill Output". The player's stack has no build site above it and the crews'
// hands are their own: both are left out.
std::string ContainerName(const ProductContainerBase& container) {
  const engine::SceneNode& node = container.GetNode();
  if (node.GetComponentInParent<ActorBase>(true) != nullptr) return {};
  const Constructor* site = node.GetComponentInParent<Constructor>(true);
  if (site == nullptr) return {};
  return SiteName(*site) + " " + node.GetName();
}

std::vector<std::string> Added(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::vector<std::string> added;
  // This needs sorted input, which std::set provides, and leaves its output sorted too.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  return added;
}

}  // namespace

WorldTally TallyWorld(engine::World& world) {
  WorldTally tally;
  // Without a manager the counts stay empty and the rest of the tally is still taken.
  if (const GameManager* manager = Lazy::gameManager.Get()) {
    for (const engine::Ref<ProductDefinitionBase>& kind : manager->products) {
      // Added up, not assigned, so that kinds sharing a name are counted together.
      if (kind) tally.generated[kind->GetName()] += kind->generatedCount;
    }
  }
  std::vector<MoneyStackerGeneric*> piles;
  world.FindComponents(piles, true);
  for (const MoneyStackerGeneric* pile : piles) tally.pileMoney += pile->totalMoney();
  tally.balance = CurrentGame::money();

  std::vector<Constructor*> sites;
  world.FindComponents(sites, true);
  for (const Constructor* site : sites) {
    if (site->isBuilt()) tally.built.insert(SiteName(*site));
  }
  std::vector<ProductContainerBase*> containers;
  world.FindComponents(containers, false);
  for (ProductContainerBase* container : containers) {
    const int capacity = container->Capacity();
    // A capacity of zero or less would pass the fullness test even when empty, so such containers
    // are skipped first.
    if (capacity <= 0 || container->productCount() < capacity) continue;
    // An empty name is how ContainerName says that a container belongs to no building.
    if (std::string name = ContainerName(*container); !name.empty()) tally.full.insert(std::move(name));
  }
  return tally;
}

OfflineSummary Compare(const WorldTally& before, const WorldTally& after) {
  OfflineSummary summary;
  for (const auto& [kind, count] : after.generated) {
    const auto earlier = before.generated.find(kind);
    // A kind missing from the earlier tally counts from zero.
    const std::uint64_t was = earlier != before.generated.end() ? earlier->second : 0;
    // Only rises are kept, 40 then 55 giving 15, which also keeps the unsigned subtraction from
    // wrapping around.
    if (count > was) summary.made[kind] = count - was;
  }
  summary.pileMoney = after.pileMoney;
  summary.pileMoneyGained = after.pileMoney - before.pileMoney;
  summary.balanceGained = after.balance - before.balance;
  // Only additions are reported: a container that was full before and has since been emptied does
  // not appear.
  summary.built = Added(before.built, after.built);
  summary.filled = Added(before.full, after.full);
  return summary;
}

}  // namespace isles
