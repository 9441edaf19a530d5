#pragma once
// Where the game's content lies when the program names no folder (--content DIR names one). In order, the
// first folder that exists wins:
//   1. <the executable's folder>/<kContentFromExecutable>: an installed game (bin/isles finds
//      ../share/isles/content), wherever it was installed or unpacked;
//   2. content/ under the working directory: a run from the checkout;
//   3. the source tree's content/: a build-tree binary started from anywhere.
// With none there, the last candidate is returned so that the error names a real place to look.
#include <filesystem>
#include <vector>

namespace engine {

// The candidates in order, for an executable at `executable` (empty: unknown, step 1 is left out).
std::vector<std::filesystem::path> ContentRootCandidates(const std::filesystem::path& executable);

// The first candidate that is a folder, or the last one.
std::filesystem::path PickContentRoot(const std::vector<std::filesystem::path>& candidates);

// This process's executable (from /proc/self/exe); empty when the system does not say.
std::filesystem::path RunningExecutable();

// PickContentRoot(ContentRootCandidates(RunningExecutable())).
std::filesystem::path DefaultContentRoot();

}  // namespace engine
