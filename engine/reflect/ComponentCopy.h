#pragma once
// Copying one component's registered fields into another.
//
// GetCopyOf(target, source): when both are of the same class, copies every registered field of that class
// (its bases' included, public and not) from source to target and returns the target; otherwise copies
// nothing and returns null. References are copied as they are (no remapping; that is Instantiate's job).
// AddComponentCopy(node, source): a new component of source's class on node (its Awake runs first when the
// node is active in a world), then GetCopyOf into it.
#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"

namespace engine {

class TypeRegistry;

Component* GetCopyOf(Component& target, const Component& source);
Component* GetCopyOf(Component& target, const Component& source, const TypeRegistry& registry);

// Null (and a warning) when source's class is not registered or cannot be created.
Component* AddComponentCopy(SceneNode& node, const Component& source);

}  // namespace engine
