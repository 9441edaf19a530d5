#pragma once
// PayInPoint: what every pay-in point of a build site shares, whatever it takes (money, products, a ticket):
// the site it stands under and the key rule that follows from it. At Load a point renames its node to the
// site's name + "_interactor" before its storage key is first read, so the key is the owning building's key
// + "_" + site name + "_interactor"; stored progress depends on this. Points that take money keep the amount
// still required under that key + "_money".
//
// The site is looked up on this node or its nearest ancestor (inactive ones too) until found, then kept as
// a Ref: the point never outlives its site's node, but a Ref costs nothing and fails safe.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/core/StorableBehaviour.h"

namespace engine {
class Collider;
}  // namespace engine

namespace isles {

class Constructor;

class PayInPoint : public StorableBehaviour {
 public:
  // A permanent point's key always follows the rename it makes at Load: a read before Load (a site built at
  // load, the autoplay bot's scan) renames the node first, so that it cannot fix the key under the name the
  // scene gave it.
  const std::string& storageKey() override;
  // Also forgets the money key made from the old storage key.
  void SetStorageKey(std::string value) override;

 protected:
  // The Constructor on this node or its nearest ancestor (inactive ones too), looked up until found.
  Constructor* FindSite();
  // Renames the node after the site and returns the site; without one the name stays and a warning under
  // `tag` says which point (`what`) stands under no build site.
  Constructor* NameAfterSite(std::string_view tag, std::string_view what);
  // Whether `other` is the player (by tag) coming to a site that is not built yet and is available.
  bool OpenTo(const engine::Collider& other);
  // storageKey() + "_money", made once: money points read it every frame while the player pays.
  const std::string& moneyKey();
  // The first call for a money point: stores 0 still required, builds the site (animated or not) and
  // refreshes the parent building's sites, then returns true for the caller to stop and destroy the point.
  // Every later call does nothing and returns false.
  bool BuildPaidSite(bool animate);
  // `perTick` × ticks, never more than `required` (nor less than 0), computed without overflow.
  static int DueAmount(long long ticks, int perTick, int required);
  // Takes `pay` from the balance, or all of a smaller balance when short (a negative balance gives
  // nothing and becomes 0); the amount taken.
  static int TakeFromBalance(int pay);
  // The player's joystick is at rest (or there is no player or joystick): paying speeds up only then.
  static bool PlayerAtRest();
  // The floating "-amount" over this point, with the icon of what was paid; quick ticks add up in one text.
  void ShowPaid(int amount, std::string_view icon = "money");

  engine::Ref<Constructor> mConstructor;
  // Set by the first Build: the node lives on until the end of the frame, and a second build would create
  // a second building.
  bool mBuilt = false;

 private:
  std::string mMoneyKey;
};

}  // namespace isles
