#include "framework/core/PickableObject.h"

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"

namespace isles {

void PickableObject::Init(ProductDefinition* definition) {
  productItem = GetNode().GetComponent<ProductItem>();
  if (ProductItem* item = productItem.Get()) item->definition = definition;
}

void PickableObject::Awake() {
  // A reference set by content or an earlier Init is kept; Init itself always looks the item up
  // again.
  if (!productItem) productItem = GetNode().GetComponent<ProductItem>();
}

void PickableObject::Update() {
  engine::SceneNode& node = GetNode();
  node.SetLocalRotation(node.GetLocalRotation() * spin_.For(rotateSpeed));
}

void PickableObject::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::SceneNode& player = other.GetNode();
  auto* container = player.GetComponent<ProductContainer>();
  ProductItem* item = productItem.Get();
  // Room is asked of the container, so whichever sequencer lays the stack out gives the capacity: the
  // player's own stack is a carried column, not a simple row.
  if (container == nullptr || item == nullptr || !container->Available()) return;
  // The key is fixed before the pull moves this node under the player, away from its building.
  const std::string pickedUpKey = isPermanent ? PickedUpKey() : std::string();
  container->Pull(*item, &player);
  if (isPermanent) engine::Prefs::SetInt(pickedUpKey, 1);
  engine::World* world = GetWorld();
  if (world == nullptr) return;
  if (auto* box = GetNode().GetComponent<engine::BoxCollider>()) world->Destroy(*box);
  world->Destroy(*this);
}

void PickableObject::Load() {
  if (engine::Prefs::GetInt(PickedUpKey(), 0) != 1) return;
  if (engine::World* world = GetWorld()) world->Destroy(GetNode());
}

std::string PickableObject::PickedUpKey() { return storageKey() + "_pickedUp"; }

void PickableObject::Register(engine::TypeRegistry& types) {
  types.ComponentClass<PickableObject>("PickableObject")
      .Base<StorableBehaviour>()
      .Field("productItem", &PickableObject::productItem)
      .Field("rotateSpeed", &PickableObject::rotateSpeed);
}

}  // namespace isles
