#pragma once
// Upgrader: a group of upgrades (scene data). One frame after start it finds its shop and resolves every
// item's key, which re-applies the levels already bought.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/upgrades/UpgradeItem.h"

namespace engine {
class Routine;
class TypeRegistry;
}  // namespace engine

namespace isles {

class ShopBase;

class Upgrader : public engine::Component {
 public:
  std::vector<UpgradeItem> upgrades;
  // The nearest shop at or above this node; found one frame after start.
  engine::Ref<ShopBase> ownerShop;

  void Start() override;
  virtual engine::Routine StartRoutineAfterFirstFrame();

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
