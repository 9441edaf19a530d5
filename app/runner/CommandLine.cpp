/*
 * Turns the argument list into an AppOptions or one error text. Parser::Run feeds the arguments
 * one by one to One, which stores values and picks a mode; Check then judges the whole set,
 * because flags may come in any order and a conflict shows only at the end. The first error ends
 * the parsing and puts the options back to their defaults. Help and version override the rules on
 * combinations, but not an argument that fails to parse.
 */
#include "app/runner/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace isles {
namespace {

// Takes digits only: no sign, no spaces, and a number too large for 64 bits is an error. Comparing
// `end` refuses trailing text, but "12x" has by then written 12 to `out`, so use `out` only when
// this returns true.
bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& out) {
  // strtod would accept a sign, so it is refused first; the copy is there because strtod needs a
  // terminated string and a string_view promises none.
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  // The whole text must be used up. isfinite refuses "inf", "nan" and overflows such as "1e999",
  // and the last test catches " -5", where a space hides the sign from the check above.
  return end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0.0;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "800x600x2" fails because "600x2"
  // is not a number.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  constexpr std::uint64_t kMin = 16, kMax = 16384;
  // The range is tested on the 64-bit values, so the casts to int below cannot cut anything off.
  // Width and height are written only on success.
  if (w < kMin || h < kMin || w > kMax || h > kMax) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Walks the arguments; each flag takes its value from "--flag=value" or the next argument.
class Parser {
 public:
  // Keeps a reference, so the argument list must outlive the parser.
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParseResult Run() {
    while (index_ < args_.size() && result_.error.empty()) One();
    // Check sees only arguments that all parsed. An error from either step then resets the
    // options, so a caller never gets a half-filled set.
    if (result_.error.empty()) Check();
    if (!result_.error.empty()) result_.options = AppOptions{};
    // result_ is a member, so without the move it would be copied. Run can therefore be called
    // only once per parser.
    return std::move(result_);
  }

 private:
  void Fail(std::string message) {
    // The first message wins. After --script FILE, "--dump-prefs=x" fails in SetMode and again at
    // the end of One, and the mode conflict is the one reported.
    if (result_.error.empty()) result_.error = std::move(message);
  }

  // The value of the flag being parsed; false (and an error) when there is none.
  bool Value(std::string& out) {
    // Text after "=" counts as a value even when empty, so flags that need a name test for that
    // themselves. The reset marks it as used, which the last line of One relies on.
    if (inlineValue_) {
      out = *inlineValue_;
      inlineValue_.reset();
      return true;
    }
    if (index_ >= args_.size()) {
      Fail(flag_ + " needs a value");
      return false;
    }
    // The next argument is taken as it stands, even if it starts with dashes, and One will not see
    // it again.
    out = args_[index_++];
    return true;
  }

  void SetMode(AppMode mode) {
    // An empty modeFlag_ means no flag has chosen a mode yet. Repeating a mode is fine, but
    // --script followed by --screenshot fails with a message naming both flags.
    if (modeFlag_.empty() || mode == result_.options.mode) {
      result_.options.mode = mode;
      modeFlag_ = flag_;
      return;
    }
    Fail(modeFlag_ + " and " + flag_ + " cannot be used together");
  }

  void One() {
    std::string arg = args_[index_++];
    inlineValue_.reset();
    if (arg == "-h") arg = "--help";
    if (arg.rfind("--", 0) == 0) {
      // Cuts at the first "=" only, so "--save=a=b" gives the value "a=b".
      if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
        inlineValue_ = arg.substr(eq + 1);
        arg.resize(eq);
      }
    } else {
      Fail("unexpected argument '" + arg + "' (try --help)");
      return;
    }
    // Stored after the cut, so messages name the flag without its value.
    flag_ = arg;
    AppOptions& o = result_.options;
    std::string value;

    if (arg == "--help") {
      // Parsing goes on after --help, so a bad argument later in the list is still reported.
      wantsHelp_ = true;
    } else if (arg == "--version") {
      wantsVersion_ = true;
    } else if (arg == "--headless") {
      // Only noted here and not passed to SetMode, because --headless may go together with
      // --script or --replay; Check and CheckReplay settle what it means.
      headless_ = true;
    } else if (arg == "--seconds") {
      if (!Value(value)) return;
      if (!ParseSeconds(value, o.seconds))
        return Fail("--seconds needs a number of seconds >= 0, not '" + value + "'");
      // Lets Check tell an explicit --seconds from the default, even when both are the same
      // number.
      o.secondsGiven = true;
    } else if (arg == "--script") {
      if (!Value(o.scriptPath)) return;
      SetMode(AppMode::Script);
    } else if (arg == "--seed") {
      if (!Value(value)) return;
      std::uint64_t seed = 0;
      if (!ParseUnsigned(value, seed)) return Fail("--seed needs a whole number >= 0, not '" + value + "'");
      o.seed = seed;
    } else if (arg == "--save") {
      if (!Value(o.savePath)) return;
      if (o.savePath.empty()) return Fail("--save needs a file name");
    } else if (arg == "--new-game") {
      o.newGame = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--size") {
      if (!Value(value)) return;
      if (!ParseSize(value, o.width, o.height))
        return Fail("--size needs WIDTHxHEIGHT in pixels (16 to 16384 each), not '" + value + "'");
    } else if (arg == "--battery-saver") {
      o.batterySaver = true;
    } else if (arg == "--report") {
      if (!Value(o.reportDir)) return;
      if (o.reportDir.empty()) return Fail("--report needs a folder");
    } else if (arg == "--no-offline") {
      o.offline = false;
    } else if (arg == "--offline-cap") {
      if (!Value(value)) return;
      double minutes = 0.0;
      // ParseSeconds accepts 0, so zero minutes has to be refused separately.
      if (!ParseSeconds(value, minutes) || minutes <= 0.0)
        return Fail("--offline-cap needs a number of minutes > 0, not '" + value + "'");
      o.offlineCapMinutes = minutes;
    } else if (arg == "--cheats") {
      o.cheats = true;
    } else if (arg == "--remote-config") {
      if (!Value(o.remoteConfig)) return;
      if (o.remoteConfig.empty()) return Fail("--remote-config needs a file name");
    } else if (arg == "--content") {
      if (!Value(o.contentRoot)) return;
      if (o.contentRoot.empty()) return Fail("--content needs a folder");
    } else if (arg == "--dump-prefs") {
      SetMode(AppMode::DumpPrefs);
    } else if (arg == "--export-save" || arg == "--import-save") {
      if (!Value(o.exchangePath)) return;
      if (o.exchangePath.empty()) return Fail(arg + " needs a file name");
      // Both flags share the path field; the mode tells whether the file is written or read.
      SetMode(arg == "--export-save" ? AppMode::ExportSave : AppMode::ImportSave);
    } else if (arg == "--screenshot") {
      if (!Value(o.screenshotPath)) return;
      if (o.screenshotPath.empty()) return Fail("--screenshot needs a file name");
      SetMode(AppMode::Screenshot);
    } else if (arg == "--at") {
      if (!Value(value)) return;
      if (!ParseSeconds(value, o.screenshotAt))
        return Fail("--at needs a number of seconds >= 0, not '" + value + "'");
      atGiven_ = true;
    } else if (arg == "--record") {
      if (!Value(o.recordPath)) return;
      if (o.recordPath.empty()) return Fail("--record needs a file name");
    } else if (arg == "--replay") {
      if (!Value(o.replayPath)) return;
      if (o.replayPath.empty()) return Fail("--replay needs a file name");
    } else if (arg == "--check") {
      o.replayCheck = true;
    } else if (arg == "--force") {
      o.replayForce = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--clock-key") {
      if (!Value(o.clockKey)) return;
      if (o.clockKey.empty()) return Fail("--clock-key needs a key name");
    } else if (arg == "--autoplay") {
      o.autoplay = true;
      // The seconds are optional: only a number right after the flag is taken.
      double seconds = 0.0;
      // "--autoplay=abc" is an error, since the value was clearly meant for this flag. In
      // "--autoplay abc" the word is left for the next One, which reports it as unexpected.
      if (inlineValue_) {
        if (!ParseSeconds(*inlineValue_, seconds))
          return Fail("--autoplay takes a number of seconds >= 0, not '" + *inlineValue_ + "'");
        o.autoplaySeconds = seconds;
      } else if (index_ < args_.size() && ParseSeconds(args_[index_], seconds)) {
        // "--autoplay 60" takes the 60 and steps past it. In "--autoplay --headless" ParseSeconds
        // refuses the leading dash, so the next flag is left alone.
        o.autoplaySeconds = seconds;
        ++index_;
      }
      // The branch above read the value without calling Value, so it has to be marked as used
      // here.
      inlineValue_.reset();
    } else {
      return Fail("unknown option '" + arg + "' (try --help)");
    }
    // A value still waiting was not asked for by the flag: "--headless=1" ends up here.
    if (inlineValue_) Fail(arg + " takes no value");
  }

  // Combinations that cannot mean anything.
  void Check() {
    // The order of the tests matters: help and version come first, replays have their own rules,
    // and the mode is not final until --headless has been applied.
    AppOptions& o = result_.options;
    if (wantsHelp_) {
      // Drops all other choices, so "--help --seconds 5" shows the help instead of failing a rule
      // below. Help also wins over --version.
      o = AppOptions{};
      o.mode = AppMode::Help;
      return;
    }
    if (wantsVersion_) {
      o = AppOptions{};
      o.mode = AppMode::Version;
      return;
    }
    // Replaces the rest of this function, --headless handling included.
    if (!o.replayPath.empty()) return CheckReplay();
    if (o.replayCheck || o.replayForce) return Fail("--check and --force need --replay FILE");
    if (!o.recordPath.empty()) {
      // Must stay before the --headless step: a headless run still has mode Window here and would
      // be refused once it became Headless.
      if (o.mode != AppMode::Window && o.mode != AppMode::Script)
        return Fail("--record applies to the window, --headless and --script runs");
      if (!o.clockKey.empty()) return Fail("--record and --clock-key cannot be used together");
    }
    if (headless_) {
      // --headless changes only the default mode. A script run accepts the flag and stays a script
      // run.
      if (o.mode == AppMode::Window)
        o.mode = AppMode::Headless;
      else if (o.mode != AppMode::Script)
        return Fail("--headless and " + modeFlag_ + " cannot be used together");
    }
    // From here on the mode is final: "--seconds 5" alone is still a window run and is refused,
    // with --headless it passes.
    if (o.secondsGiven && o.mode != AppMode::Headless) return Fail("--seconds applies to --headless runs only");
    if (atGiven_ && o.mode != AppMode::Screenshot) return Fail("--at needs --screenshot FILE");
    if (!o.clockKey.empty() && o.mode != AppMode::Headless)
      return Fail("--clock-key applies to --headless runs only");
    if (o.stats && o.mode != AppMode::Headless && o.mode != AppMode::Window)
      return Fail("--stats applies to --headless runs and the window only");
    const bool saveCommand =
        o.mode == AppMode::DumpPrefs || o.mode == AppMode::ExportSave || o.mode == AppMode::ImportSave;
    if (saveCommand && (o.newGame || o.autoplay || o.seed || !o.remoteConfig.empty()))
      return Fail(modeFlag_ + " only works on the save; it takes --save FILE and nothing else");
    if (o.autoplay && o.mode != AppMode::Headless && o.mode != AppMode::Window && o.mode != AppMode::Screenshot)
      return Fail("--autoplay applies to --headless runs, the window and --screenshot only");
    if (!o.reportDir.empty() && (!o.autoplay || o.mode != AppMode::Headless))
      return Fail("--report DIR needs --headless --autoplay");
    if (o.batterySaver && o.mode != AppMode::Window) return Fail("--battery-saver applies to the window only");
    if ((!o.offline || o.offlineCapMinutes) && o.mode != AppMode::Window && o.mode != AppMode::Headless)
      return Fail("--no-offline and --offline-cap apply to the window and --headless runs only");
    if (!o.offline && o.offlineCapMinutes) return Fail("--no-offline and --offline-cap cannot be used together");
    // A width above 0 stands for a given --size, as ParseSize lets nothing below 16 through.
    // Screenshots pass this test because they may have a size; the next one then refuses
    // --fullscreen for them.
    if ((o.fullscreen || o.width > 0) && o.mode != AppMode::Window && o.mode != AppMode::Screenshot)
      return Fail("--fullscreen and --size apply to the window only");
    if (o.fullscreen && o.mode == AppMode::Screenshot) return Fail("--fullscreen does not apply to --screenshot");
  }

  // --replay plays the recorded save, seed and tuning: nothing may choose others.
  void CheckReplay() {
    AppOptions& o = result_.options;
    // --headless has not touched the mode yet, so a headless replay arrives here as Window.
    if (o.mode != AppMode::Window && o.mode != AppMode::Screenshot)
      return Fail("--replay and " + modeFlag_ + " cannot be used together");
    if (!o.savePath.empty() || o.newGame || o.seed || o.autoplay || o.cheats || !o.remoteConfig.empty() ||
        !o.recordPath.empty() || !o.clockKey.empty() || !o.reportDir.empty() || o.secondsGiven)
      return Fail(
          "--replay plays the recorded save, seed and tuning; it takes only --headless, --check, --force, "
          "--content, --screenshot with --at, and the window's options");
    // A replayed screenshot keeps its Screenshot mode; the set replayPath is what marks it as a
    // replay.
    if (o.mode == AppMode::Screenshot) {
      if (headless_ || o.replayCheck) return Fail("--replay with --screenshot takes neither --headless nor --check");
      if (o.fullscreen) return Fail("--fullscreen does not apply to --screenshot");
    } else if (atGiven_) {
      return Fail("--at needs --screenshot FILE");
    }
    // A check needs no window.
    o.replayHeadless = headless_ || o.replayCheck;
    // --check implies headless, so "--replay FILE --check --size 800x600" is refused even without
    // --headless.
    if (o.replayHeadless && (o.fullscreen || o.width > 0 || o.batterySaver))
      return Fail("--fullscreen, --size and --battery-saver apply to the window only");
    if (o.mode == AppMode::Window) o.mode = AppMode::Replay;
  }

  const std::vector<std::string>& args_;
  // The next unread argument; One, Value and the optional seconds of --autoplay move it on.
  std::size_t index_ = 0;
  std::string flag_;
  // The text after "=" of the current flag, until something uses it.
  std::optional<std::string> inlineValue_;
  // The flag that chose the mode, kept for messages; empty while the mode is the default.
  std::string modeFlag_;
  // Facts that only the final checks need, so they stay out of the options handed back.
  bool wantsHelp_ = false, wantsVersion_ = false, headless_ = false, atGiven_ = false;
  ParseResult result_;
};

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) { return Parser(args).Run(); }

