#pragma once
// The physics world's broad phase: a uniform grid over space, hashed so that only occupied cells cost memory.
//
// A proxy (an id, the index of a collider's slot) sits in every cell its bounds touch; a query collects the
// proxies of the cells its box touches, each once, whose bounds overlap the box. Proxies that would span too
// many cells (a floor, a sea plane) live in a short list every query looks at. A proxy that moves within its
// cells costs a bounds copy; cells, once made, are kept and their storage reused, so steady motion allocates
// nothing. A proxy that does not move costs nothing.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

class BroadPhaseGrid {
 public:
  // Cells are `cellSize` wide and `cellHeight` tall: the game's world is wide and flat, so tall cells keep a
  // query to one layer of cells.
  explicit BroadPhaseGrid(float cellSize = 4.0f, float cellHeight = 16.0f);
  BroadPhaseGrid(const BroadPhaseGrid&) = delete;
  BroadPhaseGrid& operator=(const BroadPhaseGrid&) = delete;

  // Inserts the proxy, or moves it to new bounds.
  void Set(std::uint32_t id, const Aabb& bounds);
  void Remove(std::uint32_t id);
  bool Contains(std::uint32_t id) const { return id < proxies_.size() && proxies_[id].inGrid; }

  // Appends to `out` every proxy whose bounds overlap `box`, once each.
  void Query(const Aabb& box, std::vector<std::uint32_t>& out);
  // Appends every proxy in the cells the ray passes through within maxDistance (a superset of what it hits).
  void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<std::uint32_t>& out);

  std::size_t CellCount() const { return cells_.size(); }

 private:
  struct Proxy {
    Aabb bounds;
    glm::ivec3 lo{0};
    glm::ivec3 hi{0};
    std::uint32_t stamp = 0;
    std::uint32_t largeIndex = 0;
    bool inGrid = false;
    bool large = false;
  };

  glm::ivec3 CellOf(const Vec3& p) const;
  static std::uint64_t KeyOf(const glm::ivec3& cell);
  std::size_t HomeOf(std::uint64_t key) const;
  std::int32_t FindCell(std::uint64_t key) const;
  std::vector<std::uint32_t>& CellFor(std::uint64_t key);
  void Rehash(std::size_t tableSize);
  void Unlink(std::uint32_t id);
  void NextStamp();
  void Collect(std::uint32_t id, const Aabb& box, std::vector<std::uint32_t>& out);
  void CollectCell(const glm::ivec3& cell, std::vector<std::uint32_t>& out);

  float cellSize_;
  float cellHeight_;
  float inverseCellSize_;
  float inverseCellHeight_;
  std::vector<Proxy> proxies_;
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<std::uint64_t> cellKeys_;
  std::vector<std::int32_t> table_;  // open addressing over cells_, -1 for empty; a power of two
  int tableShift_ = 56;
  std::vector<std::uint32_t> large_;
  std::uint32_t stamp_ = 0;
  Aabb extent_;  // union of every bounds ever set: rays stop where nothing can be
  bool hasExtent_ = false;
};

}  // namespace engine
