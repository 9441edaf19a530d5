#pragma once
// RoadPartConstructorInteractor: the product pay-in point of a road section. While the player stands in its
// trigger volume it takes one product of its one kind from the player's carried stack every `tickDuration`
// seconds (walking or not, available or not), flies it into the point and counts down what is still
// missing; the arrival of the last one lays the section live. A section whose count is 0 at load is laid
// again silently.
//
// Key: the remaining count is stored under storageKey() + "_amount" on every take. Load reads the key once
// BEFORE it renames the node to site name + "_" + sibling index + "_interactor", so the key keeps the name
// the node has in the scene: building key + "_" + scene name. Stored progress depends on this; two points
// with the same scene name under one building share their count.
//
// The pay-in routine runs on the player's GamePlayer (handle in `ticker`); the point stops it when the player
// leaves, when it builds and when it is destroyed. Units: seconds, products.
//
// `amountText`, the number on the section's sign, shows the stored remaining count: written at load and on
// every take, so the sign never shows the scene's starting figure over a count already paid down.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "framework/core/StorableBehaviour.h"

namespace engine {
class Collider;
class SceneNode;
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ProductDefinitionBase;
class RoadConstructor;

class RoadPartConstructorInteractor : public StorableBehaviour {
 public:
  static constexpr float kFlightSeconds = 0.01f;  // a taken product's move into the point

  engine::Ref<ProductDefinitionBase> productDefinition;  // the one kind it takes
  int amountNeeded = 0;                                  // the initial requiredAmount
  float tickDuration = 0.05f;                            // seconds between takes
  engine::Ref<engine::TextLabel> amountText;             // the sign's number: the remaining count; optional
  engine::RoutineHandle ticker;
  bool isInteracting = false;

  // Fixes the key, renames the node and, when nothing is missing any more, builds silently.
  void Load() override;

  // Virtual operations after StorableBehaviour's, in slot order.
  // storageKey() + "_amount", `amountNeeded` when absent.
  virtual int requiredAmount();
  // Stored at once and shown on `amountText`.
  virtual void SetRequiredAmount(int value);
  // The RoadConstructor on this node or its nearest ancestor (inactive ones too), looked up until found.
  virtual RoadConstructor* constructor();
  // Builds the site, stops the routine and destroys this node. Once.
  virtual void Build(bool _animate);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // The pay-in routine for the player node `_interactor` (its ProductContainerBase is the carried stack).
  virtual engine::Routine Tick(engine::Ref<engine::SceneNode> _interactor);

  void OnDestroy() override;

  static void Register(engine::TypeRegistry& types);

 private:
  void TakeOne(engine::SceneNode& item);
  void ShowAmount(int value);
  void StopTicker();

  engine::Ref<RoadConstructor> mConstructor;
  engine::Ref<engine::Component> mTickerRunner;
  bool mBuilt = false;
};

}  // namespace isles
