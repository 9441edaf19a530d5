/*
 * Each look runs from Refresh through Choose, which picks a site, to Guide, which compares the
 * site's needs with what the player has, and where needed to Follow, which finds a seller, pick-up
 * point or resource. The result is a Choice that Apply turns into a pointer position and a hint.
 * Watch repeats this on a timer. The lists of resources and sellers are kept while the guided site
 * stays the same, but whether an entry is usable and how far away it is are tested afresh on every
 * look.
 */
#include "game/world/GoalGuide.h"

#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/construction/MoneyInteractor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/construction/GameShop.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/player/GamePlayer.h"
#include "game/player/InteractableBase.h"
#include "game/production/ProductSeller.h"
#include "game/world/GuidePlan.h"
#include "game/world/IslandMaskController.h"

namespace isles {

engine::Ref<GoalGuide> GoalGuide::Instance;

namespace {

// The static reference outlives any one scene, so a callback that empties it is registered during
// static initialization.
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { GoalGuide::Instance.Reset(); });
  return true;
}();

// A Choice stores only a pointer to its hint, so the empty hint needs a string that outlives the
// look.
const std::string kNoHint;

// A site's pay-in point and what it still asks for.
struct SitePoint {
  engine::SceneNode* node = nullptr;
  GuideSiteNeeds needs;
};

// The first matching component decides, in the order tested here. An empty result means the node
// is no pay-in point at all, while a point without needs is one that asks for nothing at the
// moment. Callers treat the two differently.
std::optional<SitePoint> PointOn(engine::SceneNode& node) {
  SitePoint point{&node, {}};
  if (auto* products = node.GetComponent<ConstructorProductInteractor>()) {
    for (const RequirementItem& item : products->requirements.items) {
      if (item.productDefinition && item.amount > 0)
        point.needs.products.emplace_back(item.productDefinition->GetName(), item.amount);
    }
    point.needs.money = products->requiredMoney();
    return point;
  }
  if (auto* money = node.GetComponent<MoneyInteractor>()) {
    point.needs.money = money->requiredMoney();
    return point;
  }
  if (auto* sign = node.GetComponent<RoadMoneyInteractor>()) {
    // A sign without a price adds no money need, which lets FirstOpenSite pass over it.
    if (sign->moneyAmount != RoadMoneyInteractor::kNoPrice) point.needs.money = sign->requiredMoney();
    return point;
  }
  if (auto* part = node.GetComponent<RoadPartConstructorInteractor>()) {
    if (part->productDefinition && part->requiredAmount() > 0)
      point.needs.products.emplace_back(part->productDefinition->GetName(), part->requiredAmount());
    return point;
  }
  if (node.GetComponent<ConstructorRewardInteractor>() != nullptr) return point;
  return std::nullopt;
}

// The first pay-in point in the active part of `node`'s subtree, in tree order.
std::optional<SitePoint> PointUnder(engine::SceneNode& node) {
  // An inactive node rules out its whole subtree. Otherwise the node itself is tried before its
  // children, depth first.
  if (!node.IsActiveInHierarchy()) return std::nullopt;
  if (auto point = PointOn(node)) return point;
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
    if (auto point = PointUnder(node.GetChild(i))) return point;
  }
  return std::nullopt;
}

// Counts the stack by product name, so three logs give carried["Log"] = 3. Without a player only
// the balance is filled in.
GuidePlayerState PlayerState() {
  GuidePlayerState state;
  state.balance = CurrentGame::money();
  GamePlayer* player = Lazy::gamePlayer.Get();
  if (player == nullptr) return state;
  if (ProductContainer* stack = player->container()) {
    for (const auto& product : stack->products) {
      if (product && product->definition) ++state.carried[product->definition->GetName()];
    }
  }
  if (auto* sequencer = player->GetNode().GetComponent<ProductContainerSequencerBase>())
    state.capacity = sequencer->GetCapacity();
  return state;
}

// Enough for finding the nearest, since squares keep the order of distances, and it saves the
// root: an offset of (3, 0, 4) gives 25.
float DistanceSquared(const engine::Vec3& a, const engine::Vec3& b) {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Without a player, distances are measured from the world origin.
engine::Vec3 PlayerPosition() {
  GamePlayer* player = Lazy::gamePlayer.Get();
  return player != nullptr ? player->GetNode().GetPosition() : engine::Vec3{0.0f};
}

}  // namespace

void GoalGuide::Awake() { Instance = this; }

