#include "app/runner/AutoplayScan.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/construction/MoneyInteractor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/UpgradePopupInteractor.h"
#include "framework/upgrades/Upgrader.h"
#include "game/actors/Rescuable.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"
#include "game/player/InteractableBase.h"
#include "game/player/SegwayPopup.h"
#include "game/player/SegwayPowerup.h"
#include "game/production/ProductSeller.h"
#include "game/ui/UpgradePopupInteractorTarn.h"
#include "game/world/IslandMaskController.h"

namespace isles {

namespace {

void KindsOf(const ProductAllocaterBase& point, std::vector<std::string>& kinds) {
  for (const auto& definition : point.definitions) {
    if (definition) kinds.push_back(definition->GetName());
  }
}

// The cheapest price of a next level on the upgrader; -1 when every item is at its maximum.
int CheapestUpgrade(Upgrader* upgrader) {
  if (upgrader == nullptr) return -1;
  int cheapest = -1;
  for (UpgradeItem& item : upgrader->upgrades) {
    const UpgradeItemInfo* info = item.info();
    if (info == nullptr) continue;
    if (cheapest < 0 || info->price < cheapest) cheapest = info->price;
  }
  return cheapest;
}

// The roots of the locked islands: the parents of the unlock triggers that have not fired.
void LockedIslands(engine::World& world, std::vector<const engine::SceneNode*>& roots) {
  std::vector<IslandMaskController*> islands;
  world.FindComponents(islands, false);
  for (const IslandMaskController* island : islands) {
    if (island->IsUnlocked()) continue;
    const engine::SceneNode* parent = island->GetNode().GetParent();
    roots.push_back(parent != nullptr ? parent : &island->GetNode());
  }
}

bool Under(const engine::SceneNode& node, const std::vector<const engine::SceneNode*>& roots) {
  for (const engine::SceneNode* n = &node; n != nullptr; n = n->GetParent()) {
    if (std::find(roots.begin(), roots.end(), n) != roots.end()) return true;
  }
  return false;
}

class Reader {
 public:
  explicit Reader(AutoplayView& view) : view_(view) {}

  void Visit(engine::SceneNode& node) {
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
      engine::Component& c = node.GetComponentAt(i);
      if (c.IsDestroyRequested() || !c.IsEnabled()) continue;
      // Most components are of no kind the bot looks at (meshes, colliders...); each such concrete type is
      // found once, so that later scans skip it with one look-up instead of a chain of casts.
      const std::type_info* type = &typeid(c);
      if (std::find(ignored_.begin(), ignored_.end(), type) != ignored_.end()) continue;
      if (!Component(node, c)) ignored_.push_back(type);
    }
    ++order_;
  }

 private:
  AutoplayTarget& Add(AutoplayTargetKind kind, engine::SceneNode& node) {
    AutoplayTarget& t = view_.targets.emplace_back();
    t.kind = kind;
    t.position = node.GetPosition();
    t.order = order_;
    t.node = engine::Ref<engine::SceneNode>(node);
    return t;
  }

