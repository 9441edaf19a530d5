// Bad content, bad tuning files and bad stored values. Each mistake the loader knows is made in a copy of the
// content: the game must name the file and the place and exit with status 2, running nothing half loaded. A
// tuning file (--remote-config) the reader cannot use is reported by key while the game plays on with its
// defaults. Values of the wrong type or size stored under the game's keys must be survived: the game starts,
// plays and quits.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string_view>
#include <utility>

#include "ChildProcess.h"
#include "Drills.h"
#include "SaveState.h"

namespace reliability {
namespace {
namespace fs = std::filesystem;

// One way to spoil the content. RunContentMistakes edits `text` in memory through `make`, writes
// it back into a private copy, then calls `addFiles` with that copy's root. `addFiles` stays null
// for a mistake that needs one file, so it is tested before the call.
struct ContentMistake {
  std::string name;
  std::string file;                             // under the content root; "<scene>" is the scene the game loads
  std::function<bool(std::string& text)> make;  // false when the file offers no place for the mistake
  std::function<void(const fs::path& content)> addFiles = nullptr;  // more files the mistake needs
};

// The case's name in Mistakes() spells this length out as "6,000", so the two have to change
// together.
constexpr int kTemplateChain = 6000;

// The first value of `"key":` whose text satisfies `accept`, as [begin, end) in `text`; npos when none.
std::pair<std::size_t, std::size_t> FindValue(const std::string& text, const std::string& key,
                                              const std::function<bool(std::string_view)>& accept) {
  // The quotes are part of the search, so "type" does not match inside "subtype". In `{"type":
  // "Part"}` the result is [9, 15): the value with both of its quotes. In `{"w": 2}` it is [6, 7),
  // the bare digit.
  const std::string quoted = "\"" + key + "\"";
  for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
    std::size_t begin = text.find_first_not_of(" \t\r\n", at + quoted.size());
    // The quoted word can also stand as a value, as in `"name": "type",`. No colon follows it
    // there, so the search goes on from the next character.
    if (begin == std::string::npos || text[begin] != ':') continue;
    begin = text.find_first_not_of(" \t\r\n", begin + 1);
    if (begin == std::string::npos) break;
    std::size_t end = begin;
    // A string ends just past its closing quote. Anything else ends at the first comma, closing
    // bracket or space, so for an object or array `end` falls somewhere inside it and just `begin`
    // is meaningful: `{"mesh": 1}` is offered to `accept` as `{"mesh":`.
    if (text[begin] == '"')
      end = text.find('"', begin + 1) + 1;
    else
      end = text.find_first_of(",}] \t\r\n", begin);
    // Two ways of running off the text: a bare value with no delimiter after it leaves `end` at
    // npos, and a string with no closing quote makes npos + 1, which wraps to 0.
    if (end == std::string::npos || end == 0) break;
    if (accept(std::string_view(text).substr(begin, end - begin))) return {begin, end};
  }
  return {std::string::npos, std::string::npos};
}

// Swaps the found range for `with`, which must bring its own quotes if it is to be a string:
// `"fieldOfView": 60,` becomes `"fieldOfView": "wide",`. When nothing is accepted the text stays
// as it was and the caller gets false, which ends up as a skipped case.
bool ReplaceValue(std::string& text, const std::string& key, const std::function<bool(std::string_view)>& accept,
                  const std::string& with) {
  const auto [begin, end] = FindValue(text, key, accept);
  if (begin == std::string::npos) return false;
  text.replace(begin, end - begin, with);
  return true;
}

// Works on raw characters and knows nothing of JSON, which is what the syntax-error cases want:
// taking out the first ":" leaves a key with no separator.
bool ReplaceFirstText(std::string& text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at == std::string::npos) return false;
  text.replace(at, what.size(), with);
  return true;
}

// The `accept` for cases where the first value of the key will do, whatever it is.
bool Any(std::string_view) { return true; }

