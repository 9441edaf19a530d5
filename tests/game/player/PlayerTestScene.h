/*
 * Builds a small playable world in code, so that player tests can run without the full scene. The
 * constructor registers the types and supplies the skins and their inventory as JSON, while the
 * HUD and the product definitions are loaded from the game's content. MakePlayer then assembles
 * the player and steps one frame, which starts it and gives it a skin. GiveJoystick, Carry and the
 * skin helpers follow pointers set during that call, so they may be used only after it.
 */
#pragma once
// Shared by the player tests: a world with the game's classes registered, a main camera, the HUD, a skins
// inventory whose skins have an axe, a pickaxe, a product anchor and an animation controller with the
// player's parameters (no transitions, so a fired trigger stays set until reset), a game player built as the
// scene builds it, trees and rocks built to order, and a joystick.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProductContainerRig.h"
#include "framework/core/ProductContainerSequencerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/GameTypes.h"
#include "game/player/GamePlayer.h"
#include "game/player/GamePlayerSkin.h"
#include "game/player/MainResource.h"
#include "game/ui/MainHud.h"
#include "tests/kit/SceneJson.h"
#include "tests/kit/WorldFixture.h"

namespace playertest {

// Shared by MakeResource and the player's interactables mask. If the two differed, the player
// would not find the trees and rocks.
inline constexpr int kResourceLayer = 8;

// The carried column's capacity without its layout.
class CapacitySequencer final : public isles::ProductContainerSequencerBase {
 public:
  // Writing this field directly skips the CapacityChanged notice; use SetCapacity when the change
  // must be noticed.
  int capacity = 5;
  int GetCapacity() override { return capacity; }
  void SetCapacity(int value) override {
    // Stored before the notice goes out, so whoever reacts by calling GetCapacity reads the new
    // value.
    capacity = value;
    CapacityChanged();
  }
};

class PlayerTest : public testkit::WorldFixture {
 protected:
  // Runs before a derived fixture's SetUp, so the types and the skins are already there when that
  // builds its player.
  PlayerTest() {
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    ProvideSkins();
  }

