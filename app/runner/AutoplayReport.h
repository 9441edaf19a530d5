#pragma once
// AutoplayReport: the economy report of a bot run, written to a folder: unlocks.csv and report.md (the time
// of each unlock, with the island and the balance right after; report.md also every upgrade level bought and
// the longest stretches in which the bot only waited), waits.csv (every such stretch), economy.csv (the
// samples, one a second) and economy.png (money, carried products and the island over time). Returns false, with a log line, when the folder or a file cannot be written.
#include <string>
#include <vector>

namespace isles {

class Autoplay;

class AutoplayReport {
 public:
  static bool Write(const Autoplay& bot, const std::string& folder);
  // The chart alone: RGBA, top row first, `width` x `height`.
  static void Draw(const Autoplay& bot, int width, int height, std::vector<unsigned char>& rgba);
};

}  // namespace isles
