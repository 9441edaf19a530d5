#pragma once
// How a clip event reaches the components of its controller's node: the event names a no-argument method,
// and every component of the node that has a method of that name runs it, in component order.
//
// The method is the one the component's class registered with TypeRegistry::Global(); a component whose
// class registered none of that name may still answer through the AnimationEventReceiver hook (for classes
// that handle events without registering them).
#include <string_view>

namespace engine {

class Component;
class SceneNode;

class AnimationEventReceiver {
 public:
  // True when `method` names one of this component's no-argument methods, which has now run.
  virtual bool OnAnimationEvent(std::string_view method) = 0;

 protected:
  ~AnimationEventReceiver() = default;
};

// Runs `method` on `component` when it has one; true when it did.
bool InvokeAnimationEvent(Component& component, std::string_view method);

// Calls `method` on every component of `node` that has it (components added meanwhile wait for the next
// event, destroyed ones are skipped). Returns how many ran it.
int SendAnimationEvent(SceneNode& node, std::string_view method);

}  // namespace engine
