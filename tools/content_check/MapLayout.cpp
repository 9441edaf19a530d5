#include "MapLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/NavShapes.h"
#include "engine/setup/NavSurface.h"
#include "engine/ui/Canvas.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/construction/ConstructorCombinedDependency.h"
#include "framework/construction/ConstructorDependency.h"
#include "framework/construction/Floors.h"
#include "framework/construction/GameObjectActivationController.h"
#include "framework/construction/PayInPoint.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/upgrades/UpgradePopupInteractor.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/money/MoneyStackerPerformance.h"
#include "game/player/SegwayPowerup.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/ui/UpgradePopupInteractorTarn.h"
#include "game/world/Billboard.h"
#include "game/world/Chest.h"

namespace tools {
namespace {

using engine::SceneNode;
using engine::Vec3;

// A site's building may hold sites whose buildings hold sites...; a template that builds itself stops here.
constexpr int kMaxBuildingDepth = 32;
// Volumes that only touch, or overlap by less than this, leave room to stand in one and not the other.
constexpr float kOverlapTolerance = 0.05f;
// How much further from the camera than its building's centre a pad may lie and still be in plain view.
constexpr float kBehindTolerance = 0.5f;

bool IsInteractionPoint(const SceneNode& node) {
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    const engine::Component* c = &node.GetComponentAt(i);
    if (dynamic_cast<const isles::ProductAllocaterBase*>(c) != nullptr ||
        dynamic_cast<const isles::PayInPoint*>(c) != nullptr ||
        dynamic_cast<const isles::RoadPartConstructorInteractor*>(c) != nullptr ||
        dynamic_cast<const isles::UpgradePopupInteractor*>(c) != nullptr ||
        dynamic_cast<const isles::UpgradePopupInteractorTarn*>(c) != nullptr ||
        dynamic_cast<const isles::MoneyStackerGeneric*>(c) != nullptr ||
        dynamic_cast<const isles::MoneyStackerPerformance*>(c) != nullptr ||
        dynamic_cast<const isles::SegwayPowerup*>(c) != nullptr || dynamic_cast<const isles::Chest*>(c) != nullptr)
      return true;
  }
  return false;
}

// A pay-in point goes away when its site is built, so it never stands beside its site's building.
bool IsPayInPoint(const SceneNode& node) {
  return node.GetComponent<isles::PayInPoint>() != nullptr ||
         node.GetComponent<isles::RoadPartConstructorInteractor>() != nullptr;
}

std::vector<const engine::Collider*> Colliders(const SceneNode& node, bool triggers) {
  std::vector<const engine::Collider*> found;
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    const auto* collider = dynamic_cast<const engine::Collider*>(&node.GetComponentAt(i));
    if (collider != nullptr && collider->IsEnabled() && collider->IsTrigger() == triggers) found.push_back(collider);
  }
  return found;
}

using Sites = std::set<const SceneNode*>;

// When a thing is on the map: from the moment all of `after` are built until one of `until` is.
struct Lifetime {
  Sites after;
  Sites until;
  // One is gone before the other comes: the site that removes it must be built first.
  bool Meets(const Lifetime& other) const {
    for (const SceneNode* site : until)
      if (other.after.count(site) != 0) return false;
    for (const SceneNode* site : other.until)
      if (after.count(site) != 0) return false;
    return true;
  }
};

// A wall standing across a pay-in point that the point's own site takes away: the player pays from the wall's
// near side, and the part of the point past it (over what the site builds) is out of reach while it stands.
struct Crossing {
  Vec3 towardSite{0.0f};  // unit, across the wall, from the player's side to the site's
  float nearFace = 0.0f;  // dot(x, towardSite) of the wall's face on the player's side
};

struct Point {
  std::string path;
  std::vector<engine::WorldShape> volumes;
  Lifetime life;
  const SceneNode* structure = nullptr;  // what it belongs to and stands beside, if anything
  std::string structurePath;
  const SceneNode* site = nullptr;  // a pay-in point's own site
  std::vector<Crossing> crossings;
  Vec3 Centre() const { return volumes.front().Centre(); }
};

struct Solid {
  std::string path;
  engine::WorldShape shape;
  Lifetime life;
};

