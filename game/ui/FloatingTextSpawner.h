#pragma once
// FloatingTextSpawner: makes floating reward texts (the chest's "+250") from its template. The first
// spawner created is `instance`, which callers use; the texts it makes are scene roots.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "game/ui/FloatingText.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class FloatingTextSpawner : public engine::Component {
 public:
  static engine::Ref<FloatingTextSpawner> instance;

  engine::TemplateRef<FloatingText> floatingTextWithSpritePrefab;

  void Awake() override;

  // A text at `position` + `offset` that lives `duration` seconds; null (logged) without a template.
  FloatingText* SpawnFloatingText(const std::string& text, const engine::Vec3& position, const engine::Vec3& offset,
                                  float duration);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
