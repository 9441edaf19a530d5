#pragma once
// Silhouette: keeps its node's subtree in sight. Where solid scenery hides the enabled mesh renderers on the
// active nodes below it (itself included), the front end draws them again in `color`, flat and see-through,
// so a character behind a wall or under a pile still shows as an outline; its visible parts draw normally.
// Put it on what must never vanish (the player and what it carries). Enabled silhouettes on active nodes
// are listed in the world's RenderWorld.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/reflect/Color.h"

namespace engine {

class RenderWorld;
class TypeRegistry;

class Silhouette : public Component {
 public:
  static void Register(TypeRegistry& types);

  Color color{0.35f, 0.8f, 1.0f, 0.55f};  // alpha is how strongly the outline covers what hides it

  ~Silhouette() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  RenderWorld* registry_ = nullptr;
  std::size_t registryIndex_ = 0;
};

}  // namespace engine
