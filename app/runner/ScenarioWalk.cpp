// walk_to: steers the player with the joystick towards a node, the nearest component of a class, or a point,
// along the navigation mesh's path when the world has one, until it stands within kArrivalDistance in the
// ground plane. A walk that times out or stops getting closer gives up with a warning; the run goes on.
#include <cmath>
#include <limits>
#include <vector>

#include "app/runner/GameSession.h"
#include "app/runner/ScenarioNodes.h"
#include "app/runner/ScenarioPlayer.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {
namespace {
// Seconds without a recorded gain before a walk counts as blocked. They are converted to frames,
// so the wait follows simulated time and not the wall clock.
constexpr double kBlockedSeconds = 3.0;
constexpr float kProgressStep = 0.05f;  // metres a walk must gain to count as getting closer

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Rounds to the nearest frame, because the division can land just below a whole number and a plain
// cast would then lose a frame. With frames of 1/60 s, 3 s gives 180.
std::uint64_t FramesFor(double seconds) {
  return static_cast<std::uint64_t>(std::llround(seconds / GameSession::kFrameSeconds));
}

std::string Metres(float metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(metres));
  return text;
}

std::string Describe(const WalkTarget& target) {
  switch (target.kind) {
    case WalkTarget::Kind::Node: return "\"" + target.node + "\"";
    case WalkTarget::Kind::Nearest:
      return "the nearest " + target.componentType + (target.tag ? " tagged " + *target.tag : std::string());
    case WalkTarget::Kind::Point: {
      char text[96];
      std::snprintf(text, sizeof text, "[%g, %g, %g]", static_cast<double>(target.point.x),
                    static_cast<double>(target.point.y), static_cast<double>(target.point.z));
      return text;
    }
  }
  return "?";
}

// Accepts the tag on the node itself or on a node carrying one of the colliders found through it,
// since the component's node and the tagged collider's node may differ.
bool TagMatches(const engine::SceneNode& node, const std::string& tag) {
  if (node.CompareTag(tag)) return true;
  std::vector<engine::Collider*> colliders;
  node.GetComponentsInChildren(colliders);
  for (const engine::Collider* collider : colliders)
    if (collider->GetNode().CompareTag(tag)) return true;
  return false;
}
}  // namespace

// Picks the matching node with the smallest ground distance from `from`; height is ignored. The
// comparison is strict, so of two equally near nodes the one visited first wins. Both null returns
// come after Fail, so the caller need not report anything more.
engine::SceneNode* ScenarioPlayer::Nearest(const Step& step, engine::World& world, const engine::Vec3& from) {
  const engine::ClassInfo* type = engine::TypeRegistry::Global().FindClass(step.target.componentType);
  if (type == nullptr) {
    Fail(step, "no component class named " + step.target.componentType);
    return nullptr;
  }
  engine::SceneNode* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  world.WalkNodes(
      [&](engine::SceneNode& node) {
        for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
          engine::Component& component = node.GetComponentAt(i);
          if (component.IsDestroyRequested() || type->Cast(component) == nullptr) continue;
          if (step.target.tag && !TagMatches(node, *step.target.tag)) continue;
          const float distance = GroundDistance(from, node.GetPosition());
          if (distance < bestDistance) {
            bestDistance = distance;
            best = &node;
          }
          // One matching component is enough: the distance is the node's, so a second match on the
          // same node could not change the result.
          break;
        }
      },
      false);
  if (best == nullptr)
    Fail(step, "the scene has no active " + step.target.componentType +
                   (step.target.tag ? " tagged " + *step.target.tag : std::string()));
  return best;
}