// The strings in angle brackets are placeholders that RunContentMistakes resolves against the
// scene; "Log.json" is a real path under the content root. A function here returns true only after
// it has changed the text, since a false is reported as a skip and the game is not run.
std::vector<ContentMistake> Mistakes() {
  return {
      {"scene cut short", "<scene>",
       [](std::string& t) {
         t.resize(t.size() / 2);
         return true;
       }},
      {"unknown component class", "<scene>",
       [](std::string& t) {
         // FindValue hands over strings with their quotes, so both the comparison and the
         // replacement carry them.
         return ReplaceValue(
             t, "type", [](std::string_view v) { return v == "\"MeshRenderer\""; }, "\"NoSuchComponent\"");
       }},
      {"unknown field", "<scene>",
       [](std::string& t) {
         // Any object will do here, and just its start is used: the new field goes right behind
         // the opening brace, ahead of the fields already there.
         const auto [begin, end] = FindValue(t, "fields", [](std::string_view v) { return v.front() == '{'; });
         if (begin == std::string::npos) return false;
         t.insert(begin + 1, "\"noSuchField\": 1, ");
         return true;
       }},
      {"field of the wrong type", "<scene>",
       [](std::string& t) { return ReplaceValue(t, "fieldOfView", Any, "\"wide\""); }},
      {"missing asset", "<scene>",
       [](std::string& t) {
         const std::size_t at = t.find("\"materials/");
         if (at == std::string::npos) return false;
         // The range runs from the opening quote through the closing one, so the whole reference
         // is exchanged and the JSON still parses. What remains wrong is the name alone.
         t.replace(at, t.find('"', at + 1) + 1 - at, "\"materials/no/such/material\"");
         return true;
       }},
      {"template with a syntax error", "<template>", [](std::string& t) { return ReplaceFirstText(t, "{", "{ ,"); }},
      {"product asset with a syntax error", "Log.json", [](std::string& t) { return ReplaceFirstText(t, ":", ""); }},
      {"a chain of 6,000 templates", "<template>",
       [](std::string& t) {
         // The scene's own template becomes the head of the chain. C0 names C1 and so on to C6000,
         // which is an empty object, so no link is missing and none leads back: the length is what
         // the loader has to refuse. The message must still name this first template, as its file
         // is the one checked.
         t = R"({"children": [{"template": "templates/chain/C0"}]})";
         return true;
       },
       [](const fs::path& content) {
         fs::create_directories(content / "templates/chain");
         for (int i = 0; i < kTemplateChain; ++i) {
           std::ofstream(content / ("templates/chain/C" + std::to_string(i) + ".json"))
               << R"({"children": [{"template": "templates/chain/C)" << i + 1 << R"("}]})";
         }
         std::ofstream(content / ("templates/chain/C" + std::to_string(kTemplateChain) + ".json")) << "{}";
       }},
      {"material of the wrong shape", "<material>",
       [](std::string& t) {
         // This is valid JSON, so the parser has no complaint; the loader has to notice an array
         // where a material is described.
         t = "[1, 2, 3]\n";
         return true;
       }},
  };
}

// "File.json:" followed by a line number or a JSON location.
bool NamesFileAndPlace(const std::string& message, const std::string& leaf) {
  // For "Tree.json" both "Tree.json:12" and "Tree.json:/children/0" count, while "Tree.json:
  // cannot open" does not. A later mention may still carry the place, so the search does not stop
  // at the first.
  const std::string lead = leaf + ":";
  for (std::size_t at = message.find(lead); at != std::string::npos; at = message.find(lead, at + 1)) {
    const std::size_t next = at + lead.size();
    if (next < message.size() && (message[next] == '/' || (message[next] >= '0' && message[next] <= '9')))
      return true;
  }
  return false;
}

// "templates/map/Tree" in `"templates/map/Tree"` → "templates/map/Tree.json"; empty when the text names none.
std::string FirstResourceNamed(const std::string& text, const std::string& folder) {
  // The folder has to follow the opening quote directly. The result is relative to the content
  // root, ready to be joined to the copy.
  const std::size_t at = text.find("\"" + folder);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find('"', at + 1);
  return end == std::string::npos ? std::string() : text.substr(at + 1, end - at - 1) + ".json";
}

// Main.json wins when both scenes exist. This has to agree with the game's own choice, or the
// mistakes would land in a scene it does not load.
std::string SceneFileOf(const fs::path& content) {
  return fs::exists(content / "scenes/Main.json") ? "scenes/Main.json" : "scenes/Demo.json";
}