  // Whether `c` is of a kind the bot looks at (whatever it adds to the view now).
  bool Component(engine::SceneNode& node, engine::Component& c) {
    if (auto* resource = dynamic_cast<InteractableBase*>(&c)) {
      if (!resource->Available() || resource->isBusy || !resource->definition) return true;
      Add(AutoplayTargetKind::Resource, node).kinds.push_back(resource->definition->GetName());
    } else if (auto* seller = dynamic_cast<ProductSeller*>(&c)) {
      KindsOf(*seller, Add(AutoplayTargetKind::Seller, node).kinds);
    } else if (auto* point = dynamic_cast<ProductAllocaterBase*>(&c)) {
      ProductContainerBase* own = point->container.Get();
      if (point->demandJob && (own == nullptr || own->Available())) {
        KindsOf(*point, Add(AutoplayTargetKind::DropOff, node).kinds);
      } else if (point->supplyJob && own != nullptr && own->productCount() > 0) {
        AutoplayTarget& t = Add(AutoplayTargetKind::PickUp, node);
        KindsOf(*point, t.kinds);
        t.amount = own->productCount();
      }
    } else if (auto* money = dynamic_cast<MoneyInteractor*>(&c)) {
      Add(AutoplayTargetKind::MoneySite, node).amount = money->requiredMoney();
    } else if (auto* road = dynamic_cast<RoadMoneyInteractor*>(&c)) {
      Add(AutoplayTargetKind::MoneySite, node).amount = road->requiredMoney();
    } else if (auto* site = dynamic_cast<ConstructorProductInteractor*>(&c)) {
      AutoplayTarget& t = Add(AutoplayTargetKind::ProductSite, node);
      for (const RequirementItem& item : site->requirements.items) {
        if (item.productDefinition && item.amount > 0)
          t.needs[item.productDefinition->GetName()] += item.amount;
      }
      if (t.needs.empty()) {
        // Only money is left: it is paid like a money site.
        t.kind = AutoplayTargetKind::MoneySite;
        t.amount = site->requiredMoney();
      }
    } else if (auto* part = dynamic_cast<RoadPartConstructorInteractor*>(&c)) {
      if (part->productDefinition && part->requiredAmount() > 0)
        Add(AutoplayTargetKind::ProductSite, node).needs[part->productDefinition->GetName()] =
            part->requiredAmount();
    } else if (auto* zone = dynamic_cast<UpgradePopupInteractorTarn*>(&c)) {
      if (!zone->disable && zone->upgrader)
        Add(AutoplayTargetKind::UpgradeZone, node).amount = CheapestUpgrade(zone->upgrader.Get());
    } else if (auto* framed = dynamic_cast<UpgradePopupInteractor*>(&c)) {
      if (!framed->disable && framed->upgrader)
        Add(AutoplayTargetKind::UpgradeZone, node).amount = CheapestUpgrade(framed->upgrader.Get());
    } else if (auto* rescuable = dynamic_cast<Rescuable*>(&c)) {
      if (!rescuable->IsRescued()) Add(AutoplayTargetKind::Rescue, node);
    } else if (auto* segway = dynamic_cast<SegwayPowerup*>(&c)) {
      if (!segway->disable && !SegwayPopup::instance) Add(AutoplayTargetKind::Segway, node);
    } else if (auto* island = dynamic_cast<IslandMaskController*>(&c)) {
      if (!island->IsUnlocked()) Add(AutoplayTargetKind::Island, node);
    } else {
      return false;
    }
    return true;
  }

  AutoplayView& view_;
  int order_ = 0;
  // Shared by every scan: a type's kind never changes.
  inline static std::vector<const std::type_info*> ignored_;
};

}  // namespace

bool AutoplayScan::Read(engine::World& world, AutoplayView& view) {
  view.targets.clear();
  view.player.carriedKinds.clear();
  GamePlayer* player = Lazy::gamePlayer.Get();
  if (player == nullptr || player->GetWorld() != &world) return false;
  engine::SceneNode& node = player->GetNode();
  AutoplayPlayerView& p = view.player;
  p.position = node.GetPosition();
  p.money = CurrentGame::money();
  p.riding = player->isSegwayActive;
  p.carried = 0;
  if (ProductContainer* carried = player->container()) {
    for (const auto& product : carried->products) {
      if (!product || !product->definition) continue;
      ++p.carried;
      ++p.carriedKinds[product->definition->GetName()];
    }
  }
  auto* sequencer = node.GetComponent<ProductContainerSequencerBase>();
  p.capacity = sequencer != nullptr ? sequencer->GetCapacity() : 0;

  std::vector<const engine::SceneNode*> locked;
  LockedIslands(world, locked);
  Reader reader(view);
  world.WalkNodes(
      [&](engine::SceneNode& n) {
        if (&n == &node) return;
        // A locked island's own places wait; its unlock trigger is what the bot goes for.
        if (Under(n, locked) && n.GetComponent<IslandMaskController>() == nullptr) return;
        reader.Visit(n);
      },
      false);
  return true;
}

}  // namespace isles
