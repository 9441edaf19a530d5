/*
 * Turns a live scene into the flat list of targets the bot chooses from, in two stages. Walk goes
 * through the node tree, keeps the components whose class TagOf recognises and works out which
 * island roots lie above each. Look copies the player's figures, calls Walk when the remembered
 * entries are due for renewal, then passes those still usable and not on a locked island to a
 * Reader. The Reader appends a target when the component has something to offer at that moment. So
 * classes and island membership are remembered between walks, while amounts and availability are
 * read afresh on each look.
 */
#include "app/runner/AutoplayScan.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/construction/MoneyInteractor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/PickableObject.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/UpgradePopupInteractor.h"
#include "framework/upgrades/Upgrader.h"
#include "game/actors/RescuableBase.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/money/MoneyStackerPerformance.h"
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

// Appends to `kinds` without clearing it, skips empty definitions and keeps duplicates.
void KindsOf(const ProductAllocaterBase& point, std::vector<std::string>& kinds) {
  for (const auto& definition : point.definitions) {
    if (definition) kinds.push_back(definition->GetName());
  }
}

// The cheapest price of a next level on the upgrader; -1 when every item is at its maximum.
int CheapestUpgrade(Upgrader* upgrader) {
  // A missing upgrader gives the same -1 as one with nothing left to buy, so callers need no test
  // of their own.
  if (upgrader == nullptr) return -1;
  int cheapest = -1;
  for (UpgradeItem& item : upgrader->upgrades) {
    const UpgradeItemInfo* info = item.info();
    if (info == nullptr) continue;
    // A negative `cheapest` means no price seen yet, so the first one is taken whatever it is:
    // prices 50, 30, 40 give 50, then 30, and stay at 30.
    if (cheapest < 0 || info->price < cheapest) cheapest = info->price;
  }
  return cheapest;
}

// The parent of an island's unlock trigger holds the island's places.
const engine::SceneNode& IslandRoot(const IslandMaskController& island) {
  // A trigger without a parent is its own root; then just the places on or below the trigger's
  // node count as the island's.
  const engine::SceneNode* parent = island.GetNode().GetParent();
  return parent != nullptr ? *parent : island.GetNode();
}

}  // namespace

// Each tag has a dynamic_cast in TagOf and a case in Reader::Read, so a new kind needs all three.
// The underlying type has to match the declaration in the header.
enum class AutoplayScan::Tag : std::uint8_t {
  Resource,
  Seller,
  Point,
  Money,
  RoadMoney,
  TicketSite,
  Site,
  RoadPart,
  Zone,
  FramedZone,
  Rescue,
  Segway,
  Island,
  Pile,
  PerformancePile,
  Loose,
};

namespace {

using Tag = AutoplayScan::Tag;

// The kind of `c` the bot looks at; nothing for the rest (meshes, colliders...).
std::optional<Tag> TagOf(engine::Component& c) {
  // Order matters where classes derive from one another: the most specific first.
  if (dynamic_cast<InteractableBase*>(&c)) return Tag::Resource;
  // The tag decides which static_cast Reader::Read makes, so the class tested for a tag here must
  // be the class its case there casts to.
  if (dynamic_cast<ProductSeller*>(&c)) return Tag::Seller;
  if (dynamic_cast<ProductAllocaterBase*>(&c)) return Tag::Point;
  if (dynamic_cast<MoneyInteractor*>(&c)) return Tag::Money;
  if (dynamic_cast<RoadMoneyInteractor*>(&c)) return Tag::RoadMoney;
  if (dynamic_cast<ConstructorRewardInteractor*>(&c)) return Tag::TicketSite;
  if (dynamic_cast<ConstructorProductInteractor*>(&c)) return Tag::Site;
  if (dynamic_cast<RoadPartConstructorInteractor*>(&c)) return Tag::RoadPart;
  if (dynamic_cast<UpgradePopupInteractorTarn*>(&c)) return Tag::Zone;
  if (dynamic_cast<UpgradePopupInteractor*>(&c)) return Tag::FramedZone;
  if (dynamic_cast<RescuableBase*>(&c)) return Tag::Rescue;  // workers and bankers
  if (dynamic_cast<SegwayPowerup*>(&c)) return Tag::Segway;
  if (dynamic_cast<IslandMaskController*>(&c)) return Tag::Island;
  if (dynamic_cast<MoneyStackerGeneric*>(&c)) return Tag::Pile;
  if (dynamic_cast<MoneyStackerPerformance*>(&c)) return Tag::PerformancePile;
  if (dynamic_cast<PickableObject*>(&c)) return Tag::Loose;
  // An empty result makes Walk put the concrete type on the ignored list, so later walks skip this
  // chain of casts for it.
  return std::nullopt;
}

// Turns remembered components into targets during one look. Read sets the current node and order,
// and Add stamps them on the targets it makes, so Add has meaning only inside a Read call.
class Reader {
 public:
  explicit Reader(AutoplayView& view) : view_(view) {}

