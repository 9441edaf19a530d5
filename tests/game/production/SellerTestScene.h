/*
 * Builds small shop scenes in which a test activates a point for a carrier, steps time and reads
 * containers, balance, HUD, notes or sounds. The fixture's constructor registers the types, wires
 * the HUD and zeroes the balance before a test body runs. Points and carriers draw their products
 * from one shared set of kinds, created on first use and owned by the fixture along with their
 * models. Contents are listed from bottom to top, both when filling a container and when reading
 * it back. Audio exists just in tests that call MakeAudio, which they do before activating the
 * point.
 */
#pragma once
// Shared by the market and game transfer point tests: product kinds by name (Log, Plank, Stone, Brick, Money),
// a shop root, a HUD with a stack counter (so shakes show as its colour and flag) and the note template,
// points built to order and a carrier tagged "Player" with a container of a given capacity.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneNode.h"
#include "engine/data/ResourceCache.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "framework/actors/ActorDemandJobBase.h"
#include "framework/actors/ActorSupplyJobBase.h"
#include "framework/construction/ShopBase.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "framework/core/ProductContainer.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "framework/core/SimpleProductContainerSequencer.h"
#include "game/money/BuildMoney.h"
#include "game/player/GamePlayer.h"
#include "game/production/GameAllocatorTypes.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MainHud.h"
#include "tests/kit/WorldFixture.h"

namespace sellertest {

// Empty subclasses that MakePoint puts on a node to give the point a demand side, a supply side or
// both.
class DemandJob final : public isles::ActorDemandJobBase {};
class SupplyJob final : public isles::ActorSupplyJobBase {};

class SellerTest : public testkit::WorldFixture {
 protected:
  SellerTest() : shop(CreateNode("Shop")) {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameAllocatorTypes);
    shop.AddComponent<isles::ShopBase>();
    auto note = engine::SceneNode::CreateDetached("Note");
    note->AddComponent<isles::BuildMoney>();
    noteTemplate = std::make_unique<engine::Template>(std::move(note));

    engine::SceneNode& hudNode = CreateNode("Hud");
    // Kept inactive until the label and the note template are set, so that code run on activation
    // finds them in place.
    hudNode.SetActive(false);
    hud = &hudNode.AddComponent<isles::MainHud>();
    hud->inventoryText = &CreateNode("Inventory", &hudNode).AddComponent<engine::TextLabel>();
    hud->buildMoneyPrefab = noteTemplate.get();
    hudNode.SetActive(true);
    isles::CurrentGame::SetMoney(0);
  }

  // Returns the same object for the same name, so a point's list and the products carried to it
  // refer to one definition. The vector holds pointers, so references handed out earlier stay
  // valid when it grows.
  isles::ProductDefinition& Kind(const std::string& name) {
    for (auto& kind : kinds) {
      if (kind->GetName() == name) return *kind;
    }
    models.push_back(std::make_unique<engine::Template>(engine::SceneNode::CreateDetached(name + "Model")));
    kinds.push_back(std::make_unique<isles::ProductDefinition>());
    isles::ProductDefinition& kind = *kinds.back();
    kind.SetName(name);
    kind.productItemPrefab = models.back().get();
    return kind;
  }

  isles::ProductContainerBase& AddContainer(engine::SceneNode& node, int capacity,
                                            const std::vector<std::string>& contents = {}) {
    node.AddComponent<isles::SimpleProductContainerSequencer>().capactiy = capacity;
    auto& container = node.AddComponent<isles::ProductContainerBase>();
    Fill(container, contents);
    return container;
  }
  void Fill(isles::ProductContainerBase& container, const std::vector<std::string>& contents) {
    // Pulls in the given order, so the last name ends on top, where markets and points look first.
    for (const auto& name : contents) container.Pull(*Kind(name).Generate(&container.GetNode()), nullptr);
  }

  // A point of class T under the shop: kinds, an own container (capacity -2: none) and jobs.
  template <class T>
  T& MakePoint(const std::vector<std::string>& definitions, int ownCapacity,
               const std::vector<std::string>& ownContents = {}, bool demand = false, bool supply = false) {
    // The point is put together while inactive and switched on once its container, jobs and kinds
    // are there. Its container pointer is not set here but read after activation, so the initial
    // contents go in last; with a capacity of -2 it stays null and ownContents is ignored.
    engine::SceneNode& node = CreateNode("Point", &shop);
    node.SetActive(false);
    if (ownCapacity != -2) AddContainer(node, ownCapacity);
    if (demand) node.AddComponent<DemandJob>();
    if (supply) node.AddComponent<SupplyJob>();
    T& point = node.AddComponent<T>();
    for (const auto& name : definitions) point.definitions.emplace_back(&Kind(name));
    node.SetActive(true);
    if (point.container) Fill(*point.container, ownContents);
    return point;
  }

