/*
 * Checks how the words of a command line become run options or a one-line error. Each test hands a
 * list of words to ParseCommandLine and reads the ParseResult, first for success and then for the
 * mode and the values that go with it. Bad command lines are kept in a table beside a part of the
 * message each should give. The last test takes its flags from the help text, so the help and the
 * parser have to agree.
 */
#include "app/runner/CommandLine.h"

#include <cctype>
#include <set>

#include <gtest/gtest.h>

namespace isles {
namespace {

// The list starts with the first real argument; the program's own name is not part of it.
ParseResult Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLine, NoFlagsMeansTheWindowWithDefaults) {
  const ParseResult r = Parse({});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, AppMode::Window);
  EXPECT_EQ(r.options.seconds, 60.0);
  EXPECT_FALSE(r.options.seed);
  EXPECT_TRUE(r.options.savePath.empty());
}

// Values are given both as the next word and behind an equals sign, as in
// --remote-config=tune.json, since both forms must work. The result is replaced by each new parse,
// so no option carries over from one command line to the next.
TEST(CommandLine, ReadsEveryRunAndItsValues) {
  ParseResult r = Parse({"--headless", "--seconds", "5.5", "--stats", "--seed", "42", "--save", "a.db", "--new-game",
                         "--cheats", "--remote-config=tune.json", "--content", "other"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, AppMode::Headless);
  EXPECT_EQ(r.options.seconds, 5.5);
  EXPECT_TRUE(r.options.stats);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.savePath, "a.db");
  EXPECT_TRUE(r.options.newGame);
  EXPECT_TRUE(r.options.cheats);
  EXPECT_EQ(r.options.remoteConfig, "tune.json");
  EXPECT_EQ(r.options.contentRoot, "other");

  r = Parse({"--screenshot", "shot.png", "--at", "2.5", "--size", "320x480"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, AppMode::Screenshot);
  EXPECT_EQ(r.options.screenshotPath, "shot.png");
  EXPECT_EQ(r.options.screenshotAt, 2.5);
  EXPECT_EQ(r.options.width, 320);
  EXPECT_EQ(r.options.height, 480);

  // The size is written with a capital X here, which must be read like the small one. No mode flag
  // is given, so the mode stays Window.
  r = Parse({"--fullscreen", "--size", "1280X720", "--battery-saver"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, AppMode::Window);
  EXPECT_TRUE(r.options.fullscreen);
  EXPECT_TRUE(r.options.batterySaver);
  EXPECT_EQ(r.options.width, 1280);

  r = Parse({"--headless", "--autoplay", "--seconds", "90", "--report", "out"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.reportDir, "out");

  // The script decides the mode even though --headless comes after it, and the two are not treated
  // as a conflict.
  r = Parse({"--script", "a.json", "--headless"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, AppMode::Script);
  EXPECT_EQ(r.options.scriptPath, "a.json");

  // A cap alone leaves offline switched on and only limits it, in minutes. The next command line
  // switches offline off and must then leave the cap unset.
  r = Parse({"--headless", "--offline-cap", "90"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.offline);
  EXPECT_EQ(r.options.offlineCapMinutes, 90.0);
  r = Parse({"--no-offline"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.options.offline);
  EXPECT_FALSE(r.options.offlineCapMinutes);

  // Two files are named here: the one to import goes to exchangePath, while --save is accepted
  // beside it as the save to work on.
  r = Parse({"--import-save", "old.json", "--save", "x.db"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.mode, AppMode::ImportSave);
  EXPECT_EQ(r.options.exchangePath, "old.json");
}

TEST(CommandLine, AutoplayTakesItsSecondsOnlyWhenANumberFollows) {
  ParseResult r = Parse({"--headless", "--autoplay", "90"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.autoplaySeconds, 90.0);

  // The word after --autoplay is a flag and not a number. It must be left to be read as
  // --headless, and autoplaySeconds must stay unset.
  r = Parse({"--autoplay", "--headless"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_FALSE(r.options.autoplaySeconds);
  EXPECT_EQ(r.options.mode, AppMode::Headless);

  // The bot plays up to the picture's time.
  r = Parse({"--screenshot", "at-ten-minutes.png", "--at", "600", "--autoplay"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.mode, AppMode::Screenshot);
}

TEST(CommandLine, AReplayPlaysHeadlessWhenCheckedAndInTheWindowOtherwise) {
  struct Case {
    std::vector<std::string> args;
    AppMode mode;
    bool headless;
  };
  // Plain --replay opens the window, while --headless or --check alone makes it headless. With
  // --screenshot the mode becomes Screenshot, but the replay path is still kept, as the picture is
  // taken from the replay.
  const Case cases[] = {
      {{"--replay", "r.bin"}, AppMode::Replay, false},
      {{"--replay", "r.bin", "--headless"}, AppMode::Replay, true},
      {{"--replay", "r.bin", "--check", "--force"}, AppMode::Replay, true},
      {{"--replay", "r.bin", "--screenshot", "a.png", "--at", "4"}, AppMode::Screenshot, false},
  };
  for (const Case& c : cases) {
    const ParseResult r = Parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    // The rows have 2, 3, 4 and 6 words, so the count printed on failure is enough to tell which
    // one it was.
    EXPECT_EQ(r.options.mode, c.mode) << c.args.size();
    EXPECT_EQ(r.options.replayHeadless, c.headless) << c.args.size();
    EXPECT_EQ(r.options.replayPath, "r.bin");
  }
  // Recording goes with every run that plays the game.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--record", "r.bin"},
                                             {"--headless", "--autoplay", "--record", "r.bin"},
                                             {"--script", "a.json", "--record=r.bin"}}) {
    const ParseResult r = Parse(args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.recordPath, "r.bin");
  }
}

TEST(CommandLine, HelpAndVersionWinOverTheRestOfAGoodCommandLine) {
  // Position does not matter: --help comes after another mode flag here, and --version below comes
  // before one.
  EXPECT_EQ(Parse({"--headless", "--help"}).options.mode, AppMode::Help);
  EXPECT_EQ(Parse({"-h"}).options.mode, AppMode::Help) << "the short form every tool takes";
  EXPECT_EQ(Parse({"--version", "--script", "a.json"}).options.mode, AppMode::Version);
}

struct BadCase {
  std::vector<std::string> args;
  // Only a part of the message, so the wording around it can change without touching the table.
  std::string errorPart;
};

TEST(CommandLine, RejectsBadFlagsAndValuesWithOneLine) {
  // The first rows break a single flag or value, the later ones mostly combine flags that are good
  // alone. Values must be read to their end: 12abc is not taken as 12, nor 800x600x2 as 800x600,
  // and inf does not count as a number of seconds. A flag is judged by the mode that results, so
  // --seconds is refused beside --script even when --headless is there too.
  const BadCase cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "--seed needs a whole number"},
      {{"--seed", "12abc"}, "--seed needs a whole number"},
      {{"--headless", "--seconds", "soon"}, "--seconds needs a number"},
      {{"--headless", "--seconds", "-1"}, "--seconds needs a number"},
      {{"--headless", "--seconds", "inf"}, "--seconds needs a number"},
      {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x600"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "800x600x2"}, "--size needs WIDTHxHEIGHT"},
      {{"--seconds", "5"}, "--seconds applies to --headless runs only"},
      {{"--headless", "--script", "a.json", "--seconds", "5"}, "--seconds applies to --headless runs only"},
      {{"--at", "3"}, "--at needs --screenshot"},
      {{"--script", "a.json", "--screenshot", "b.png"}, "cannot be used together"},
      {{"--dump-prefs", "--export-save", "x.json"}, "cannot be used together"},
      {{"--headless", "--screenshot", "b.png"}, "cannot be used together"},
      {{"--dump-prefs", "--new-game"}, "only works on the save"},
      {{"--script", "a.json", "--stats"}, "--stats applies to"},
      {{"--script", "a.json", "--autoplay"}, "--autoplay applies to"},
      {{"--dump-prefs", "--autoplay"}, "only works on the save"},
      {{"--headless", "--fullscreen"}, "apply to the window only"},
      {{"--new-game=yes"}, "--new-game takes no value"},
      {{"--save="}, "--save needs a file name"},
      {{"--autoplay=later"}, "--autoplay takes a number"},
      {{"--headless", "--report", "out"}, "--report DIR needs --headless --autoplay"},
      {{"--autoplay", "--report", "out"}, "--report DIR needs --headless --autoplay"},
      {{"--headless", "--autoplay", "--report="}, "--report needs a folder"},
      {{"--headless", "--battery-saver"}, "--battery-saver applies to the window only"},
      {{"--offline-cap", "0"}, "--offline-cap needs a number of minutes > 0"},
      {{"--offline-cap", "soon"}, "--offline-cap needs a number of minutes > 0"},
      {{"--script", "a.json", "--no-offline"}, "apply to the window and --headless runs only"},
      {{"--screenshot", "a.png", "--offline-cap", "30"}, "apply to the window and --headless runs only"},
      {{"--no-offline", "--offline-cap", "30"}, "cannot be used together"},
      {{"--record="}, "--record needs a file name"},
      {{"--record", "r.bin", "--dump-prefs"}, "--record applies to"},
      {{"--record", "r.bin", "--screenshot", "a.png"}, "--record applies to"},
      {{"--headless", "--record", "r.bin", "--clock-key", "c"}, "cannot be used together"},
      {{"--check"}, "need --replay FILE"},
      {{"--headless", "--force"}, "need --replay FILE"},
      {{"--replay", "r.bin", "--save", "a.db"}, "plays the recorded save"},
      {{"--replay", "r.bin", "--seed", "3"}, "plays the recorded save"},
      {{"--replay", "r.bin", "--autoplay"}, "plays the recorded save"},
      {{"--replay", "r.bin", "--record", "s.bin"}, "plays the recorded save"},
      {{"--replay", "r.bin", "--script", "a.json"}, "cannot be used together"},
      {{"--replay", "r.bin", "--export-save", "a.json"}, "cannot be used together"},
      {{"--replay", "r.bin", "--screenshot", "a.png", "--check"}, "neither --headless nor --check"},
      {{"--replay", "r.bin", "--at", "3"}, "--at needs --screenshot"},
      {{"--replay", "r.bin", "--check", "--size", "100x100"}, "apply to the window only"},
  };
  for (const BadCase& c : cases) {
    const ParseResult r = Parse(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    // None of the parts in the table is empty, so a command line that gives an empty error fails
    // here too. The joined words tell which row it was.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << joined << "-> '" << r.error << "'";
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << joined;
  }
}

TEST(CommandLine, EveryFlagTheHelpListsIsAccepted) {
  const std::string help = HelpText();
  std::set<std::string> flags;
  // Each round starts at a double dash and moves end past the small letters and dashes that
  // follow. For --at found at 10, end stops at 14, the flag is the 4 characters from 10, and at
  // becomes 12, so the next search begins at 14, right behind the flag.
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    // The cast to unsigned char in the loop below is needed because islower is undefined for
    // negative values, which a plain char can hold when the text is not pure ASCII.
    std::size_t end = at + 2;
    while (end < help.size() && (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-')) ++end;
    // A double dash with no letters behind it is punctuation and not a flag. The search still
    // moves on, because at then keeps its value and the loop adds 2.
    if (end > at + 2) flags.insert(help.substr(at, end - at));
    at = end - 2;
  }
  // The sets must be equal, so a flag missing from the help fails as much as one that is new
  // there. A new flag has to be added here and, if it needs a value or a certain mode, in the loop
  // below. Flags the help mentions more than once count once.
  const std::set<std::string> expected = {
      "--help",       "--version",    "--headless",    "--seconds",     "--script",        "--seed",
      "--save",       "--new-game",   "--fullscreen",  "--size",        "--cheats",        "--remote-config",
      "--content",    "--dump-prefs", "--export-save", "--import-save", "--screenshot",    "--at",
      "--stats",      "--autoplay",   "--clock-key",   "--report",      "--battery-saver", "--offline-cap",
      "--no-offline", "--record",     "--replay",      "--check",       "--force"};
  EXPECT_EQ(flags, expected);
  // Each with a value where it needs one, and the mode it goes with.
  for (const std::string& f : flags) {
    std::vector<std::string> args = {f};
    // The order of these lines matters: the ones that assign replace the whole list, so they must
    // come before the ones that append. For --seconds this line gives --headless --seconds, and a
    // later one adds the 3; the other way round the 3 would be lost.
    if (f == "--seconds" || f == "--stats" || f == "--autoplay" || f == "--clock-key") args = {"--headless", f};
    if (f == "--clock-key") args.push_back("clock");
    if (f == "--report") args = {"--headless", "--autoplay", f, "out"};
    if (f == "--seconds") args.push_back("3");
    // The flag is meaningful only with a picture to take, so the whole command line is built here,
    // value included.
    if (f == "--at") args = {"--screenshot", "a.png", f, "1"};
    if (f == "--size") args.push_back("100x100");
    if (f == "--seed" || f == "--offline-cap") args.push_back("1");
    if (f == "--record" || f == "--replay") args.push_back("r.bin");
    if (f == "--check" || f == "--force") args = {"--replay", "r.bin", f};
    if (f == "--script" || f == "--save" || f == "--remote-config" || f == "--content" || f == "--export-save" ||
        f == "--import-save" || f == "--screenshot")
      args.push_back("x");
    const ParseResult r = Parse(args);
    EXPECT_TRUE(r.ok()) << f << ": " << r.error;
  }
}

}  // namespace
}  // namespace isles
