/*
 * Decides whether a site is still needed by looking for the first incomplete condition, sites
 * before stored values. Separately, a repeating call started in Start refreshes the progress
 * label, which does not affect the check.
 */
#include "framework/construction/IconDependency.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/construction/ConstructorBase.h"
#include "framework/core/CurrentGame.h"

namespace isles {

bool IconDependency::Check() {
  for (auto& constructor : constructors) {
    const ConstructorBase* c = constructor.Get();
    // A reference that resolves to no site counts as not built, so it keeps the icon visible.
    if (c == nullptr || !c->isBuilt()) return true;
  }
  // Exact equality on purpose: the icon belongs to one step of the chain and leaves once it is passed.
  for (const auto& d : definitons) {
    // The key's presence is tested first because an absent key reads as 0 and would otherwise pass
    // for a definition whose value is 0.
    if (!engine::Prefs::HasKey(d.key) || engine::Prefs::GetInt(d.key, 0) != d.value) return true;
  }
  return false;
}

void IconDependency::UpdateText() {
  if (engine::TextLabel* label = infoText.Get()) {
    label->text = std::to_string(CurrentGame::island()) + "/" + std::to_string(neededAmount);
  }
}

void IconDependency::Start() {
  // The label is tested once here: if none is set at start, no refresh is scheduled.
  if (infoText) InvokeRepeating([this] { UpdateText(); }, kTextFirstDelay, kTextPeriod);
}

void IconDependency::Register(engine::TypeRegistry& types) {
  types.ComponentClass<IconDependency>("IconDependency")
      .Base<DependencyBase>()
      .Field("constructors", &IconDependency::constructors)
      .Field("definitons", &IconDependency::definitons)
      .Field("neededAmount", &IconDependency::neededAmount)
      .Field("infoText", &IconDependency::infoText)
      .Method("UpdateText", &IconDependency::UpdateText);
}

}  // namespace isles
