#pragma once
// BuildingBase: the top of a building's subtree. The map is a tree of buildings; each building's storage key
// is the chain of building node names from the outermost one, joined by "_" ("Island2_Farm"), and every
// persistent component under it prefixes its own key with it. So far only the owner chain and the key;
// initialisation, the appear animation and the site refresh join this class.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace isles {

class BuildingBase : public engine::Component {
 public:
  // The building that owns the site this one was built on; null for the root.
  engine::Ref<BuildingBase> owner;

  // Not cached: the node name, after the owner's key and "_" when there is an owner.
  std::string storageKey() const;
};

}  // namespace isles
