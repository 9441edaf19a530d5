/*
 * Walks a scene's roots and the building templates reached from them, collecting a line for each
 * site sign that shows no caption. Visit checks a node that carries a Constructor, then descends
 * through templates and children; CheckSite gets that site's signs from SignsOf and words the
 * problem. One problem list serves all roots and is moved out once, at the end.
 */
#include "SignTitles.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/Floors.h"
#include "framework/construction/PayInPoint.h"
#include "framework/construction/ShopBase.h"
#include "framework/construction/SiteTitle.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/construction/RoadPartConstructorInteractor.h"
#include "game/money/RoadMoneyInteractor.h"

namespace tools {
namespace {

// A template that builds itself stops the walk here.
constexpr int kMaxBuildingDepth = 32;

// Road part points are matched by a cast of their own; those without a canvas are dropped later by
// SignsOf.
bool IsPayInPoint(const engine::Component& component) {
  return dynamic_cast<const isles::PayInPoint*>(&component) != nullptr ||
         dynamic_cast<const isles::RoadPartConstructorInteractor*>(&component) != nullptr;
}

// The point's own label for the site's caption, when it has one.
bool ShowsCaptionItself(const engine::Component& component) {
  // What counts is whether the label is set, not the text in it. Other pay-in kinds fall through
  // to the final false and depend on a SiteTitle.
  if (const auto* road = dynamic_cast<const isles::RoadMoneyInteractor*>(&component)) {
    return road->infoText.Get() != nullptr;
  }
  if (const auto* ticket = dynamic_cast<const isles::ConstructorRewardInteractor*>(&component)) {
    return ticket->infoText.Get() != nullptr;
  }
  return false;
}

class SignWalk {
 public:
  explicit SignWalk(const std::string& file) : file_(file) {}

  void Visit(const engine::SceneNode& node, const std::string& where, int depth) {
    // Depth counts templates entered, not child levels: roots start at 0, so nested templates are
    // walked down to depth 31 and the next one is skipped.
    if (depth >= kMaxBuildingDepth) return;  // the persistent-name walk reports the loop
    if (const auto* site = node.GetComponent<isles::Constructor>()) CheckSite(*site, node, where);
    for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
      const engine::Component& component = node.GetComponentAt(i);
      if (const auto* floors = dynamic_cast<const isles::Floors*>(&component);
          floors != nullptr && !floors->shops.empty() && floors->shops.front()) {
        const engine::Template& root = *floors->shops.front().Get();
        Visit(root.GetRoot(), where + " -> " + root.GetPath(), depth + 1);
      }
      // The base class is matched here, so the building of a site that is not a Constructor is
      // walked too, though CheckSite is not run on that site.
      if (const auto* site = dynamic_cast<const isles::ConstructorBase*>(&component);
          site != nullptr && site->constructionPrefab) {
        const engine::Template& prefab = *site->constructionPrefab.Get();
        Visit(prefab.GetRoot(), where + " -> " + prefab.GetPath(), depth + 1);
      }
    }
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
      const engine::SceneNode& child = node.GetChild(i);
      Visit(child, where + "/" + child.GetName(), depth);
    }
  }

  std::vector<std::string> TakeProblems() { return std::move(problems_); }

 private:
  struct Sign {
    const engine::SceneNode* node = nullptr;
    bool titled = false;
  };

  void CheckSite(const isles::Constructor& site, const engine::SceneNode& node, const std::string& where) {
    for (const Sign& sign : SignsOf(node)) {
      const std::string at = where + (sign.node == &node ? "" : "/" + sign.node->GetName());
      // One line per sign: while the caption is empty the second test is not reached, so a missing
      // label shows up only once info is filled in.
      if (site.info.empty()) {
        problems_.push_back(file_ + ": site sign without a title at " + at +
                            ": the site has no caption (its info field)");
      } else if (!sign.titled) {
        problems_.push_back(file_ + ": site sign without a title at " + at + ": the sign shows no caption '" +
                            site.info + "' (no SiteTitle under it, no info label)");
      }
    }
  }

  // The pay-in points of the site that carry a canvas, down to (not into) the next site.
  static std::vector<Sign> SignsOf(const engine::SceneNode& site) {
    std::vector<Sign> signs;
    const auto collect = [&signs](const auto& self, const engine::SceneNode& node, bool isSite) -> void {
      // The start node is itself a site, so isSite lets it through; without that no site would
      // yield a sign. A nested site ends the descent, which keeps its signs from being held
      // against the outer site's caption.
      if (!isSite && node.GetComponent<isles::ConstructorBase>() != nullptr) return;
      for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
        const engine::Component& component = node.GetComponentAt(i);
        if (!IsPayInPoint(component) || node.GetComponentInChildren<engine::Canvas>(true) == nullptr) continue;
        signs.push_back({&node, ShowsCaptionItself(component) ||
                                    node.GetComponentInChildren<isles::SiteTitle>(true) != nullptr});
        // One entry per node, even when two of its components match; its children are still
        // searched.
        break;
      }
      for (std::size_t i = 0; i < node.GetChildCount(); ++i) self(self, node.GetChild(i), false);
    };
    collect(collect, site, true);
    return signs;
  }

  // Held by reference, so the caller's string must outlive the walk.
  const std::string& file_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> UntitledSiteSigns(const std::string& file,
                                           const std::vector<std::unique_ptr<engine::SceneNode>>& roots) {
  SignWalk walk(file);
  for (const auto& root : roots) walk.Visit(*root, root->GetName(), 0);
  return walk.TakeProblems();
}

}  // namespace tools
