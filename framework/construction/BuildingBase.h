#pragma once
// BuildingBase: the top of a building's subtree. The map is a tree of buildings: build sites inside a
// building belong to it, and building a site creates a child building under the site's node. Each
// building's storage key is the chain of building node names from the outermost one, joined by "_"
// ("Island2_Farm"), and every persistent component under it prefixes its own key with it.
//
// Init records the enabled flags of the subtree's components and collision volumes; SetActivities switches
// them all off (or back to the recorded flags), which is how the appear animation keeps pay-in points and
// transfer zones quiet while the building grows. The maps hold weak handles: components destroyed after
// Init are skipped. (Kept as lists of pairs in walk order: each entry is unique by construction.)
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class BuildingBase : public engine::Component {
 public:
  // The building that owns the site this one was built on; null for the root.
  engine::Ref<BuildingBase> owner;
  // Every component of the active subtree except build sites and collision volumes, with its enabled flag
  // at Init.
  std::vector<std::pair<engine::Ref<engine::Component>, bool>> cachedActivities;
  // Every collision volume of the active subtree, with its enabled flag at Init.
  std::vector<std::pair<engine::Ref<engine::Collider>, bool>> cachedColliders;

  // Not cached: the node name, after the owner's key and "_" when there is an owner.
  std::string storageKey() const;

  // Names the node (applying the configurable fields), initialises every build site of the subtree,
  // refreshes them, records the flags and, when `_animate`, runs the appear animation.
  virtual void Init(BuildingBase* _owner, std::string _name, bool _animate);
  virtual void Animate();
  // Every build site of the subtree, inactive and nested ones included, shows or hides itself.
  virtual void RefreshConstructors();

  static void Register(engine::TypeRegistry& types);

 protected:
  // Sites become available whatever `_state` is; recorded components and volumes get flag AND `_state`.
  void SetActivities(bool _state);
  // The appear animation of the Main layer: everything off, scale 0 to 1 over `duration` seconds (default
  // easing), then everything back.
  void AnimateAppear(float duration);
};

}  // namespace isles
