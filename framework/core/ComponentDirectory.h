#pragma once
// ComponentDirectory<T>: the components of one kind in a world, listed as they wake (Awake) and dropped once
// destroyed. Looking for a tree or a storage walks this list instead of every node of the scene, which a crew
// of hundreds does many times a second. One per world and kind (World::GetSystem); it runs at no stage.
// Holds Refs: a destroyed component drops out by itself.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace isles {

template <class T>
class ComponentDirectory final : public engine::WorldSystem {
 public:
  explicit ComponentDirectory(engine::World&) {}

  // Called by the component when it wakes; once per component.
  void Add(T& component) { entries_.emplace_back(&component); }

  // Clears `out` and fills it with the listed components still alive and not being destroyed, in the order
  // they woke (active or not: callers filter as they need).
  void Collect(std::vector<T*>& out) {
    out.clear();
    std::erase_if(entries_, [](const engine::Ref<T>& entry) { return !entry; });
    for (const engine::Ref<T>& entry : entries_) {
      if (T* component = entry.Get(); !component->IsDestroyRequested()) out.push_back(component);
    }
  }

  bool RunsAt(engine::FrameStage) const override { return false; }
  void Step(engine::FrameStage, float) override {}
  void OnWorldEnding() override { entries_.clear(); }

 private:
  std::vector<engine::Ref<T>> entries_;
};

}  // namespace isles