  // Adds what `c` (of kind `tag`) offers now, if anything.
  void Read(engine::SceneNode& node, engine::Component& c, Tag tag, int order) {
    node_ = &node;
    order_ = order;
    switch (tag) {
      case Tag::Resource: {
        auto& resource = static_cast<InteractableBase&>(c);
        if (resource.Available() && !resource.isBusy && resource.definition)
          Add(AutoplayTargetKind::Resource).kinds.push_back(resource.definition->GetName());
        break;
      }
      case Tag::Seller: KindsOf(static_cast<ProductSeller&>(c), Add(AutoplayTargetKind::Seller).kinds); break;
      case Tag::Point: {
        auto& point = static_cast<ProductAllocaterBase&>(c);
        // A point without a container of its own counts as having room but can never be a pick-up.
        // The drop-off is tested first, so a point with both jobs is offered as a pick-up only
        // once its container is no longer available.
        ProductContainerBase* own = point.container.Get();
        if (point.demandJob && (own == nullptr || own->Available())) {
          KindsOf(point, Add(AutoplayTargetKind::DropOff).kinds);
        } else if (point.supplyJob && own != nullptr && own->productCount() > 0) {
          AutoplayTarget& t = Add(AutoplayTargetKind::PickUp);
          KindsOf(point, t.kinds);
          t.amount = own->productCount();
        }
        break;
      }
      case Tag::Money:
        // A money site is listed whatever it still owes, zero included.
        Add(AutoplayTargetKind::MoneySite).amount = static_cast<MoneyInteractor&>(c).requiredMoney();
        break;
      case Tag::RoadMoney:
        Add(AutoplayTargetKind::MoneySite).amount = static_cast<RoadMoneyInteractor&>(c).requiredMoney();
        break;
      case Tag::TicketSite: {
        // The site lets the player in only while it is available (it follows the tickets held, every 2 s).
        const Constructor* site = static_cast<ConstructorRewardInteractor&>(c).constructor();
        // A closed site stays in the list with amount 0, and so does an interactor without a
        // constructor.
        Add(AutoplayTargetKind::TicketSite).amount = site != nullptr && site->available ? 1 : 0;
        break;
      }
      case Tag::Site: {
        auto& site = static_cast<ConstructorProductInteractor&>(c);
        AutoplayTarget& t = Add(AutoplayTargetKind::ProductSite);
        for (const RequirementItem& item : site.requirements.items) {
          // Amounts of the same kind add up: two items asking for 3 and 2 logs become one need of
          // 5. Items already paid off are left out, which is what lets the test below see that no
          // products are owed.
          if (item.productDefinition && item.amount > 0) t.needs[item.productDefinition->GetName()] += item.amount;
        }
        if (t.needs.empty()) {
          // Only money is left: it is paid like a money site.
          t.kind = AutoplayTargetKind::MoneySite;
          t.amount = site.requiredMoney();
        }
        break;
      }
      case Tag::RoadPart: {
        auto& part = static_cast<RoadPartConstructorInteractor&>(c);
        // Unlike a product site, a road part that owes nothing gives no target at all.
        if (part.productDefinition && part.requiredAmount() > 0)
          Add(AutoplayTargetKind::ProductSite).needs[part.productDefinition->GetName()] = part.requiredAmount();
        break;
      }
      case Tag::Zone: {
        auto& zone = static_cast<UpgradePopupInteractorTarn&>(c);
        // A zone with nothing left to buy is still listed, with amount -1.
        if (!zone.disable && zone.upgrader)
          Add(AutoplayTargetKind::UpgradeZone).amount = CheapestUpgrade(zone.upgrader.Get());
        break;
      }
      case Tag::FramedZone: {
        auto& zone = static_cast<UpgradePopupInteractor&>(c);
        if (!zone.disable && zone.upgrader)
          Add(AutoplayTargetKind::UpgradeZone).amount = CheapestUpgrade(zone.upgrader.Get());
        break;
      }
      case Tag::Rescue:
        if (!static_cast<RescuableBase&>(c).IsRescued()) Add(AutoplayTargetKind::Rescue);
        break;
      case Tag::Segway:
        // While a Segway popup exists, no pick-up is offered.
        if (!static_cast<SegwayPowerup&>(c).disable && !SegwayPopup::instance) Add(AutoplayTargetKind::Segway);
        break;
      case Tag::Island:
        if (!static_cast<IslandMaskController&>(c).IsUnlocked()) Add(AutoplayTargetKind::Island);
        break;
      case Tag::Pile: {
        const int money = static_cast<MoneyStackerGeneric&>(c).totalMoney();
        if (money > 0) Add(AutoplayTargetKind::MoneyPile).amount = money;
        break;
      }
      case Tag::PerformancePile: {
        // Only whole notes leave this pile.
        auto& pile = static_cast<MoneyStackerPerformance&>(c);
        // The lower bound of 1 keeps the division below from dividing by zero. With notes of 10, a
        // total of 57 gives 57 / 10 * 10 = 50, and a total of 7 gives 0 and so no target.
        const int note = std::max(1, pile.currencyPerMoneyItem);
        const int money = pile.totalMoney / note * note;
        if (money > 0) Add(AutoplayTargetKind::MoneyPile).amount = money;
        break;
      }
      case Tag::Loose: {
        // Without its item a pick-up takes nothing: no reason to walk there.
        const ProductItem* item = static_cast<PickableObject&>(c).productItem.Get();
        if (item != nullptr && item->definition)
          Add(AutoplayTargetKind::Loose).kinds.push_back(item->definition->GetName());
        break;
      }
    }
  }

