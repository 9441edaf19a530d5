#pragma once
// SiteLoad: whether the map is rebuilding itself from the save. Pay-in points that load as paid rebuild their
// sites with Build(false), and each rebuild shows the sites that wait for it, a chain that runs over the first
// frames of a run. A site that appears then was there before the player came back: it must not send the
// camera to it. The rebuild is in progress in the frame of a rebuild and in the frame after it (the pay-in
// points of sites that appeared start in the next frame), and inside a Scope (the root's re-test after start).
#include <cstdint>

namespace isles::SiteLoad {

// A site was rebuilt from the save just now.
void NoteRebuild();
bool InProgress();

// Marks the map as rebuilding while it lives.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

}  // namespace isles::SiteLoad
