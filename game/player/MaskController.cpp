/*
 * Draws a chosen set of renderers just after one mask material, and regrows trees that touch the
 * trigger volume. Init() reads the mask, has GatherRenderers() collect the targets from the object
 * list or by a world tag search, then writes queue and role into each target's own material. The
 * trigger path shares no state with Init() and works whether or not Init() has run.
 */
#include "game/player/MaskController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/MainResource.h"

namespace isles {

engine::Ref<MaskController> MaskController::Instance;

namespace {
// The initializer runs while static objects are set up, so the reset is registered without a call
// from elsewhere; the bool exists to give the lambda a place to run.
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] { MaskController::Instance.Reset(); });
  return true;
}();
}  // namespace

void MaskController::Awake() { Instance = this; }

void MaskController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Tree")) return;
  if (MainResource* tree = other.GetNode().GetComponent<MainResource>()) tree->RespawnInit(true);
}

void MaskController::Init() {
  const engine::Material* mask = maskMat.Get();
  if (mask == nullptr) {
    engine::Log::Warning("world", GetNode().GetName() + ": mask controller without a mask material");
    return;
  }
  std::vector<engine::MeshRenderer*> renderers;
  GatherRenderers(renderers);
  // Under a mask material, the masked renderers stop showing where the mask has grown over them.
  const bool hides = mask->maskRole == engine::MaskRole::Mask;
  for (engine::MeshRenderer* renderer : renderers) {
    engine::Material& own = renderer->GetMaterial();
    // Counted from the mask's queue, not the renderer's own, so a repeated Init() gives the same
    // result: a mask at 3000 puts every target at 3001.
    own.renderQueue = mask->renderQueue + 1;
    if (hides) own.maskRole = engine::MaskRole::HiddenByMask;
  }
}

void MaskController::GatherRenderers(std::vector<engine::MeshRenderer*>& out) const {
  if (maskingOption == MaskingOptions::Objects) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : objectsMasked) {
      // Empty references are skipped, so the output may hold fewer entries than the list, or none.
      if (renderer) out.push_back(renderer.Get());
    }
    return;
  }
  // Without a tag there is nothing to look up, and Init() then changes no renderer.
  if (Tag.empty()) return;
  std::vector<engine::SceneNode*> tagged;
  GetWorld()->FindAllWithTag(Tag, tagged);
  for (engine::SceneNode* node : tagged) {
    if (engine::MeshRenderer* renderer = node->GetComponent<engine::MeshRenderer>()) out.push_back(renderer);
  }
}

void MaskController::Register(engine::TypeRegistry& types) {
  types.EnumType<MaskingOptions>("MaskingOptions")
      .Value("Objects", MaskingOptions::Objects)
      .Value("Tag", MaskingOptions::Tag);
  types.ComponentClass<MaskController>("MaskController")
      .Field("maskMat", &MaskController::maskMat)
      .Field("maskingOption", &MaskController::maskingOption)
      .Field("objectsMasked", &MaskController::objectsMasked)
      .Field("Tag", &MaskController::Tag)
      .Method("Init", &MaskController::Init);
}

}  // namespace isles
