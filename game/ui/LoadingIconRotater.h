#pragma once
// LoadingIconRotater: spins a UI loading icon by -4 degrees about its z axis every physics step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace isles {

class LoadingIconRotater : public engine::Component {
 public:
  static constexpr float kDegreesPerStep = -4.0f;

  engine::Ref<engine::RectTransform> icon;  // its own rectangle, fetched at start

  void Start() override;
  void FixedUpdate() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
