#include "framework/construction/BuildingBase.h"

#include <vector>

#include "engine/core/SceneNode.h"

namespace isles {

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

}  // namespace isles
