/*
 * Delivers a named event to a node's components in two passes. It first snapshots the live
 * components as refs, then invokes those still alive, so handlers may add or destroy components
 * during the walk. Each invocation tries the registered no-argument method before the
 * AnimationEventReceiver hook.
 */
#include "engine/anim/AnimationEventReceiver.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// Shared by nested sends (a handler may fire another controller's event): each send uses the tail it pushed.
std::vector<Ref<Component>>& Scratch() {
  static std::vector<Ref<Component>> scratch;
  return scratch;
}

}  // namespace

bool InvokeAnimationEvent(Component& component, std::string_view method) {
  if (const ClassInfo* info = TypeRegistry::Global().ClassOf(component)) {
    const MethodInfo* m = info->FindMethod(method);
    // A registered method that takes an int is not called; the lookup falls through to the hook.
    if (m != nullptr && !m->TakesInt()) return m->Invoke(component);
  }
  auto* receiver = dynamic_cast<AnimationEventReceiver*>(&component);
  return receiver != nullptr && receiver->OnAnimationEvent(method);
}

int SendAnimationEvent(SceneNode& node, std::string_view method) {
  auto& scratch = Scratch();
  const std::size_t begin = scratch.size();
  for (std::size_t i = 0; i < node.GetComponentCount(); ++i) {
    Component& c = node.GetComponentAt(i);
    if (!c.IsDestroyRequested()) scratch.emplace_back(c);
  }
  const std::size_t end = scratch.size();
  int ran = 0;
  for (std::size_t i = begin; i < end; ++i) {
    // Reads by index, since a nested send in an earlier handler may have reallocated the vector.
    Component* c = Scratch()[i].Get();
    if (c != nullptr && !c->IsDestroyRequested() && InvokeAnimationEvent(*c, method)) ++ran;
  }
  // Drops only this send's tail: a nested send that began at 3 shrinks back to 3, leaving the
  // outer send's entries in place.
  Scratch().resize(begin);
  return ran;
}

}  // namespace engine
