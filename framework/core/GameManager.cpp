/*
 * Sets up the state a run shares, then counts down to showing the Segway pick-up and hands out
 * products on request. Awake fills the Lazy entries and applies the stored switches; Start places
 * the pick-up and starts the first countdown, which Update carries on. GiveProductToPlayer stands
 * apart from that cycle: it reaches the player's container through Lazy and fills it with new
 * items.
 */
#include "framework/core/GameManager.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/player/GamePlayer.h"

namespace isles {

void GameManager::Awake() {
  engine::Time::SetTargetFrameRate(60);
  Lazy::gameManager = this;
  CurrentGame::ApplySwitches();
  // While a scene loads, the camera may not have announced itself yet; its tag is there from the start.
  engine::SceneNode* cameraNode = nullptr;
  // The node stays null when neither the camera nor the tag is found, and the Lazy entry is then
  // empty, so its readers must check it.
  if (engine::Camera* camera = engine::Camera::Main()) {
    cameraNode = &camera->GetNode();
  } else if (engine::World* world = GetWorld()) {
    cameraNode = world->FindWithTag("MainCamera");
  }
  Lazy::mainCameraTransform = cameraNode;
}

void GameManager::Start() {
  SetSegwayPosition();
  StartSegwayPowerUpTimer();
}

// The frame that brings the timer to zero or below still returns; the next one shows the pick-up.
// With frames of 0.5 s, four take 2.0 down to 0 and the fifth activates it.
void GameManager::Update() {
  if (!isSegwayTimerActive) return;
  if (segwayTimer > 0.0f) {
    segwayTimer -= engine::Time::DeltaTime();
    return;
  }
  // Cleared before the pick-up is looked up, so a countdown ends once even when no pick-up is set.
  isSegwayTimerActive = false;
  if (engine::SceneNode* pickup = segwayPowerup.Get()) pickup->SetActive(true);
}

// Calling this during a countdown starts it again from the full 2 s. It does not hide the pick-up.
void GameManager::StartSegwayPowerUpTimer() {
  segwayTimer = kSegwayRespawnSeconds;
  isSegwayTimerActive = true;
}

void GameManager::SetSegwayPosition() {
  engine::SceneNode* pickup = segwayPowerup.Get();
  if (pickup == nullptr) return;
  // A store without the key reads as 1, which falls to the default case and moves nothing.
  switch (engine::Prefs::GetInt("big_island_unlocked", 1)) {
    case 2: pickup->SetPosition({3.0f, 0.27f, -70.5f}); break;
    case 3: pickup->SetPosition({3.0f, 0.27f, -116.0f}); break;
    case 4: pickup->SetPosition({3.0f, 0.27f, -161.0f}); break;
    default: break;
  }
}

// A bad index or a kind without a prefab is logged; an empty entry, a missing player or a missing
// container ends the call silently. All checks come before the loop, so a refused gift creates no
// nodes.
void GameManager::GiveProductToPlayer(int productIndex) {
  if (productIndex < 0 || productIndex >= static_cast<int>(products.size())) {
    engine::Log::Warning("game", "GiveProductToPlayer: no product kind at index " + std::to_string(productIndex));
    return;
  }
  ProductDefinitionBase* definition = products[productIndex].Get();
  GamePlayer* gamePlayer = Lazy::gamePlayer.Get();
  ProductContainer* container = gamePlayer != nullptr ? gamePlayer->container() : nullptr;
  if (definition == nullptr || container == nullptr) return;
  if (!definition->productItemPrefab) {
    engine::Log::Warning("game", "product definition " + definition->GetName() + " has no productItemPrefab");
    return;
  }
  for (int i = 0; i < kProductsPerGift; ++i) {
    engine::SceneNode& node = engine::Instantiate(*definition->productItemPrefab, nullptr);
    auto& item = node.AddComponent<ProductItem>();
    // The kind is set before Pull, so the container receives an item that already knows what it
    // is.
    item.definition = definition;
    container->Pull(item, nullptr);
  }
}

void GameManager::Register(engine::TypeRegistry& types) {
  types.ComponentClass<GameManager>("GameManager")
      .Field("mainVcam", &GameManager::mainVcam)
      .Field("products", &GameManager::products)
      .Field("segwayPowerup", &GameManager::segwayPowerup)
      .Method("GiveProductToPlayer", &GameManager::GiveProductToPlayer)
      .Method("StartSegwayPowerUpTimer", &GameManager::StartSegwayPowerUpTimer)
      .Method("SetSegwayPosition", &GameManager::SetSegwayPosition);
}

}  // namespace isles
