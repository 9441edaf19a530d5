#include "app/runner/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/runner/AutoplayPlanner.h"
#include "app/runner/AutoplayScan.h"
#include "app/runner/CameraStick.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/PopupSlide.h"
#include "framework/upgrades/UpgradeItem.h"
#include "framework/upgrades/UpgradesPopup.h"
#include "framework/upgrades/UpgradesPopupItem.h"
#include "game/actors/RescuableBase.h"
#include "game/player/GamePlayer.h"
#include "game/player/SegwayPopup.h"
#include "game/ui/FinaleSummaryPopup.h"
#include "game/ui/UpgradesPopupItemTarn.h"
#include "game/ui/UpgradesPopupTarn.h"
#include "game/world/IslandMaskController.h"

namespace isles {

namespace {

// A walk counts as getting closer only when it beats its best distance by this much, so jitter
// against a wall does not keep resetting the blocked timer.
constexpr float kProgressStep = 0.05f;

// Height is left out, so a goal whose origin lies above or below the player can still be reached.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The ground-plane boxes of a node's enabled trigger volumes, into `boxes` (cleared first).
void TriggerBoxes(const engine::SceneNode& target, std::vector<engine::Collider*>& colliders,
                  std::vector<engine::Aabb>& boxes) {
  colliders.clear();
  boxes.clear();
  target.GetComponents(colliders);
  for (const engine::Collider* collider : colliders) {
    if (collider->IsTrigger() && collider->IsEnabled()) boxes.push_back(collider->GetBounds());
  }
}

// A pay-in point takes from whoever touches its trigger volume: once a body of `radius` reaches into it (in the
// ground plane), the walk has arrived, even when a road wall keeps the point's middle out of reach.
constexpr float kTouchDepth = 0.1f;  // how far the body must reach in for the trigger to feel it
bool Touches(const std::vector<engine::Aabb>& boxes, const engine::Vec3& feet, float radius) {
  const float m = radius - kTouchDepth;
  return std::any_of(boxes.begin(), boxes.end(), [&](const engine::Aabb& box) {
    return feet.x >= box.min.x - m && feet.x <= box.max.x + m && feet.z >= box.min.z - m && feet.z <= box.max.z + m;
  });
}

// The radius of the player's capsule; without one, the player template's.
float BodyRadius(const GamePlayer* player) {
  constexpr float kTemplateRadius = 0.3f;
  if (player == nullptr) return kTemplateRadius;
  const auto* capsule = player->GetNode().GetComponent<engine::CapsuleCollider>();
  return capsule != nullptr ? capsule->GetRadius() : kTemplateRadius;
}

bool IsPayIn(AutoplayTargetKind kind) {
  return kind == AutoplayTargetKind::MoneySite || kind == AutoplayTargetKind::ProductSite;
}

// Where a walk to a pay-in point heads: the point of its first trigger volume nearest to `from`, kApproachInset
// inside it. A road section's pay-in reaches back over the laid road across the wall that closes the section,
// so its middle lies past the wall, out of reach; its near part is not.
constexpr float kApproachInset = 0.4f;
engine::Vec3 ApproachPoint(const engine::SceneNode& target, const std::vector<engine::Aabb>& boxes,
                           const engine::Vec3& from) {
  if (boxes.empty()) return target.GetPosition();
  const engine::Aabb& box = boxes.front();
  auto near = [](float v, float lo, float hi) {
    const float inset = std::min(kApproachInset, (hi - lo) * 0.5f);
    return std::clamp(v, lo + inset, hi - inset);
  };
  return {near(from.x, box.min.x, box.max.x), target.GetPosition().y, near(from.z, box.min.z, box.max.z)};
}

// The small addition keeps sums of frame times from showing a second too few: 59.9999999 prints as
// 1:00, and 125.7 as 2:05.
std::string ClockText(double seconds) {
  const long whole = static_cast<long>(std::floor(seconds + 1e-6));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// One parent is enough to tell apart many nodes of the same name in a log, but the result is not a
// unique key.
std::string PathOf(const engine::SceneNode& node) {
  const engine::SceneNode* parent = node.GetParent();
  return parent != nullptr ? parent->GetName() + "/" + node.GetName() : node.GetName();
}

// A button the player could press now: on an active node and interactable.
// As a player's click finds it: a popup's buttons answer only once its panel has settled.
bool Pressable(const engine::Button* button) { return button != nullptr && button->IsInteractable(); }

// The first solid collider across the path's segments at knee height (the player's own collider is where the
// first ray starts, and a ray does not hit what it starts inside).
const engine::Collider* FirstBlocker(engine::World& world, const engine::NavPath& path) {
  constexpr float kKnee = 0.5f;
  auto& physics = world.GetSystem<engine::PhysicsWorld>();
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    const engine::Vec3 a = path.corners[i - 1] + engine::Vec3(0.0f, kKnee, 0.0f);
    const engine::Vec3 d = path.corners[i] - path.corners[i - 1];
    const float length = glm::length(d);
    // Corners that coincide are skipped, since the ray's direction is divided by this length. A
    // path with fewer than two corners casts no ray and counts as open.
    if (length < 1e-3f) continue;
    if (auto hit = physics.Raycast(a, d / length, length, ~engine::LayerMask(0), engine::TriggerQuery::Ignore))
      return hit->collider;
  }
  return nullptr;
}

// Folds money and load into one number that changes when either does: money 12 with 3 carried is
// 12003, and selling one for 1 gives 13002. This holds while the load stays under 1000.
long long Mark(const AutoplayPlayerView& p) { return static_cast<long long>(p.money) * 1000 + p.carried; }

}  // namespace

// Tracing is switched off without a log, so the trace prints below test trace_ alone and not the
// file.
Autoplay::Autoplay(std::FILE* log, bool trace) : log_(log), trace_(trace && log != nullptr) {}

engine::Vec2 Autoplay::StickFor(const engine::Vec3& worldDirection, float cameraYaw) {
  return CameraStick::For(worldDirection, cameraYaw);
}

// Drops what refers to the old world. The sites must go too, or NoteSites would take their
// vanished nodes for finished buildings. Clock, samples, unlocks and waits stay, as they describe
// the whole run, and nextScan_ makes the scan due at once.
void Autoplay::Reset(engine::World* world) {
  world_ = world;
  phase_ = Phase::Choosing;
  goal_ = {};
  path_.Reset();
  avoid_.clear();
  reach_.clear();
  sites_.clear();
  scan_.Rewalk();
  nextScan_ = seconds_;
  doing_ = "idle";
}

void Autoplay::BeforeFrame(engine::World& worldRef, float dt) {
  engine::World* world = &worldRef;
  GamePlayer* player = Lazy::gamePlayer.Get();
  // A restart makes a new world, possibly at the old one's address; its player is a new object either way.
  if (world != world_ || player != player_.Get()) {
    Reset(world);
    bodyRadius_ = BodyRadius(player);
  }
  player_ = player;
  seconds_ += dt;

  engine::VirtualJoystick* stick = player != nullptr ? player->joystick.Get() : nullptr;
  bool looked = false;
  if (seconds_ >= nextScan_) {
    nextScan_ = seconds_ + kScanSeconds;
    looked = scan_.Look(*world, seconds_, view_);
    if (looked) NoteSites();
  }
  if (seconds_ >= nextSample_) {
    nextSample_ = seconds_ + kSampleSeconds;
    Record();
  }
  if (player == nullptr || stick == nullptr) {
    doing_ = "no player to steer";
    return;
  }
  if (AnswerPopups()) {
    stick->Hold(engine::Vec2(0.0f));
    return;
  }
  if (phase_ == Phase::Choosing && looked) Choose(*world);
  if (phase_ == Phase::Walking) Walk(*world, *stick);
  if (phase_ == Phase::Staying) Stay(*stick);
  if (phase_ == Phase::Choosing) stick->Hold(engine::Vec2(0.0f));
}

void Autoplay::Record() {
  AutoplaySample sample;
  sample.time = seconds_;
  sample.money = CurrentGame::money();
  sample.carried = view_.player.carried;
  sample.capacity = view_.player.capacity;
  sample.island = CurrentGame::island();
  samples_.push_back(sample);
  // lastIsland_ is negative until the first sample, so the island a run starts on is not reported
  // as opened. A lower number, as after a new game, just becomes the new base.
  if (lastIsland_ >= 0 && sample.island > lastIsland_) {
    // A new island may open ways to places that were given up on, so they get another chance at
    // once.
    avoid_.clear();
    unlocks_.push_back({seconds_, "island " + std::to_string(sample.island), sample.island, sample.money});
    StopWaiting();
    if (log_ != nullptr) {
      std::fprintf(log_, "[%s] autoplay: island %d opened\n", ClockText(seconds_).c_str(), sample.island);
      std::fflush(log_);
    }
  }
  lastIsland_ = sample.island;
}

void Autoplay::NoteSites() {
  // A pay-in point removes itself once its site is built: a site that was seen and is gone was built.
  for (std::size_t i = 0; i < sites_.size();) {
    if (sites_[i].node) {
      ++i;
      continue;
    }
    const int island = CurrentGame::island();
    unlocks_.push_back({seconds_, sites_[i].path, island, CurrentGame::money()});
    if (log_ != nullptr) {
      std::fprintf(log_, "[%s] autoplay: built %s\n", ClockText(seconds_).c_str(), sites_[i].path.c_str());
      std::fflush(log_);
    }
    sites_.erase(sites_.begin() + static_cast<std::ptrdiff_t>(i));
    // What was built may open the way to places that could not be reached before, and may stand new ones.
    avoid_.clear();
    scan_.Rewalk();
    StopWaiting();
  }
  for (const AutoplayTarget& t : view_.targets) {
    if (t.kind != AutoplayTargetKind::MoneySite && t.kind != AutoplayTargetKind::ProductSite &&
        t.kind != AutoplayTargetKind::TicketSite)
      continue;
    const bool known = std::any_of(sites_.begin(), sites_.end(), [&t](const Site& s) { return s.node == t.node; });
    if (!known && t.node) sites_.push_back({t.node, PathOf(*t.node)});
  }
}

bool Autoplay::AnswerPopups() {
  // The summary at the map's end is read, then closed like a player would.
  if (FinaleSummaryPopup* summary = FinaleSummaryPopup::instance.Get()) {
    engine::Button* close = summary->closeButton.Get();
    if (!summary->Settled() || !Pressable(close)) return true;
    if (seconds_ >= nextClick_) {
      nextClick_ = seconds_ + kClickSeconds;
      doing_ = "close the summary";
      close->Click();
    }
    return true;
  }
  if (SegwayPopup* segway = SegwayPopup::instance.Get()) {
    if (!segway->canInteract || !PopupSlide::Settled(segway->insideRect.Get())) return true;  // sliding
    engine::SceneNode* accept = segway->rewardedButton.Get();
    engine::Button* button = accept != nullptr ? accept->GetComponent<engine::Button>() : nullptr;
    if (Pressable(button) && seconds_ >= nextClick_) {
      nextClick_ = seconds_ + kClickSeconds;
      doing_ = "ride the Segway";
      button->Click();
      return true;
    }
    return false;
  }
  // Upgrades are bought on a visit meant for them; a popup met on the way to somewhere else is walked past.
  if (phase_ != Phase::Staying || goalKind_ != AutoplayTargetKind::UpgradeZone) return false;
  const int money = CurrentGame::money();
  // Tickets are kept for a ticket site that stands waiting; only spare ones buy upgrade levels.
  const bool siteWantsTicket = std::any_of(view_.targets.begin(), view_.targets.end(), [](const AutoplayTarget& t) {
    return t.kind == AutoplayTargetKind::TicketSite;
  });
  // A row's item belongs to the popup's upgrader: it is read only while that upgrader lives.
  if (UpgradesPopupTarn* popup = UpgradesPopupTarn::instance.Get(); popup != nullptr && popup->upgrader) {
    if (!PopupSlide::Settled(popup->insideRect.Get())) return true;
    for (const engine::Ref<UpgradesPopupItemTarn>& row : popup->items) {
      UpgradesPopupItemTarn* r = row.Get();
      if (r == nullptr || r->upgradeItem == nullptr || r->upgradeItem->info() == nullptr) continue;
      const UpgradeItemInfo& info = *r->upgradeItem->info();
      engine::Button* pick = nullptr;
      if (!siteWantsTicket && Pressable(r->ticketButton.Get()) && CurrentGame::ticket() > 0 &&
          money >= info.rewardPrice)
        pick = r->ticketButton.Get();
      else if (Pressable(r->buyButton.Get()) && money >= info.price)
        pick = r->buyButton.Get();
      if (pick == nullptr) continue;
      if (seconds_ >= nextClick_) {
        nextClick_ = seconds_ + kClickSeconds;
        doing_ = "buy an upgrade";
        stayGainedAnything_ = true;
        Buy(*r->upgradeItem, *pick);
      }
      return true;
    }
    Finish(true);
    return false;
  }
  if (UpgradesPopup* popup = UpgradesPopup::instance.Get(); popup != nullptr && popup->upgrader) {
    if (!PopupSlide::Settled(popup->insideRect.Get())) return true;
    for (const engine::Ref<UpgradesPopupItem>& row : popup->items) {
      UpgradesPopupItem* r = row.Get();
      if (r == nullptr || r->upgradeItem == nullptr || r->upgradeItem->info() == nullptr) continue;
      if (!Pressable(r->buyButton.Get()) || money < r->upgradeItem->info()->price) continue;
      if (seconds_ >= nextClick_) {
        nextClick_ = seconds_ + kClickSeconds;
        doing_ = "buy an upgrade";
        stayGainedAnything_ = true;
        Buy(*r->upgradeItem, *r->buyButton.Get());
      }
      return true;
    }
    Finish(true);
  }
  return false;
}

// Expired entries count as not avoided but stay in the list, because Finish needs their count.
bool Autoplay::Avoided(const engine::SceneNode* node) const {
  return std::any_of(avoid_.begin(), avoid_.end(),
                     [this, node](const Avoid& a) { return a.node.Get() == node && a.until > seconds_; });
}

bool Autoplay::Reachable(engine::World& world, const engine::Vec3& from, const AutoplayTarget& target) {
  const engine::Ref<engine::SceneNode>& node = target.node;
  if (!node) return false;
  for (const Reach& r : reach_) {
    if (r.node == node) return r.reachable;
  }
  bool reachable = true;
  const engine::NavigationSystem* nav = world.FindSystem<engine::NavigationSystem>();
  if (nav != nullptr && nav->GetMesh() != nullptr) {
    if (IsPayIn(target.kind)) TriggerBoxes(*node, colliders_, boxes_);
    const engine::Vec3 to = IsPayIn(target.kind) ? ApproachPoint(*node, boxes_, from) : node->GetPosition();
    const engine::NavPath path = nav->GetMesh()->FindPath(from, to);
    // Only a place on a part of the mesh the player cannot get to (another island, behind water) is left
    // out; a start or end off the mesh says nothing certain, and the walk's own give-up covers it.
    reachable = path.status != engine::NavPathStatus::Unreachable;
    // A walk that ends as close as it can to a pay-in's near part, touching its trigger, has arrived.
    if (!reachable && IsPayIn(target.kind) && !path.corners.empty() &&
        Touches(boxes_, path.corners.back(), bodyRadius_))
      reachable = true;
  }
  if (reachable && nav != nullptr && nav->GetMesh() != nullptr &&
      (node->GetComponent<IslandMaskController>() != nullptr || node->GetComponent<RescuableBase>() != nullptr)) {
    // The mesh joins the islands as if every bridge stood; until one does, a solid blocker sits on the way
    // (to an island's unlock, or to a character waiting on another island).
    const engine::Collider* blocker = FirstBlocker(world, nav->GetMesh()->FindPath(from, node->GetPosition()));
    reachable = blocker == nullptr;
    if (trace_ && blocker != nullptr)
      std::fprintf(log_, "[%s] autoplay: the way to %s is closed by %s\n", ClockText(seconds_).c_str(),
                   PathOf(*node).c_str(), PathOf(blocker->GetNode()).c_str());
  }
  reach_.push_back({node, reachable, seconds_ + kReachSeconds});
  return reachable;
}

float Autoplay::ArrivalFor(AutoplayTargetKind kind) const {
  return kind == AutoplayTargetKind::Resource ? kResourceArrival : kArrival;
}

void Autoplay::Buy(UpgradeItem& item, engine::Button& button) {
  const UpgradeItemInfo* info = item.info();
  const int level = item.currentLevel();
  AutoplayUpgrade bought{seconds_, item.title + (info != nullptr ? " " + info->infoTitle : ""),
                         info != nullptr ? info->price : 0};
  button.Click();
  // The press may not buy (the popup refused it); only a level gained counts.
  if (item.currentLevel() > level) upgrades_.push_back(std::move(bought));
}

void Autoplay::Choose(engine::World& world) {
  // Gone places are forgotten; a place that was avoided keeps its count, so a second give-up waits longer.
  avoid_.erase(std::remove_if(avoid_.begin(), avoid_.end(), [](const Avoid& a) { return !a.node; }), avoid_.end());
  reach_.erase(std::remove_if(reach_.begin(), reach_.end(),
                              [this](const Reach& r) { return !r.node || r.until <= seconds_; }),
               reach_.end());
  AutoplayView open;
  open.player = view_.player;
  for (const AutoplayTarget& t : view_.targets) {
    if (!Avoided(t.node.Get()) && Reachable(world, open.player.position, t)) open.targets.push_back(t);
  }
  const std::optional<AutoplayChoice> choice = AutoplayPlanner::Choose(open);
  if (!choice) {
    if (!waiting_) StartWaiting(seconds_, NothingToDo(open));
    doing_ = "idle";
    return;
  }
  const AutoplayTarget& target = open.targets[choice->target];
  goal_ = target.node;
  goalPath_ = target.node ? PathOf(*target.node) : "?";
  goalKind_ = target.kind;
  goalPoint_ = target.position;
  if (target.node && IsPayIn(target.kind)) {
    TriggerBoxes(*target.node, colliders_, boxes_);
    goalPoint_ = ApproachPoint(*target.node, boxes_, open.player.position);
  }
  doing_ = choice->why;
  if (trace_) {
    std::string carried;
    for (const auto& [kind, count] : open.player.carriedKinds) carried += " " + kind + " " + std::to_string(count);
    std::fprintf(log_, "[%s] autoplay: %s at %s (%s; money %d, carrying %d/%d%s)\n", ClockText(seconds_).c_str(),
                 choice->why.c_str(), target.node ? PathOf(*target.node).c_str() : "?", ToString(target.kind),
                 open.player.money, open.player.carried, open.player.capacity,
                 carried.empty() ? "" : (":" + carried).c_str());
  }
  phase_ = Phase::Walking;
  phaseStart_ = seconds_;
  walkStart_ = seconds_;
  closest_ = std::numeric_limits<float>::infinity();
  closestAt_ = seconds_;
  path_.Reset();
}

void Autoplay::Walk(engine::World& world, engine::VirtualJoystick& stick) {
  const GamePlayer* player = Lazy::gamePlayer.Get();
  if (!goal_ || !goal_->IsActiveInHierarchy() || player == nullptr) {
    Finish(false);
    return;
  }
  const engine::Vec3 position = player->GetNode().GetPosition();
  const bool payIn = IsPayIn(goalKind_);
  const engine::Vec3 goal = payIn ? goalPoint_ : goal_->GetPosition();
  const float distance = GroundDistance(position, goal);
  // A pay-in is reached by touching its trigger; its approach point lies near the trigger's edge, so being
  // near that point is not enough.
  if (payIn) TriggerBoxes(*goal_, colliders_, boxes_);
  if (payIn ? Touches(boxes_, position, bodyRadius_) : distance <= ArrivalFor(goalKind_)) {
    stick.Hold(engine::Vec2(0.0f));
    phase_ = Phase::Staying;
    phaseStart_ = seconds_;
    stayMark_ = Mark(view_.player);
    stayChangedAt_ = seconds_;
    stayGainedAnything_ = false;
    return;
  }
  if (distance < closest_ - kProgressStep) {
    closest_ = distance;
    closestAt_ = seconds_;
  } else if (seconds_ - closestAt_ >= kBlockedSeconds) {
    if (!waiting_) StartWaiting(walkStart_, "walked to " + goalPath_ + " (" + ToString(goalKind_) + ") in vain");
    Finish(true);
    return;
  }
  const engine::Vec3 aim = path_.Aim(world, position, goal, seconds_);
  stick.Hold(CameraStick::For(aim - position, CameraStick::MainCameraYaw()));
}

void Autoplay::Stay(engine::VirtualJoystick& stick) {
  stick.Hold(engine::Vec2(0.0f));
  const AutoplayTarget* target = nullptr;
  for (const AutoplayTarget& t : view_.targets) {
    if (t.node == goal_ && t.kind == goalKind_) target = &t;
  }
  const AutoplayPlayerView& p = view_.player;
  const long long mark = Mark(p);
  if (mark != stayMark_) {
    stayMark_ = mark;
    stayChangedAt_ = seconds_;
    stayGainedAnything_ = true;
    StopWaiting();
  }
  bool done = target == nullptr && goalKind_ != AutoplayTargetKind::UpgradeZone &&
              goalKind_ != AutoplayTargetKind::Rescue && goalKind_ != AutoplayTargetKind::Segway;
  if (target != nullptr) {
    switch (goalKind_) {
      case AutoplayTargetKind::Resource:
      case AutoplayTargetKind::PickUp: done = p.capacity > 0 && p.carried >= p.capacity; break;
      case AutoplayTargetKind::Seller:
      case AutoplayTargetKind::DropOff:
      case AutoplayTargetKind::ProductSite: done = AutoplayPlanner::Deliverable(p, *target) == 0; break;
      case AutoplayTargetKind::MoneySite: done = p.money <= 0; break;
      case AutoplayTargetKind::TicketSite: done = p.tickets <= 0; break;
      case AutoplayTargetKind::Loose: done = p.capacity > 0 && p.carried >= p.capacity; break;
      case AutoplayTargetKind::MoneyPile:  // until it is empty (it leaves the view)
      case AutoplayTargetKind::UpgradeZone:
      case AutoplayTargetKind::Rescue:
      case AutoplayTargetKind::Segway:
      case AutoplayTargetKind::Island: break;
    }
  }
  if (done) {
    Finish(false);
  } else if (seconds_ - stayChangedAt_ >= kIdleStaySeconds || seconds_ - phaseStart_ >= kLongestStay) {
    if (!stayGainedAnything_ && !waiting_)
      StartWaiting(phaseStart_, "stood at " + goalPath_ + " (" + ToString(goalKind_) + ") for nothing");
    Finish(!stayGainedAnything_ || goalKind_ == AutoplayTargetKind::UpgradeZone);
  }
}

// Closes an open wait in the returned copy only, so this can be called in the middle of a run
// without ending the wait itself.
std::vector<AutoplayWait> Autoplay::Waits() const {
  std::vector<AutoplayWait> waits = waits_;
  if (waiting_) {
    waits.back().end = seconds_;
    waits.back().endedBy = "the end of the run";
  }
  return waits;
}

// The start may lie in the past, since a vain walk or stay is recognised only at its end. While
// waiting_ is set, the last entry of waits_ is the open one.
void Autoplay::StartWaiting(double since, std::string what) {
  waits_.push_back({since, since, std::move(what), {}});
  waiting_ = true;
}

// Call this before the phase or goal changes: both are read to tell what ended the wait.
void Autoplay::StopWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  // A wait from second 10 that is ended by a walk begun at 40 and paid at 46 ends at 40. If the
  // wait began during the present visit, it lasts until now.
  AutoplayWait& wait = waits_.back();
  // The walk to the place that paid off is work, not waiting.
  wait.end = wait.start < walkStart_ && phase_ != Phase::Choosing ? walkStart_ : seconds_;
  wait.endedBy = phase_ != Phase::Choosing ? doing_ + " at " + goalPath_ : doing_;
  if (trace_ && wait.Length() >= kReportedWait)
    std::fprintf(log_, "[%s] autoplay: waited %s since %s (%s); %s\n", ClockText(seconds_).c_str(),
                 ClockText(wait.Length()).c_str(), ClockText(wait.start).c_str(), wait.waitedFor.c_str(),
                 wait.endedBy.c_str());
}

