#pragma once
// MoxaGameObject: the MoxaInstantiate forms of ConfigurableExtensions for callers that have no component to
// name as the source. The copy gets the field overrides before it is returned; see ConfigurableExtensions.h.
#include "config/ConfigurableExtensions.h"

namespace isles {

class MoxaGameObject {
 public:
  MoxaGameObject() = delete;

  template <class Original>
  static auto MoxaInstantiate(const Original& original, engine::SceneNode* parent) {
    return ConfigurableExtensions::InstantiatedObject(
        configurable_detail::AsPointer(engine::Instantiate(original, parent)));
  }
  template <class Original>
  static auto MoxaInstantiate(const Original& original, const engine::Vec3& position, const engine::Quat& rotation) {
    return MoxaInstantiate(original, position, rotation, nullptr);
  }
  template <class Original>
  static auto MoxaInstantiate(const Original& original, const engine::Vec3& position, const engine::Quat& rotation,
                              engine::SceneNode* parent) {
    return ConfigurableExtensions::InstantiatedObject(
        configurable_detail::AsPointer(engine::Instantiate(original, position, rotation, parent)));
  }
};

}  // namespace isles
