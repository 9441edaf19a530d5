#pragma once
// Button: something to press. A click runs the scene data's bindings — methods called by name on target
// components, through the type registry, in list order — and then `onClick`'s callbacks. A binding names a
// method without arguments, or one taking a component together with that component (`argument`).
//
// A click only happens while the button is interactable: its `interactable` flag is set, every canvas
// group above lets buttons take clicks, and the button is enabled on an active node. Otherwise Click() does
// nothing and returns false; when it was only the button's own `interactable` flag that said no (the button
// shows, and no canvas group above holds clicks back: a price the player cannot pay), `onRefused` is raised,
// so the game can tell the player why nothing happened. A binding whose target or argument is gone or whose class has no such method
// logs a warning and is skipped. `targetGraphic` (by default the graphic on the button's node) is tinted by
// GetTint(), so a button that cannot be pressed looks it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Color.h"
#include "engine/routine/Event.h"

namespace engine {

class Graphic;
class MethodInfo;
class TypeRegistry;

struct ButtonBinding {
  Ref<Component> target;
  std::string method;
  Ref<Component> argument;  // for a method taking a component; unset otherwise
};

class Button : public Component {
 public:
  static void Register(TypeRegistry& types);

  bool interactable = true;
  std::vector<ButtonBinding> bindings;
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  Event<> onClick;
  // A press on a shown button whose own flag is off; see above.
  Event<> onRefused;

  bool IsInteractable() const;
  // Runs the bindings and onClick when interactable; true when it did.
  bool Click();
  // The colour the target graphic is multiplied by.
  Color GetTint() const { return IsInteractable() ? normalColor : disabledColor; }
  std::uint32_t GetClickCount() const { return clicks_; }

  void Awake() override;

 private:
  struct CachedMethod {
    ObjectId target{};
    std::string name;
    std::uint64_t generation = 0;
    const MethodInfo* method = nullptr;
  };
  void Invoke(std::size_t index);

  std::vector<CachedMethod> cache_;
  std::uint32_t clicks_ = 0;
};

}  // namespace engine
