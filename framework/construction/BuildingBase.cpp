#include "framework/construction/BuildingBase.h"

#include <vector>

#include "config/ConfigurableExtensions.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/construction/ConstructorBase.h"

namespace isles {

namespace {

// Sites are held by Ref while we walk: a site's Init or Refresh may create or destroy nodes.
std::vector<engine::Ref<ConstructorBase>> SitesOf(const engine::SceneNode& root) {
  std::vector<ConstructorBase*> sites;
  root.GetComponentsInChildren(sites, true);
  return {sites.begin(), sites.end()};
}

// The engine's drawing and animation components are not behaviour: switching them off with the scripts would
// make the building vanish while it grows. Only behaviour goes into the records.
bool IsBehaviour(const engine::Component& c) {
  return dynamic_cast<const engine::MeshRenderer*>(&c) == nullptr &&
         dynamic_cast<const engine::ParticleEffect*>(&c) == nullptr &&
         dynamic_cast<const engine::Trail*>(&c) == nullptr && dynamic_cast<const engine::Canvas*>(&c) == nullptr &&
         dynamic_cast<const engine::RectTransform*>(&c) == nullptr &&
         dynamic_cast<const engine::AnimationController*>(&c) == nullptr;
}

}  // namespace

std::string BuildingBase::storageKey() const {
  // Walk up the owners, then join outermost first. The chain is scene data: stop at a repeat rather than
  // loop forever on a cycle.
  std::vector<const BuildingBase*> chain{this};
  for (const BuildingBase* o = owner.Get(); o != nullptr; o = o->owner.Get()) {
    bool seen = false;
    for (const BuildingBase* b : chain) seen = seen || b == o;
    if (seen) break;
    chain.push_back(o);
  }
  std::string key;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) key += '_';
    key += (*it)->GetNode().GetName();
  }
  return key;
}

void BuildingBase::Init(BuildingBase* _owner, std::string _name, bool _animate) {
  ConfigurableExtensions::SetName(*this, std::move(_name));
  owner = _owner;

  for (auto& site : SitesOf(GetNode())) {
    if (ConstructorBase* s = site.Get()) {
      s->Init(this);
      s->available = !_animate;
    }
  }
  RefreshConstructors();

  // Only what is active now: a site hidden by its dependencies keeps its subtree out of the records.
  cachedActivities.clear();
  cachedColliders.clear();
  std::vector<engine::Component*> components;
  GetNode().GetComponentsInChildren(components, false);
  for (engine::Component* c : components) {
    if (auto* collider = dynamic_cast<engine::Collider*>(c)) {
      cachedColliders.emplace_back(collider, collider->IsEnabled());
    } else if (dynamic_cast<ConstructorBase*>(c) == nullptr && IsBehaviour(*c)) {
      cachedActivities.emplace_back(c, c->IsEnabled());
    }
  }

  if (_animate) Animate();
}

void BuildingBase::Animate() { SetActivities(true); }

void BuildingBase::AnimateAppear(float duration) {
  SetActivities(false);
  engine::SceneNode& node = GetNode();
  node.SetLocalScale(engine::Vec3(0.0f));
  engine::Tweens::ScaleTo(node, 1.0f, duration).OnComplete([self = engine::Ref<BuildingBase>(this)] {
    if (BuildingBase* b = self.Get()) b->SetActivities(true);
  });
}

void BuildingBase::RefreshConstructors() {
  for (auto& site : SitesOf(GetNode())) {
    if (ConstructorBase* s = site.Get()) s->Refresh();
  }
}

void BuildingBase::SetActivities(bool _state) {
  for (auto& site : SitesOf(GetNode())) {
    if (ConstructorBase* s = site.Get()) s->available = true;
  }
  for (auto& [component, enabled] : cachedActivities) {
    if (engine::Component* c = component.Get()) c->SetEnabled(enabled && _state);
  }
  for (auto& [collider, enabled] : cachedColliders) {
    if (engine::Collider* c = collider.Get()) c->SetEnabled(_state && enabled);
  }
}

void BuildingBase::Register(engine::TypeRegistry& types) { types.ComponentClass<BuildingBase>("BuildingBase"); }

}  // namespace isles
