#pragma once
// Chest: a treasure chest opened once for the whole game. The first time the player walks in, the lid
// flips open, the coins burst out one per frame and fly to the player (each adds `perMoneyValue` to the
// balance), a "+" text shows the reward and the chest shrinks away. The opened state is stored under the
// node's name + "_isOpened" (chests with the same name share it); an opened chest is removed at start.
// Build sites may depend on that key, so opening makes the root building re-test its sites.
//
// The lid and coins are scene nodes (usually children of the chest) the chest only points at.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Chest : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> lid;
  std::vector<engine::Ref<engine::SceneNode>> moneyList;
  int perMoneyValue = 5;

  // The reward text assumes a full chest of this many coins.
  static constexpr int kShownCoinCount = 50;
  static constexpr int kOpenClip = 7;
  static constexpr int kCoinClip = 5;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool isOpened() const;
  void SetIsOpened(bool value);
  std::string OpenedKey() const;

  engine::Routine OpenChest();

  static void Register(engine::TypeRegistry& types);

 private:
  void LaunchCoin(engine::SceneNode& coin);
};

}  // namespace isles
