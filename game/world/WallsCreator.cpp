/*
 * Sizes a shop area's floors and wall groups for authoring, then strips the layout helpers once
 * the running game has placed them. Both jobs search the whole subtree below the area's node, but
 * Init skips parts of nested areas while the clean-up takes all it finds. Start only launches the
 * clean-up routine.
 */
#include "game/world/WallsCreator.h"

#include <vector>

#include "engine/core/SceneNode.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/world/FloorData.h"
#include "game/world/WallData.h"
#include "game/world/WallGroup.h"

namespace isles {
namespace {

// Collects first and destroys afterwards, so the search is over before any component goes.
template <class T>
void DestroyAllIn(engine::World& world, const engine::SceneNode& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  for (T* component : found) world.Destroy(*component);
}

}  // namespace

void WallsCreator::Init() {
  // Nested areas size their own parts.
  std::vector<FloorData*> floors;
  GetNode().GetComponentsInChildren(floors, true);
  for (FloorData* floor : floors) {
    // The nearest WallsCreator above a part owns it. If area B sits inside area A, A's search
    // finds B's floors too, but their nearest creator is B, so A leaves them alone.
    if (floor->GetNode().GetComponentInParent<WallsCreator>(true) == this) floor->Init(*this);
  }
  std::vector<WallGroup*> groups;
  GetNode().GetComponentsInChildren(groups, true);
  for (WallGroup* group : groups) {
    if (group->GetNode().GetComponentInParent<WallsCreator>(true) == this) group->Init(*this);
  }
}

void WallsCreator::Start() { StartRoutine(RemoveScaffolding()); }

engine::Routine WallsCreator::RemoveScaffolding() {
  // The layout pass runs before the end of the frame, so everything has been placed by then.
  co_await engine::Wait::EndOfFrame();
  engine::World& world = *GetWorld();
  const engine::SceneNode& root = GetNode();
  DestroyAllIn<FloorData>(world, root);
  DestroyAllIn<WallData>(world, root);
  DestroyAllIn<WallGroup>(world, root);
  DestroyAllIn<engine::LayoutElement>(world, root);
  DestroyAllIn<engine::LayoutGroup>(world, root);
  // Last, because the steps above work through this component's node and world.
  world.Destroy(*this);
}

void WallsCreator::Register(engine::TypeRegistry& types) {
  types.ComponentClass<WallsCreator>("WallsCreator")
      .Field("height", &WallsCreator::height)
      .Field("thickness", &WallsCreator::thickness)
      .Method("Init", &WallsCreator::Init);
}

}  // namespace isles
