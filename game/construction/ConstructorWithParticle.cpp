/*
 * Carries a build site from waiting to built. While it waits, Refresh shows or hides it by its
 * dependency test, and a repeating UpdateIcon turns the player's ticket count into the site's
 * availability, the sign's picture and the rotateIcon flag that Update reads. Build runs the base
 * build first, adds effects only when animated, and does its bookkeeping on silent builds too.
 */
#include "game/construction/ConstructorWithParticle.h"

#include <algorithm>

#include "config/ConfigurableExtensions.h"
#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/GameManager.h"
#include "framework/core/Lazy.h"
#include "game/construction/ConstructorRewardInteractor.h"
#include "game/construction/GameShop.h"
#include "game/money/RoadMoneyInteractor.h"
#include "game/ui/AudioManager.h"
#include "game/world/CameraFocusManager.h"

namespace isles {

RoadMoneyInteractor* ConstructorWithParticle::roadMoneyInteractor() const {
  // Inactive nodes must count, because Refresh uses this lookup to switch a hidden sign on.
  return GetNode().GetComponentInChildren<RoadMoneyInteractor>(true);
}

void ConstructorWithParticle::Start() {
  // Only a ticket site has a ticket pay-in point; the icon then follows the player's tickets.
  constructorInteractor = GetNode().GetComponentInChildren<ConstructorRewardInteractor>(false);
  if (constructorInteractor) InvokeRepeating([this] { UpdateIcon(); }, kIconFirstDelay, kIconPeriod);
}

void ConstructorWithParticle::Update() {
  if (!rotateIcon) return;
  if (engine::ImageElement* icon = constructorIcon.Get()) {
    engine::SceneNode& node = icon->GetNode();
    // Multiplying on the right turns the icon about its own z axis. The speed follows the frame
    // rate: at 60 frames per second it is 240 degrees a second, one turn in 1.5 s.
    static const engine::Quat kIconSpin = engine::QuatFromEulerDegrees(engine::Vec3(0.0f, 0.0f, kIconSpinPerFrame));
    node.SetLocalRotation(node.GetLocalRotation() * kIconSpin);
  }
}

void ConstructorWithParticle::UpdateIcon() {
  ConstructorRewardInteractor* point = constructorInteractor.Get();
  // This ends the repetition, not just the current call. Once the ticket is paid the point
  // destroys its node, the Ref turns null, and the timer stops changing the site's availability.
  if (!GetNode().IsActiveInHierarchy() || point == nullptr) {
    CancelInvoke();
    return;
  }
  Constructor* site = point->constructor();
  engine::ImageElement* icon = constructorIcon.Get();
  // Gives null when the list is too short, so the icon keeps its picture: with two entries index 0
  // is found, index 2 is not.
  const auto sprite = [this](int index) -> const std::string* {
    return index < static_cast<int>(constructorSprites.size()) ? &constructorSprites[index] : nullptr;
  };
  if (CurrentGame::ticket() <= 0) {
    if (icon != nullptr && sprite(kNoTicketSprite) != nullptr) icon->sprite = *sprite(kNoTicketSprite);
    if (site != nullptr) site->available = false;
    rotateIcon = true;
  } else {
    if (icon != nullptr) {
      if (sprite(kTicketSprite) != nullptr) icon->sprite = *sprite(kTicketSprite);
      // The spin stops at whatever angle it had reached, so the rotation is cleared for the ticket
      // picture.
      icon->GetNode().SetLocalRotation(engine::kIdentityRotation);
    }
    if (site != nullptr) site->available = true;
    rotateIcon = false;
  }
}

void ConstructorWithParticle::Build(bool _animate) {
  Constructor::Build(_animate);

  if (_animate) {
    SpawnParticles();
    AudioManager::PlayAudioClip(kBuildClip, false);
    if (focusWhenBuilt) CameraFocusManager::AddUnlockedArea(focusObject.Get());
  }

  if (!prefsToSet.empty()) {
    engine::Prefs::SetInt(prefsToSet, 1);
    // The flag must be stored before this, so that sites depending on it are tested against the
    // new value.
    if (GameShop* shop = Lazy::gameShop.Get()) shop->RefreshConstructors();
  }

  // A sign without a price stores -1, which is no spending.
  if (const RoadMoneyInteractor* road = roadMoneyInteractor()) {
    if (GameManager* manager = Lazy::gameManager.Get())
      manager->cumulativeSpending += std::max(road->moneyAmount, 0);
  }

  if (engine::Collider* volume = GetNode().GetComponent<engine::Collider>()) GetWorld()->Destroy(*volume);
}

bool ConstructorWithParticle::checkDependencies() { return CheckAndRequestFocus(); }

void ConstructorWithParticle::Refresh() {
  const bool visible = checkDependencies();
  if (visible) {
    // The sign has an active flag of its own, so showing the site alone would leave a switched-off
    // sign hidden.
    if (RoadMoneyInteractor* road = roadMoneyInteractor()) road->GetNode().SetActive(true);
  }
  GetNode().SetActive(visible);
}

void ConstructorWithParticle::FocusUnlockedArea() {
  CameraFocusManager::AddUnlockedArea(&GetNode());
  SpawnParticles();
}

void ConstructorWithParticle::ResetConstructor() {
  GetWorld()->DestroyAllChildren(GetNode());
  Build(true);
}

void ConstructorWithParticle::SpawnParticles() {
  const engine::Vec3 own = GetNode().GetPosition();
  for (std::size_t i = 0; i < particlePrefabs.size(); ++i) {
    const auto& prefab = particlePrefabs[i];
    // An empty entry is skipped but keeps its index, so later effects stay matched with their
    // positions. With three effects and one position, effects 1 and 2 appear at the site.
    if (!prefab) continue;
    const engine::SceneNode* at = i < particlePos.size() ? particlePos[i].Get() : nullptr;
    ConfigurableExtensions::MoxaInstantiate(*this, prefab, at != nullptr ? at->GetPosition() : own,
                                            engine::kIdentityRotation);
  }
}

void ConstructorWithParticle::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ConstructorWithParticle>("ConstructorWithParticle")
      .Base<Constructor>()
      .Field("particlePrefabs", &ConstructorWithParticle::particlePrefabs)
      .Field("particlePos", &ConstructorWithParticle::particlePos)
      .Field("constructorInteractor", &ConstructorWithParticle::constructorInteractor)
      .Field("focusWhenBuilt", &ConstructorWithParticle::focusWhenBuilt)
      .Field("focusObject", &ConstructorWithParticle::focusObject)
      .Field("prefsToSet", &ConstructorWithParticle::prefsToSet)
      .Field("constructorIcon", &ConstructorWithParticle::constructorIcon)
      .Field("constructorSprites", &ConstructorWithParticle::constructorSprites)
      .Field("rotateIcon", &ConstructorWithParticle::rotateIcon)
      .Method("ResetConstructor", &ConstructorWithParticle::ResetConstructor)
      .Method("UpdateIcon", &ConstructorWithParticle::UpdateIcon);
}

}  // namespace isles
