/*
 * Mirrors the guide's hint into a label, from a first copy in Start and then through a
 * subscription.
 */
#include "game/ui/GoalHint.h"

#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/world/GoalGuide.h"

namespace isles {

void GoalHint::Start() {
  GoalGuide* guide = GoalGuide::Instance.Get();
  if (guide == nullptr) {
    Show({});
    return;
  }
  guide_ = guide;
  token_ = guide->OnHintChanged.Subscribe([this](const std::string& hint) { Show(hint); });
  // The event reports only changes, so the current hint is fetched once by hand.
  Show(guide->hint());
}

void GoalHint::OnDestroy() {
  // The callback captures this, so it must not outlive the component; the guide may be gone first.
  if (GoalGuide* guide = guide_.Get()) guide->OnHintChanged.Unsubscribe(token_);
}

void GoalHint::Show(const std::string& hint) {
  if (engine::TextLabel* label = text.Get()) label->text = hint;
  GetNode().SetActive(!hint.empty());
}

void GoalHint::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GoalHint>("GoalHint").Field("text", &GoalHint::text);
}

}  // namespace isles