void GoalGuide::Start() {
  sites_.assign(goals.size(), {});
  warned_.assign(goals.size(), false);
  if (pointerPrefab) {
    // The pointer starts hidden and without a parent; PointAt places it before showing it.
    if (engine::SceneNode* made = engine::Instantiate(pointerPrefab, nullptr)) {
      made->SetActive(false);
      pointer_ = made;
    }
  }
  StartRoutine(Watch());
}

// Neither the sign's arrow nor the parentless pointer goes away with this node, so both are
// cleaned up here.
void GoalGuide::OnDestroy() {
  if (RoadMoneyInteractor* sign = arrowSign_.Get()) sign->ShowArrow(false);
  if (engine::SceneNode* pointer = pointer_.Get()) GetWorld()->Destroy(*pointer);
}

engine::Routine GoalGuide::Watch() {
  // The building tree is made while the scene starts and its pay-in points load in the frame after.
  co_await engine::Wait::NextFrame();
  while (true) {
    Refresh();
    // An interval of zero or less falls back to 0.25 seconds, so the loop has a real pause on each
    // round.
    co_await engine::Wait::Seconds(checkInterval > 0.0f ? checkInterval : 0.25f);
  }
}

// Without a root building an empty Choice is applied, which hides the pointer and clears the hint.
void GoalGuide::Refresh() {
  GameShop* shop = Lazy::gameShop.Get();
  Apply(shop != nullptr ? Choose(*shop) : Choice{});
}

ConstructorBase* GoalGuide::SiteOf(GameShop& shop, std::size_t goal) {
  // The caches run parallel to `goals` and are indexed by goal, so a change in the number of goals
  // starts them afresh.
  if (sites_.size() != goals.size()) {
    sites_.assign(goals.size(), {});
    warned_.assign(goals.size(), false);
  }
  // A site that was not found is looked up again on each look, so one that appears later is still
  // picked up; `warned_` keeps the log to one message per goal.
  if (!sites_[goal]) {
    engine::SceneNode* node = shop.GetNode().FindChild(goals[goal].site);
    sites_[goal] = node != nullptr ? node->GetComponent<ConstructorBase>() : nullptr;
    if (!sites_[goal] && !warned_[goal]) {
      warned_[goal] = true;
      engine::Log::Warning("guide", "goal " + std::to_string(goal) + " names no build site '" + goals[goal].site +
                                        "' under '" + shop.GetNode().GetName() + "'; it is skipped");
    }
  }
  return sites_[goal].Get();
}

// Goals are tried in list order, and built or missing sites are passed over. With the first built,
// the second hidden and the third visible, the third is guided to and `goalIndex_` is 2. Both goal
// fields are reset first, so the returns without a goal leave no old values behind.
GoalGuide::Choice GoalGuide::Choose(GameShop& shop) {
  goalIndex_ = -1;
  goalPoint_ = nullptr;
  bool waiting = false;
  for (std::size_t i = 0; i < goals.size(); ++i) {
    ConstructorBase* site = SiteOf(shop, i);
    if (site == nullptr || site->isBuilt()) continue;
    // A goal whose site is still hidden waits for the ones that reveal it.
    if (!site->GetNode().IsActiveInHierarchy()) {
      waiting = true;
      continue;
    }
    goalIndex_ = static_cast<int>(i);
    return Guide(shop, *site, goals[i].hint);
  }
  // A hidden goal still counts as open: the guide shows nothing rather than moving on to sites
  // past the list.
  if (waiting || !pointPastGoals) return {};
  if (ConstructorBase* site = FirstOpenSite(shop)) return Guide(shop, *site, kNoHint);
  return {};
}

ConstructorBase* GoalGuide::FirstOpenSite(GameShop& shop) {
  // The sites in tree order, listed again only when the one found last has been built (a building may
  // bring sites of its own).
  if (!sitesListed_ || (lastOpen_ && lastOpen_->isBuilt())) {
    std::vector<ConstructorBase*> sites;
    shop.GetNode().GetComponentsInChildren(sites, true);
    allSites_.assign(sites.begin(), sites.end());
    sitesListed_ = true;
  }
  // The search starts from the front of the list each time, so an earlier site that has become
  // visible takes over from the one found last.
  lastOpen_ = nullptr;
  for (const auto& ref : allSites_) {
    ConstructorBase* site = ref.Get();
    if (site == nullptr || site->isBuilt() || !site->GetNode().IsActiveInHierarchy()) continue;
    const std::optional<SitePoint> point = PointUnder(site->GetNode());
    // A priceless sign waits for a ticket that nothing hands out: no place to send anyone.
    if (!point || (point->needs.products.empty() && point->needs.money <= 0)) continue;
    lastOpen_ = site;
    return site;
  }
  return nullptr;
}