// Flags, defaults and limits are repeated here by hand, so a change in One or Check needs the same
// change in this text. A closing parenthesis directly followed by a double quote would end the raw
// string early.
std::string HelpText() {
  return R"(usage: isles [options]

Runs Isles in a window. Without a display it says so and runs the headless demo instead.

Runs:
  --headless               no window: a fixed-step simulation as fast as the machine allows,
                           a progress line per simulated minute
  --seconds N              how long a --headless run simulates (default 60; 0: until interrupted)
  --stats                  end the run with one JSON line of speed figures
                           (in the window: show the F3 overlay from the start)
  --clock-key KEY          store the simulated play time in milliseconds under KEY every frame
                           (for save-reliability drills)
  --script FILE            run a scenario file and print its results as JSON lines
  --screenshot FILE        render the frame at --at SECONDS of simulated time to a PNG and exit
  --at SECONDS             the simulated time of the screenshot (default 0)
  --autoplay [SECONDS]     let the autoplay bot play (for SECONDS; default: the whole run; with
                           --screenshot: up to the picture's time)
  --report DIR             with --headless --autoplay: write the economy report (unlock times as
                           CSV and markdown, a PNG of money, carried products and island) to DIR

Replays (for bug reports: the same frames, anywhere):
  --record FILE            write a replay of this run (the window, --headless or --script; the time
                           the game was closed is not played out)
  --replay FILE            play a replay from its own save (the player's save is not touched),
                           in the window, with --headless, or up to --screenshot FILE --at SECONDS
  --check                  with --replay: end by comparing the state with the recording
                           (headless; exit status 1 on a difference, naming the first frame)
  --force                  with --replay: play it even when the content or the build differ

Game:
  --save FILE              the save file (default: see Files below)
  --new-game               start over: wipe the save (the window asks first; other runs do not)
  --seed N                 the random seed (default 1; a scenario file may set its own)
  --cheats                 turn on the keyboard cheats
  --offline-cap MINUTES    play out at most this much of the time the game was closed (default: the
                           settings popup's choice, 2 hours unless changed)
  --no-offline             do not play out the time the game was closed
  --remote-config FILE     tuning values from a JSON file instead of the remote configuration
  --content DIR            load the content from DIR instead of the game's own (see Files below)

Window:
  --fullscreen             fill the screen
  --size WxH               the window size in pixels (also the size of a screenshot)
  --battery-saver          cap the frame rate at 30 (F4 in the window switches it and keeps the choice)

Save:
  --dump-prefs             print every stored value as JSON and exit
  --export-save FILE       write the save to FILE as JSON and exit
  --import-save FILE       replace the save with FILE (written by --export-save) and exit;
                           the file is checked first and the old save is kept as a backup

  -h, --help               show this text
  --version                show the version

Exit status: 0 when all went well, 1 when a scenario failed or a run could not complete,
2 for a bad option or value, or content that does not load.
)";
}

}  // namespace isles