  // Tagged as the player but without a GamePlayer component. Tests that need a plain actor change
  // the tag before activating the point.
  engine::SceneNode& MakeCarrier(int capacity, const std::vector<std::string>& contents = {}) {
    engine::SceneNode& node = CreateNode("Carrier");
    node.SetTag("Player");
    node.SetPosition({5.0f, 0.0f, 0.0f});
    AddContainer(node, capacity, contents);
    return node;
  }

  // The game player (Lazy::gamePlayer) carrying `contents` with room for `capacity`.
  isles::GamePlayer& MakeGamePlayer(int capacity, const std::vector<std::string>& contents = {}) {
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    auto& sequencer = node.AddComponent<isles::SimpleProductContainerSequencer>();
    auto& container = node.AddComponent<isles::ProductContainer>();
    auto& player = node.AddComponent<isles::GamePlayer>();
    // Set any earlier, this value would be replaced when the player component is added.
    sequencer.capactiy = capacity;  // after the player's own carry level
    Fill(container, contents);
    return player;
  }

  // An audio manager with clips 0..8; ClipsPlayed lists the indices of the one-shots started so far.
  isles::AudioManager& MakeAudio() {
    engine::SceneNode& node = CreateNode("Audio");
    node.SetActive(false);
    auto& manager = node.AddComponent<isles::AudioManager>();
    manager.source = &CreateNode("Effects", &node).AddComponent<engine::AudioSource>();
    auto& cache = World().GetSystem<engine::ResourceCache>();
    for (int i = 0; i < 9; ++i) {
      const std::string name = "Clip" + std::to_string(i);
      // The cache takes ownership of the clip and the manager just refers to it. Clips are
      // appended in order, so the position in the list equals the number in the name, which is
      // what ClipsPlayed reports.
      manager.clips.emplace_back(&static_cast<engine::AudioClip&>(
          cache.Provide("sounds/" + name, std::make_unique<engine::AudioClip>(name, 5.0f))));
    }
    node.SetActive(true);
    return manager;
  }
  // Goes through the mixer's voices and matches each one-shot to the manager's list by identity. A
  // clip with two voices is listed twice, and voices that are not one-shots are left out.
  std::vector<int> ClipsPlayed(const isles::AudioManager& manager) {
    std::vector<int> played;
    for (const engine::AudioVoice& voice : World().GetSystem<engine::AudioMixer>().Voices()) {
      for (std::size_t i = 0; i < manager.clips.size(); ++i) {
        if (voice.oneShot && voice.clip == manager.clips[i]) played.push_back(static_cast<int>(i));
      }
    }
    return played;
  }

  // The note template is detached from the world and does not count, so a scene without sales
  // gives 0. The cast is needed because World() cannot be called on a const fixture.
  int Notes() const {
    std::vector<isles::BuildMoney*> notes;
    const_cast<SellerTest*>(this)->World().FindComponents(notes, true);
    return static_cast<int>(notes.size());
  }

  // The node must have a container, as the result of the lookup is dereferenced unchecked.
  static isles::ProductContainerBase& ContainerOf(engine::SceneNode& node) {
    return *node.GetComponent<isles::ProductContainerBase>();
  }
  static std::vector<std::string> Names(const isles::ProductContainerBase& container) {
    std::vector<std::string> names;
    for (const auto& item : container.products) {
      // Places without an item are skipped, so the list can be shorter than the container's own.
      if (item) names.push_back(item->definition->GetName());
    }
    return names;
  }

  // Declared before the kinds, and so destroyed after them, because each definition keeps a raw
  // pointer to its model.
  std::vector<std::unique_ptr<engine::Template>> models;
  std::vector<std::unique_ptr<isles::ProductDefinition>> kinds;
  std::unique_ptr<engine::Template> noteTemplate;
  engine::SceneNode& shop;
  isles::MainHud* hud = nullptr;
};

}  // namespace sellertest
