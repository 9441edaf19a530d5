// Planted saves: SQL planted in a save file (a trigger, a view in the table's place, views that never end
// or build huge strings, extra tables and indexes). A save is data: the game must keep such a file aside
// with one line and start afresh, a dump must fail fast and change nothing, and an import must leave a file
// with none of it.
#include <sqlite3.h>

#include <cstdio>

#include "ChildProcess.h"
#include "Drills.h"
#include "SaveState.h"

namespace reliability {
namespace {
namespace fs = std::filesystem;

// The money that the trigger and the first view hand out. Finding it in the new save means the
// planted SQL was obeyed. The SQL below spells the number out again, so change them together.
constexpr long long kInvented = 999999;

// One way to spoil a save: `sql` is run on a fresh copy of the good save, and `name` labels the
// result line.
struct Plant {
  const char* name;
  const char* sql;
};

// The trigger must stay first, because the import case takes kPlants[0]. The recursive view has no
// LIMIT, so reading all of it never ends. The view of huge strings gives 1000 rows of 50,000,000
// characters for each key, about 50 GB per key.
const Plant kPlants[] = {
    {"a trigger that rewrites money",
     "CREATE TRIGGER rich AFTER UPDATE ON prefs BEGIN UPDATE prefs SET value = 999999 WHERE key = 'money'; "
     "END;"},
    {"a view planted as the table",
     "ALTER TABLE prefs RENAME TO real_prefs; CREATE VIEW prefs AS SELECT key, kind, CASE key WHEN 'money' "
     "THEN 999999 ELSE value END AS value FROM real_prefs;"},
    {"a recursive view planted as the table",
     "DROP TABLE prefs; CREATE VIEW prefs AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
     "SELECT 'k' || i AS key, 0 AS kind, i AS value FROM n;"},
    {"a view of huge strings planted as the table",
     "ALTER TABLE prefs RENAME TO real_prefs; CREATE VIEW prefs AS SELECT key || n.i AS key, 2 AS kind, "
     "printf('%.*c', 50000000, 'x') AS value FROM real_prefs, (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
     "SELECT i + 1 FROM n LIMIT 1000) SELECT i FROM n) AS n;"},
    {"an extra index", "CREATE INDEX by_value ON prefs(value);"},
    {"an extra table", "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hello');"},
};

// Returns an empty string when the SQL went in, otherwise the reason. The handle is closed on both
// paths, since sqlite3_open can leave one to close even when it fails.
std::string PlantSql(const fs::path& save, const char* sql) {
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open(save.c_str(), &db) != SQLITE_OK) problem = "cannot open";
  char* error = nullptr;
  if (problem.empty() && sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    problem = error != nullptr ? error : "failed";
  // The message was copied into `problem` above, so it can be freed here; freeing null does
  // nothing.
  sqlite3_free(error);
  sqlite3_close(db);
  return problem;
}

// Lists the schema as "type name" rows, such as "table prefs". A file that cannot be opened or
// read gives an empty list, which the callers' checks also reject. Opening read-only keeps the
// look from creating a missing file.
std::vector<std::string> Schema(const fs::path& save) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type || ' ' || name FROM sqlite_schema", -1, &statement, nullptr) ==
        SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // Runs even when the prepare failed, as finalizing a null statement does nothing.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace

int RunPlantedSaves(const DrillOptions& options) {
  if (!PrepareWorkFolder(options.workFolder)) return 2;
  const fs::path good = options.workFolder / "good.db";
  if (!MakePlayedSave(options, good, 20)) return 2;
  const SaveReading goodValues = ReadSave(options.isles, good, options.workFolder);
  if (!goodValues.ok) {
    std::fprintf(stderr, "planted-saves: cannot read the good save: %s\n", goodValues.problem.c_str());
    return 2;
  }
  int tried = 0, passed = 0, index = 0;
  // The 30-second limit keeps a plant that never ends from holding up the drill; such a run then
  // fails its case.
  auto run = [&](std::vector<std::string> args) {
    return RunToEnd(options.isles, args, options.workFolder, std::chrono::seconds(30));
  };
  for (const Plant& plant : kPlants) {
    // The index moves on for skipped cases too, so no two cases share a folder.
    const fs::path folder = options.workFolder / ("case-" + std::to_string(index++));
    fs::create_directories(folder);
    const fs::path save = folder / "save.db";
    fs::copy_file(good, save);
    // A plant that this SQLite will not take is left out of `tried`, so it cannot fail the drill.
    if (const std::string problem = PlantSql(save, plant.sql); !problem.empty()) {
      PrintCase(plant.name, "skipped: cannot plant it here (" + problem + ")");
      continue;
    }
    ++tried;
    std::string verdict;
    // The bytes are taken after planting and before the dump, so any difference later is the
    // dump's doing.
    const std::string planted = ReadWholeFile(save);
    const RunResult dump = run({"--dump-prefs", "--save", save.string()});
    // Must be worked out before the game starts: the game is expected to move the file aside, and
    // both tests would then be true.
    const bool dumpChangedIt = ReadWholeFile(save) != planted || HasKeptAside(save);
    const RunResult first = run({"--headless", "--seconds", "2", "--save", save.string()});
    const SaveReading after = ReadSave(options.isles, save, options.workFolder);
    // The checks follow the order of the runs and the first one to fail gives the verdict, so a
    // bad dump hides what the game did afterwards.
    if (dump.outcome.timedOut || !dump.outcome.exited || dump.outcome.status != 1) {
      verdict = "dump: " + dump.outcome.Describe() + " instead of refusing it";
    } else if (dumpChangedIt) {
      verdict = "the dump changed the file";
    } else if (!first.outcome.exited || first.outcome.status != 0) {
      verdict = "game: " + first.outcome.Describe();
    } else if (CountLines(first.err) != 1 || first.err.find("not a save of ours") == std::string::npos) {
      verdict = "game said " + std::to_string(CountLines(first.err)) + " lines instead of one naming it foreign";
    } else if (!HasKeptAside(save)) {
      verdict = "the planted file was not kept aside";
    } else if (!after.ok || after.snapshot.Int("money") == kInvented || Schema(save).size() != 1) {
      // Reached when the new save cannot be read, holds the invented money or has other than one
      // schema row. A surviving trigger, for example, would make two rows: the table and the
      // trigger.
      verdict = "the new save is not clean: " +
                (after.ok ? std::to_string(Schema(save).size()) + " schema rows" : after.problem);
    } else {
      verdict = "ok";
    }
    passed += verdict == "ok";
    PrintCase(plant.name, verdict + " | " + ShortText(first.err));
  }

  // An import onto a trapped save must not keep the trap.
  {
    ++tried;
    const fs::path folder = options.workFolder / "import";
    fs::create_directories(folder);
    const fs::path save = folder / "save.db", exported = folder / "clean.json";
    fs::copy_file(good, save);
    const std::string problem = PlantSql(save, kPlants[0].sql);
    // Exported from the good save, not the trapped one, so the imported values can be compared
    // with goodValues.
    const RunResult exportRun = run({"--export-save", exported.string(), "--save", good.string()});
    const RunResult importRun = run({"--import-save", exported.string(), "--save", save.string()});
    const SaveReading after = ReadSave(options.isles, save, options.workFolder);
    // The list must be exactly "table prefs"; with the trigger still there it would also hold
    // "trigger rich".
    const std::vector<std::string> schema = Schema(save);
    std::string verdict = "ok";
    // Unlike in the loop above, a failed planting counts as a failure here, because the case is
    // already in `tried`.
    if (!problem.empty() || !exportRun.outcome.exited || exportRun.outcome.status != 0) {
      verdict = "could not set the case up: " + problem + exportRun.err;
    } else if (!importRun.outcome.exited || importRun.outcome.status != 0) {
      verdict = "import: " + importRun.outcome.Describe() + " " + importRun.err;
    } else if (schema != std::vector<std::string>{"table prefs"}) {
      verdict = "the imported save kept " + std::to_string(schema.size()) + " schema rows";
    } else if (!after.ok || after.snapshot.values != goodValues.snapshot.values) {
      verdict = "the imported save does not hold the imported values";
    }
    // The comparison binds tighter than +=, so this adds 1 for "ok" and 0 otherwise.
    passed += verdict == "ok";
    PrintCase("an import onto a save with a trigger", verdict + " | " + ShortText(importRun.out));
  }
  std::printf("planted-saves: %d cases tried, %d passed, %d failed\n", tried, passed, tried - passed);
  return passed == tried ? 0 : 1;
}

}  // namespace reliability
