#include "engine/nav/NavigationAgent.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

// A node moved further than this since the agent last placed it was moved by someone else.
constexpr float kMovedByHand = 1e-3f;
// Below this horizontal speed the heading is left alone (standing, or nudged by neighbours).
constexpr float kTurnMinSpeed = 0.1f;
// The crowd slows agents down on the last stretch of a path; there the heading is kept, so that an owner
// turning the node on arrival (a queue facing its head) is not turned back.
constexpr float kTurnMinDesiredFraction = 0.5f;

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
  const float angle = glm::degrees(2.0f * std::acos(d));
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

NavigationAgent::~NavigationAgent() {
  if (system_ != nullptr) system_->Unregister(*this);
}

void NavigationAgent::OnEnable() {
  system_ = &GetWorld()->GetSystem<NavigationSystem>();
  system_->Register(*this);
}

void NavigationAgent::OnDisable() {
  if (system_ != nullptr) system_->Unregister(*this);
  system_ = nullptr;
}

NavAgentParams NavigationAgent::CurrentParams() const {
  NavAgentParams p;
  p.speed = speed;
  p.acceleration = acceleration;
  p.angularSpeed = angularSpeed;
  p.radius = radius;
  p.height = height;
  p.stoppingDistance = stoppingDistance;
  return p;
}

void NavigationAgent::Join(NavCrowd& crowd) {
  Leave();
  sentParams_ = CurrentParams();
  sentStopped_ = isStopped;
  handle_ = crowd.AddAgent(GetNode().GetPosition(), sentParams_);
  if (!handle_) return;
  crowd_ = &crowd;
  crowd.SetStopped(handle_, isStopped);
  lastWrittenPosition_ = GetNode().GetPosition();
}

void NavigationAgent::Leave() {
  if (crowd_ != nullptr && crowd_->IsAlive(handle_)) crowd_->RemoveAgent(handle_);
  crowd_ = nullptr;
  handle_ = {};
}

bool NavigationAgent::SetDestination(const Vec3& target) {
  if (crowd_ == nullptr) {
    Log::Warning("nav", "NavigationAgent on '" + GetNode().GetName() +
                            "' is not on a navigation mesh (disabled, or no mesh was built)");
    return false;
  }
  return crowd_->SetDestination(handle_, target);
}

void NavigationAgent::ResetPath() {
  if (crowd_ != nullptr) crowd_->ResetPath(handle_);
}

bool NavigationAgent::Warp(const Vec3& position) {
  if (crowd_ == nullptr || !crowd_->Warp(handle_, position)) return false;
  const Vec3 placed = crowd_->GetPosition(handle_);
  GetNode().SetPosition(placed);
  lastWrittenPosition_ = GetNode().GetPosition();
  return true;
}

bool NavigationAgent::pathPending() const { return crowd_ != nullptr && crowd_->PathPending(handle_); }
bool NavigationAgent::hasPath() const { return crowd_ != nullptr && crowd_->HasPath(handle_); }

float NavigationAgent::remainingDistance() const {
  return crowd_ != nullptr ? crowd_->RemainingDistance(handle_) : std::numeric_limits<float>::infinity();
}

Vec3 NavigationAgent::velocity() const { return crowd_ != nullptr ? crowd_->GetVelocity(handle_) : Vec3(0.0f); }

Vec3 NavigationAgent::destination() const {
  return crowd_ != nullptr ? crowd_->GetDestination(handle_) : GetNode().GetPosition();
}

bool NavigationAgent::isOnNavMesh() const { return crowd_ != nullptr && crowd_->IsOnNavMesh(handle_); }

const std::vector<Vec3>& NavigationAgent::pathCorners() const {
  if (crowd_ != nullptr) {
    crowd_->GetPathCorners(handle_, corners_);
  } else {
    corners_.clear();
  }
  return corners_;
}

void NavigationAgent::BeforeCrowdUpdate() {
  if (crowd_ == nullptr) return;
  const NavAgentParams params = CurrentParams();
  if (!(params == sentParams_)) {
    crowd_->SetParams(handle_, params);
    sentParams_ = params;
  }
  if (isStopped != sentStopped_) {
    crowd_->SetStopped(handle_, isStopped);
    sentStopped_ = isStopped;
  }
  const Vec3 position = GetNode().GetPosition();
  if (glm::distance(position, lastWrittenPosition_) > kMovedByHand) {
    const bool keepDestination = crowd_->HasPath(handle_) || crowd_->PathPending(handle_);
    const Vec3 target = crowd_->GetDestination(handle_);
    if (crowd_->Warp(handle_, position) && keepDestination) crowd_->SetDestination(handle_, target);
    // Off the mesh the agent stays put; remember the node's place so this is not retried every frame.
    lastWrittenPosition_ = position;
  }
}

void NavigationAgent::AfterCrowdUpdate(float dt) {
  if (crowd_ == nullptr) return;
  SceneNode& node = GetNode();
  const Vec3 velocityNow = crowd_->GetVelocity(handle_);
  const Vec3 flat(velocityNow.x, 0.0f, velocityNow.z);
  const bool turn = updateRotation && glm::length(flat) > kTurnMinSpeed &&
                    glm::length(crowd_->GetDesiredVelocity(handle_)) >= kTurnMinDesiredFraction * speed;
  if (crowd_->IsOnNavMesh(handle_)) {
    const Vec3 position = crowd_->GetPosition(handle_);
    if (turn) {
      node.SetPositionAndRotation(position,
                                  RotateTowards(node.GetRotation(), LookRotation(flat), angularSpeed * dt));
    } else if (node.GetPosition() != position) {
      // A standing agent leaves its node alone, so that nothing watching the node sees a move.
      node.SetPosition(position);
    }
  }
  lastWrittenPosition_ = node.GetPosition();
}

}  // namespace engine
