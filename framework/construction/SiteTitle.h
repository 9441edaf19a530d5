#pragma once
// SiteTitle: the name of what a build site makes ("Sawmill", "Plank road"), written into a label on the
// site's sign or on the board above the finished building. The name is the caption of the build site the
// node stands under (Constructor::info, scene data), read when the component starts. A site without a
// caption hides this node, so no empty plate shows; the content check reports such a sign.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class Constructor;

class SiteTitle : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> label;

  void Start() override;
  // The nearest build site on this node or above it (inactive ones too), or null.
  Constructor* site() const;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
