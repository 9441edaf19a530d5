#include "PersistentNames.h"

#include <map>
#include <optional>
#include <utility>

#include "engine/core/SceneNode.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/construction/ConstructorProductInteractor.h"
#include "framework/construction/Floors.h"
#include "framework/construction/MoneyInteractor.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/StorableBehaviour.h"
#include "game/actors/Rescuable.h"
#include "game/actors/RescuableBanker.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/money/MoneyStackerGeneric.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/world/Chest.h"
#include "game/world/IslandMaskController.h"

namespace tools {
namespace {

// A site's building may hold sites whose buildings hold sites...; a template that builds itself stops here.
constexpr int kMaxBuildingDepth = 32;

// The pay-in points that take their site's name (+ "_interactor") before they first read their key.
bool RenamedAfterItsSite(const engine::Component& component) {
  return dynamic_cast<const isles::MoneyInteractor*>(&component) != nullptr ||
         dynamic_cast<const isles::ConstructorProductInteractor*>(&component) != nullptr ||
         dynamic_cast<const isles::ConstructorRewardInteractor*>(&component) != nullptr ||
         dynamic_cast<const isles::RoadMoneyInteractor*>(&component) != nullptr;
}

class KeyWalk {
 public:
  explicit KeyWalk(const std::string& file) : file_(file) {}

  // `name` is what the node is called in the running game (a building is renamed after its site); `owner`
  // the key of the building around the node, if any; `site` the name of the nearest site around it.
  void Visit(const engine::SceneNode& node, const std::string& name, const std::optional<std::string>& owner,
             const std::optional<std::string>& site, const std::string& where, int depth) {
    std::optional<std::string> building = owner;
    if (node.GetComponent<isles::BuildingBase>() != nullptr) building = owner ? *owner + "_" + name : name;
    std::optional<std::string> nearestSite = site;
    if (node.GetComponent<isles::ConstructorBase>() != nullptr) nearestSite = name;

    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
      const engine::Component& component = node.GetComponentAt(i);
      VisitComponent(component, name, building, nearestSite, where, depth);
    }
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      const engine::SceneNode& child = node.GetChild(i);
      Visit(child, child.GetName(), building, nearestSite, where + "/" + child.GetName(), depth);
    }
  }

  std::vector<std::string> TakeProblems() { return std::move(problems_); }

 private:
  void VisitComponent(const engine::Component& component, const std::string& name,
                      const std::optional<std::string>& building, const std::optional<std::string>& site,
                      const std::string& where, int depth) {
    const std::string within = building ? *building + "_" : "";
    if (const auto* floors = dynamic_cast<const isles::Floors*>(&component)) {
      // Only the first template is used; the root is named after the template and owned by nobody.
      if (!floors->shops.empty() && floors->shops.front()) {
        const engine::Template& root = *floors->shops.front().Get();
        Build(root, root.GetName(), std::nullopt, where + " -> " + root.GetPath(), depth);
      }
    }
    if (const auto* constructor = dynamic_cast<const isles::ConstructorBase*>(&component)) {
      Claim(within + name + "_focused", "site", where);
      if (constructor->constructionPrefab) {
        const engine::Template& prefab = *constructor->constructionPrefab.Get();
        Build(prefab, name, building, where + " -> " + prefab.GetPath(), depth);
      }
    }
    if (const auto* storable = dynamic_cast<const isles::StorableBehaviour*>(&component);
        storable != nullptr && storable->isPermanent) {
      const engine::ClassInfo* info = engine::TypeRegistry::Global().ClassOf(component);
      const std::string kind = info != nullptr ? info->Name() : "StorableBehaviour";
      if (RenamedAfterItsSite(component) && site) {
        // The pay-in point renames itself after its site before it first reads its key.
        Claim(within + *site + "_interactor", kind, where);
      } else {
        Claim(within + name, kind, where);
      }
    }
    if (dynamic_cast<const isles::MoneyStackerGeneric*>(&component) != nullptr) {
      Claim("MoneyStacker_" + within + name, "money pile", where);
    }
    if (dynamic_cast<const isles::Chest*>(&component) != nullptr) Claim(name + "_isOpened", "chest", where);
    if (dynamic_cast<const isles::Rescuable*>(&component) != nullptr ||
        dynamic_cast<const isles::RescuableBanker*>(&component) != nullptr) {
      Claim(name + "_Rescued", "rescuable", where);
    }
    if (const auto* island = dynamic_cast<const isles::IslandMaskController*>(&component);
        island != nullptr && island->islandId != 0) {
      Claim("island-" + std::to_string(island->islandId) + "-unlocked", "island", where);
    }
  }

  void Build(const engine::Template& prefab, const std::string& name, const std::optional<std::string>& owner,
             const std::string& where, int depth) {
    if (depth >= kMaxBuildingDepth) {
      problems_.push_back(file_ + ": buildings nested more than " + std::to_string(kMaxBuildingDepth) + " deep at " +
                          where + " (does a template build itself?)");
      return;
    }
    Visit(prefab.GetRoot(), name, owner, std::nullopt, where, depth + 1);
  }

  // Keys of different kinds (a container's contents, a pay-in point's "_money") do not meet in the store.
  void Claim(const std::string& key, const std::string& kind, const std::string& where) {
    auto [it, fresh] = seen_.emplace(std::make_pair(kind, key), where);
    if (fresh) return;
    problems_.push_back(file_ + ": duplicate persistent name '" + key + "' (" + kind + "): first at " + it->second +
                        ", again at " + where);
  }

  const std::string& file_;
  std::map<std::pair<std::string, std::string>, std::string> seen_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> DuplicatePersistentNames(const std::string& file,
                                                  const std::vector<std::unique_ptr<engine::SceneNode>>& roots) {
  KeyWalk walk(file);
  for (const auto& root : roots) walk.Visit(*root, root->GetName(), std::nullopt, std::nullopt, root->GetName(), 0);
  return walk.TakeProblems();
}

}  // namespace tools