GoalGuide::Choice GoalGuide::Guide(GameShop& shop, ConstructorBase& site, const std::string& goalHint) {
  const std::optional<SitePoint> point = PointUnder(site.GetNode());
  // A site with no pay-in point stands in for its own point, and there are no needs to plan from,
  // so the player is simply sent there.
  goalPoint_ = point ? point->node : &site.GetNode();
  if (!point) return {&goalHint, &site.GetNode(), false};
  const GuideStep step = PlanGuideStep(point->needs, PlayerState(), &ProductSeller::SalePrice);
  if (step.action == GuideAction::GoToSite) return {&goalHint, point->node, false};
  // Rescan walks the whole world, so it runs only when the guided site changes, and not at all
  // when the step is to go straight to the site.
  if (scannedFor_.Get() != &site) Rescan(shop);
  scannedFor_ = &site;
  return Follow(shop, step, *point->node, goalHint);
}

// Turns a step into a place. Selling looks for the nearest seller of that kind. Otherwise a
// pick-up point is preferred to a tree or rock. When nothing suitable is found, the pointer stays
// on the site's pay-in point with the goal's own hint, so the player is not left without a
// direction.
GoalGuide::Choice GoalGuide::Follow(GameShop& shop, const GuideStep& step, engine::SceneNode& point,
                                    const std::string& goalHint) {
  const GuideProductHint* hints = HintFor(step.kind);
  if (step.action == GuideAction::Sell) {
    if (ProductSeller* seller = NearestSeller(step.kind))
      return {hints != nullptr ? &hints->sellHint : &kNoHint, &seller->GetNode(), false};
    return {&goalHint, &point, false};
  }
  if (hints != nullptr) {
    if (engine::SceneNode* from = NearestPickUp(shop, *hints)) return {&hints->fetchHint, from, false};
  }
  InteractableBase* resource = NearestResource(step.kind);
  if (resource == nullptr) return {&goalHint, &point, false};
  const GuideProductHint* gather = hints;
  // An empty kind means that anything sellable will do and has no hints of its own, so they are
  // taken from what the chosen resource yields.
  if (gather == nullptr && resource->definition) gather = HintFor(resource->definition->GetName());
  return {gather != nullptr ? &gather->gatherHint : &kNoHint, &resource->GetNode(), true};
}

// The first entry for a kind wins if it is listed twice.
const GuideProductHint* GoalGuide::HintFor(const std::string& kind) const {
  if (kind.empty()) return nullptr;
  for (const GuideProductHint& h : products) {
    if (h.product == kind) return &h;
  }
  return nullptr;
}

