// Placeholder front door until the window and runners land: prints usage and version.
#include <cstdio>
#include <cstring>

#include "BuildInfo.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("isles %s\n", isles::build::kVersion);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: isles [--help] [--version]\n");
      return 0;
    }
    std::fprintf(stderr, "isles: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }
  std::printf("isles %s: the game window is not built yet\n", isles::build::kVersion);
  return 0;
}
