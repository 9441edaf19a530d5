#pragma once
// FloatingAmounts: the rising "+N" over every money gain the player sees (a sale, a money pile collected, a
// road's reward, a note handed out) and the "-N" over every payment into a site, with the icon of what was
// paid (money, or the product's own icon).
//
// Gains and payments come in bursts — a pay-in point ticks every 0.05 s, a seller sells every 0.1 s — so an
// amount from the same source, of the same sign and icon, within kBurstSeconds of the last one is added to
// the text still on screen (FloatingText::Renew) instead of making another: the player sees one number
// counting up per burst. The texts are made by FloatingTextSpawner::instance; without one nothing shows.
//
// The texts in the air are remembered by weak handles and forgotten when a world ends.
#include <string>
#include <string_view>

namespace engine {
class SceneNode;
}

namespace isles {

class FloatingText;

class FloatingAmounts {
 public:
  FloatingAmounts() = delete;

  static constexpr float kBurstSeconds = 0.6f;  // scaled seconds since the source's last amount
  static constexpr float kLift = 2.2f;          // metres above the source
  static constexpr float kSeconds = 1.5f;       // life of a text after its last amount
  static constexpr std::string_view kMoneyIcon = "money";

  // Amounts of 0 or less show nothing. The text, new or renewed; null when nothing shows.
  static FloatingText* Gain(engine::SceneNode& source, int amount);
  static FloatingText* Payment(engine::SceneNode& site, int amount, std::string_view icon = kMoneyIcon);

 private:
  static FloatingText* Show(engine::SceneNode& source, int amount, char sign, std::string_view icon);
};

}  // namespace isles