// Paths that lead nowhere or to an inactive node are skipped, and at equal distance the one listed
// first stays. The result is null when none is usable, and Follow then turns to resources.
engine::SceneNode* GoalGuide::NearestPickUp(GameShop& shop, const GuideProductHint& hints) const {
  const engine::Vec3 from = PlayerPosition();
  engine::SceneNode* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // A few paths, looked up only while the player is sent for this kind.
  for (const std::string& path : hints.fetchFrom) {
    engine::SceneNode* node = shop.GetNode().FindChild(path);
    if (node == nullptr || !node->IsActiveInHierarchy()) continue;
    const float d = DistanceSquared(node->GetPosition(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = node;
    }
  }
  return best;
}

void GoalGuide::Rescan(GameShop& shop) {
  resources_.clear();
  resourceIslands_.clear();
  sellers_.clear();
  std::vector<IslandMaskController*> islands;
  // All islands are collected in a walk of their own, because a single walk could meet a resource
  // before its island.
  GetWorld()->WalkNodes([&](engine::SceneNode& node) {
    if (auto* island = node.GetComponent<IslandMaskController>()) islands.push_back(island);
  });
  GetWorld()->WalkNodes([&](engine::SceneNode& node) {
    auto* resource = node.GetComponent<InteractableBase>();
    if (resource == nullptr) return;
    IslandMaskController* on = nullptr;
    for (IslandMaskController* island : islands) {
      // An island covers everything below the parent of its mask controller's node. If several
      // match, the last one found is kept.
      const engine::SceneNode* root = island->GetNode().GetParent();
      if (root != nullptr && node.IsChildOf(*root)) on = island;
    }
    resources_.emplace_back(resource);
    // Added even when null: NearestResource uses one index for both lists, so they must stay
    // equally long.
    resourceIslands_.emplace_back(on);
  });
  std::vector<ProductSeller*> sellers;
  shop.GetNode().GetComponentsInChildren(sellers, true);
  sellers_.assign(sellers.begin(), sellers.end());
}

InteractableBase* GoalGuide::NearestResource(const std::string& kind) const {
  const engine::Vec3 from = PlayerPosition();
  InteractableBase* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < resources_.size(); ++i) {
    InteractableBase* resource = resources_[i].Get();
    if (resource == nullptr || !resource->GetNode().IsActiveInHierarchy() || !resource->Available()) continue;
    if (!resource->definition) continue;
    const std::string& yields = resource->definition->GetName();
    // With an empty kind, a resource qualifies if its yield has a sale price above zero; with
    // "Log", only one that yields exactly "Log" does.
    if (kind.empty() ? ProductSeller::SalePrice(yields) <= 0 : yields != kind) continue;
    // Trees behind a locked island's gate cannot be reached yet.
    if (const IslandMaskController* island = resourceIslands_[i].Get(); island != nullptr && !island->IsUnlocked())
      continue;
    const float d = DistanceSquared(resource->GetNode().GetPosition(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = resource;
    }
  }
  return best;
}

// The list also holds sellers that are inactive now, so activity is tested here and one that opens
// later is found without a rescan.
ProductSeller* GoalGuide::NearestSeller(const std::string& kind) const {
  const engine::Vec3 from = PlayerPosition();
  ProductSeller* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : sellers_) {
    ProductSeller* seller = ref.Get();
    if (seller == nullptr || !seller->GetNode().IsActiveInHierarchy()) continue;
    bool buys = false;
    for (const auto& definition : seller->definitions) buys = buys || (definition && definition->GetName() == kind);
    if (!buys) continue;
    const float d = DistanceSquared(seller->GetNode().GetPosition(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = seller;
    }
  }
  return best;
}

void GoalGuide::Apply(const Choice& choice) {
  // Done on each look, even with an unchanged hint, because the target may have moved or changed.
  PointAt(choice.target, choice.resource);
  const std::string& hint = choice.hint != nullptr ? *choice.hint : kNoHint;
  if (hint == hint_) return;
  // Stored before the event is raised, so a listener that calls hint() gets the new text. An
  // unchanged hint raises nothing.
  hint_ = hint;
  OnHintChanged.Raise(hint_);
}

void GoalGuide::PointAt(engine::SceneNode* target, bool resource) {
  target_ = target;
  RoadMoneyInteractor* sign = target != nullptr ? target->GetComponent<RoadMoneyInteractor>() : nullptr;
  // The old sign's arrow goes off only when the target is a different sign or none, so a sign that
  // stays the target is not switched off and on at each look.
  if (RoadMoneyInteractor* old = arrowSign_.Get(); old != nullptr && old != sign) old->ShowArrow(false);
  arrowSign_ = sign;
  if (sign != nullptr) sign->ShowArrow(true);
  engine::SceneNode* pointer = pointer_.Get();
  if (pointer == nullptr) return;
  // A road sign points with its own arrow.
  const bool shown = target != nullptr && sign == nullptr;
  if (shown) {
    const float height = resource ? resourcePointerHeight : pointerHeight;
    // Placed before it is switched on below, so it does not show up at its previous target first.
    pointer->SetPosition(target->GetPosition() + engine::Vec3{0.0f, height, 0.0f});
  }
  if (pointer->IsActiveSelf() != shown) pointer->SetActive(shown);
}

// The two record types are registered as well because `goals` and `products` are lists of them.
// The references, caches and current hint are working state and are not exposed as fields.
void GoalGuide::Register(engine::TypeRegistry& types) {
  types.RecordType<GuideGoal>("GuideGoal").Field("site", &GuideGoal::site).Field("hint", &GuideGoal::hint);
  types.RecordType<GuideProductHint>("GuideProductHint")
      .Field("product", &GuideProductHint::product)
      .Field("gatherHint", &GuideProductHint::gatherHint)
      .Field("sellHint", &GuideProductHint::sellHint)
      .Field("fetchFrom", &GuideProductHint::fetchFrom)
      .Field("fetchHint", &GuideProductHint::fetchHint);
  types.ComponentClass<GoalGuide>("GoalGuide")
      .Field("goals", &GoalGuide::goals)
      .Field("products", &GoalGuide::products)
      .Field("pointerPrefab", &GoalGuide::pointerPrefab)
      .Field("pointerHeight", &GoalGuide::pointerHeight)
      .Field("resourcePointerHeight", &GoalGuide::resourcePointerHeight)
      .Field("checkInterval", &GoalGuide::checkInterval)
      .Field("pointPastGoals", &GoalGuide::pointPastGoals);
}

}  // namespace isles
