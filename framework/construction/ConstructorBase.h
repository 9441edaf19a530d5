#pragma once
// ConstructorBase: a build site — a node inside a building's subtree that is shown while all its dependency
// components pass and is built when one of its pay-in points has received everything it asks for. Building
// creates the site's building (constructionPrefab) as a child of the site's node, named after the site, and
// runs the site's activators; the caller then makes the owning building re-test its sites.
//
// The site owns nothing but its built flag: dependencies and activators are components on its own node,
// held by weak handles. Its built state is not stored here: each pay-in point stores its own progress and
// calls Build(false) when it loads as complete.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "framework/construction/BuildingBase.h"  // complete for the template field

namespace engine {
class TypeRegistry;
}

namespace isles {

class ActivatorBase;
class DependencyBase;

class ConstructorBase : public engine::Component {
 public:
  // The building whose subtree holds the site; set by Init.
  engine::Ref<BuildingBase> ownerBuilding;
  // The building created when the site is built; may be empty.
  engine::TemplateRef<BuildingBase> constructionPrefab;
  // Whether the site's pay-in points accept the player; they ignore it while this is false.
  bool available = false;
  // The dependency and activator components on the site's own node (not its children), collected by Init.
  std::vector<engine::Ref<DependencyBase>> dependencies;
  std::vector<engine::Ref<ActivatorBase>> activators;

  // Virtual operations in slot order.
  virtual bool isBuilt() const { return mIsBuilt; }
  // Called by the owning building for every site of its subtree, inactive ones included: keeps the owner,
  // collects the dependencies and activators and prepares the activators (Prepare(false)).
  virtual void Init(BuildingBase* _owner);
  // Called by BuildingBase::RefreshConstructors: the node is active exactly while the dependencies pass.
  virtual void Refresh();
  // Every dependency passes (an empty list passes); stops at the first failure.
  virtual bool checkDependencies();
  // Marks the site built first (so the new building's sites already see it), creates the building, then
  // activates the activators. `_animate` is false when a pay-in point loads as already paid.
  virtual void Build(bool _animate);

  static void Register(engine::TypeRegistry& types);

 protected:
  bool mIsBuilt = false;
};

}  // namespace isles