 private:
  // The reference points into view_.targets, and the next Add may move the elements, so a caller
  // must finish with it first.
  AutoplayTarget& Add(AutoplayTargetKind kind) {
    AutoplayTarget& t = view_.targets.emplace_back();
    t.kind = kind;
    t.position = node_->GetPosition();
    t.order = order_;
    t.node = engine::Ref<engine::SceneNode>(*node_);
    return t;
  }

  AutoplayView& view_;
  engine::SceneNode* node_ = nullptr;
  int order_ = 0;
};

// Concrete types of no kind the bot looks at, shared by every scanner: a type's kind never changes. Keyed by
// the type's address (one per type in the one executable): a type_index would hash and compare names.
std::unordered_set<const std::type_info*>& Ignored() {
  // Made on first use and kept for the rest of the run; Walk only ever adds to it.
  static std::unordered_set<const std::type_info*> ignored;
  return ignored;
}

}  // namespace

// Rebuilds both lists from nothing. Island numbers are handed out again here, so the bits in an
// entry are good only together with the islands_ of the same walk.
void AutoplayScan::Walk(engine::World& world, const engine::SceneNode& player, double now) {
  walkDue_ = false;
  walkedAt_ = now;
  entries_.clear();
  islands_.clear();
  std::unordered_set<const std::type_info*>& ignored = Ignored();
  int order = 0;
  world.WalkNodes(
      [&](engine::SceneNode& node) {
        // Counts each visited node, the player's and those without entries too, so the numbers
        // have gaps but still rise in tree order.
        ++order;
        // Leaves out the components on the player's own node, so the bot never targets itself.
        if (&node == &player) return;
        for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
          engine::Component& c = node.GetComponentAt(i);
          if (c.IsDestroyRequested()) continue;
          // typeid on the reference gives the concrete class of the object, not engine::Component.
          const std::type_info* type = &typeid(c);
          if (ignored.count(type) != 0) continue;
          const std::optional<Tag> tag = TagOf(c);
          if (!tag) {
            ignored.insert(type);
            continue;
          }
          entries_.push_back({engine::Ref<engine::Component>(c), &node, *tag, order, 0});
          // More islands than bits: the rest count as open (no map comes near).
          if (*tag == Tag::Island && islands_.size() < 64)
            islands_.emplace_back(static_cast<IslandMaskController*>(&c));
        }
      },
      true);
  // Which islands each place belongs to, now that every island is known (a trigger may come after the places
  // it stands for in tree order).
  const engine::SceneNode* roots[64];
  // The limit of 64 above keeps this array in bounds and the shift below within the 64 bits. Root
  // k belongs to islands_[k] and to bit k.
  for (std::size_t k = 0; k < islands_.size(); ++k) roots[k] = &IslandRoot(*islands_[k]);
  const engine::SceneNode* last = nullptr;
  std::uint64_t lastIslands = 0;
  for (Entry& e : entries_) {
    // Components of one node were stored one after another, so the climb to the top of the tree is
    // made once per node and its result reused.
    if (e.node != last) {
      last = e.node;
      lastIslands = 0;
      for (const engine::SceneNode* n = e.node; n != nullptr; n = n->GetParent()) {
        for (std::size_t k = 0; k < islands_.size(); ++k) {
          // Roots may be nested, so a place can carry several bits: below the roots of islands 0
          // and 2 it gets 1 + 4 = 5.
          if (roots[k] == n) lastIslands |= std::uint64_t{1} << k;
        }
      }
    }
    e.islands = lastIslands;
  }
}

