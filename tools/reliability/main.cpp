// isles_reliability: drills that show a player's progress survives kills, power cuts, damaged saves and bad
// content. Each drill runs the real game executable; see --help.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Drills.h"

namespace {

// The defaults for the work folder and for the game's options are set by code in main, so this
// text has to change along with them.
constexpr const char* kUsage =
    "usage: isles_reliability DRILL [options] [-- game options...]\n"
    "\n"
    "drills:\n"
    "  crash-loop     play on one save, SIGKILL the game at random moments, relaunch, check the save each "
    "time\n"
    "  power-cut      copy the save and its log at random moments while the game plays, open every copy\n"
    "  damaged-saves  start the game on a table of damaged save files\n"
    "  bad-content    start the game on content with each kind of mistake, and on saves with spoilt values\n"
    "  one-game-per-save  a second game, a new game, an import and an export onto a save in play\n"
    "  planted-saves  start, dump and import saves with triggers, views and other SQL planted in them\n"
    "  unwritable-saves  a read-only medium, companion files that cannot be opened, full and small disks\n"
    "\n"
    "options:\n"
    "  --isles FILE     the game executable (default: the one built beside this tool)\n"
    "  --work DIR       folder for saves and copies; emptied first (default: "
    "$TMPDIR/isles-reliability-DRILL)\n"
    "  --count N        kills (crash-loop) or cuts (power-cut) (default 20)\n"
    "  --seed N         seed of the random moments and damage (default 1)\n"
    "  --min-ms N, --max-ms N   the range of the random moments in milliseconds (default 100 and 2500)\n"
    "  --content DIR    content to spoil (bad-content; default: the source tree's content)\n"
    "  --away MINUTES   crash-loop, power-cut: every run starts MINUTES after its save's last frame, so it\n"
    "                   begins by playing out that time away (default: no time away)\n"
    "  -- ...           options for the game's runs (default: --autoplay)\n"
    "\n"
    "Prints one line per problem and a summary line; exits 0 when every check held, 1 when one failed, 2 "
    "for\n"
    "bad use.\n";

// Returns 2, the status the usage text gives for bad use, so main can report and leave in one
// statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "isles_reliability: %s\n", message.c_str());
  return 2;
}

// Accepts a whole decimal number from `low` to 1000000 and leaves `out` untouched otherwise.
// Callers pass 1 as `low` where zero makes no sense, as for --count, and 0 for the seed and the
// millisecond range.
bool ParseInt(const char* text, int low, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // `end == text` catches text with no digits, and the terminator test catches "20x". A number too
  // large for long is clamped by strtol to the largest long, which the upper bound then refuses.
  if (end == text || *end != '\0' || value < low || value > 1000000) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("name a drill; see --help");
  const std::string drill = argv[1];
  if (drill == "--help" || drill == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  reliability::DrillOptions options;
  options.isles = ISLES_EXECUTABLE;
  options.contentRoot = std::string(ISLES_SOURCE_DIR) + "/content";
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the folder would land in the root directory. The
  // drill's name is part of the path, so two different drills do not share a default folder.
  options.workFolder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/isles-reliability-" + drill;
  // Records that "--" was seen, not that options followed it: a bare "--" runs the game without
  // --autoplay.
  bool playGiven = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      playGiven = true;
      // Passes the rest on unread, so a game option with the same name as one of this tool's, such
      // as --seed, reaches the game.
      for (++i; i < argc; ++i) options.playArgs.push_back(argv[i]);
      break;
    }
    // Each option before "--" takes one value, so this can be tested before the name is known. As
    // a result, --help is only understood in place of the drill.
    if (i + 1 >= argc) return Fail(arg + " needs a value");
    const char* value = argv[++i];
    int number = 0;
    // A number that ParseInt refuses makes its branch false and falls through to the final else.
    // So "--count 0" and a misspelt option end in the same message, which names both the option
    // and its value.
    if (arg == "--isles")
      options.isles = value;
    else if (arg == "--work")
      options.workFolder = value;
    else if (arg == "--content")
      options.contentRoot = value;
    else if (arg == "--count" && ParseInt(value, 1, &number))
      options.count = number;
    else if (arg == "--seed" && ParseInt(value, 0, &number))
      options.seed = static_cast<std::uint32_t>(number);
    else if (arg == "--min-ms" && ParseInt(value, 0, &number))
      options.minMillis = number;
    else if (arg == "--max-ms" && ParseInt(value, 0, &number))
      options.maxMillis = number;
    else if (arg == "--away" && ParseInt(value, 1, &number))
      options.awayMinutes = number;
    else
      return Fail("bad option or value: " + arg + " " + value);
  }
  // Tested after the loop so that the two may come in either order. Giving only --min-ms 3000
  // fails here against the default maximum of 2500 stated in the usage text.
  if (options.maxMillis < options.minMillis) return Fail("--max-ms is below --min-ms");
  if (!playGiven) options.playArgs = {"--autoplay"};

  // The drill's return value becomes the exit status of the process, so each drill has to keep to
  // the 0, 1 and 2 of the usage text. An unknown name is noticed only after the options were
  // parsed, so a bad option is reported first.
  if (drill == "crash-loop") return reliability::RunCrashLoop(options);
  if (drill == "power-cut") return reliability::RunPowerCut(options);
  if (drill == "damaged-saves") return reliability::RunDamagedSaves(options);
  if (drill == "bad-content") return reliability::RunBadContent(options);
  if (drill == "one-game-per-save") return reliability::RunOneGamePerSave(options);
  if (drill == "planted-saves") return reliability::RunPlantedSaves(options);
  if (drill == "unwritable-saves") return reliability::RunUnwritableSaves(options);
  return Fail("unknown drill '" + drill + "'; see --help");
}
