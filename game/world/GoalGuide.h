#pragma once
// GoalGuide: tells a newcomer what to do next. It walks an ordered list of goals (build sites, by path under
// the root building) and guides towards the first one that is visible and not built yet: one pointer floats
// over the place to go (a road sign shows its own arrow instead) and a short hint names the step ("Chop
// trees", "Sell logs", "Build the sawmill"). What the step is comes from what the site still asks for and
// what the player holds (GuidePlan): a site that wants money sends a player short of it to sell, and one
// with nothing to sell to the trees. Past the list it keeps pointing at the first visible unpaid site in the
// building tree, without a hint, when `pointPastGoals` is set.
//
// Built sites are where the goals stand, so a restarted game picks up at the right goal with nothing stored.
// It looks again every `checkInterval` seconds (and one frame after start, once the sites have loaded), not
// every frame. The scene's guide is `Instance`; the HUD's hint line listens to OnHintChanged.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routine/Event.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ConstructorBase;
class GameShop;
class InteractableBase;
class IslandMaskController;
class ProductSeller;
class RoadMoneyInteractor;
struct GuideStep;

// One goal: the site to build (a path under the root building, "Sawmill", "H_Sites/H_Warehouse") and its
// hint while the player can work on it.
struct GuideGoal {
  std::string site;
  std::string hint;
};

// How to get one kind of product: the hints for gathering and for selling it, and for a kind no tree or
// rock yields, the pick-up points to fetch it from (paths under the root building; the nearest one built is
// pointed at) and that hint.
struct GuideProductHint {
  std::string product;  // "Log"
  std::string gatherHint;
  std::string sellHint;
  std::vector<std::string> fetchFrom;
  std::string fetchHint;
};

class GoalGuide : public engine::Component {
 public:
  static engine::Ref<GoalGuide> Instance;

  std::vector<GuideGoal> goals;
  std::vector<GuideProductHint> products;
  engine::TemplateRef<> pointerPrefab;  // made once, moved from target to target
  float pointerHeight = 2.5f;           // metres above a site's pay-in point or a market
  float resourcePointerHeight = 4.0f;   // metres above a tree or rock
  float checkInterval = 0.25f;          // seconds
  bool pointPastGoals = true;

  // The new hint; empty once the listed goals are done (or while none can be worked on).
  engine::Event<const std::string&> OnHintChanged;

  const std::string& hint() const { return hint_; }
  // The node pointed at, or null.
  engine::SceneNode* target() const { return target_.Get(); }
  // The goal being guided to: its index in `goals`, or -1 (past the list, or none visible).
  int goalIndex() const { return goalIndex_; }
  // Where the goal being guided to is paid (its site's pay-in point), or null; the opening shot frames it.
  engine::SceneNode* goalPoint() const { return goalPoint_.Get(); }
  // The guide's own pointer (null before start or without a template).
  engine::SceneNode* pointer() const { return pointer_.Get(); }

  // Looks at the game now and moves the pointer and the hint.
  void Refresh();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 private:
  // What to show: the hint points into `goals` or `products` (or is null: none), so a look copies no text.
  struct Choice {
    const std::string* hint = nullptr;
    engine::SceneNode* target = nullptr;
    bool resource = false;  // the target is a tree or rock
  };

  engine::Routine Watch();
  Choice Choose(GameShop& shop);
  ConstructorBase* SiteOf(GameShop& shop, std::size_t goal);
  Choice Guide(GameShop& shop, ConstructorBase& site, const std::string& goalHint);
  Choice Follow(GameShop& shop, const GuideStep& step, engine::SceneNode& point, const std::string& goalHint);
  const GuideProductHint* HintFor(const std::string& kind) const;
  engine::SceneNode* NearestPickUp(GameShop& shop, const GuideProductHint& hints) const;
  ConstructorBase* FirstOpenSite(GameShop& shop);
  void Rescan(GameShop& shop);
  InteractableBase* NearestResource(const std::string& kind) const;
  ProductSeller* NearestSeller(const std::string& kind) const;
  void Apply(const Choice& choice);
  void PointAt(engine::SceneNode* target, bool resource);

  std::string hint_;
  engine::Ref<engine::SceneNode> target_;
  int goalIndex_ = -1;
  engine::Ref<engine::SceneNode> goalPoint_;
  engine::Ref<engine::SceneNode> pointer_;
  engine::Ref<RoadMoneyInteractor> arrowSign_;       // the road sign whose own arrow is on
  std::vector<engine::Ref<ConstructorBase>> sites_;  // per goal, found once
  std::vector<bool> warned_;                         // per goal: its missing site was reported
  engine::Ref<ConstructorBase> scannedFor_;          // the site the lists below were made for
  std::vector<engine::Ref<InteractableBase>> resources_;
  std::vector<engine::Ref<IslandMaskController>> resourceIslands_;  // per resource: its island, if locked at all
  std::vector<engine::Ref<ProductSeller>> sellers_;
  std::vector<engine::Ref<ConstructorBase>> allSites_;  // past the list: every site, in tree order
  engine::Ref<ConstructorBase> lastOpen_;               // the open site found last
  bool sitesListed_ = false;
};

}  // namespace isles
