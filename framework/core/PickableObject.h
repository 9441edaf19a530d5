#pragma once
// PickableObject: a loose product in the world. It spins in place (a fixed step of degrees per frame, about
// its own axes) until the player walks into its trigger volume with room in its stack (whatever sequencer
// lays that stack out); then it joins that stack and stops being a pick-up. A permanent pick-up remembers
// that it was taken (storage key + "_pickedUp") and is gone at the next start: the product lives on in the
// stack's own save, so it must not lie there a second time.
#include <string>

#include "engine/core/EulerRotationCache.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/core/StorableBehaviour.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinition;
class ProductItem;

class PickableObject : public StorableBehaviour {
 public:
  engine::Ref<ProductItem> productItem;
  engine::Vec3 rotateSpeed{0.0f, 1.0f, 0.0f};  // degrees per frame

  // Takes the ProductItem on the same node and gives it this kind.
  void Init(ProductDefinition* definition);

  // A pick-up placed by content, with no item named, takes the one on its node.
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // A pick-up taken in an earlier run removes its whole node, item included.
  void Load() override;

  std::string PickedUpKey();

  static void Register(engine::TypeRegistry& types);

 private:
  engine::EulerRotationCache spin_;
};

}  // namespace isles
