#pragma once
// Shared by the build-site and pay-in tests: the game's classes registered, a root building with sites
// made to order, a camera focus manager that holds every request (its first transition never ends, so
// `history` counts the requests), and a player tagged "Player" with a joystick and a trigger collider.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/ResourceCache.h"
#include "engine/data/Resources.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TemplateRef.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/Constructor.h"
#include "framework/construction/ConstructorDependency.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"
#include "game/world/CameraFocusManager.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace sitetest {

class SiteScene : public testkit::WorldFixture {
 protected:
  SiteScene() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }

  template <class B = isles::BuildingBase>
  B& MakeRoot(const char* name = "Root") {
    return CreateNode(name).AddComponent<B>();
  }

  template <class C = isles::Constructor>
  C& MakeSite(const char* name, engine::SceneNode& parent) {
    return CreateNode(name, &parent).AddComponent<C>();
  }

  // `site` is shown once every one of `after` is built.
  static void DependOn(isles::ConstructorBase& site, std::initializer_list<isles::ConstructorBase*> after) {
    auto& dependency = site.GetNode().AddComponent<isles::ConstructorDependency>();
    for (isles::ConstructorBase* other : after) dependency.constructors.emplace_back(other);
  }

  isles::CameraFocusManager& MakeFocusManager() {
    auto& manager = CreateNode("CameraFocusManager").AddComponent<isles::CameraFocusManager>();
    // The first pan never ends, so every request stays in the history to be counted.
    manager.delayDuration = 1.0e6f;
    manager.maxPanSeconds = 1.0e7f;
    return manager;
  }
  static int FocusRequests() {
    const isles::CameraFocusManager* manager = isles::CameraFocusManager::Instance.Get();
    return manager == nullptr ? 0 : static_cast<int>(manager->history.size());
  }

  // A player standing still; Walk() deflects its joystick, Stand() releases it.
  isles::Player& MakePlayer() {
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    playerCollider = node.AddComponent<engine::SphereCollider>();
    auto& player = node.AddComponent<isles::Player>();
    joystick = CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    player.joystick = joystick;
    return player;
  }
  void Walk() { joystick->Hold({0.0f, 1.0f}); }
  void Stand() { joystick->Release(); }

  // An audio manager with long clips 0 and 1 (so a play stays audible through a test); BuildSounds() counts
  // the plays of clip 1, the build sound.
  isles::AudioManager& MakeAudio() {
    engine::SceneNode& node = CreateNode("Audio");
    node.SetActive(false);  // fields first, as a scene sets them before creation runs
    auto& manager = node.AddComponent<isles::AudioManager>();
    manager.source = &CreateNode("Effects", &node).AddComponent<engine::AudioSource>();
    manager.sourceLoop = &CreateNode("Loop", &node).AddComponent<engine::AudioSource>();
    auto& cache = World().GetSystem<engine::ResourceCache>();
    for (const char* name : {"Walk", "Build"}) {
      manager.clips.emplace_back(&static_cast<engine::AudioClip&>(
          cache.Provide(std::string("sounds/") + name, std::make_unique<engine::AudioClip>(name, 100.0f))));
    }
    node.SetActive(true);
    return manager;
  }
  int BuildSounds() {
    const isles::AudioManager* manager = isles::AudioManager::Instance();
    if (manager == nullptr) return 0;
    int count = 0;
    for (const engine::AudioVoice& voice : World().GetSystem<engine::AudioMixer>().Voices()) {
      if (voice.source == manager->source.Get() && voice.clip.Get() == manager->clips[1].Get()) ++count;
    }
    return count;
  }

  // A plain effect template; its copies are scene roots named "Sparkle".
  engine::TemplateRef<> Sparkle() {
    testkit::ProvideResourceJson("templates/test/Sparkle", R"({"name": "Sparkle"})");
    return engine::Resources::Load<engine::Template>("templates/test/Sparkle").Get();
  }
  int Sparkles() {
    int count = 0;
    for (std::size_t i = 0; i < World().GetRootCount(); ++i) {
      const engine::SceneNode& node = World().GetRoot(i);
      if (node.GetName() == "Sparkle" && !node.IsDestroyRequested()) ++count;
    }
    return count;
  }

  engine::Ref<engine::SphereCollider> playerCollider;
  engine::Ref<engine::VirtualJoystick> joystick;
};

}  // namespace sitetest