bool AutoplayScan::Look(engine::World& world, double now, AutoplayView& view) {
  // Cleared before the player is looked up, so a look that fails leaves no targets from an earlier
  // one.
  view.targets.clear();
  view.player.carriedKinds.clear();
  GamePlayer* player = Lazy::gamePlayer.Get();
  if (player == nullptr || player->GetWorld() != &world) return false;
  engine::SceneNode& node = player->GetNode();
  AutoplayPlayerView& p = view.player;
  p.position = node.GetPosition();
  p.money = CurrentGame::money();
  p.tickets = CurrentGame::ticket();
  p.riding = player->isSegwayActive;
  p.carried = 0;
  if (ProductContainer* carried = player->container()) {
    for (const auto& product : carried->products) {
      // Products without a definition are not counted, which keeps `carried` equal to the sum of
      // `carriedKinds`.
      if (!product || !product->definition) continue;
      ++p.carried;
      ++p.carriedKinds[product->definition->GetName()];
    }
  }
  auto* sequencer = node.GetComponent<ProductContainerSequencerBase>();
  p.capacity = sequencer != nullptr ? sequencer->GetCapacity() : 0;

  // A change of world forces a walk before any entry is read, so nothing remembered from the old
  // world is used.
  if (&world != world_) {
    world_ = &world;
    walkDue_ = true;
  }
  const double sinceWalk = now - walkedAt_;
  // After a walk at 10.0 a look at 11.9 reuses the entries and one at 12.0 walks again. A negative
  // difference means the caller's clock went back; without that test the entries would stay in use
  // until the clock had caught up.
  if (walkDue_ || sinceWalk >= kRewalkSeconds || sinceWalk < 0.0) Walk(world, node, now);

  // A locked island's own places wait; its unlock trigger is what the bot goes for.
  std::uint64_t locked = 0;
  for (std::size_t i = 0; i < islands_.size(); ++i) {
    const IslandMaskController* island = islands_[i].Get();
    // Worked out anew on each look, so an island that opens shows its places at once, without a
    // walk. A trigger that is destroyed or inactive locks nothing.
    if (island != nullptr && island->GetNode().IsActiveInHierarchy() && !island->IsUnlocked())
      locked |= std::uint64_t{1} << i;
  }
  Reader reader(view);
  for (const Entry& e : entries_) {
    engine::Component* c = e.component.Get();
    // The handle must be tested first: e.node is a plain pointer, good only while the component
    // lives.
    if (c == nullptr || c->IsDestroyRequested() || !c->IsEnabled() || !e.node->IsActiveInHierarchy()) continue;
    // One locked root above a place is enough to hide it: bits 5 against locked 4 leave 4, so it
    // is skipped. Triggers are exempt because they lie under their own root and would hide
    // themselves.
    if ((e.islands & locked) != 0 && e.tag != Tag::Island) continue;
    reader.Read(*e.node, *c, e.tag, e.order);
  }
  return true;
}

bool AutoplayScan::Read(engine::World& world, AutoplayView& view) {
  AutoplayScan scan;
  // A new scanner always has a walk due, so the time passed here does not matter.
  return scan.Look(world, 0.0, view);
}

}  // namespace isles
