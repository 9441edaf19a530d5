#pragma once
// A built navigation mesh and the queries on it. Made by NavMeshBuilder; owned by whoever asked for it (the
// world's navigation system in the game). NavCrowds keep a reference, so the mesh must outlive them.
// Metres, y up. Queries are not reentrant (they share scratch buffers); the engine is single-threaded.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/nav/NavPath.h"

namespace engine {

class NavMesh {
 public:
  struct Impl;  // the Detour side; only the module's sources see it
  explicit NavMesh(std::unique_ptr<Impl> impl);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest point of the mesh within `maxDistance` of `point`, if any.
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;

  // Start and end are first moved onto the mesh, searching QueryExtents() around them.
  NavPath FindPath(const Vec3& start, const Vec3& end) const;

  // Walks the mesh surface from `start` (moved onto the mesh) towards `end`, in the ground plane. Returns the
  // point where a border of the mesh stops the walk, or nothing when the way is clear (or `start` is off mesh).
  std::optional<Vec3> Raycast(const Vec3& start, const Vec3& end) const;

  // Half size of the box searched for the mesh around a query point (default 2 m across, 4 m up and down).
  const Vec3& QueryExtents() const;
  void SetQueryExtents(const Vec3& halfExtents);

  // Footprints (NavBuildInput::footprints, by their index there): ground something may stand on later.
  // A closed footprint is left out of every query here and by the crowd's agents; all start open. Closing one
  // does not move agents or change their paths by itself: NavigationSystem::SetFootprintBlocked does that.
  // Returns whether the state changed (an index out of range is logged and changes nothing).
  bool SetFootprintBlocked(int footprint, bool blocked);
  bool IsFootprintBlocked(int footprint) const;
  int FootprintCount() const;
  // How many polygons of the mesh lie in the footprint (0 when it covers no walkable ground).
  int FootprintPolygonCount(int footprint) const;

  int PolygonCount() const;
  Vec3 BoundsMin() const;
  Vec3 BoundsMax() const;
  // The key the mesh was built (or cached) under: a hash of the inputs and the settings.
  std::uint64_t ContentHash() const;
  // A hash of the built mesh data: equal for equal meshes.
  std::uint64_t DataFingerprint() const;
  bool LoadedFromCache() const;

  Impl& GetImpl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
