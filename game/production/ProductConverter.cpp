/*
 * Feeds products one at a time from an input pile through the machine to an output pile, driven by
 * a single polling coroutine. Start-up waits one frame, looks up the two kinds, puts back an
 * interrupted product and then launches the loop, in that order because each step uses what the
 * one before it set up. The loop and the restore step share a saved record whose key derives from
 * the input pile. Scene objects can disappear while the coroutine is suspended, so references are
 * tested or fetched again after the waits.
 */
#include "game/production/ProductConverter.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/ProductAllocaterBase.h"
#include "framework/core/ProductContainerBase.h"
#include "framework/core/ProductDefinitionBase.h"
#include "framework/core/ProductItem.h"
#include "game/production/SawmillAnimation.h"
#include "game/world/PlayStats.h"

namespace isles {
namespace {

// The pile and its transfer point must sit on the same node. The first list entry alone decides: a
// point listing Log and Plank yields Log, and an unset first entry yields null without trying the
// second.
ProductDefinitionBase* FirstKindOf(const engine::Ref<ProductContainerBase>& container) {
  if (!container) return nullptr;
  auto* point = container->GetNode().GetComponent<ProductAllocaterBase>();
  if (point == nullptr || point->definitions.empty()) return nullptr;
  return point->definitions.front().Get();
}

}  // namespace

void ProductConverter::Start() { StartRoutine(StartAfterFirstFrame()); }

engine::Routine ProductConverter::StartAfterFirstFrame() {
  // The transfer points on the piles are created during the first frame.
  co_await engine::Wait::EndOfFrame();
  definitionIn = FirstKindOf(containerIn);
  definitionOut = FirstKindOf(containerOut);
  // There is no return here: ReadyForNext tests the same four references, so the loop keeps
  // polling harmlessly and starts work if they are filled in later.
  if (!containerIn || !containerOut || !definitionIn || !definitionOut) {
    engine::Log::Warning("production", "converter '" + GetNode().GetName() +
                                           "' lacks a pile or a transfer point kind; it stays idle");
  }
  // Must run after definitionIn is set, which it needs to recreate the product, and before the
  // loop, which writes the same record when it takes a product.
  RestoreProductOnMachine();
  StartRoutine(ConveyorAction());
}

std::string ProductConverter::OnMachineKey() {
  // A missing pile gives the empty key too; callers read it as "keep no record".
  if (!containerIn || !containerIn->isPermanent) return {};
  return containerIn->storageKey() + "_converting";
}

void ProductConverter::RestoreProductOnMachine() {
  const std::string key = OnMachineKey();
  if (key.empty() || !engine::Prefs::HasKey(key)) return;
  const int onMachine = engine::Prefs::GetInt(key);
  // The record is spent once read, even if its value is 0 or less. The loop writes it anew when it
  // takes the restored product.
  engine::Prefs::DeleteKey(key);
  if (onMachine <= 0 || !definitionIn) return;
  // A positive record stands for one product whatever its size. The null argument means that no
  // node handed the product over.
  if (ProductItem* input = definitionIn->Restore(&containerIn->GetNode())) containerIn->Pull(*input, nullptr);
}

float ProductConverter::Speed() {
  if (factorySpeed > 0.0f) return factorySpeed;
  engine::Log::Warning("production", "converter '" + GetNode().GetName() + "' has speed <= 0; using 1");
  return 1.0f;
}

bool ProductConverter::ReadyForNext() {
  // Rules out null references before the lines below dereference the piles.
  if (conveyorBusyCount != 0 || !containerIn || !containerOut || !definitionIn || !definitionOut) return false;
  if (!containerIn->HasProduct(definitionIn.Get())) return false;
  // An unlimited output pile (-1) always has room.
  const int capacity = containerOut->Capacity();
  // With capacity 4, a pile of 3 lets the machine start and a pile of 4 holds it. Room is checked
  // before the input is taken, because the input is destroyed long before the output is delivered.
  return capacity < 0 || containerOut->productCount() < capacity;
}

engine::Routine ProductConverter::ConveyorAction() {
  co_await engine::Wait::Seconds(conveyorGetPackageDelay);
  for (;;) {
    if (!ReadyForNext()) {
      // Without this wait before `continue`, an idle machine would spin here and never give
      // control back.
      co_await engine::Wait::Seconds(conveyorGetPackageDelay);
      continue;
    }
    // Raised before the product is taken and lowered after the `if`, so a null result from
    // UseProduct does not leave the machine marked busy.
    ++conveyorBusyCount;
    if (ProductItem* input = containerIn->UseProduct(definitionIn.Get(), &containerIn->GetNode())) {
      // Kept for the whole cycle: if the input pile vanished meanwhile, a key computed at the end
      // would be empty and the record would stay behind.
      const std::string onMachineKey = OnMachineKey();
      if (!onMachineKey.empty()) engine::Prefs::SetInt(onMachineKey, 1);
      engine::SceneNode& node = input->GetNode();
      // A tween still running on the product would pull against the Move below.
      engine::Tweens::Kill(node);
      node.SetParent(&GetNode(), true);
      node.SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
      // Offset of the product's lowest point from its origin. With restY -0.25 and a target height
      // of 1, the node goes to 1.25 and its underside rests at 1.
      const float restY = input->bounds().Min().y;
      const engine::Vec3 c = convertTransform ? convertTransform->GetPosition() : GetNode().GetPosition();
      const float moveDuration = kMoveOnDuration / Speed();
      engine::Tweens::Move(node, engine::Vec3(c.x, c.y - restY, c.z), moveDuration);
      // Tracks the node across the wait; it may be destroyed before the move ends, and then there
      // is nothing left to destroy.
      engine::Ref<engine::SceneNode> inputNode(&node);
      co_await engine::Wait::Seconds(moveDuration);

      if (inputNode) engine::World::Current()->Destroy(*inputNode);
      auto* sawmill = GetNode().GetComponent<SawmillAnimation>();
      // Passes the unscaled duration, since the animation divides by the speed itself; a scaled
      // value would apply the speed twice.
      if (sawmill != nullptr) sawmill->onCraftStart(conversionDuration);
      co_await engine::Wait::Seconds(conversionDuration / Speed());

      // Looked up again because the pointer from before the wait may no longer be valid.
      sawmill = GetNode().GetComponent<SawmillAnimation>();
      if (sawmill != nullptr) sawmill->onCraftCompleted();
      DeliverOutput();
      // After the output pile has stored the result, so that at no moment neither holds the product.
      if (!onMachineKey.empty()) engine::Prefs::DeleteKey(onMachineKey);
    }
    --conveyorBusyCount;
    co_await engine::Wait::Seconds(conveyorGetPackageDelay);
  }
}

void ProductConverter::DeliverOutput() {
  // The input is already gone; a pile destroyed meanwhile simply gets nothing.
  if (!definitionOut || !containerOut) return;
  ProductItem* output = definitionOut->Generate(&GetNode());
  if (output == nullptr) return;
  PlayStats::CountProducts();
  const engine::Vec3 e = conveyorEndTransform ? conveyorEndTransform->GetPosition() : GetNode().GetPosition();
  // Seats the underside on the conveyor's end, as with the input. The turn that follows is about
  // the vertical axis and does not change that height.
  output->GetNode().SetPosition(engine::Vec3(e.x, e.y - output->bounds().Min().y, e.z));
  output->GetNode().SetRotation(engine::QuatFromEulerDegrees(engine::Vec3(0.0f, 90.0f, 0.0f)));
  engine::SceneNode* interactor = containerIn ? &containerIn->GetNode() : nullptr;
  containerOut->Pull(*output, interactor);
}

void ProductConverter::Register(engine::TypeRegistry& types) {
  types.ComponentClass<ProductConverter>("ProductConverter")
      .Field("convertTransform", &ProductConverter::convertTransform)
      .Field("conveyorEndTransform", &ProductConverter::conveyorEndTransform)
      .Field("factorySpeed", &ProductConverter::factorySpeed)
      .Field("conversionDuration", &ProductConverter::conversionDuration)
      .Field("conveyorGetPackageDelay", &ProductConverter::conveyorGetPackageDelay)
      .Field("containerIn", &ProductConverter::containerIn)
      .Field("containerOut", &ProductConverter::containerOut)
      .Field("conveyorBusyCount", &ProductConverter::conveyorBusyCount)
      .Field("definitionIn", &ProductConverter::definitionIn)
      .Field("definitionOut", &ProductConverter::definitionOut);
}

}  // namespace isles
