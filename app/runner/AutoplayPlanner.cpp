#include "app/runner/AutoplayPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace isles {

namespace {

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

int CarriedOf(const AutoplayPlayerView& player, const std::string& kind) {
  const auto it = player.carriedKinds.find(kind);
  return it != player.carriedKinds.end() ? it->second : 0;
}

// The nearest target of `kind` that passes `accept`, earliest in scene order on a tie.
template <class Accept>
std::optional<std::size_t> Nearest(const AutoplayView& view, AutoplayTargetKind kind, Accept accept) {
  std::optional<std::size_t> best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < view.targets.size(); ++i) {
    const AutoplayTarget& t = view.targets[i];
    if (t.kind != kind || !accept(t)) continue;
    const float d = GroundDistance(view.player.position, t.position);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

template <class Accept>
std::optional<std::size_t> Earliest(const AutoplayView& view, AutoplayTargetKind kind, Accept accept) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < view.targets.size(); ++i) {
    const AutoplayTarget& t = view.targets[i];
    if (t.kind != kind || !accept(t)) continue;
    if (!best || t.order < view.targets[*best].order) best = i;
  }
  return best;
}

bool Any(const AutoplayTarget&) { return true; }

// Products some visible product site still needs, by kind.
std::map<std::string, int> SiteNeeds(const AutoplayView& view) {
  std::map<std::string, int> needs;
  for (const AutoplayTarget& t : view.targets) {
    if (t.kind != AutoplayTargetKind::ProductSite) continue;
    for (const auto& [kind, amount] : t.needs) needs[kind] += std::max(0, amount);
  }
  return needs;
}

}  // namespace

const char* ToString(AutoplayTargetKind kind) {
  switch (kind) {
    case AutoplayTargetKind::Resource: return "resource";
    case AutoplayTargetKind::Seller: return "market";
    case AutoplayTargetKind::DropOff: return "factory input";
    case AutoplayTargetKind::PickUp: return "factory output";
    case AutoplayTargetKind::MoneySite: return "money site";
    case AutoplayTargetKind::ProductSite: return "product site";
    case AutoplayTargetKind::TicketSite: return "ticket site";
    case AutoplayTargetKind::UpgradeZone: return "upgrades";
    case AutoplayTargetKind::Rescue: return "rescue";
    case AutoplayTargetKind::Segway: return "segway";
    case AutoplayTargetKind::Island: return "island";
    case AutoplayTargetKind::MoneyPile: return "money pile";
    case AutoplayTargetKind::Loose: return "loose product";
  }
  return "?";
}

int AutoplayPlanner::Deliverable(const AutoplayPlayerView& player, const AutoplayTarget& target) {
  int total = 0;
  if (target.kind == AutoplayTargetKind::ProductSite) {
    for (const auto& [kind, amount] : target.needs) total += std::min(std::max(0, amount), CarriedOf(player, kind));
    return total;
  }
  for (const std::string& kind : target.kinds) total += CarriedOf(player, kind);
  return total;
}

