#pragma once
// BankerAI: a banker touring a fixed list of houses and turning what each house's generator produced into
// money. One visit is one routine on the banker: take the next house in list order (wrapping around); when
// its build site is disabled or its generator is empty, show the sleep marker, wait 1 s and go on with the
// next; otherwise walk up to the generator and take its items from the top one every 0.1 s. Each item flies
// to the banker in 0.1 s and pays bankerLevel x 5 money when it lands. Every visit ends by starting the next,
// so a banker, once activated (by its rescue), tours for as long as it exists.
//
// The scene owns the banker, the houses and the items; the banker keeps Refs. houseIndex is not stored: each
// start of the game tours from the index placed in the scene.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/actors/ActorBase.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class BankerManager;
class ConstructorWithParticle;
class ProductContainer;
class ProductItem;

class BankerAI : public ActorBase {
 public:
  static constexpr float kEmptyHouseSeconds = 1.0f;
  static constexpr float kItemSeconds = 0.1f;  // an item's flight, and the pause between take-outs
  static constexpr int kRewardPerLevel = 5;

  engine::Ref<BankerManager> owner;                             // editor; the tour does not use it
  engine::Ref<ProductContainer> houseContainer;                 // the generator of the house being visited, if any
  bool isActive = true;                                         // set by the rescue; the tour does not read it
  std::vector<engine::Ref<ConstructorWithParticle>> houseList;  // editor, in touring order
  int houseIndex = 0;                                           // editor may set; the next house to visit
  int bankerLevel = 1;                                          // editor
  engine::Ref<engine::SceneNode> zzz;                           // editor; sleep marker

  // Starts the tour on this banker.
  void BankerActivate();
  // houseContainer := the generator of houseList[houseIndex] when its site is enabled, else none; then
  // advances houseIndex.
  void GetNextHouse();
  engine::Routine Work();
  void ShowZZZ();
  void HideZZZ();

  // Where the banker stands to empty `house`: its first child, or the house's node without children.
  static engine::Vec3 CollectPoint(const ProductContainer& house);
  // The item's flight to `banker`; `reward` is added to the money balance when it lands, and the item's
  // node is destroyed.
  static void SendItemTo(ProductItem& item, engine::SceneNode& banker, int reward);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
