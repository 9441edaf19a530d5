/*
 * Watches a running game in two rhythms: AfterFrame compares the money balance with the one before
 * it, and Sample walks the scene to follow products and actors by object id. Sample first notes
 * what the containers hold, then classes each live item as held or loose, closes the books on
 * items that have gone, and finally looks for actors that stand still. Tracks kept between samples
 * carry an anchor position and the time since which the thing has been still, so callers must pass
 * seconds that never run backwards. Faults from both paths end up as lines in violations_.
 */
#include "SoakMonitor.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "framework/actors/ActorBase.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorManagerBase.h"
#include "framework/actors/ActorQueue.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/PickableObject.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductGenerator.h"
#include "framework/core/ProductItem.h"
#include "game/actors/BankerAI.h"
#include "game/construction/ConstructorWithParticle.h"
#include "game/production/ProductSeller.h"

namespace soak {
namespace {

// Height is left out, so an actor's vertical motion alone never counts as moving; Sample compares
// y separately for products.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Fractions of a second are dropped: 3725.9 gives "1:02:05".
std::string Clock(double seconds) {
  char text[32];
  const long s = static_cast<long>(seconds);
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// A banker has work while some built house on its tour holds something to collect; a banker that stops
// working leaves it there, so its houses fill up.
bool HasSomethingToCollect(const isles::BankerAI& banker) {
  for (const auto& house : banker.houseList) {
    // A banker with no enabled house therefore counts as waiting for work.
    if (!house || !house->IsEnabled()) continue;
    const auto* generator = house->GetNode().GetComponentInChildren<isles::ProductGenerator>();
    if (generator != nullptr && generator->productCount() > 0) return true;
  }
  return false;
}

}  // namespace

void SoakMonitor::FindActorsWaitingForWork(engine::World& world) {
  waitingForWork_.clear();
  // An employee is free by its crew's account (no demand job) and the crew has no job it could give it.
  std::vector<isles::ActorManagerBase*> crews;
  world.FindComponents(crews, true);
  for (isles::ActorManagerBase* crew : crews) {
    // A single available job keeps the whole crew off the waiting list, even if it has several
    // free employees.
    const bool jobOnOffer = std::any_of(crew->demandJobsPool.begin(), crew->demandJobsPool.end(),
                                        [](const auto& job) { return job && job->Available(); });
    if (jobOnOffer) continue;
    for (const auto& employee : crew->actors)
      if (employee && !employee->demandJob) waitingForWork_.insert(employee.GetObjectId());
  }
  std::vector<isles::BankerAI*> bankers;
  world.FindComponents(bankers, true);
  for (isles::BankerAI* banker : bankers)
    if (!HasSomethingToCollect(*banker)) waitingForWork_.insert(banker->GetObjectId());
}

void SoakMonitor::Report(double seconds, const std::string& what) {
  violations_.push_back("[" + Clock(seconds) + "] " + what);
}

void SoakMonitor::AfterFrame(engine::World&, double seconds) {
  const int balance = isles::CurrentGame::money();
  // The first balance is only a baseline, neither earned nor spent. From then on StartMoney +
  // earned - spent equals Money, which main.cpp checks at the end. Changes within one frame are
  // netted: +30 and -10 count as 20 earned.
  if (!started_) {
    started_ = true;
    money_ = startMoney_ = balance;
  }
  if (balance > money_)
    earned_ += balance - money_;
  else
    spent_ += money_ - balance;
  // Only the crossing is reported: 5 to -3 gives a line, -3 to -7 does not. This must run before
  // money_ is overwritten.
  if (balance < 0 && money_ >= 0) Report(seconds, "the balance went below zero: " + std::to_string(balance));
  money_ = balance;
}

void SoakMonitor::Sample(engine::World& world, double seconds) {
  // Which container holds what: an item in two of them is one product counted twice.
  std::vector<isles::ProductContainerBase*> containers;
  world.FindComponents(containers, true);
  seen_.clear();
  std::unordered_set<engine::ObjectId> heldBySeller;
  for (isles::ProductContainerBase* container : containers) {
    const bool seller = container->GetNode().GetComponentInParent<isles::ProductSeller>(true) != nullptr;
    for (const engine::Ref<isles::ProductItem>& ref : container->products) {
      isles::ProductItem* item = ref.Get();
      if (item == nullptr) continue;
      if (!seen_.insert(item->GetObjectId()).second) {
        Report(seconds,
               "a product is held by two containers at once (one of them " + container->GetNode().GetName() + ")");
        continue;
      }
      if (seller) heldBySeller.insert(item->GetObjectId());
    }
  }

  std::vector<isles::ProductItem*> items;
  world.FindComponents(items, true);
  // Held and loose are recounted on every sample, while made, sold and used accumulate. Each
  // tracked item is thus counted once, and made = sold + used + held + loose holds whenever Sample
  // returns.
  products_.held = products_.loose = 0;
  std::unordered_set<engine::ObjectId> alive;
  for (isles::ProductItem* item : items) {
    const engine::ObjectId id = item->GetObjectId();
    alive.insert(id);
    const engine::Vec3 at = item->GetNode().GetPosition();
    auto [it, fresh] = items_.try_emplace(id);
    Item& track = it->second;
    if (fresh) {
      ++products_.made;
      track.anchor = at;
      track.stillSince = seconds;
    }
    track.inContainer = seen_.count(id) > 0;
    // The mark outlives the seller's container while the item is loose, and is cleared once
    // another container holds it. Seller, loose, gone counts as sold; seller, other container,
    // gone counts as used.
    track.lastHeldBySeller = heldBySeller.count(id) > 0 || (track.lastHeldBySeller && !track.inContainer);
    // The anchor is where the item last counted as moved, not its previous position, so slow drift
    // adds up: at 0.2 m a sample, the third sample is 0.6 m away and restarts the clock. Being
    // held restarts it too, so the time loose runs from the last sample that saw the item in a
    // container.
    if (GroundDistance(at, track.anchor) > kMoved || std::abs(at.y - track.anchor.y) > kMoved || track.inContainer) {
      track.anchor = at;
      track.stillSince = seconds;
    }
    if (track.inContainer) {
      ++products_.held;
      continue;
    }
    ++products_.loose;
    const bool pickUp = item->GetNode().GetComponentInParent<isles::PickableObject>(true) != nullptr;
    if (!pickUp && !track.reported && seconds - track.stillSince > kLostAfter) {
      track.reported = true;
      Report(seconds, "a product (" + item->GetNode().GetName() + ") lies outside every container, still, for " +
                          std::to_string(static_cast<int>(kLostAfter)) + " s");
    }
  }
  for (auto it = items_.begin(); it != items_.end();) {
    if (alive.count(it->first) > 0) {
      ++it;
      continue;
    }
    // The track must be read before erase destroys it.
    ++(it->second.lastHeldBySeller ? products_.sold : products_.used);
    it = items_.erase(it);
  }

  // Actors: standing still for long, outside every queue and with work to do, after having moved at all.
  FindActorsWaitingForWork(world);
  std::vector<isles::ActorQueue*> queues;
  world.FindComponents(queues, true);
  std::unordered_set<engine::ObjectId> queued;
  for (isles::ActorQueue* queue : queues)
    for (const auto& actor : queue->actors)
      if (actor) queued.insert(actor.GetObjectId());
  std::vector<isles::ActorBase*> actors;
  world.FindComponents(actors, false);
  for (isles::ActorBase* actor : actors) {
    const engine::Vec3 at = actor->GetNode().GetPosition();
    auto [it, fresh] = actors_.try_emplace(actor->GetObjectId());
    ActorTrack& track = it->second;
    // Queueing or waiting for work restarts the clock as moving does, so only an unbroken idle
    // stretch counts. Clearing reported lets a later standstill of the same actor be reported
    // again.
    if (fresh || GroundDistance(at, track.anchor) > kMoved || queued.count(actor->GetObjectId()) > 0 ||
        waitingForWork_.count(actor->GetObjectId()) > 0) {
      // Needs the old anchor, so it comes before the anchor is replaced. A first sighting or a
      // restart by queueing alone does not count as having moved.
      if (!fresh && GroundDistance(at, track.anchor) > kMoved) track.everMoved = true;
      track.anchor = at;
      track.stillSince = seconds;
      track.reported = false;
      continue;
    }
    // The limit must be exceeded: with samples every 0.25 s, an actor that last moved at 1.0 is
    // reported at 301.25, not at 301.0.
    if (track.everMoved && !track.reported && seconds - track.stillSince > kStuckAfter) {
      track.reported = true;
      Report(seconds, "actor " + actor->GetNode().GetName() + " has not moved for " +
                          std::to_string(static_cast<int>(kStuckAfter)) + " s outside every queue, with work to do");
    }
  }
}

MemoryFigures SoakMonitor::Memory(engine::World& world) const {
  MemoryFigures figures;
  figures.liveObjects = engine::ObjectTable::LiveCount();
  figures.liveComponents = world.LiveComponentCount();
#if !defined(__SANITIZE_ADDRESS__)
  // uordblks leaves out large blocks that malloc maps directly, so hblkhd is added for them.
  const struct mallinfo2 info = mallinfo2();
  figures.heapBytes = static_cast<long long>(info.uordblks + info.hblkhd);
#endif
  return figures;
}

}  // namespace soak
