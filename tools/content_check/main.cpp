// isles_content_check CONTENT_DIR: loads every scene, template and asset under CONTENT_DIR with every class
// the game registers, prints each problem on a line of its own, and exits 0 when there is none, 2 otherwise
// (2 also for a bad command line), like the game on content it cannot load.
// isles_content_check --usage CONTENT_DIR [SCENE...] [--reasons FILE]: prints where the map (the scenes,
// scenes/Main by default, and the templates they reach) uses each registered component class, and the
// classes it never uses with the reason FILE (by default the unused-classes.json beside this tool's
// sources) gives for each; exits 2 when one has none or a reason is stale.
#include <cstdio>
#include <string>
#include <vector>

#include "ClassUsage.h"
#include "ContentCheck.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/setup/EngineTypes.h"
#include "game/GameTypes.h"
#if ISLES_CONTENT_TYPES
#include "app/runner/ContentTypes.h"
#endif

namespace {

constexpr int kProblems = 2;

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: isles_content_check CONTENT_DIR\n"
               "       isles_content_check --usage CONTENT_DIR [SCENE...] [--reasons FILE]\n"
               "Loads every scene, template and asset under CONTENT_DIR and reports malformed files, unknown\n"
               "classes and fields, and missing references. Exit status: 0 when all is well, 2 otherwise.\n"
               "With --usage: lists, for every registered component class, the files and node paths of the map\n"
               "(the SCENEs, default scenes/Main, and the templates they reach) that use it, then the classes\n"
               "no map node uses, each with its reason from FILE (a JSON object of class name -> reason;\n"
               "default " ISLES_UNUSED_CLASSES
               "). Exit status 2 when a file of the map or FILE cannot be\n"
               "read, an unused class that can be created has no reason, or a reason names a used class or\n"
               "no class at all.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    PrintUsage(stdout);
    return 0;
  }
  const bool usage = argc >= 3 && std::string(argv[1]) == "--usage";
  if (argc != 2 && !usage) {
    PrintUsage(stderr);
    return kProblems;
  }
  engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
#if ISLES_CONTENT_TYPES
  isles::RegisterContentTypes();
#endif
  if (usage) {
    std::vector<std::string> scenes;
    std::string reasonsFile = ISLES_UNUSED_CLASSES;
    for (int i = 3; i < argc; ++i) {
      if (std::string(argv[i]) != "--reasons") {
        scenes.push_back(argv[i]);
      } else if (i + 1 < argc) {
        reasonsFile = argv[++i];
      } else {
        PrintUsage(stderr);
        return kProblems;
      }
    }
    if (scenes.empty()) scenes.push_back("scenes/Main");
    std::vector<std::string> reasonProblems;
    const auto reasons = tools::ReadReasons(reasonsFile, reasonProblems);
    tools::ClassUsageReport report = tools::ClassUsage(argv[2], scenes, engine::TypeRegistry::Global(), reasons);
    report.problems.insert(report.problems.end(), reasonProblems.begin(), reasonProblems.end());
    std::fputs(tools::FormatClassUsage(report).c_str(), stdout);
    return report.Ok() ? 0 : kProblems;
  }
  const tools::ContentReport report = tools::CheckContent(argv[1]);
  for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
  std::printf("content check: %zu scenes, %zu templates and assets under %s: %s\n", report.scenes, report.resources,
              argv[1], report.Ok() ? "no problems" : (std::to_string(report.problems.size()) + " problems").c_str());
  return report.Ok() ? 0 : kProblems;
}