std::optional<AutoplayChoice> AutoplayPlanner::Choose(const AutoplayView& view) {
  const AutoplayPlayerView& p = view.player;
  auto pick = [](std::optional<std::size_t> index, const char* why) -> std::optional<AutoplayChoice> {
    if (!index) return std::nullopt;
    return AutoplayChoice{*index, why};
  };
  const bool room = p.capacity <= 0 || p.carried < p.capacity;

  if (auto c = pick(Nearest(view, AutoplayTargetKind::Rescue, Any), "rescue a character")) return c;
  if (!p.riding) {
    if (auto c = pick(Nearest(view, AutoplayTargetKind::Segway, Any), "take the Segway")) return c;
  }
  if (room) {
    const auto near = [&p](const AutoplayTarget& t) {
      return GroundDistance(p.position, t.position) <= kLooseDetour;
    };
    if (auto c = pick(Nearest(view, AutoplayTargetKind::Loose, near), "pick up a loose product")) return c;
  }
  const std::map<std::string, int> needs = SiteNeeds(view);
  const auto needed = [&needs](const AutoplayTarget& t) {
    return std::any_of(t.kinds.begin(), t.kinds.end(),
                       [&needs](const std::string& k) { return needs.count(k) > 0; });
  };
  // A trip to a site is made with what is worth carrying there: a full stack, all the site still wants, or
  // whatever is carried when the site is close or nothing more of what it wants can be picked up.
  const auto worthTheTrip = [&](const AutoplayTarget& t) {
    const int carried = Deliverable(p, t);
    if (carried <= 0) return false;
    int wanted = 0;
    for (const auto& [kind, amount] : t.needs) wanted += std::max(0, amount);
    if (!room || carried >= wanted || GroundDistance(p.position, t.position) <= kNearSite) return true;
    const auto offers = [&t](const AutoplayTarget& source) {
      if (source.kind != AutoplayTargetKind::Resource &&
          !(source.kind == AutoplayTargetKind::PickUp && source.amount > 0))
        return false;
      return std::any_of(source.kinds.begin(), source.kinds.end(), [&t](const std::string& k) {
        const auto it = t.needs.find(k);
        return it != t.needs.end() && it->second > 0;
      });
    };
    return std::none_of(view.targets.begin(), view.targets.end(), offers);
  };
  if (auto c = pick(Earliest(view, AutoplayTargetKind::ProductSite, worthTheTrip), "build with carried products"))
    return c;
  if (p.tickets > 0) {
    const auto open = [](const AutoplayTarget& t) { return t.amount > 0; };
    if (auto c = pick(Earliest(view, AutoplayTargetKind::TicketSite, open), "spend a ticket on a site")) return c;
  }
  const auto affordableSite = [&p](const AutoplayTarget& t) { return t.amount > 0 && p.money >= t.amount; };
  if (auto c = pick(Earliest(view, AutoplayTargetKind::MoneySite, affordableSite), "pay for the next site"))
    return c;
  if (auto c = pick(Earliest(view, AutoplayTargetKind::Island, Any), "open a new island")) return c;
  const std::optional<std::size_t> nextSite =
      Earliest(view, AutoplayTargetKind::MoneySite, [](const AutoplayTarget& t) { return t.amount > 0; });
  const int nextDebt = nextSite ? view.targets[*nextSite].amount : 0;
  const auto worthTheWalk = [&p, nextSite, nextDebt](const AutoplayTarget& t) {
    if (t.amount <= 0) return false;
    if (nextSite && p.money < nextDebt && p.money + t.amount >= nextDebt) return true;
    return static_cast<float>(t.amount) >= kPileLeast + kPilePerMetre * GroundDistance(p.position, t.position);
  };
  if (auto c = pick(Nearest(view, AutoplayTargetKind::MoneyPile, worthTheWalk), "collect a money pile")) return c;
  // An upgrade is worth its price while the next site is still far off: it costs at most half of what that
  // site still wants (or no site is waiting).
  const auto affordableUpgrade = [&p, nextSite, nextDebt](const AutoplayTarget& t) {
    return t.amount >= 0 && p.money >= t.amount && (!nextSite || 2 * t.amount <= nextDebt);
  };
  if (auto c = pick(Nearest(view, AutoplayTargetKind::UpgradeZone, affordableUpgrade), "buy an upgrade")) return c;
  // Products a site wants go to the site, not into a factory (nor to the market, below).
  const auto spare = [&p, &needs](const AutoplayTarget& t) {
    return std::any_of(t.kinds.begin(), t.kinds.end(),
                       [&](const std::string& k) { return needs.count(k) == 0 && CarriedOf(p, k) > 0; });
  };
  if (auto c = pick(Nearest(view, AutoplayTargetKind::DropOff, spare), "feed a factory")) return c;
  // The market that buys the most of what is carried, the nearest of those that buy as much (every island
  // with a market of its own sells there, not at the landing's); products a site needs are not for sale.
  const auto market = [&]() -> std::optional<std::size_t> {
    std::optional<std::size_t> best;
    int bestCount = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < view.targets.size(); ++i) {
      const AutoplayTarget& t = view.targets[i];
      if (t.kind != AutoplayTargetKind::Seller) continue;
      int count = 0;
      for (const std::string& kind : t.kinds) {
        if (needs.count(kind) == 0) count += CarriedOf(p, kind);
      }
      const float distance = GroundDistance(p.position, t.position);
      if (count > bestCount || (count > 0 && count == bestCount && distance < bestDistance)) {
        bestCount = count;
        bestDistance = distance;
        best = i;
      }
    }
    return best;
  };
  // Products no site wants take the room of those one does: half a stack of them is sold before more is
  // collected for the site (or they ride along on every trip there).
  int spareCarried = 0;
  for (const auto& [kind, count] : p.carriedKinds) {
    if (needs.count(kind) == 0) spareCarried += count;
  }
  if (!needs.empty() && p.capacity > 0 && 2 * spareCarried >= p.capacity) {
    if (auto c = pick(market(), "sell what no site wants")) return c;
  }
  if (room) {
    // A tree or rock that gives some of `kinds` that a site needs (any kind a site needs, for no kinds).
    const auto gatherable = [&](const std::vector<std::string>* kinds) {
      return std::any_of(view.targets.begin(), view.targets.end(), [&](const AutoplayTarget& source) {
        return source.kind == AutoplayTargetKind::Resource &&
               std::any_of(source.kinds.begin(), source.kinds.end(), [&](const std::string& k) {
                 return needs.count(k) > 0 &&
                        (kinds == nullptr || std::find(kinds->begin(), kinds->end(), k) != kinds->end());
               });
      });
    };
    // A far factory output holding only a few products is no trip while a site waits for what a tree or rock
    // close by gives.
    const int freeRoom = p.capacity > 0 ? p.capacity - p.carried : 1;
    const auto worthTheTrip = [&](const AutoplayTarget& t, const std::vector<std::string>* kinds) {
      return GroundDistance(p.position, t.position) <= kNearSite || t.amount * kPickUpShare >= freeRoom ||
             !gatherable(kinds);
    };
    const auto readyAndNeeded = [&](const AutoplayTarget& t) {
      return t.amount > 0 && needed(t) && worthTheTrip(t, &t.kinds);
    };
    const auto ready = [&](const AutoplayTarget& t) { return t.amount > 0 && worthTheTrip(t, nullptr); };
    if (auto c = pick(Nearest(view, AutoplayTargetKind::PickUp, readyAndNeeded), "collect what a site needs"))
      return c;
    if (auto c = pick(Nearest(view, AutoplayTargetKind::PickUp, ready), "collect a factory's products")) return c;
  }

  std::optional<std::size_t> gather;
  if (room) {
    gather = Nearest(view, AutoplayTargetKind::Resource, needed);
    if (!gather) gather = Nearest(view, AutoplayTargetKind::Resource, Any);
  }
  if (p.carried > 0 && (!room || !gather)) {
    if (auto c = pick(market(), "sell the stack")) return c;
  }
  return pick(gather, needed(gather ? view.targets[*gather] : AutoplayTarget{}) ? "gather what a site needs"
                                                                                : "gather products");
}

}  // namespace isles
