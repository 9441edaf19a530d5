#include "PadFootprints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/SceneNode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/PayInPoint.h"

namespace tools {
namespace {

using engine::Vec2;
using engine::Vec3;

// A rectangle on the ground (x, z) in the pay-in node's own space.
struct Footprint {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  float Area() const { return (max.x - min.x) * (max.y - min.y); }
};

// A drawing thinner than this (in the pay-in node's y) lies flat on the ground.
constexpr float kFlatMetres = 0.2f;

// Sites' pay-in points (money, products, tickets, road signs). A road part's point is left out: what it draws
// is the ghost of the piece to be laid, not the ground to stand on.
bool IsPayIn(const engine::SceneNode& node) { return node.GetComponent<isles::PayInPoint>() != nullptr; }

const engine::BoxCollider* TriggerBox(const engine::SceneNode& node) {
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&node.GetComponentAt(i));
    if (box != nullptr && box->IsTrigger()) return box;
  }
  return nullptr;
}

// The corners of a local box of half size `half` around `centre`, through the child's transform.
std::optional<Footprint> FlatFootprint(const engine::SceneNode& child, const Vec3& centre, const Vec3& half) {
  const engine::Mat4 m = glm::translate(engine::Mat4(1.0f), child.GetLocalPosition()) *
                         glm::mat4_cast(child.GetLocalRotation()) *
                         glm::scale(engine::Mat4(1.0f), child.GetLocalScale());
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = centre + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    const Vec3 p = Vec3(m * engine::Vec4(corner, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  if (hi.y - lo.y > kFlatMetres) return std::nullopt;
  return Footprint{{lo.x, lo.z}, {hi.x, hi.z}};
}

// What the child draws flat on the ground: a world-space canvas's rectangle, or a primitive box or
// cylinder mesh (both one unit across).
std::optional<Footprint> DrawnFootprint(const engine::SceneNode& child) {
  const auto* canvas = child.GetComponent<engine::Canvas>();
  const auto* rect = child.GetComponent<engine::RectTransform>();
  if (canvas != nullptr && rect != nullptr && canvas->renderMode == engine::Canvas::RenderMode::WorldSpace) {
    const Vec2 size = rect->GetSizeDelta();
    const Vec2 pivot = rect->GetPivot();
    const Vec3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    return FlatFootprint(child, centre, Vec3(size * 0.5f, 0.0f));
  }
  const auto* mesh = child.GetComponent<engine::MeshRenderer>();
  if (mesh != nullptr &&
      (mesh->mesh == engine::PrimitiveMesh::Box || mesh->mesh == engine::PrimitiveMesh::Cylinder)) {
    return FlatFootprint(child, Vec3(0.0f), Vec3(0.5f));
  }
  return std::nullopt;
}

std::string Range(const char* axis, float a, float b) {
  char text[64];
  std::snprintf(text, sizeof text, "%s [%.2f, %.2f]", axis, a, b);
  return text;
}

std::string Describe(const Footprint& f) {
  return Range("x", f.min.x, f.max.x) + " " + Range("z", f.min.y, f.max.y);
}

void Visit(const std::string& file, const engine::SceneNode& node, const std::string& path,
           std::vector<std::string>& out) {
  const engine::BoxCollider* box = IsPayIn(node) ? TriggerBox(node) : nullptr;
  if (box != nullptr) {
    std::optional<Footprint> pad;
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      const std::optional<Footprint> drawn = DrawnFootprint(node.GetChild(i));
      if (drawn && (!pad || drawn->Area() > pad->Area())) pad = drawn;
    }
    // Both footprints are in the node's own space, where its scale applies to them alike.
    const Vec3 c = box->GetCenter(), h = box->GetSize() * 0.5f;
    const Footprint trigger{{c.x - std::fabs(h.x), c.z - std::fabs(h.z)},
                            {c.x + std::fabs(h.x), c.z + std::fabs(h.z)}};
    if (pad) {
      const float apart = std::max({std::fabs(pad->min.x - trigger.min.x), std::fabs(pad->max.x - trigger.max.x),
                                    std::fabs(pad->min.y - trigger.min.y), std::fabs(pad->max.y - trigger.max.y)});
      if (apart > kPadToleranceMetres) {
        out.push_back(file + ": pay-in pad '" + path + "' is drawn over " + Describe(*pad) +
                      " but its trigger covers " + Describe(trigger));
      }
    }
  }
  for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
    const engine::SceneNode& child = node.GetChild(i);
    Visit(file, child, path + "/" + child.GetName(), out);
  }
}

}  // namespace

std::vector<std::string> MismatchedPadFootprints(const std::string& file, const engine::SceneNode& root) {
  std::vector<std::string> out;
  Visit(file, root, root.GetName(), out);
  return out;
}

}  // namespace tools
