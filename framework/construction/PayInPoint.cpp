/*
 * Finds the build site above a pay-in point, ties the point's storage keys to that site's name and
 * settles payments against the player's balance. The storage key and the money key made from it
 * are both cached on first read, so the rename has to come before that read. mBuilt is the shared
 * latch: once set, OpenTo turns the player away and BuildPaidSite does nothing more.
 */
#include "framework/construction/PayInPoint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "framework/construction/BuildingBase.h"
#include "framework/construction/Constructor.h"
#include "framework/core/CurrentGame.h"
#include "framework/core/Lazy.h"
#include "game/player/Player.h"
#include "game/ui/FloatingAmounts.h"

namespace isles {

void PayInPoint::SetStorageKey(std::string value) {
  StorableBehaviour::SetStorageKey(std::move(value));
  // The next moneyKey() call makes the key afresh; a kept one would still point at the old entry.
  mMoneyKey.clear();
}

Constructor* PayInPoint::FindSite() {
  if (!mConstructor) mConstructor = GetNode().GetComponentInParent<Constructor>(true);
  return mConstructor.Get();
}

const std::string& PayInPoint::storageKey() {
  // An empty mStorageKey means no key is fixed yet, so the rename can still take effect.
  if (mStorageKey.empty() && isPermanent) {
    if (const Constructor* site = FindSite()) GetNode().SetName(site->GetNode().GetName() + "_interactor");
  }
  return StorableBehaviour::storageKey();
}

Constructor* PayInPoint::NameAfterSite(std::string_view tag, std::string_view what) {
  Constructor* site = FindSite();
  if (site != nullptr) {
    GetNode().SetName(site->GetNode().GetName() + "_interactor");
  } else {
    engine::Log::Warning(std::string(tag),
                         std::string(what) + " '" + GetNode().GetName() + "' stands under no build site");
  }
  return site;
}

bool PayInPoint::OpenTo(const engine::Collider& other) {
  if (mBuilt || !other.CompareTag("Player")) return false;
  const Constructor* site = FindSite();
  return site != nullptr && site->available;
}

const std::string& PayInPoint::moneyKey() {
  if (mMoneyKey.empty()) mMoneyKey = storageKey() + "_money";
  return mMoneyKey;
}

bool PayInPoint::BuildPaidSite(bool animate) {
  if (mBuilt) return false;
  // Set before the calls below, so a call that comes back here during the build returns false.
  mBuilt = true;
  engine::Prefs::SetInt(moneyKey(), 0);
  if (Constructor* site = FindSite()) site->Build(animate);
  if (BuildingBase* building = parentBuilding()) building->RefreshConstructors();
  return true;
}

int PayInPoint::DueAmount(long long ticks, int perTick, int required) {
  // Widened before multiplying: 50,000 per tick for 50,000 ticks is 2,500,000,000, which an int
  // cannot hold.
  const long long due = static_cast<long long>(perTick) * ticks;
  // std::clamp needs ordered bounds, hence the 0 floor under a negative `required`.
  return static_cast<int>(std::clamp<long long>(due, 0, std::max(required, 0)));
}

int PayInPoint::TakeFromBalance(int pay) {
  const int balance = CurrentGame::money();
  if (balance >= pay) {
    CurrentGame::SetMoney(balance - pay);
    return pay;
  }
  // With 30 held and 50 due the balance ends at 0 and 30 is returned, so callers must count the
  // result, not `pay`.
  CurrentGame::SetMoney(0);
  return std::max(balance, 0);
}

void PayInPoint::ShowPaid(int amount, std::string_view icon) { FloatingAmounts::Payment(GetNode(), amount, icon); }

bool PayInPoint::PlayerAtRest() {
  const Player* player = Lazy::player.Get();
  if (player == nullptr) return true;
  const engine::VirtualJoystick* stick = player->joystick.Get();
  if (stick == nullptr) return true;
  const engine::Vec2 d = stick->Direction();
  return d.x * d.x + d.y * d.y < Player::kRestSquaredLength;
}

}  // namespace isles
