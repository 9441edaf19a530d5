#pragma once
// Shared by the tests of the road sign, the product and the ticket pay-in points: the game's classes
// registered, a root building "Island" (the game shop) holding one build site "Bridge", the pay-in point on
// a trigger box "Sign" under the site (so its key becomes "Island_Bridge_interactor" at load), a game player
// that never walks off (top speed 0) with a joystick and a carried stack, an audio manager whose every
// effect is a light haptic tap, and the balance and tickets at 0.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/input/Haptics.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/Constructor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/GameTypes.h"
#include "game/construction/GameShop.h"
#include "game/player/GamePlayer.h"
#include "game/ui/AudioManager.h"
#include "tests/kit/WorldFixture.h"

namespace paysitetest {

inline const engine::Vec3 kSignPosition{200.0f, 0.0f, 200.0f};
inline const engine::Vec3 kAway{230.0f, 0.0f, 200.0f};
inline constexpr const char* kKey = "Island_Bridge_interactor";

class RoomySequencer final : public isles::ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return -1; }
  void SetCapacity(int) override {}
};

class PaySiteScene : public testkit::WorldFixture {
 protected:
  PaySiteScene() {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    Reset();
  }

  // The scene again after RestartWorld (the store is kept).
  void Reset() {
    isles::CurrentGame::SetMoney(0);
    isles::CurrentGame::SetTicket(0);
    shop = &CreateNode("Island").AddComponent<isles::GameShop>();
    site = &CreateNode("Bridge", &shop->GetNode()).AddComponent<isles::Constructor>();
    site->focusWhenUnlocked = false;
  }

  // The pay-in point P on the trigger box "Sign" under the site; permanent unless told otherwise.
  template <class P>
  P& MakePoint(bool permanent = true) {
    engine::SceneNode& node = CreateNode("Sign", &site->GetNode());
    node.SetPosition(kSignPosition);
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.SetSize({2.0f, 2.0f, 2.0f});
    box.SetTrigger(true);
    P& point = node.AddComponent<P>();
    point.isPermanent = permanent;
    return point;
  }

  // The root building initialises its site (available), everything starts; the player waits away.
  void Open() {
    shop->Init(nullptr, "Island", false);
    StepFrame();
    if (player != nullptr) player->GetNode().SetPosition(kAway);
    StepPhysicsSteps(2);
  }

  isles::GamePlayer& MakePlayer() {
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    node.AddComponent<RoomySequencer>();
    stack = &node.AddComponent<isles::ProductContainer>();
    node.AddComponent<engine::PhysicsBody>().SetKinematic(true);
    node.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    player = &node.AddComponent<isles::GamePlayer>();
    joystick = &CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    player->joystick = joystick;
    return *player;
  }
  void StepOn() { player->GetNode().SetPosition(kSignPosition); }
  void StepOff() { player->GetNode().SetPosition(kAway); }
  void Walk() {
    player->speed = 0.0f;  // deflected, yet it stays where it is
    joystick->Hold({0.0f, 1.0f});
  }
  void Stand() { joystick->Release(); }

  void Carry(const std::string& kind, int count) {
    for (int i = 0; i < count; ++i) stack->Pull(*Kind(kind).Generate(nullptr), nullptr);
  }
  int Carried(const std::string& kind) {
    int n = 0;
    for (const auto& item : stack->products) {
      if (item && item->definition && item->definition->GetName() == kind) ++n;
    }
    return n;
  }
  static isles::ProductDefinition& Kind(const std::string& name) {
    isles::ProductDefinition* kind = engine::Resources::Load<isles::ProductDefinition>(name).Get();
    if (kind == nullptr) throw std::runtime_error("no product definition " + name + " in content/");
    return *kind;
  }

  // Clip 1 and the rest exist, so each effect played is one light tap.
  void MakeAudio() {
    engine::SceneNode& node = CreateNode("Audio");
    auto& manager = node.AddComponent<isles::AudioManager>();
    manager.source = &CreateNode("Effects", &node).AddComponent<engine::AudioSource>();
    auto& cache = World().GetSystem<engine::ResourceCache>();
    for (int i = 0; i < 9; ++i) {
      const std::string name = "PaySiteClip" + std::to_string(i);
      manager.clips.emplace_back(&static_cast<engine::AudioClip&>(
          cache.Provide("sounds/" + name, std::make_unique<engine::AudioClip>(name, 0.1f))));
    }
  }

  int Taps() { return World().GetSystem<engine::Haptics>().LightTapCount(); }
  int Failures() { return World().GetSystem<engine::Haptics>().FailureCount(); }
  // The point's node is gone (removed at the end of the frame it built in).
  bool SignGone() {
    return World().FindByPath("Island/Bridge/Bridge_interactor") == nullptr &&
           World().FindByPath("Island/Bridge/Sign") == nullptr;
  }

  isles::GameShop* shop = nullptr;
  isles::Constructor* site = nullptr;
  isles::GamePlayer* player = nullptr;
  isles::ProductContainer* stack = nullptr;
  engine::VirtualJoystick* joystick = nullptr;
};

}  // namespace paysitetest