// Looks the target up on the first frame only and keeps it in walkTarget_, so a Nearest walk does
// not switch to another node as the player moves. The position is read again on each call, so a
// moving target is followed. An empty result means either a failure (nothing found at the start)
// or just a warning (the target went away later); WalkTo tells them apart by failure_.
std::optional<engine::Vec3> ScenarioPlayer::WalkGoal(const Step& step, engine::World& world, bool first) {
  switch (step.target.kind) {
    case WalkTarget::Kind::Point: return step.target.point;
    case WalkTarget::Kind::Node:
      if (first) {
        engine::SceneNode* node = FindScenarioNode(world, step.target.node);
        if (node == nullptr) {
          Fail(step, "no active node " + Describe(step.target));
          return std::nullopt;
        }
        walkTarget_ = engine::Ref<engine::SceneNode>(node);
      }
      break;
    case WalkTarget::Kind::Nearest:
      if (first) {
        // Not checked for null here: WalkTo has already found the player in the same frame, before
        // calling WalkGoal.
        engine::SceneNode* player = session_.Probe().Player(world);
        engine::SceneNode* node = Nearest(step, world, player->GetPosition());
        if (node == nullptr) return std::nullopt;
        walkTarget_ = engine::Ref<engine::SceneNode>(node);
      }
      break;
  }
  if (!walkTarget_ || !walkTarget_->IsActiveInHierarchy()) {
    Warn(step, Describe(step.target) + " went away during the walk");
    return std::nullopt;
  }
  return walkTarget_->GetPosition();
}

// Plays frames until the walk ends. Arriving, being blocked, timing out and losing the target all
// return true, so the scenario goes on; false is for a recorded failure or a Frame() that reports
// false.
bool ScenarioPlayer::WalkTo(const Step& step) {
  engine::World& world = session_.World();
  if (session_.Probe().Player(world) == nullptr)
    return Fail(step, "the scene has no player (no active node tagged Player)");
  engine::VirtualJoystick* found = Joystick(step);
  if (found == nullptr) return false;
  // Held as a Ref because the frames played below can destroy the joystick; it is tested again
  // before each use.
  const engine::Ref<engine::VirtualJoystick> stick(found);
  // Both members outlive a single step, so the previous walk's target and path are cleared before
  // this one begins.
  walkTarget_ = {};
  path_.Reset();

  const std::uint64_t limit = FramesFor(step.seconds);
  const std::uint64_t blockedFrames = FramesFor(kBlockedSeconds);
  // Infinity makes the first measured distance count as progress, which starts the blocked timer
  // from a real value.
  float closest = std::numeric_limits<float>::infinity();
  std::uint64_t closestFrame = 0;
  // Each exit from the loop goes through here, so the stick does not stay held in the last
  // direction during the steps that follow.
  auto stop = [&](bool result) {
    if (stick) stick->Release();
    return result;
  };

  for (std::uint64_t frame = 0;; ++frame) {
    const engine::SceneNode* player = session_.Probe().Player(world);
    if (player == nullptr) return stop(Fail(step, "the player went away during the walk"));
    const std::optional<engine::Vec3> goal = WalkGoal(step, world, frame == 0);
    if (!goal) return stop(failure_.empty());
    const engine::Vec3 position = player->GetPosition();
    const float distance = GroundDistance(position, *goal);
    if (distance <= kArrivalDistance) return stop(true);
    // closest moves only on a gain of more than kProgressStep, so jitter does not restart the
    // timer while slow progress still adds up. From 4.00 m, 3.97 changes nothing, but 3.94 becomes
    // the new closest and restarts the wait.
    if (distance < closest - kProgressStep) {
      closest = distance;
      closestFrame = frame;
    } else if (frame - closestFrame >= blockedFrames) {
      Warn(step, "blocked on the way to " + Describe(step.target) + ", " + Metres(distance) + " away");
      return stop(true);
    }
    // Tested after arrival, so a player who gets there on the very last frame has arrived and not
    // timed out. At most `limit` frames are played.
    if (frame >= limit) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", step.seconds);
      Warn(step, "timed out after " + std::string(seconds) + " s on the way to " + Describe(step.target) + ", " +
                     Metres(distance) + " away");
      return stop(true);
    }

    // Along the mesh when there is one.
    const engine::Vec3 aim =
        path_.Aim(world, position, *goal, static_cast<double>(frame) * GameSession::kFrameSeconds);
    // The probe turns the world direction into a stick direction. It is asked again each frame, as
    // the aim point and the player's position both change.
    const std::optional<engine::Vec2> direction = session_.Probe().StickToward(world, aim - position);
    if (!direction) return stop(Fail(step, "nothing in the game steers the player"));
    if (!stick) return stop(Fail(step, "the joystick went away during the walk"));
    stick->Hold(*direction);
    // The stick is set before the frame is played, so that this frame already moves the player
    // along the new direction.
    if (!Frame()) return stop(false);
  }
}

}  // namespace isles
