/*
 * Checks the two steps of finding the content folder: listing candidate paths for a given
 * executable path, then picking the first that is a real directory. The listing is compared as
 * plain paths, while the picking runs against folders made in a scratch directory.
 */
#include "engine/data/ContentRoot.h"

#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "tests/kit/ScratchFolder.h"

namespace {
namespace fs = std::filesystem;
using engine::ContentRootCandidates;
using engine::PickContentRoot;

const fs::path kSourceContent = fs::path(isles::build::kSourceDir) / "content";

TEST(ContentRoot, AnInstalledGameLooksBesideItsOwnBinFolderFirstThenTheCheckout) {
  const std::vector<fs::path> candidates = ContentRootCandidates("/opt/games/isles/bin/isles");
  ASSERT_EQ(candidates.size(), 3u);
  // The bin folder is stepped out of: /opt/games/isles/bin/isles leads to /opt/games/isles and
  // then share/isles/content. Path equality compares the text of the parts, so a result still
  // holding bin/.. would fail here.
  EXPECT_EQ(candidates[0], fs::path("/opt/games/isles/share/isles/content")) << "the FHS layout, normalised";
  EXPECT_EQ(candidates[1], fs::path("content"));
  EXPECT_EQ(candidates[2], kSourceContent);
  EXPECT_EQ(ContentRootCandidates("").size(), 2u) << "an unknown executable adds no candidate";
}

TEST(ContentRoot, TheFirstFolderThatExistsWinsAndWithNoneTheLastIsNamed) {
  testkit::ScratchFolder scratch;
  const fs::path installed = scratch / "share", checkout = scratch / "checkout", file = scratch / "a-file";
  fs::create_directories(installed);
  fs::create_directories(checkout);
  testkit::WriteFile(file, "not a folder");
  const fs::path missing = scratch / "missing";
  struct Case {
    std::vector<fs::path> candidates;
    fs::path picked;
  };
  const Case cases[] = {
      {{installed, checkout}, installed},
      {{missing, checkout}, checkout},
      {{file, checkout}, checkout},  // a file of that name is no content folder
      {{missing, scratch / "also-missing"}, scratch / "also-missing"},
      {{}, fs::path("content")},
  };
  // With an empty list there is no last entry to fall back on, so the relative path content is
  // expected.
  for (const Case& c : cases) EXPECT_EQ(PickContentRoot(c.candidates), c.picked);
}

TEST(ContentRoot, ThisTestProgramIsNotInstalledSoItFindsTheCheckoutsContent) {
  EXPECT_FALSE(engine::RunningExecutable().empty());
  const fs::path root = engine::DefaultContentRoot();
  // Which of the two is found depends on the working directory, because content is a relative
  // path.
  EXPECT_TRUE(root == "content" || root == kSourceContent) << root;
}

}  // namespace
