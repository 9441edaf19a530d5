#pragma once
// MaskController: the render order of an island mask. Init() draws the masked renderers right after the
// mask's material (its render order + 1), so the mask decides how they show: under a material whose role is
// Mask they are hidden wherever the mask covers them (an island's fog clearing as the reveal grows). Its trigger volume also regrows
// at once every tree that enters it, so the trees the reveal sweeps over come back whole.
//
// `Instance` is the last controller created (cleared when the world ends). The masked renderers are scene
// objects it only refers to; GetMaterial() gives each its own material copy, so only they change.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class TypeRegistry;
}  // namespace engine

namespace isles {

enum class MaskingOptions { Objects = 0, Tag = 1 };

class MaskController : public engine::Component {
 public:
  static engine::Ref<MaskController> Instance;

  engine::Ref<engine::Material> maskMat;
  MaskingOptions maskingOption = MaskingOptions::Objects;
  std::vector<engine::Ref<engine::MeshRenderer>> objectsMasked;  // under Objects
  std::string Tag;                                               // under Tag

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Init();

  static void Register(engine::TypeRegistry& types);

 private:
  void GatherRenderers(std::vector<engine::MeshRenderer*>& out) const;
};

}  // namespace isles