std::string Autoplay::NothingToDo(const AutoplayView& open) const {
  std::string what = "nothing to do: money " + std::to_string(open.player.money) + ", carrying " +
                     std::to_string(open.player.carried) + "/" + std::to_string(open.player.capacity);
  // The site the balance is short for, avoided or not.
  const AutoplayTarget* next = nullptr;
  for (const AutoplayTarget& t : view_.targets) {
    // Of the sites that cost more than the balance, the one with the lowest order is named.
    if (t.kind == AutoplayTargetKind::MoneySite && t.amount > open.player.money && (!next || t.order < next->order))
      next = &t;
  }
  if (next != nullptr && next->node)
    what += ", next site " + PathOf(*next->node) + " wants " + std::to_string(next->amount);
  // With 9 targets in view and 6 open, 3 are reported as avoided or unreachable.
  const std::size_t alone = view_.targets.size() - open.targets.size();
  if (alone > 0) what += ", " + std::to_string(alone) + " places left alone or out of reach";
  return what;
}

// Each visit ends here, whatever its outcome. Without `avoid` the place keeps any earlier count.
void Autoplay::Finish(bool avoid) {
  if (avoid && goal_) {
    auto it = std::find_if(avoid_.begin(), avoid_.end(), [this](const Avoid& a) { return a.node == goal_; });
    if (it == avoid_.end()) it = avoid_.insert(avoid_.end(), Avoid{goal_, 0.0, 0});
    // A visit that got something done (an upgrade bought) starts the count again.
    if (phase_ == Phase::Staying && stayGainedAnything_) it->times = 0;
    ++it->times;
    // The time doubles with each failure: kAvoidSeconds, then twice, then four times that, up to
    // kLongestAvoid. The count was raised just above, so the first exponent is 0.
    it->until = seconds_ + std::min(kLongestAvoid, kAvoidSeconds * std::pow(2.0, it->times - 1));
  }
  if (trace_ && avoid && goal_)
    std::fprintf(log_, "[%s] autoplay: leaving %s alone for a while\n", ClockText(seconds_).c_str(),
                 PathOf(*goal_).c_str());
  // The goal is cleared after the avoid entry and the trace have used it.
  phase_ = Phase::Choosing;
  goal_ = {};
  path_.Reset();
  // The next choice waits for a fresh look at the world.
  nextScan_ = std::min(nextScan_, seconds_);
}

}  // namespace isles
