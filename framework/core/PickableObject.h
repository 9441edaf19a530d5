#pragma once
// PickableObject: a loose product in the world. It spins in place (a fixed step of degrees per frame, about
// its own axes) until the player walks into its trigger volume with room in its stack (whatever sequencer
// lays that stack out); then it joins that stack and stops being a pick-up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinition;
class ProductItem;

class PickableObject : public engine::Component {
 public:
  engine::Ref<ProductItem> productItem;
  engine::Vec3 rotateSpeed{0.0f, 1.0f, 0.0f};  // degrees per frame

  // Takes the ProductItem on the same node and gives it this kind.
  void Init(ProductDefinition* definition);

  // A pick-up placed by content, with no item named, takes the one on its node.
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