// Returns the number of failed cases and adds the ones really run to `*tried`. A skipped case
// counts as neither passed nor failed.
int RunContentMistakes(const DrillOptions& options, const fs::path& content, int* tried) {
  int failed = 0;
  int made = 0;
  for (const ContentMistake& mistake : Mistakes()) {
    // Each mistake gets a fresh copy, so that mistakes do not add up. The number rises for skipped
    // cases too, because fs::copy throws when a file it would write already exists.
    const fs::path copy = options.workFolder / ("content-" + std::to_string(made++));
    fs::copy(content, copy, fs::copy_options::recursive);
    std::string file = mistake.file;
    if (file == "<scene>") {
      file = SceneFileOf(copy);
    } else if (file == "<template>" || file == "<material>") {
      // The first one the scene names: a file the game must load before anything runs.
      file = FirstResourceNamed(ReadWholeFile(copy / SceneFileOf(copy)),
                                file == "<template>" ? "templates/" : "materials/");
      if (file.empty()) {
        std::printf("%-36s skipped: the scene names no such file\n", mistake.name.c_str());
        continue;
      }
    }
    std::string text = ReadWholeFile(copy / file);
    if (text.empty() || !mistake.make(text)) {
      std::printf("%-36s skipped: %s has no place for it\n", mistake.name.c_str(), file.c_str());
      continue;
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game reads the file.
    std::ofstream(copy / file, std::ios::binary | std::ios::trunc) << text;
    if (mistake.addFiles) mistake.addFiles(copy);
    ++*tried;
    const RunResult run = RunToEnd(options.isles,
                                   {"--headless", "--seconds", "1", "--content", copy.string(), "--save",
                                    (options.workFolder / "content.db").string()},
                                   options.workFolder, std::chrono::seconds(120));
    const std::string leaf = fs::path(file).filename().string();
    const bool located = NamesFileAndPlace(run.err, leaf);
    std::string verdict = "ok";
    // The exit is judged first: a crash, a timeout or another status is reported as such, and the
    // missing place is mentioned only when the status was right.
    if (!run.outcome.exited || run.outcome.status != 2)
      verdict = run.outcome.Describe() + ", expected exit 2";
    else if (!located)
      verdict = "the message does not name " + leaf + " and a place in it";
    failed += verdict != "ok";
    std::printf("%-36s %s | %s\n", mistake.name.c_str(), verdict.c_str(), ShortText(run.err).c_str());
  }
  return failed;
}

// Tuning files the reader cannot hold or that are huge: each must be named by key in a warning, and the game
// must play on.
int RunTuningFileMistakes(const DrillOptions& options, int* tried) {
  struct Tuning {
    std::string name;
    std::string text;
    std::string named;  // what the warnings must contain
  };
  // The unknown keys come first and a known one closes the object, so no comma is left hanging.
  // The case looks for key 99999, the last unknown one, which shows that the reader got through
  // them all.
  std::string manyKeys = "{";
  for (int i = 0; i < 100000; ++i) manyKeys += "\"NoSuchKey" + std::to_string(i) + "\": 1, ";
  manyKeys += "\"PlayerSpeed\": 5}";
  const Tuning cases[] = {
      {"a number beyond any float", R"({"PlayerSpeed": 1e400})", "\"PlayerSpeed\": number 1e400 is out of range"},
      {"a value nested 100,000 deep",
       "{\"PlayerSpeed\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "\"PlayerSpeed\": nested deeper than"},
      {"100,000 unknown keys", manyKeys, "unknown key \"NoSuchKey99999\""},
  };
  int failed = 0;
  for (const Tuning& tuning : cases) {
    const fs::path file = options.workFolder / ("tuning-" + std::to_string(*tried) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << tuning.text;
    ++*tried;
    const RunResult run = RunToEnd(options.isles,
                                   {"--headless", "--seconds", "1", "--new-game", "--remote-config", file.string(),
                                    "--save", (options.workFolder / "tuning.db").string()},
                                   options.workFolder, std::chrono::seconds(120));
    std::string verdict = "ok";
    if (!run.outcome.exited || run.outcome.status != 0)
      verdict = run.outcome.Describe() + ", expected exit 0";
    else if (run.err.find(tuning.named) == std::string::npos)
      verdict = "no warning saying " + tuning.named;
    failed += verdict != "ok";
    // Prints from the expected warning on when there is one, since it may lie far behind others;
    // otherwise from the start of the error output.
    const std::size_t named = run.err.find(tuning.named);
    std::printf("%-36s %s | %s\n", tuning.name.c_str(), verdict.c_str(),
                ShortText(named == std::string::npos ? run.err : run.err.substr(named)).c_str());
  }
  return failed;
}

// Rewrites stored values in place; the table is the game's own (key, kind, value).
bool StoreRaw(const fs::path& save, const std::string& key, int kind, const std::string& value) {
  // Opened without the create flag, so a wrong path fails instead of making an empty database.
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  sqlite3_stmt* statement = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                &statement, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, kind);
    // Kind 2 is bound as text and the other kinds as integers. std::stoll throws on text that is
    // not a number, so a word must come with kind 2.
    if (kind == 2)
      sqlite3_bind_text(statement, 3, value.c_str(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_int64(statement, 3, std::stoll(value));
    ok = sqlite3_step(statement) == SQLITE_DONE;
  }
  // The statement has to go before the connection, which sqlite3_close refuses to close while one
  // is open. Both calls accept null, so the failure paths come through here too.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

int RunStoredValueMistakes(const DrillOptions& options, int* tried) {
  const fs::path good = options.workFolder / "values.db";
  // A save in which the bot has played a while, so that containers and sites have stored their state.
  std::vector<std::string> args{"--headless", "--seconds", "90", "--new-game", "--save", good.string()};
  args.insert(args.end(), options.playArgs.begin(), options.playArgs.end());
  const RunResult made = RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(300));
  const SaveReading reading = ReadSave(options.isles, good, options.workFolder);
  // Without a sound save there is nothing to spoil, so the whole group counts as one failure.
  if (!made.outcome.exited || made.outcome.status != 0 || !reading.ok) {
    std::printf("stored values: cannot make a save to spoil: %s\n", ShortText(made.err + reading.problem).c_str());
    return 1;
  }
  struct Spoil {
    std::string name;
    std::function<void(const fs::path&)> apply;
  };
  // 2147483647 is the largest 32-bit signed value, so adding even 1 to it in an int would
  // overflow.
  std::vector<Spoil> spoils{
      {"a string where money is read", [](const fs::path& s) { StoreRaw(s, "money", 2, "lots"); }},
      {"negative money", [](const fs::path& s) { StoreRaw(s, "money", 0, "-500"); }},
      {"huge money", [](const fs::path& s) { StoreRaw(s, "money", 0, "2147483647"); }},
      {"an island beyond the map", [](const fs::path& s) { StoreRaw(s, "island", 0, "99999"); }},
  };
  // Every stored structure (containers, site requirements) broken, and every remaining amount made odd.
  for (const auto& [key, value] : reading.snapshot.values) {
    // The test for empty comes first because front() needs a character.
    if (value.is_string() && !value.get<std::string>().empty() &&
        (value.get<std::string>().front() == '{' || value.get<std::string>().front() == '['))
      spoils.push_back({"JSON that does not parse under " + key,
                        [key = key](const fs::path& s) { StoreRaw(s, key, 2, "{\"items\": [1, 2"); }});
    // A plain copy, because the lambdas outlive this pass of the loop and each must keep its own
    // key. The plain "money" key does not end in "_money"; the fixed cases above cover it.
    const std::string k = key;
    if (k.size() > 6 && (k.ends_with("_money") || k.ends_with("_amount"))) {
      spoils.push_back({"a negative amount under " + key, [k](const fs::path& s) { StoreRaw(s, k, 0, "-7"); }});
      spoils.push_back({"a huge amount under " + key, [k](const fs::path& s) { StoreRaw(s, k, 0, "2147483647"); }});
      spoils.push_back({"text under " + key, [k](const fs::path& s) { StoreRaw(s, k, 2, "many"); }});
    }
  }
  int failed = 0;
  for (const Spoil& spoil : spoils) {
    const fs::path save = options.workFolder / ("spoilt-" + std::to_string(*tried) + ".db");
    // Always from the good save, so that a run meets one spoilt value and not what an earlier run
    // wrote.
    fs::copy_file(good, save, fs::copy_options::overwrite_existing);
    spoil.apply(save);
    ++*tried;
    // No --new-game here: the game has to take up the spoilt save.
    const RunResult run = RunToEnd(options.isles, {"--headless", "--seconds", "20", "--save", save.string()},
                                   options.workFolder, std::chrono::seconds(300));
    const bool ok = run.outcome.exited && run.outcome.status == 0;
    failed += !ok;
    std::printf("%-36s %s\n", spoil.name.c_str(),
                ok ? "ok" : (run.outcome.Describe() + ": " + ShortText(run.err)).c_str());
  }
  return failed;
}

}  // namespace

// Returns 0 when all cases pass, 1 when one fails and 2 when the drill could not be set up.
int RunBadContent(const DrillOptions& options) {
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  const fs::path content = options.contentRoot;
  if (!fs::is_directory(content)) {
    std::fprintf(stderr, "bad-content: no content folder %s (give one with --content)\n", content.c_str());
    return 2;
  }
  int tried = 0;
  // C++ leaves the order of these three calls open. They share just the counter, and each group
  // names its files with its own prefix, so any order works.
  const int failed = RunContentMistakes(options, content, &tried) + RunTuningFileMistakes(options, &tried) +
                     RunStoredValueMistakes(options, &tried);
  std::printf("bad-content: %d cases tried, %d passed, %d failed\n", tried, tried - failed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace reliability
