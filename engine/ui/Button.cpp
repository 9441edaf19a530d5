/*
 * Turns a press into method calls found by name. Click() reports the press to the UI system, tests
 * whether the button may act, then has Invoke() run each binding before the onClick callbacks.
 * Invoke() keeps one looked-up method per binding index, so repeated clicks skip the name search
 * while nothing it depends on has changed.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

bool Button::Click() {
  if (World* world = GetWorld()) {
    // Comes before the interactable test, so refused presses are reported too.
    if (UiSystem* ui = world->FindSystem<UiSystem>()) ui->NotifyClick(*this);
  }
  if (!IsInteractable()) {
    // IsInteractable() does not say which condition failed, so the other two are tested again to
    // single out the button's own flag.
    if (!interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode())) onRefused.Raise();
    return false;
  }
  // Counted before any handler runs, so a handler of the first click already reads 1.
  ++clicks_;
  // A handler may add or remove bindings; indices are checked against the list as it is now.
  for (std::size_t i = 0; i < bindings.size(); ++i) Invoke(i);
  onClick.Raise();
  return true;
}

void Button::Invoke(std::size_t index) {
  const ButtonBinding& binding = bindings[index];
  Component* target = binding.target.Get();
  if (target == nullptr) {
    Log::Warning("ui",
                 "button '" + GetNode().GetName() + "': the target of binding '" + binding.method + "' is missing");
    return;
  }
  // Slots go by index and are not moved when bindings are. After binding 0 is removed, the old
  // binding 1 reads slot 0, and the comparison below refills it if target or name differs.
  if (cache_.size() < bindings.size()) cache_.resize(bindings.size());
  CachedMethod& cached = cache_[index];
  TypeRegistry& types = TypeRegistry::Global();
  if (cached.target != target->GetObjectId() || cached.name != binding.method ||
      cached.generation != types.Generation()) {
    const ClassInfo* type = types.ClassOf(*target);
    // A failed lookup is stored as null too, so later clicks warn again without repeating the
    // search.
    cached = {target->GetObjectId(), binding.method, types.Generation(),
              type != nullptr ? type->FindMethod(binding.method) : nullptr};
  }
  if (cached.method != nullptr && cached.method->TakesComponent()) {
    Component* argument = binding.argument.Get();
    if (argument == nullptr) {
      Log::Warning(
          "ui", "button '" + GetNode().GetName() + "': the argument of binding '" + binding.method + "' is missing");
    } else if (!cached.method->Invoke(*target, *argument)) {
      Log::Warning("ui", "button '" + GetNode().GetName() + "': '" + argument->GetNode().GetName() +
                             "' is not what '" + binding.method + "' takes");
    }
    return;
  }
  // Only methods without parameters may pass, as there is no value to give any other kind.
  if (cached.method == nullptr || cached.method->Parameters() != MethodInfo::Params::None) {
    Log::Warning("ui", "button '" + GetNode().GetName() + "': '" + target->GetNode().GetName() +
                           "' has no method '" + binding.method + "' without arguments or with a component");
    return;
  }
  cached.method->Invoke(*target);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetNode().GetComponent<Graphic>();
  // The first button to awake on a node keeps the rectangle's link; a later one leaves it alone.
  if (RectTransform* rect = RectTransform::Of(GetNode()); rect != nullptr && !rect->button_) rect->button_ = this;
}

void Button::Register(TypeRegistry& types) {
  types.RecordType<ButtonBinding>("ButtonBinding")
      .Field("target", &ButtonBinding::target)
      .Field("method", &ButtonBinding::method)
      .Field("argument", &ButtonBinding::argument);
  types.ComponentClass<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("bindings", &Button::bindings)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("disabledColor", &Button::disabledColor)
      .Method("Click", &Button::Click);
}

}  // namespace engine
