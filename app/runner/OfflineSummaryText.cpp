/*
 * Builds the popup's subtitle and body from a finished summary. The lines for what was made and
 * for the piles appear in every body, while those for the balance, built sites and filled
 * containers are left out when there is nothing to tell.
 */
#include "app/runner/OfflineSummaryText.h"

#include "app/runner/OfflineCatchUp.h"
#include "framework/core/Lazy.h"

namespace isles {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string SignedMoney(long long amount) {
  // The sign is taken off before formatting and put back in front: -250 is passed on as 250.
  const std::string shown = Lazy::ShortMoney(static_cast<double>(amount < 0 ? -amount : amount));
  return (amount < 0 ? "-" : "+") + shown;
}

}  // namespace

std::string OfflineSummarySubtitle(const OfflineSummary& summary) {
  if (summary.skipped) return AwayText(summary.seconds) + " of " + AwayText(summary.plannedSeconds) + " played out";
  return AwayText(summary.seconds) + " played out";
}

std::string OfflineSummaryBody(const OfflineSummary& summary) {
  std::string made;
  // The map yields kinds in name order, so 3 of "Plank" and 12 of "Log" read "12 Log, 3 Plank".
  for (const auto& [kind, count] : summary.made)
    made += (made.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
  std::string body = made.empty() ? "Nothing was made." : "Made: " + made;
  body += "\nMoney in piles: " + Lazy::ShortMoney(static_cast<double>(summary.pileMoney));
  if (summary.pileMoneyGained != 0) body += " (" + SignedMoney(summary.pileMoneyGained) + ")";
  if (summary.balanceGained != 0) body += "\nYour money: " + SignedMoney(summary.balanceGained);
  if (!summary.built.empty()) body += "\nBuilt: " + Joined(summary.built);
  if (!summary.filled.empty()) body += "\nFilled up: " + Joined(summary.filled);
  return body;
}

}  // namespace isles