  static void ProvideSkins() {
    // The parameter names and kinds are the ones the player's code sets, so a renamed one has to
    // be changed here too. The Carry layer starts at weight 0 and has no effect until something
    // raises it.
    testkit::ProvideResourceJson("anim/TestPlayer", R"({"type": "AnimationControllerAsset", "fields": {
        "parameters": [{"name": "Chop", "type": "trigger"}, {"name": "Mine", "type": "trigger"},
                       {"name": "Idle", "type": "trigger"}, {"name": "Speed", "type": "float"},
                       {"name": "IsSegwayActive", "type": "bool"}],
        "layers": [{"name": "Base", "states": [{"name": "Idle"}]},
                   {"name": "Carry", "weight": 0, "states": [{"name": "Hold"}]}]}})");
    // Node paths start with the root's own name, for example TestRobot/Axe/Trail, so the name is
    // spliced into the fields as well as the root. They must match the children listed at the end.
    // Tools and trails start inactive, which lets a test see them being shown.
    for (const char* skin : {"Robot", "Ninja"}) {
      const std::string name = std::string("Test") + skin;
      testkit::ProvideResourceJson("templates/test/" + name, R"({"name": ")" + name + R"(",
          "components": [{"type": "GamePlayerSkin", "fields": {"productParent": ")" +
                                                                 name + R"(/ProductParent",
              "axe": ")" + name + R"(/Axe", "axeTrail": ")" + name +
                                                                 R"(/Axe/Trail",
              "pickaxe": ")" + name + R"(/Pickaxe", "pickaxeTrail": ")" +
                                                                 name + R"(/Pickaxe/Trail"}},
            {"type": "AnimationController", "fields": {"controller": "anim/TestPlayer"}}],
          "children": [{"name": "ProductParent", "transform": {"position": [0, 0.8, -0.35]}},
            {"name": "Axe", "active": false, "children": [{"name": "Trail", "active": false}]},
            {"name": "Pickaxe", "active": false, "children": [{"name": "Trail", "active": false}]}]})");
    }
    // The prefab paths must match the names the loop above builds, or the inventory would point at
    // skins that do not exist.
    testkit::ProvideResourceJson("Inventory", R"({"type": "Inventory", "fields": {"defaultSkin": "robot",
        "skinItems": [{"uniqueId": "robot", "title": "Robot", "prefab": "templates/test/TestRobot"},
                      {"uniqueId": "ninja", "title": "Ninja", "prefab": "templates/test/TestNinja"}]}})");
  }

  // With a yaw of 0, pushing the stick up moves the player along +z; another yaw turns that
  // direction with the camera.
  engine::Camera& MakeMainCamera(float yaw = 0.0f) {
    engine::SceneNode& node = CreateNode("Main Camera");
    node.SetTag("MainCamera");
    node.SetPosition({0.0f, 13.0f, -17.0f});
    node.SetEulerAngles({36.0f, yaw, 0.0f});
    return node.AddComponent<engine::Camera>();
  }

  isles::MainHud& MakeHud() {
    engine::Ref<engine::Template> source = engine::Resources::Load<engine::Template>("templates/ui/MainHud");
    // Throws with the template's name, so a missing content folder shows up as a readable failure
    // instead of a null access.
    if (!source) throw std::runtime_error("no content template templates/ui/MainHud");
    return *engine::Instantiate(*source).GetComponent<isles::MainHud>();
  }

  // The player as the scene has it: tag "Player", the carried column, the body and its capsule, then the
  // character. It has started (placed and skinned) when this returns.
  isles::GamePlayer& MakePlayer(bool permanentStack = false) {
    // The column, the body and the capsule are added before GamePlayer, so they are on the node by
    // the time it starts.
    engine::SceneNode& node = CreateNode("Player");
    node.SetTag("Player");
    sequencer = &node.AddComponent<CapacitySequencer>();
    rig = &node.AddComponent<isles::ProductContainerRig>();
    rig->isPermanent = permanentStack;
    body = &node.AddComponent<engine::PhysicsBody>();
    auto& capsule = node.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    // Half of the height of 1.8, which puts the capsule's bottom at the node's origin, so the
    // player's position is at its feet.
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    player = &node.AddComponent<isles::GamePlayer>();
    player->maskInteractables = engine::LayerBit(kResourceLayer);
    // The mask and the permanent flag are set before this frame, so the player starts with them.
    StepFrame();
    return *player;
  }

  engine::VirtualJoystick& GiveJoystick() {
    auto& stick = CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    // Replaces whatever joystick the player had. Needs MakePlayer first, since player is null
    // until then.
    player->joystick = &stick;
    return stick;
  }

  // A tree ("Tree", products "Log") or rock ("Mine", "Stone") whose trigger capsule of radius 0.8 stands at
  // `position`; `spawnPeriod` 0 throws no products.
  isles::MainResource& MakeResource(const engine::Vec3& position, bool tree = true, int spawnPeriod = 1) {
    engine::SceneNode& node = CreateNode(tree ? "Tree" : "Rock");
    node.SetTag(tree ? "Tree" : "Mine");
    node.SetLayer(kResourceLayer);
    node.SetPosition(position);
    auto& capsule = node.AddComponent<engine::CapsuleCollider>();
    // A trigger reports the player without blocking it, so a test can walk right into the
    // resource.
    capsule.SetTrigger(true);
    capsule.SetRadius(0.8f);
    capsule.SetHeight(3.0f);
    // Half of the height of 3, so the capsule stands on the resource's position and reaches 3
    // above it.
    capsule.SetCenter({0.0f, 1.5f, 0.0f});
    auto& resource = node.AddComponent<isles::MainResource>();
    for (int i = 0; i < 4; ++i) resource.pieces.emplace_back(&CreateNode("Piece", &node));
    // The product comes from the real content, so this throws if that definition is missing.
    resource.definition = &Kind(tree ? "Log" : "Stone");
    resource.resourceSpawnPeriod = spawnPeriod;
    resource.respawnTime = 8.0f;
    return resource;
  }

  // Returns the loaded definition itself, not a copy, so a test that changes it may affect others
  // that use the same kind.
  static isles::ProductDefinition& Kind(const std::string& name) {
    isles::ProductDefinition* kind = engine::Resources::Load<isles::ProductDefinition>(name).Get();
    if (kind == nullptr) throw std::runtime_error("no product definition " + name + " in content/");
    return *kind;
  }

  void Carry(int count) {
    // Adds logs one by one through the rig. Nothing here compares the count with the sequencer's
    // capacity, 5 by default, so a test that wants a larger stack should raise that first.
    for (int i = 0; i < count; ++i) rig->Pull(*Kind("Log").Generate(nullptr), nullptr);
  }

  engine::AnimationController& Animator() { return *player->animator; }
  // Looked up again on each call, so after a change of skin these helpers see the new skin's
  // tools.
  isles::GamePlayerSkin& Skin() { return *player->CurrentSkin; }
  bool AxeShown() { return Skin().axe->IsActiveSelf(); }
  bool PickaxeShown() { return Skin().pickaxe->IsActiveSelf(); }

  // Not owned: the nodes hold these components. They are null until MakePlayer, a second call
  // points them at the new player, and they must not be used once the world that holds them is
  // gone.
  CapacitySequencer* sequencer = nullptr;
  isles::ProductContainerRig* rig = nullptr;
  engine::PhysicsBody* body = nullptr;
  isles::GamePlayer* player = nullptr;
};

}  // namespace playertest
