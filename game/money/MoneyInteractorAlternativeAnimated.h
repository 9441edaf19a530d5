#pragma once
// MoneyInteractorAlternativeAnimated: the game's money pay-in point. Unlike the framework point it pays
// whether the player walks or stands (the tick interval shrinks every frame either way), fills a ring with
// the share already paid, taps the phone on each payment and, when the balance cannot cover a payment,
// takes what is left and shakes the sign (at most one shake per 1.5 s).
#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "framework/construction/MoneyInteractor.h"

namespace engine {
class ImageElement;
class TextLabel;
}  // namespace engine

namespace isles {

class MoneyInteractorAlternativeAnimated : public MoneyInteractor {
 public:
  static constexpr float kShakeLifetime = 1.5f;  // seconds
  static constexpr float kShakeFrequency = 0.1f;

  engine::Ref<engine::ImageElement> fillImage;
  engine::Ref<engine::ImageElement> _bg;
  engine::Ref<engine::ImageElement> _icon;  // optional
  engine::Ref<engine::ImageElement> _frame;
  engine::Ref<engine::TextLabel> inventoryAmountText;
  engine::RoutineHandle shakeRoutine;

  void SetRequiredMoney(int value) override;
  void Load() override;
  // Pays whether the player walks or stands.
  engine::Routine TickMoney() override;

  // Starts the shake unless one is running.
  void ShakeConstructionSite(bool shakeColor, float lifetime, float freq);
  engine::Routine ShakeConstructionSiteRoutine(bool shakeColor, float lifeTime, float freq);

  static void Register(engine::TypeRegistry& types);

 protected:
  // Short of money: takes what is left and shakes; otherwise pays and taps the phone.
  void PayTicks(long long ticks, int required) override;

 private:
  // (moneyAmount - required) / moneyAmount on the ring; a free site shows a full ring.
  void ShowFill(int required);
};

}  // namespace isles
