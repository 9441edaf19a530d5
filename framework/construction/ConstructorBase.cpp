/*
 * Carries a build site from set-up to finished building. Init stores the owner and gathers the
 * site's dependency and activator components, Refresh shows or hides the node by testing those
 * dependencies, and Build creates the new building and fires the activators. Init comes first,
 * because the other steps work on the owner and the lists it fills.
 */
#include "framework/construction/ConstructorBase.h"

#include "config/ConfigurableExtensions.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/ActivatorBase.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/DependencyBase.h"
#include "framework/construction/SiteLoad.h"

namespace isles {

void ConstructorBase::Init(BuildingBase* _owner) {
  ownerBuilding = _owner;

  // assign replaces the old contents, so a repeated Init does not leave a component listed twice.
  std::vector<DependencyBase*> foundDependencies;
  GetNode().GetComponents(foundDependencies);
  dependencies.assign(foundDependencies.begin(), foundDependencies.end());

  std::vector<ActivatorBase*> foundActivators;
  GetNode().GetComponents(foundActivators);
  activators.assign(foundActivators.begin(), foundActivators.end());

  for (auto& activator : activators) {
    if (ActivatorBase* a = activator.Get()) a->Prepare(false);
  }
}

// The call is virtual: for a Constructor this test can also request the camera focus.
void ConstructorBase::Refresh() { GetNode().SetActive(checkDependencies()); }

bool ConstructorBase::checkDependencies() {
  for (auto& dependency : dependencies) {
    DependencyBase* d = dependency.Get();
    // A dependency whose handle no longer resolves is skipped and so counts as passing.
    if (d != nullptr && !d->Check()) return false;
  }
  return true;
}

void ConstructorBase::Build(bool _animate) {
  mIsBuilt = true;
  // Only a pay-in point that loads as paid builds without animation.
  if (!_animate) SiteLoad::NoteRebuild();

  if (constructionPrefab) {
    // The new building is parented to this node and takes its name from it, so renaming the node
    // changes what the building is initialised with.
    BuildingBase* building = ConfigurableExtensions::MoxaInstantiate(*this, constructionPrefab, &GetNode());
    if (building != nullptr) building->Init(ownerBuilding.Get(), GetNode().GetName(), _animate);
  }

  // Activators may switch nodes on and off, even this site's own: walk handles, not pointers.
  for (auto& activator : activators) {
    if (ActivatorBase* a = activator.Get()) a->Activate(true, _animate);
  }
}

void ConstructorBase::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorBase>("ConstructorBase")
      .Field("ownerBuilding", &ConstructorBase::ownerBuilding)
      .Field("constructionPrefab", &ConstructorBase::constructionPrefab)
      .Field("available", &ConstructorBase::available)
      .Field("dependencies", &ConstructorBase::dependencies)
      .Field("activators", &ConstructorBase::activators)
      .Field("mIsBuilt", &ConstructorBase::mIsBuilt, engine::Access::NonPublic);
}

}  // namespace isles
