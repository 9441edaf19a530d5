// isles_content_check CONTENT_DIR: loads every scene, template and asset under CONTENT_DIR with every class
// the game registers, prints each problem on a line of its own, and exits 0 when there is none, 2 otherwise
// (2 also for a bad command line), like the game on content it cannot load.
// isles_content_check --usage CONTENT_DIR [SCENE...]: prints where the map (the scenes, scenes/Main by
// default, and the templates they reach) uses each registered component class, and the classes it never uses.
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
               "       isles_content_check --usage CONTENT_DIR [SCENE...]\n"
               "Loads every scene, template and asset under CONTENT_DIR and reports malformed files, unknown\n"
               "classes and fields, and missing references. Exit status: 0 when all is well, 2 otherwise.\n"
               "With --usage: lists, for every registered component class, the files and node paths of the map\n"
               "(the SCENEs, default scenes/Main, and the templates they reach) that use it, then the classes\n"
               "no map node uses. Exit status 2 when a file of the map cannot be read.\n");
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
    std::vector<std::string> scenes(argv + 3, argv + argc);
    if (scenes.empty()) scenes.push_back("scenes/Main");
    const tools::ClassUsageReport report = tools::ClassUsage(argv[2], scenes, engine::TypeRegistry::Global());
    std::fputs(tools::FormatClassUsage(report).c_str(), stdout);
    return report.problems.empty() ? 0 : kProblems;
  }
  const tools::ContentReport report = tools::CheckContent(argv[1]);
  for (const std::string& problem : report.problems) std::printf("%s\n", problem.c_str());
  std::printf("content check: %zu scenes, %zu templates and assets under %s: %s\n", report.scenes,
              report.resources, argv[1],
              report.Ok() ? "no problems" : (std::to_string(report.problems.size()) + " problems").c_str());
  return report.Ok() ? 0 : kProblems;
}
