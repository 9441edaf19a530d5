/*
 * The player's first touch stores the opened flag and starts OpenChest, which turns the lid,
 * launches the coins and finally destroys the chest. Each coin then runs on its own tweens and
 * pays when it lands, so the balance grows coin by coin rather than in one sum.
 */
#include "game/world/Chest.h"

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "game/construction/GameShop.h"
#include "game/player/GamePlayer.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingTextSpawner.h"

namespace isles {

std::string Chest::OpenedKey() const { return GetNode().GetName() + "_isOpened"; }

bool Chest::isOpened() const { return engine::Prefs::GetInt(OpenedKey(), 0) == 1; }

// Only true is ever written; passing false leaves the stored flag as it is.
void Chest::SetIsOpened(bool value) {
  if (value) engine::Prefs::SetInt(OpenedKey(), 1);
}

void Chest::Start() {
  if (isOpened()) GetWorld()->Destroy(GetNode());
}

void Chest::OnTriggerEnter(engine::Collider& other) {
  if (other.GetNode().GetTag() != "Player" || isOpened()) return;
  // Stored before anything else happens: a second touch during the animation returns early, and
  // the sites re-tested below already see the key.
  SetIsOpened(true);
  // Build sites may depend on the opened key: the root building re-tests them at once.
  if (GameShop* root = Lazy::gameShop.Get()) root->RefreshConstructors();
  StartRoutine(OpenChest());
}

// The callbacks capture a reference to the coin and a copy of the value, not the chest, so they do
// not depend on the chest still existing.
void Chest::LaunchCoin(engine::SceneNode& coin) {
  const engine::Vec3 burst{engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(2.0f, 3.0f),
                           engine::Random::Range(-2.0f, 2.0f)};
  const int value = perMoneyValue;
  engine::Tweens::Move(coin, burst, 0.4f)
      .SetRelative()
      .SetEase(engine::Ease::OutSine)
      .OnComplete([coinRef = engine::Ref<engine::SceneNode>(coin), value] {
        engine::SceneNode* node = coinRef.Get();
        if (node == nullptr) return;
        // Without a player the coin lands where it is.
        const GamePlayer* player = Lazy::gamePlayer.Get();
        // The target is read once, when the burst ends; a player who moves during the last 0.2
        // seconds is not followed.
        const engine::Vec3 target = player != nullptr ? player->GetNode().GetPosition() : node->GetPosition();
        engine::Tweens::Move(*node, target, 0.2f).SetEase(engine::Ease::InOutSine).OnComplete([coinRef, value] {
          AudioManager::PlayAudioClip(kCoinClip, false);
          CurrentGame::SetMoney(CurrentGame::money() + value);
          engine::SceneNode* landed = coinRef.Get();
          if (landed != nullptr && engine::World::Current() != nullptr) engine::World::Current()->Destroy(*landed);
        });
      });
}

engine::Routine Chest::OpenChest() {
  AudioManager::PlayAudioClip(kOpenClip, false);
  if (engine::SceneNode* lidNode = lid.Get()) engine::Tweens::RotateLocal(*lidNode, {-110.0f, 0.0f, 0.0f}, 0.5f);
  for (const engine::Ref<engine::SceneNode>& coin : moneyList) {
    if (engine::SceneNode* node = coin.Get()) LaunchCoin(*node);
    // Waiting between coins spreads the launches over frames, and an empty entry still takes its
    // frame. The loop is suspended in the middle of `moneyList`, so the list must not change until
    // it is done.
    co_await engine::Wait::EndOfFrame();
  }
  moneyList.clear();
  if (FloatingTextSpawner* spawner = FloatingTextSpawner::instance.Get()) {
    // Worked out from the two numbers, not from the list: with the default value of 5 it reads
    // "+250".
    spawner->SpawnFloatingText("+" + std::to_string(perMoneyValue * kShownCoinCount), GetNode().GetPosition(),
                               {0.0f, 1.0f, 0.0f}, 2.5f);
  }
  // A coin flies for 0.4 + 0.2 = 0.6 seconds, so the last one lands before the chest shrinks and
  // takes any child coins with it.
  co_await engine::Wait::Seconds(1.0f);
  co_await engine::Wait::Tween(engine::Tweens::ScaleTo(GetNode(), 0.0f, 0.5f).SetEase(engine::Ease::InBack));
  GetWorld()->Destroy(GetNode());
}

void Chest::Register(engine::TypeRegistry& types) {
  types.ComponentClass<Chest>("Chest")
      .Field("lid", &Chest::lid)
      .Field("moneyList", &Chest::moneyList)
      .Field("perMoneyValue", &Chest::perMoneyValue);
}

}  // namespace isles
