#include "framework/core/Lazy.h"

#include <charconv>

#include "engine/core/SceneNode.h"
#include "engine/core/StaticReset.h"

namespace isles {

engine::Ref<GameManager> Lazy::gameManager;
engine::Ref<MainHud> Lazy::mainHud;
engine::Ref<Player> Lazy::player;
engine::Ref<GamePlayer> Lazy::gamePlayer;
engine::Ref<engine::SceneNode> Lazy::mainCameraTransform;
engine::Ref<GameShop> Lazy::gameShop;

namespace {
// The entries of one world must not be seen by the next one (tests run many worlds in one process).
const bool kResetRegistered = [] {
  engine::StaticReset::Register([] {
    Lazy::gameManager.Reset();
    Lazy::mainHud.Reset();
    Lazy::player.Reset();
    Lazy::gamePlayer.Reset();
    Lazy::mainCameraTransform.Reset();
    Lazy::gameShop.Reset();
  });
  return true;
}();
}  // namespace

std::string Lazy::ShortMoney(double value) {
  if (value < 0.0) return "0";
  std::size_t unit = 0;
  // Beyond the last suffix the number just grows; money is an int, so real values end at "B".
  while (value >= 1000.0 && unit + 1 < Units.size()) {
    value /= 1000.0;
    ++unit;
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
  std::string text = ec == std::errc{} ? std::string(buffer, end) : std::string("0");
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  text += Units[unit];
  return text;
}

}  // namespace isles