class Layout {
 public:
  Layout(const std::string& file, const std::vector<std::unique_ptr<SceneNode>>& roots) : file_(file) {
    const engine::TypeRegistry& types = engine::TypeRegistry::Global();
    for (const auto& root : roots) map_.push_back(engine::CloneDetached(*root, types));
    // Floors' root building joins the map as a root of its own; it may hold more Floors in turn.
    for (std::size_t i = 0; i < map_.size(); ++i) Build(*map_[i], 0);
  }

  std::vector<std::string> Check() {
    for (const auto& root : map_) root->Walk([&](SceneNode& n) { ReadSite(n); }, true);
    for (const auto& root : map_) Collect(*root, root->GetName(), {}, nullptr, "");
    const SceneNode* camera = MainCamera();
    for (Point& point : points_) FindCrossings(point);
    CheckOverlaps();
    CheckGround();
    if (camera != nullptr) {
      CheckSides(*camera);
      CheckTexts(*camera);
    }
    return std::move(problems_);
  }

 private:
  void Build(SceneNode& node, int depth) {
    if (const auto* floors = node.GetComponent<isles::Floors>();
        floors != nullptr && !floors->shops.empty() && floors->shops.front()) {
      const engine::Template& shop = *floors->shops.front().Get();
      shops_.push_back(
          map_.emplace_back(engine::CloneDetached(shop.GetRoot(), engine::TypeRegistry::Global())).get());
    }
    if (const auto* site = node.GetComponent<isles::ConstructorBase>();
        site != nullptr && site->constructionPrefab) {
      if (depth >= kMaxBuildingDepth) return;  // the persistent-name check reports the loop
      auto building =
          engine::CloneDetached(site->constructionPrefab.Get()->GetRoot(), engine::TypeRegistry::Global());
      building->SetName(node.GetName());
      builtBy_[building.get()] = &node;
      node.AddChild(std::move(building));
      ++depth;
    }
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) Build(node.GetChild(i), depth);
  }

  // What a site waits for and what it switches when it is built.
  void ReadSite(const SceneNode& node) {
    if (node.GetComponent<isles::ConstructorBase>() == nullptr) return;
    Sites& needs = needs_[&node];
    auto add = [&](const std::vector<engine::Ref<isles::ConstructorBase>>& sites) {
      for (const auto& site : sites)
        if (const isles::ConstructorBase* other = site.Get()) needs.insert(&other->GetNode());
    };
    std::vector<isles::ConstructorDependency*> plain;
    node.GetComponents(plain);
    for (const auto* dependency : plain) add(dependency->constructors);
    std::vector<isles::ConstructorCombinedDependency*> combined;
    node.GetComponents(combined);
    for (const auto* dependency : combined) add(dependency->constructors);
    std::vector<isles::GameObjectActivationController*> switches;
    node.GetComponents(switches);
    for (const auto* activator : switches) {
      for (const auto& shown : activator->activateObjects)
        if (shown) shownBy_[shown.Get()].insert(&node);
      for (const auto& hidden : activator->deactivateObjects)
        if (hidden) hiddenBy_[hidden.Get()].insert(&node);
    }
  }

  // The site and every site it waits for, however indirectly.
  Sites WithNeeds(const SceneNode* site) const {
    Sites all;
    std::vector<const SceneNode*> open{site};
    while (!open.empty()) {
      const SceneNode* next = open.back();
      open.pop_back();
      if (!all.insert(next).second) continue;
      if (auto it = needs_.find(next); it != needs_.end())
        open.insert(open.end(), it->second.begin(), it->second.end());
    }
    return all;
  }

  bool IsShop(const SceneNode* node) const { return std::find(shops_.begin(), shops_.end(), node) != shops_.end(); }

  void Collect(const SceneNode& node, const std::string& path, Lifetime life, const SceneNode* structure,
               std::string structurePath) {
    if (auto it = builtBy_.find(&node); it != builtBy_.end()) {
      // A building stands once its site is built.
      const Sites built = WithNeeds(it->second);
      life.after.insert(built.begin(), built.end());
      structure = &node;
      structurePath = path;
    } else if (node.GetParent() != nullptr && IsShop(node.GetParent()) && !HoldsSite(node)) {
      // A stall of the root building (the market): its pads belong to it.
      structure = &node;
      structurePath = path;
    }
    if (node.GetComponent<isles::ConstructorBase>() != nullptr) {
      // A site shows once the sites it waits for are built.
      Sites needed = WithNeeds(&node);
      needed.erase(&node);
      life.after.insert(needed.begin(), needed.end());
    }
    if (auto it = shownBy_.find(&node); it != shownBy_.end())
      life.after.insert(it->second.begin(), it->second.end());
    if (auto it = hiddenBy_.find(&node); it != hiddenBy_.end())
      life.until.insert(it->second.begin(), it->second.end());
    if (node.GetComponent<engine::NavSurface>() != nullptr) {
      engine::AddSurfaceShape(node, ground_);
      if (node.GetComponent<engine::NavSurface>()->includeChildren) {
        for (std::size_t i = 0; i < node.GetChildCount(); ++i)
          node.GetChild(i).Walk([&](SceneNode& n) { engine::AddSurfaceShape(n, ground_); }, true);
      }
    } else if (node.GetComponentInParent<engine::PhysicsBody>(true) == nullptr) {
      // Bodies move (the player, masks, actors); what stands still and blocks is a solid.
      for (const engine::Collider* collider : Colliders(node, false))
        solids_.push_back({path, collider->GetWorldShape(), life});
    }
    if (IsInteractionPoint(node)) {
      Point point{path, {}, life, structure == &node ? nullptr : structure, structurePath, nullptr, {}};
      // A pay-in point goes when its site is built.
      if (IsPayInPoint(node)) {
        if (const auto* site = node.GetComponentInParent<isles::ConstructorBase>(true)) {
          point.life.until.insert(&site->GetNode());
          point.site = &site->GetNode();
        }
      }
      for (const engine::Collider* trigger : Colliders(node, true))
        point.volumes.push_back(trigger->GetWorldShape());
      if (!point.volumes.empty()) points_.push_back(std::move(point));
    }
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      const SceneNode& child = node.GetChild(i);
      Collect(child, path + "/" + child.GetName(), life, structure, structurePath);
    }
  }

  static bool HoldsSite(const SceneNode& node) {
    return node.GetComponentInChildren<isles::ConstructorBase>(true) != nullptr;
  }

  const SceneNode* MainCamera() const {
    const SceneNode* found = nullptr;
    for (const auto& root : map_) {
      root->Walk(
          [&](SceneNode& n) {
            if (found == nullptr && n.GetComponent<engine::Camera>() != nullptr) found = &n;
          },
          true);
    }
    return found;
  }

  static float OverlapDepth(const engine::WorldShape& a, const engine::WorldShape& b) {
    const std::optional<engine::Separation> separation = engine::Separate(a, b);
    return separation ? separation->depth : 0.0f;
  }

  static float DeepestOverlap(const std::vector<engine::WorldShape>& volumes, const engine::WorldShape& other) {
    float deepest = 0.0f;
    for (const engine::WorldShape& volume : volumes) deepest = std::max(deepest, OverlapDepth(volume, other));
    return deepest;
  }

  // Where a shape reaches along a unit direction: the least and the greatest dot(x, direction) over it.
  static std::pair<float, float> Extent(const engine::WorldShape& shape, const Vec3& direction) {
    if (shape.kind == engine::ShapeKind::Box) {
      const float centre = glm::dot(shape.p0, direction);
      float reach = 0.0f;
      for (int i = 0; i < 3; ++i) reach += std::abs(shape.half[i] * glm::dot(shape.axes[i], direction));
      return {centre - reach, centre + reach};
    }
    const float a = glm::dot(shape.p0, direction), b = glm::dot(shape.p1, direction);
    return {std::min(a, b) - shape.radius, std::max(a, b) + shape.radius};
  }

  // A solid that goes with the point (its site takes both away) is a wall the point was laid across.
  static bool GoesWith(const Point& point, const Solid& solid) {
    return !point.life.until.empty() && point.life.until == solid.life.until;
  }

  // The walls of the point's own site that cut all of its volumes in two, with the site on their far side: a
  // wall only part way across leaves a way round it.
  void FindCrossings(Point& point) const {
    if (point.site == nullptr) return;
    for (const Solid& solid : solids_) {
      const engine::WorldShape& wall = solid.shape;
      if (wall.kind != engine::ShapeKind::Box || !GoesWith(point, solid)) continue;
      int thin = 0;
      for (int i = 1; i < 3; ++i)
        if (wall.half[i] < wall.half[thin]) thin = i;
      bool across = true;
      for (int i = 0; i < 3 && across; ++i) {
        if (i == thin) continue;
        const float centre = glm::dot(wall.p0, wall.axes[i]);
        for (const engine::WorldShape& volume : point.volumes) {
          const auto [low, high] = Extent(volume, wall.axes[i]);
          across = across && low >= centre - wall.half[i] - kOverlapTolerance &&
                   high <= centre + wall.half[i] + kOverlapTolerance;
        }
      }
      const float siteSide = glm::dot(point.site->GetPosition() - wall.p0, wall.axes[thin]);
      if (!across || std::abs(siteSide) <= wall.half[thin]) continue;  // no telling which side the player is on
      const Vec3 towardSite = siteSide > 0.0f ? wall.axes[thin] : -wall.axes[thin];
      point.crossings.push_back({towardSite, glm::dot(wall.p0, towardSite) - wall.half[thin]});
    }
  }

  // Past a wall the point crosses, a solid cannot be touched from inside the point.
  static bool OutOfReach(const Point& point, const engine::WorldShape& solid) {
    for (const Crossing& crossing : point.crossings)
      if (Extent(solid, crossing.towardSite).first >= crossing.nearFace - kOverlapTolerance) return true;
    return false;
  }

  void CheckOverlaps() {
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const Point& a = points_[i];
      for (std::size_t j = i + 1; j < points_.size(); ++j) {
        const Point& b = points_[j];
        if (!a.life.Meets(b.life)) continue;
        float deepest = 0.0f;
        for (const engine::WorldShape& volume : b.volumes)
          deepest = std::max(deepest, DeepestOverlap(a.volumes, volume));
        if (deepest > kOverlapTolerance)
          Problem("interaction points overlap by " + Metres(deepest) + ": " + a.path + " and " + b.path);
      }
      // A pay-in point may stand across the wall its own site opens: the player pays from the near side.
      for (const Solid& solid : solids_) {
        if (!a.life.Meets(solid.life) || GoesWith(a, solid) || OutOfReach(a, solid.shape)) continue;
        const float deepest = DeepestOverlap(a.volumes, solid.shape);
        if (deepest > kOverlapTolerance)
          Problem("interaction point " + a.path + " reaches " + Metres(deepest) + " into the solid " + solid.path);
      }
    }
  }

  bool OnGround(const Vec3& p) const {
    auto inFootprint = [&](const Vec3& centre, const engine::Quat& rotation, float halfX, float halfZ) {
      const Vec3 local = glm::inverse(rotation) * (p - centre);
      return std::abs(local.x) <= halfX && std::abs(local.z) <= halfZ;
    };
    for (const engine::NavBox& box : ground_.boxes)
      if (inFootprint(box.center, box.rotation, box.halfExtents.x, box.halfExtents.z)) return true;
    for (const engine::NavPlane& plane : ground_.planes)
      if (inFootprint(plane.center, plane.rotation, plane.size.x * 0.5f, plane.size.y * 0.5f)) return true;
    for (const engine::NavTriangles& mesh : ground_.meshes) {
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[i]];
        const Vec3& b = mesh.vertices[mesh.indices[i + 1]];
        const Vec3& c = mesh.vertices[mesh.indices[i + 2]];
        auto side = [&](const Vec3& u, const Vec3& v) {
          return (v.x - u.x) * (p.z - u.z) - (v.z - u.z) * (p.x - u.x);
        };
        const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
      }
    }
    return false;
  }

  // Where the player stands in the point: its middle, or for a point across its site's wall the middle of the
  // part on the player's side; nothing when no part of it is on that side.
  static std::optional<Vec3> StandingSpot(const Point& point) {
    const Vec3 centre = point.Centre();
    if (point.crossings.empty()) return centre;
    const Crossing& crossing = point.crossings.front();
    const float nearest = Extent(point.volumes.front(), crossing.towardSite).first;
    if (nearest >= crossing.nearFace - kOverlapTolerance) return std::nullopt;
    const float middle = (nearest + crossing.nearFace) * 0.5f;
    return centre + crossing.towardSite * (middle - glm::dot(centre, crossing.towardSite));
  }

  void CheckGround() {
    for (const Point& point : points_) {
      const std::optional<Vec3> spot = StandingSpot(point);
      if (!spot)
        Problem("interaction point " + point.path + " lies wholly past the wall its site takes away");
      else if (!OnGround(*spot))
        Problem("interaction point " + point.path + " stands off the walkable ground");
    }
  }

  // Seen along the camera's heading, a pad further away than its building's centre is behind the building.
  void CheckSides(const SceneNode& camera) {
    Vec3 heading = camera.Forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-4f) return;  // a camera looking straight down sees every side alike
    heading = glm::normalize(heading);
    for (const Point& point : points_) {
      if (point.structure == nullptr) continue;
      Vec3 offset = point.Centre() - point.structure->GetPosition();
      offset.y = 0.0f;
      const float behind = glm::dot(offset, heading);
      if (behind > kBehindTolerance)
        Problem("interaction point " + point.path + " lies " + Metres(behind) + " behind " + point.structurePath +
                " as the camera looks (put it on the camera's side)");
    }
  }

  void CheckTexts(const SceneNode& camera) {
    // What the game spawns: the floating texts stand at their template's own pose.
    std::vector<std::pair<std::unique_ptr<SceneNode>, std::string>> spawned;
    for (const auto& root : map_) {
      root->Walk(
          [&](SceneNode& n) {
            const auto* spawner = n.GetComponent<isles::FloatingTextSpawner>();
            if (spawner == nullptr || !spawner->floatingTextWithSpritePrefab) return;
            const engine::Template& text = *spawner->floatingTextWithSpritePrefab.Get();
            spawned.emplace_back(engine::CloneDetached(text.GetRoot(), engine::TypeRegistry::Global()),
                                 text.GetPath());
          },
          true);
    }
    for (const auto& root : map_) CheckTextsIn(*root, root->GetName(), camera);
    for (auto& [root, path] : spawned) CheckTextsIn(*root, path, camera);
  }

  void CheckTextsIn(SceneNode& root, const std::string& rootPath, const SceneNode& camera) {
    // Billboards turn first (outermost first, as the frame's LateUpdate walks the tree), then texts are read.
    root.Walk(
        [&](SceneNode& n) {
          if (n.GetComponent<isles::Billboard>() != nullptr) n.LookAt(n.GetPosition() + camera.Forward());
        },
        true);
    const Vec3 screenRight = camera.Right();
    const Vec3 screenUp = camera.Up();
    Walk(root, rootPath, [&](const SceneNode& n, const std::string& path) {
      const auto* canvas = n.GetComponent<engine::Canvas>();
      if (canvas == nullptr || canvas->renderMode != engine::Canvas::RenderMode::WorldSpace) return;
      const Vec3 right = n.TransformDirection(Vec3(1, 0, 0)) * n.GetLossyScale().x;
      const Vec3 up = n.TransformDirection(Vec3(0, 1, 0)) * n.GetLossyScale().y;
      const float rx = glm::dot(right, screenRight), ry = glm::dot(right, screenUp);
      const float ux = glm::dot(up, screenRight), uy = glm::dot(up, screenUp);
      const float across = std::hypot(rx, ry) * std::hypot(ux, uy);
      const float turn = rx * uy - ry * ux;
      if (across <= 0.0f || std::abs(turn) < 0.2f * across) {
        Problem("world text " + path + " is seen edge-on by the camera");
      } else if (turn < 0.0f) {
        Problem("world text " + path + " reads mirrored from the camera");
      } else if (rx <= std::abs(ry)) {
        Problem("world text " + path + " does not read left to right from the camera (turned " +
                std::to_string(static_cast<int>(std::lround(glm::degrees(std::atan2(ry, rx))))) + " degrees)");
      }
    });
  }

  template <class F>
  static void Walk(const SceneNode& node, const std::string& path, F&& visit) {
    visit(node, path);
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      const SceneNode& child = node.GetChild(i);
      Walk(child, path + "/" + child.GetName(), visit);
    }
  }

  static std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", value);
    return text;
  }

  void Problem(const std::string& line) { problems_.push_back(file_ + ": " + line); }

  const std::string& file_;
  std::vector<std::unique_ptr<SceneNode>> map_;
  std::vector<const SceneNode*> shops_;
  std::map<const SceneNode*, const SceneNode*> builtBy_;  // a building's node -> the site that puts it up
  std::map<const SceneNode*, Sites> needs_;               // a site -> the sites it waits for
  std::map<const SceneNode*, Sites> shownBy_;             // a node -> the sites whose building shows it
  std::map<const SceneNode*, Sites> hiddenBy_;            // a node -> the sites whose building hides it
  std::vector<Point> points_;
  std::vector<Solid> solids_;
  engine::NavBuildInput ground_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> LayoutProblems(const std::string& file,
                                        const std::vector<std::unique_ptr<engine::SceneNode>>& roots) {
  return Layout(file, roots).Check();
}

}  // namespace tools
