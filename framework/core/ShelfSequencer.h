#pragma once
// ShelfSequencer: one product per slot node. A product just pulled (still hanging directly under the
// container's node) hops into the free slot nearest to it and becomes that slot's child; taking it out of
// the container detaches it and so frees the slot. The capacity is the number of slots.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "framework/core/ProductContainerSequencerBase.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class ShelfSequencer : public ProductContainerSequencerBase {
 public:
  int GetCapacity() override { return static_cast<int>(nodes.size()); }
  void Reorder() override;

  std::vector<engine::Ref<engine::SceneNode>> nodes;
  float jumpHeight = 0.0f;  // 0 or less: a plain move
  float tweenDuration = 0.3f;

  static void Register(engine::TypeRegistry& types);

 private:
  std::vector<engine::SceneNode*> freeSlots_;  // scratch of one Reorder()
};

}  // namespace isles
