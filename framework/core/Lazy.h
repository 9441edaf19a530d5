#pragma once
// Lazy: the game-wide registry. The one game manager, heads-up display, player and root building put
// themselves here when they are created; everything else reaches them through it. Entries are weak
// handles (the scene owns the objects; last writer wins) and are cleared when a world ends. Also the short
// money text of the user interface ("1.5K").
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
}

namespace isles {

class GameManager;
class GamePlayer;
class GameShop;
class MainHud;
class Player;

class Lazy {
 public:
  Lazy() = delete;

  static engine::Ref<GameManager> gameManager;
  static engine::Ref<MainHud> mainHud;
  static engine::Ref<Player> player;
  static engine::Ref<GamePlayer> gamePlayer;
  static engine::Ref<engine::SceneNode> mainCameraTransform;
  static engine::Ref<GameShop> gameShop;

  // Suffixes of the short money text, one per power of 1000.
  static constexpr std::array<std::string_view, 17> Units = {"",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd",
                                                             "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll"};

  // At most two fractional digits, '.' as the separator, no grouping: 1500 -> "1.5K", 999999 -> "1000K";
  // negative values -> "0".
  static std::string ShortMoney(double value);
};

}  // namespace isles
