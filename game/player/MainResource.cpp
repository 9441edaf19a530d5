/*
 * Runs a resource node through hits, exhaustion and regrowth. OnHit counts the hit, gives the
 * feedback, shrinks a piece and may throw a product; the last hit goes on to UseUp, which closes
 * the node and starts the Respawn routine that opens it again. The hit count ties the stages
 * together: it picks the piece, times the throw and ends the cycle, and Respawn sets it back to
 * zero.
 */
#include "game/player/MainResource.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/input/Haptics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ComponentDirectory.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/player/GamePlayer.h"
#include "game/ui/AudioManager.h"
#include "game/world/PlayStats.h"

namespace isles {

void MainResource::Awake() {
  GetWorld()->GetSystem<ComponentDirectory<MainResource>>().Add(*this);
  trigger = GetNode().GetComponent<engine::CapsuleCollider>();
}

void MainResource::RespawnInit(bool instant) { StartRoutine(Respawn(instant)); }

engine::Routine MainResource::Respawn(bool instant) {
  // An instant respawn skips only this delay; the pieces still come back one step at a time.
  if (!instant) co_await engine::Wait::Seconds(respawnTime);
  for (std::size_t i = pieces.size(); i-- > 0;) {
    if (engine::SceneNode* piece = pieces[i].Get()) {
      engine::Tweens::ScaleTo(*piece, 1.0f, kPieceScaleSeconds).SetEase(engine::Ease::Linear);
    }
    // The step is shorter than the 0.15 s scaling, so neighbouring pieces overlap as they grow.
    // Four pieces take four steps, about 0.4 s, and a missing piece still uses up its step.
    co_await engine::Wait::Seconds(kRegrowStepSeconds);
  }
  isAvailable = true;
  isBusy = false;
  SetTriggerEnabled(true);
  hitCount = 0;
}

void MainResource::Shake(engine::SceneNode* obj) {
  if (obj == nullptr) return;
  engine::Tweens::ShakeRotation(*obj, kShakeSeconds, 8.0f, 12.0f, 90.0f, true, engine::ShakeMode::FullRandom);
}

void MainResource::OnHit(ProductContainerRig& interactor) {
  // The carrier's node tells who is hitting: without a GamePlayer on it, the hit counts as a
  // worker's.
  GamePlayer* player = interactor.GetNode().GetComponent<GamePlayer>();
  ++hitCount;
  if (hitCount > totalHitPoints) {
    UseUp(player);
    return;
  }

  if (player != nullptr) {
    AudioManager::PlayAudioClip(audioIndex, false);
    GetWorld()->GetSystem<engine::Haptics>().LightTap();
  }
  for (const engine::Ref<engine::SceneNode>& piece : pieces) Shake(piece.Get());

  if (decalPrefab) {
    engine::SceneNode* decal = engine::Instantiate(decalPrefab, &GetNode());
    if (decal != nullptr && decalSpawnPoint) decal->SetPosition(decalSpawnPoint->GetPosition());
  }

  // Hits count from 1 and pieces from 0, so hit 1 shrinks piece 0. A node with more hit points
  // than pieces gets the warning below, but the hit still counts and can throw.
  const std::size_t pieceIndex = static_cast<std::size_t>(hitCount - 1);
  if (engine::SceneNode* piece = pieceIndex < pieces.size() ? pieces[pieceIndex].Get() : nullptr) {
    engine::Tweens::ScaleTo(*piece, 0.0f, kPieceScaleSeconds).SetEase(engine::Ease::Linear);
  } else {
    engine::Log::Warning("resources", GetNode().GetName() + " has no piece for hit " + std::to_string(hitCount));
  }

  // The check for a positive period comes first because a remainder by zero is undefined. With a
  // period of 2 and 4 hit points, hits 2 and 4 throw; the last hit throws before the node closes.
  if (resourceSpawnPeriod > 0 && hitCount % resourceSpawnPeriod == 0) ThrowProduct(interactor);
  if (hitCount == totalHitPoints) UseUp(player);
}

void MainResource::UseUp(GamePlayer* player) {
  isAvailable = false;
  RespawnInit(false);
  SetTriggerEnabled(false);
  if (player != nullptr) {
    // Both tools are put away because this code does not track which one the player was swinging.
    player->HideAxe();
    player->HidePickaxe();
  }
}

void MainResource::ThrowProduct(ProductContainerRig& interactor) {
  ProductDefinition* kind = definition.Get();
  if (kind == nullptr) {
    engine::Log::Warning("resources", GetNode().GetName() + " has no product definition");
    return;
  }
  ProductItem* product = kind->Generate(nullptr);
  if (product == nullptr) return;
  // Counted when thrown, not when it reaches the stack.
  PlayStats::CountProducts();
  // The product flies before it joins the stack; holding its place meanwhile keeps whatever else reaches
  // the stack (another hit of the same swing, a transfer point) from taking it. A carrier without room
  // still gets the throw: which hits may throw is the carrier's side to decide.
  interactor.HoldPlace(*product);
  engine::SceneNode& item = product->GetNode();
  item.SetPosition(GetNode().GetPosition() + engine::Vec3(0.0f, 1.0f, 0.0f));

  // The draws keep this order so that a seeded run throws the same way every time.
  const float a = engine::Random::Range(1.0f, 2.0f);
  // These whole-number draws only choose direction: 1 means the positive side, anything else the
  // negative. With a = 1.5 and s = 0 the product drifts 1.5 m towards negative x.
  const int s = engine::Random::Range(0, 2);
  const float b = engine::Random::Range(1.0f, 2.0f);
  const int u = engine::Random::Range(0, 2);
  const int r = engine::Random::Range(180, 360);

  using engine::Ease;
  engine::Tweens::Rotate(item, engine::Vec3(0.0f, static_cast<float>(r), 0.0f), kThrowSeconds).SetEase(Ease::Linear);
  engine::Tweens::MoveX(item, s == 1 ? a : -a, kThrowSeconds).SetRelative().SetEase(Ease::Linear);
  engine::Tweens::MoveZ(item, u == 1 ? b : -b, kThrowSeconds).SetRelative().SetEase(Ease::Linear);
  // Each axis has its own tween so that the height can ease out while the sideways drift stays
  // even. The move is relative: from 1 m above the node the product ends 3 m above it, and this
  // tween's completion hands it over.
  engine::Tweens::MoveY(item, kThrowHeight, kThrowSeconds)
      .SetRelative()
      .SetEase(Ease::OutSine)
      .OnComplete([carrier = engine::Ref<ProductContainerRig>(&interactor),
                   thrown = engine::Ref<ProductItem>(product), from = engine::Ref<engine::SceneNode>(GetNode())] {
        // Product, carrier and node are captured as references, not raw pointers, because any of
        // them may be destroyed during the flight.
        ProductItem* landed = thrown.Get();
        if (landed == nullptr) return;
        if (ProductContainerRig* rig = carrier.Get()) {
          rig->Pull(*landed, from.Get());
        } else {
          // The carrier went while the product flew; nobody would ever pick it up.
          landed->GetNode().GetWorld()->Destroy(landed->GetNode());
        }
      });
}

void MainResource::SetTriggerEnabled(bool enabled) {
  if (engine::CapsuleCollider* capsule = trigger.Get()) capsule->SetEnabled(enabled);
}

void MainResource::Register(engine::TypeRegistry& types) {
  types.ComponentClass<MainResource>("MainResource")
      .Base<InteractableBase>()
      .Configurable()
      .Field("hitCount", &MainResource::hitCount, engine::Access::NonPublic)
      .Field("totalHitPoints", &MainResource::totalHitPoints)
      .Field("trigger", &MainResource::trigger, engine::Access::NonPublic)
      .Field("respawnTime", &MainResource::respawnTime)
      .Field("audioIndex", &MainResource::audioIndex);
}

}  // namespace isles
