/*
 * Collects building solids by walking templates, without creating any building. AddBuilding adds
 * one template's solids and looks for sites in it; AddSite follows each site to the template it
 * would raise, and the two recurse until no site has a prefab or the depth limit is hit. The
 * matrix passed down carries each template into world space.
 */
#include "framework/construction/BuildingFootprints.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/setup/NavFootprints.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/construction/Floors.h"
#include "framework/construction/ShopBase.h"

namespace isles {
namespace {

// Buildings on sites inside buildings: the map nests a few levels deep; a template that raises itself stops here.
constexpr int kMaxNesting = 16;

void AddBuilding(const engine::Template& building, const engine::Mat4& parentToWorld, int depth,
                 std::vector<engine::WorldShape>& out);

void AddSite(const ConstructorBase& site, const engine::Mat4& siteToWorld, int depth,
             std::vector<engine::WorldShape>& out) {
  // A site with no prefab ends this branch and adds nothing.
  if (const engine::Template* building = site.constructionPrefab.Get())
    AddBuilding(*building, siteToWorld, depth + 1, out);
}

void AddBuilding(const engine::Template& building, const engine::Mat4& parentToWorld, int depth,
                 std::vector<engine::WorldShape>& out) {
  // Depths 0 to 16 are gathered and 17 stops, which ends the recursion for a template that
  // contains itself.
  if (depth > kMaxNesting) {
    engine::Log::Warning("construction", "buildings nest deeper than " + std::to_string(kMaxNesting) + " at '" +
                                             building.GetRoot().GetName() + "'; the navigation leaves out the rest");
    return;
  }
  const engine::SceneNode& root = building.GetRoot();
  engine::AddPlannedSolids(root, parentToWorld, out);
  // The cast is there to call Walk on a const root; the callback just reads the nodes.
  const_cast<engine::SceneNode&>(root).Walk([&](engine::SceneNode& node) {
    if (const auto* site = node.GetComponent<ConstructorBase>()) {
      // The node's matrix is relative to its template, so the parent's goes on the left: a site at
      // x = 3 in an unrotated, unscaled building at x = 10 lands at x = 13.
      AddSite(*site, parentToWorld * node.GetLocalToWorld(), depth, out);
    }
  });
}

}  // namespace

void GatherPlannedBuildingSolids(engine::World& world, std::vector<engine::WorldShape>& out) {
  std::vector<Floors*> floors;
  world.FindComponents(floors, true);
  for (const Floors* f : floors) {
    if (!f->shops.empty() && f->shops[0]) AddBuilding(*f->shops[0], engine::Mat4(1.0f), 0, out);
  }
  std::vector<ConstructorBase*> sites;
  world.FindComponents(sites, true);
  // These sites stand in the scene, so their own matrix is already the world one.
  for (const ConstructorBase* site : sites) AddSite(*site, site->GetNode().GetLocalToWorld(), 0, out);
}

}  // namespace isles
