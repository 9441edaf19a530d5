/*
 * Flies products to their places, one routine per product, with the running flights in one map on
 * a single helper component. MoveObjectTo records a flight and starts Fly, which moves the product
 * each frame and ends in Land, or in Forget when the product has left its parent. Each flight has
 * a serial number, so a routine that was replaced cannot close its successor's entry. An entry and
 * its subscription to the item's Destroyed event are dropped together.
 */
#include "framework/core/SequencerHelper.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductItem.h"
#include "framework/core/StackingConfig.h"

namespace isles {

namespace {

constexpr const char* kNodeName = "SequencerHelper";
constexpr const char* kConfigPath = "StackingConfig";

engine::Ref<SequencerHelper> gInstance;
engine::Ref<StackingConfig> gStacking;

// The two references above are globals, not members of a world, so StaticReset has to clear them.
// The local static keeps the registration to one, however often Instance and Stacking call this.
void RegisterResetOnce() {
  static const bool registered = [] {
    engine::StaticReset::Register([] {
      gInstance.Reset();
      gStacking.Reset();
    });
    return true;
  }();
  (void)registered;
}

// Normalised linear interpolation, the short way round.
engine::Quat Nlerp(const engine::Quat& from, engine::Quat to, float t) {
  // A quaternion and its negation are the same rotation. Without the flip, blending q with -q at t
  // = 0.5 would sum to zero, which cannot be normalised.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

// Does not create the helper, so queries and the destroy handler can ask without bringing one to
// life.
SequencerHelper* SequencerHelper::Find() { return gInstance.Get(); }

SequencerHelper& SequencerHelper::Instance() {
  if (SequencerHelper* existing = Find()) return *existing;
  engine::World* world = engine::World::Current();
  ENGINE_ASSERT(world != nullptr, "SequencerHelper needs a running world");
  RegisterResetOnce();
  SequencerHelper& helper = world->CreateNode(kNodeName).AddComponent<SequencerHelper>();
  gInstance = &helper;
  return helper;
}

StackingConfig& SequencerHelper::Stacking() {
  if (StackingConfig* loaded = gStacking.Get()) return *loaded;
  RegisterResetOnce();
  gStacking = engine::Resources::Load<StackingConfig>(kConfigPath);
  // The fallback is stored in gStacking too, so the next call returns at the first line and the
  // warning is not repeated for each flight.
  if (!gStacking) {
    engine::Log::Warning("stacking", "no StackingConfig at the resources root; carried stacks use built-in tuning");
    engine::World* world = engine::World::Current();
    ENGINE_ASSERT(world != nullptr, "StackingConfig needs a running world");
    // Kept in the world's cache like a loaded asset, so it lives and dies with the world.
    gStacking = static_cast<StackingConfig*>(
        &world->GetSystem<engine::ResourceCache>().Provide(kConfigPath, std::make_unique<StackingConfig>()));
  }
  return *gStacking;
}

void SequencerHelper::MoveObjectTo(ProductContainerSequencerBase* /*seq*/, ProductItem& item,
                                   engine::Vec3 finalLocalPos, engine::Quat finalRotation, bool fixRotation,
                                   bool useElevation, Callback callback, bool overrideCurrent) {
  SequencerHelper& self = Instance();
  const engine::ObjectId key = item.GetObjectId();
  std::uint32_t token = 0;
  // A replaced flight hands its Destroyed subscription to the new one, so the item is not
  // subscribed twice. The old callback is overwritten below and never runs.
  if (auto running = self._animationRoutines.find(key); running != self._animationRoutines.end()) {
    if (!overrideCurrent) return;
    self.StopRoutine(running->second.routine);
    token = running->second.destroyedToken;
  } else {
    token = item.Destroyed.Subscribe([](ProductItem& gone) { SequencerHelper::OnItemDestroyed(gone); });
  }
  // The entry is complete before the routine starts, because with an AnimDuration of 0 Fly does
  // not suspend and can reach Land inside StartRoutine; Land must find the entry to run the
  // callback.
  const std::uint32_t serial = self.nextSerial_++;
  Flight& flight = self._animationRoutines[key];
  flight.item = &item;
  flight.routine = {};
  flight.destroyedToken = token;
  flight.serial = serial;
  flight.callback = std::move(callback);

  const engine::RoutineHandle routine =
      self.StartRoutine(self.Fly(engine::Ref<engine::SceneNode>(item.GetNode()), key, serial, finalLocalPos,
                                 finalRotation, fixRotation, useElevation));
  // Looked up again instead of using `flight`: landing erases the entry, and the callback may
  // already have started another flight for this item, which the serial tells apart.
  auto started = self._animationRoutines.find(key);
  if (started == self._animationRoutines.end() || started->second.serial != serial) return;  // landed at once
  if (routine.IsRunning()) {
    started->second.routine = routine;
    return;
  }
  // The helper could not run a routine (its node was switched off): place the item rather than strand it.
  engine::SceneNode& node = item.GetNode();
  node.SetLocalPosition(finalLocalPos);
  if (fixRotation) node.SetLocalRotation(finalRotation);
  self.Land(key, serial);
}

void SequencerHelper::OnItemDestroyed(ProductItem& item) {
  SequencerHelper* self = Find();
  if (self == nullptr) return;
  auto flight = self->_animationRoutines.find(item.GetObjectId());
  if (flight == self->_animationRoutines.end()) return;
  self->StopRoutine(flight->second.routine);
  self->Unsubscribe(flight->second);
  self->_animationRoutines.erase(flight);
}

bool SequencerHelper::IsInFlight(const ProductItem& item) {
  SequencerHelper* self = Find();
  return self != nullptr && self->_animationRoutines.contains(item.GetObjectId());
}

std::size_t SequencerHelper::FlightCount() {
  SequencerHelper* self = Find();
  return self != nullptr ? self->_animationRoutines.size() : 0;
}

// Items can outlive the helper, so their subscriptions are removed before the map goes. Callbacks
// of unfinished flights are dropped unrun.
void SequencerHelper::OnDestroy() {
  for (auto& [key, flight] : _animationRoutines) Unsubscribe(flight);
  _animationRoutines.clear();
}

engine::Routine SequencerHelper::Fly(engine::Ref<engine::SceneNode> node, engine::ObjectId key, std::uint32_t serial,
                                     engine::Vec3 target, engine::Quat targetRotation, bool fixRotation,
                                     bool useElevation) {
  const engine::Ref<StackingConfig> config = &Stacking();
  const engine::Vec3 start = node->GetLocalPosition();
  // The local rotation, not the world one: the flight writes local rotations, so starting from anything
  // else would turn the product with a jump whenever its carrier is turned.
  const engine::Quat startRotation = node->GetLocalRotation();
  // A product taken out of its container mid-flight (detached, or pulled elsewhere) belongs to its new
  // owner's layout; landing it on the old column's target afterwards would put it in the wrong place.
  const engine::Ref<engine::SceneNode> parent = node->GetParent();
  float t = 0.0f;
  // A duration of 0 or less skips the loop, so the division below never sees zero.
  while (t < config->AnimDuration) {
    const float u = t / config->AnimDuration;
    // With an AnimDuration of 0.5, t = 0.125 gives u = 0.25; if MoveCurve returns 0.4 there, the
    // product is 40% of the way along the straight line. The clamp keeps it between start and
    // target.
    const float p = std::clamp(config->MoveCurve.Evaluate(u), 0.0f, 1.0f);
    engine::Vec3 position = start + (target - start) * p;
    if (useElevation) position.y += config->ElevationChange.Evaluate(u) * config->MaxElevation;
    node->SetLocalPosition(position);
    if (fixRotation) node->SetLocalRotation(Nlerp(startRotation, targetRotation, p));
    co_await engine::Wait::NextFrame();
    // The node may have been destroyed during the wait, so it is tested before GetParent is called
    // on it.
    if (!node || !config || !(engine::Ref<engine::SceneNode>(node->GetParent()) == parent)) {
      Forget(key, serial);
      co_return;
    }
    t += engine::Time::DeltaTime();
  }
  // The loop ends at the first t at or past the duration without drawing that step, so the exact
  // target is written here, free of any leftover elevation.
  node->SetLocalPosition(target);
  if (fixRotation) node->SetLocalRotation(targetRotation);
  Land(key, serial);
}

void SequencerHelper::Land(engine::ObjectId key, std::uint32_t serial) {
  auto flight = _animationRoutines.find(key);
  if (flight == _animationRoutines.end() || flight->second.serial != serial) return;
  // The callback is moved out and the entry erased before it runs, since it may start a new flight
  // for the same product; erasing afterwards would remove that new flight.
  Callback callback = std::move(flight->second.callback);
  Unsubscribe(flight->second);
  _animationRoutines.erase(flight);
  if (callback) callback();
}

// Closes the entry as Land does, but drops the callback unrun.
void SequencerHelper::Forget(engine::ObjectId key, std::uint32_t serial) {
  auto flight = _animationRoutines.find(key);
  if (flight == _animationRoutines.end() || flight->second.serial != serial) return;
  Unsubscribe(flight->second);
  _animationRoutines.erase(flight);
}

void SequencerHelper::Unsubscribe(Flight& flight) {
  // The event is a member of the item, so once the item is gone there is nothing to unsubscribe
  // from.
  if (ProductItem* item = flight.item.Get()) item->Destroyed.Unsubscribe(flight.destroyedToken);
}

}  // namespace isles
