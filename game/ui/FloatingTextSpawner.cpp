/*
 * Creates floating texts from a template and fills in their wording and duration.
 * SpawnFloatingText hands the new component back to the caller, and the component's own Start then
 * runs the animation.
 */
#include "game/ui/FloatingTextSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

namespace isles {

engine::Ref<FloatingTextSpawner> FloatingTextSpawner::instance;

namespace {
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { FloatingTextSpawner::instance.Reset(); });
  return true;
}();
}  // namespace

void FloatingTextSpawner::Awake() {
  // A later spawner stays in the scene and still works when called directly; it just does not
  // replace the first.
  if (!instance) instance = this;
}

FloatingText* FloatingTextSpawner::SpawnFloatingText(const std::string& text, const engine::Vec3& position,
                                                     const engine::Vec3& offset, float duration) {
  if (!floatingTextWithSpritePrefab) {
    engine::Log::Warning("ui", "FloatingTextSpawner on '" + GetNode().GetName() + "' has no template");
    return nullptr;
  }
  // Passing the template root's own rotation keeps the orientation it was authored with.
  const engine::Quat rotation = floatingTextWithSpritePrefab->GetRoot().GetLocalRotation();
  FloatingText* floating = engine::Instantiate(floatingTextWithSpritePrefab, position + offset, rotation);
  if (floating == nullptr) return nullptr;
  if (engine::TextLabel* label = floating->text.Get()) label->text = text;
  // Must be set before FloatingText::Start, which derives the rise time and fade delay from it.
  floating->duration = duration;
  return floating;
}

void FloatingTextSpawner::Register(engine::TypeRegistry& types) {
  types.ComponentClass<FloatingTextSpawner>("FloatingTextSpawner")
      .Field("floatingTextWithSpritePrefab", &FloatingTextSpawner::floatingTextWithSpritePrefab);
}

}  // namespace isles
