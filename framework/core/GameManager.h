#pragma once
// GameManager: the one component that starts a run of the game. When created it fixes the frame rate (60),
// registers itself and the main camera's node in Lazy and puts the stored sound and vibration switches into
// effect; it runs the respawn countdown of the Segway pick-up (shown again 2 s after start and after each
// ride), and can hand the player a batch of products.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class TypeRegistry;
class VirtualCamera;
}  // namespace engine

namespace isles {

class ProductDefinitionBase;

class GameManager : public engine::Component {
 public:
  static constexpr float kSegwayRespawnSeconds = 2.0f;
  static constexpr int kProductsPerGift = 12;

  engine::Ref<engine::VirtualCamera> mainVcam;  // a reference for the scene only
  int cumulativeSpending = 0;                   // money of the build sites paid off in this run
  std::vector<engine::Ref<ProductDefinitionBase>> products;
  engine::Ref<engine::SceneNode> segwayPowerup;
  float segwayTimer = 0.0f;
  bool isSegwayTimerActive = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartSegwayPowerUpTimer();
  // Places the pick-up for the furthest unlocked big island ("big_island_unlocked" 2, 3 or 4); any other
  // value keeps the scene's position.
  void SetSegwayPosition();
  // 12 products of kind products[productIndex] into the game player's stack, capacity not checked.
  void GiveProductToPlayer(int productIndex);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
