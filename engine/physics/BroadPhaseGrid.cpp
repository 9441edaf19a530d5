/*
 * Hashes proxies into grid cells and answers box and ray queries from them. A position becomes
 * integer cell coordinates, these pack into a 64-bit key, and an open-addressing table maps the
 * key to an index in cells_, whose lists hold the ids. Linking and unlinking walk the same cell
 * range, so a proxy's stored lo and hi must stay those it was linked with. Queries stamp proxies
 * to report each one once, so they write shared state and must not overlap.
 */
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// A proxy touching more cells than this is kept in the list of large proxies.
constexpr long long kMaxCellsPerProxy = 64;
// A query box touching more cells than this walks every proxy instead.
constexpr long long kMaxCellsPerQuery = 4096;
// The largest coordinate that fits a signed 21-bit field of the key. It also keeps the product in
// CellVolume within 63 bits.
constexpr int kCellLimit = (1 << 20) - 1;

long long CellVolume(const glm::ivec3& lo, const glm::ivec3& hi) {
  return static_cast<long long>(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
}

}  // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize, float cellHeight)
    : cellSize_(cellSize),
      cellHeight_(cellHeight),
      inverseCellSize_(1.0f / cellSize),
      inverseCellHeight_(1.0f / cellHeight) {
  ENGINE_ASSERT(cellSize > 0.0f && cellHeight > 0.0f, "grid cells need a size");
  Rehash(256);
}

glm::ivec3 BroadPhaseGrid::CellOf(const Vec3& p) const {
  // Vertical cells are centred on y = 0, so that things standing on the ground sit in one layer of cells.
  const Vec3 scaled(p.x * inverseCellSize_, p.y * inverseCellHeight_ + 0.5f, p.z * inverseCellSize_);
  glm::ivec3 c;
  for (int i = 0; i < 3; ++i) {
    // Clamping comes before the cast, which is undefined for values outside int. Positions beyond
    // the limit share the border cells.
    const float f = std::clamp(scaled[i], static_cast<float>(-kCellLimit), static_cast<float>(kCellLimit));
    const int t = static_cast<int>(f);
    // The cast rounds toward zero, so negatives need a step down: x = -1 in 4-wide cells scales to
    // -0.25, truncates to 0 and becomes cell -1.
    c[i] = static_cast<float>(t) > f ? t - 1 : t;  // floor without a library call
  }
  return c;
}

// Packs x, y and z into 21 bits each. Masking keeps the low two's complement bits, so -1 becomes
// 0x1FFFFF and no two cells within the limit share a key.
std::uint64_t BroadPhaseGrid::KeyOf(const glm::ivec3& cell) {
  constexpr std::uint64_t mask = (1u << 21) - 1;
  return ((static_cast<std::uint64_t>(cell.x) & mask) << 42) | ((static_cast<std::uint64_t>(cell.y) & mask) << 21) |
         (static_cast<std::uint64_t>(cell.z) & mask);
}

std::size_t BroadPhaseGrid::HomeOf(std::uint64_t key) const {
  // The top bits of the product depend on every bit of the key.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> tableShift_);
}

// Probing can stop at the first empty entry because cells are never taken out of the table. It
// ends because CellFor keeps at least half the entries empty.
std::int32_t BroadPhaseGrid::FindCell(std::uint64_t key) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t i = HomeOf(key);; i = (i + 1) & mask) {
    const std::int32_t index = table_[i];
    if (index < 0) return -1;
    if (cellKeys_[static_cast<std::size_t>(index)] == key) return index;
  }
}

// The returned reference holds only until another cell is made, since cells_ may then reallocate.
std::vector<std::uint32_t>& BroadPhaseGrid::CellFor(std::uint64_t key) {
  if (const std::int32_t found = FindCell(key); found >= 0) return cells_[static_cast<std::size_t>(found)];
  // Growing comes before the probe below, as it changes both the mask and the shift. With 256
  // entries, the 129th cell doubles the table.
  if ((cells_.size() + 1) * 2 > table_.size()) Rehash(table_.size() * 2);
  const auto index = static_cast<std::int32_t>(cells_.size());
  cells_.emplace_back();
  cellKeys_.push_back(key);
  const std::size_t mask = table_.size() - 1;
  std::size_t i = HomeOf(key);
  while (table_[i] >= 0) i = (i + 1) & mask;
  table_[i] = index;
  return cells_.back();
}

void BroadPhaseGrid::Rehash(std::size_t tableSize) {
  table_.assign(tableSize, -1);
  // Ends at 64 minus the log2 of the table size, so HomeOf yields an index in range: 256 entries
  // give a shift of 56.
  tableShift_ = 64;
  for (std::size_t size = tableSize; size > 1; size >>= 1) --tableShift_;
  const std::size_t mask = tableSize - 1;
  for (std::size_t c = 0; c < cellKeys_.size(); ++c) {
    std::size_t i = HomeOf(cellKeys_[c]);
    while (table_[i] >= 0) i = (i + 1) & mask;
    table_[i] = static_cast<std::int32_t>(c);
  }
}

void BroadPhaseGrid::Set(std::uint32_t id, const Aabb& bounds) {
  if (id >= proxies_.size()) proxies_.resize(id + 1);
  const glm::ivec3 lo = CellOf(bounds.min);
  const glm::ivec3 hi = CellOf(bounds.max);
  const bool large = CellVolume(lo, hi) > kMaxCellsPerProxy;
  // The extent only grows; Remove leaves it alone, so it may be larger than needed but still
  // covers each proxy.
  if (hasExtent_) {
    extent_.min = glm::min(extent_.min, bounds.min);
    extent_.max = glm::max(extent_.max, bounds.max);
  } else {
    extent_ = bounds;
    hasExtent_ = true;
  }
  Proxy& p = proxies_[id];
  // The lists hold ids, not bounds, so an unchanged cell range needs no relinking. A large proxy
  // is in no cell, so its range does not matter.
  if (p.inGrid && p.large == large && (large || (p.lo == lo && p.hi == hi))) {
    p.bounds = bounds;
    return;
  }
  // Must run while lo, hi and large still describe the old place, or the id would stay behind in
  // cells it has left.
  if (p.inGrid) Unlink(id);
  p.bounds = bounds;
  p.lo = lo;
  p.hi = hi;
  p.large = large;
  p.inGrid = true;
  if (large) {
    p.largeIndex = static_cast<std::uint32_t>(large_.size());
    large_.push_back(id);
    return;
  }
  for (int x = lo.x; x <= hi.x; ++x) {
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int z = lo.z; z <= hi.z; ++z) CellFor(KeyOf({x, y, z})).push_back(id);
    }
  }
}

void BroadPhaseGrid::Remove(std::uint32_t id) {
  if (!Contains(id)) return;
  Unlink(id);
  proxies_[id].inGrid = false;
}

void BroadPhaseGrid::Unlink(std::uint32_t id) {
  Proxy& p = proxies_[id];
  if (p.large) {
    // Fills the gap with the last entry instead of shifting the list, so the moved proxy must
    // learn its new index.
    const std::uint32_t moved = large_.back();
    large_[p.largeIndex] = moved;
    proxies_[moved].largeIndex = p.largeIndex;
    large_.pop_back();
    return;
  }
  for (int x = p.lo.x; x <= p.hi.x; ++x) {
    for (int y = p.lo.y; y <= p.hi.y; ++y) {
      for (int z = p.lo.z; z <= p.hi.z; ++z) {
        const std::int32_t cell = FindCell(KeyOf({x, y, z}));
        ENGINE_ASSERT(cell >= 0, "a grid proxy's cell went missing");
        auto& items = cells_[static_cast<std::size_t>(cell)];
        auto it = std::find(items.begin(), items.end(), id);
        ENGINE_ASSERT(it != items.end(), "a grid proxy is missing from its cell");
        *it = items.back();
        items.pop_back();
      }
    }
  }
}

// When the counter wraps to 0, old stamps could match new ones, so all are cleared and counting
// restarts at 1. Stamp 0 thus means not yet visited.
void BroadPhaseGrid::NextStamp() {
  if (++stamp_ == 0) {
    for (Proxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
  }
}

void BroadPhaseGrid::Collect(std::uint32_t id, const Aabb& box, std::vector<std::uint32_t>& out) {
  Proxy& p = proxies_[id];
  if (p.stamp == stamp_) return;
  // Stamped before the overlap test, so a rejected proxy is not tested again from its other cells.
  p.stamp = stamp_;
  if (p.bounds.Overlaps(box)) out.push_back(id);
}

void BroadPhaseGrid::Query(const Aabb& box, std::vector<std::uint32_t>& out) {
  NextStamp();
  const glm::ivec3 lo = CellOf(box.min);
  const glm::ivec3 hi = CellOf(box.max);
  if (CellVolume(lo, hi) > kMaxCellsPerQuery) {
    for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
      if (proxies_[id].inGrid) Collect(id, box, out);
    }
    return;
  }
  for (int x = lo.x; x <= hi.x; ++x) {
    for (int y = lo.y; y <= hi.y; ++y) {
      for (int z = lo.z; z <= hi.z; ++z) {
        const std::int32_t cell = FindCell(KeyOf({x, y, z}));
        if (cell < 0) continue;
        for (const std::uint32_t id : cells_[static_cast<std::size_t>(cell)]) Collect(id, box, out);
      }
    }
  }
  for (const std::uint32_t id : large_) Collect(id, box, out);
}

void BroadPhaseGrid::CollectCell(const glm::ivec3& cell, std::vector<std::uint32_t>& out) {
  const std::int32_t index = FindCell(KeyOf(cell));
  if (index < 0) return;
  for (const std::uint32_t id : cells_[static_cast<std::size_t>(index)]) {
    Proxy& p = proxies_[id];
    if (p.stamp == stamp_) continue;
    p.stamp = stamp_;
    out.push_back(id);
  }
}

void BroadPhaseGrid::QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::vector<std::uint32_t>& out) {
  NextStamp();
  // Large proxies sit in no cell, so the walk would miss them; they are reported without a bounds
  // test.
  for (const std::uint32_t id : large_) {
    proxies_[id].stamp = stamp_;
    out.push_back(id);
  }
  if (!hasExtent_) return;
  // Clip the ray to the space anything was ever put in, then walk its cells (3D DDA).
  float t0 = 0.0f;
  float t1 = maxDistance;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of planes cannot be clipped by division: it either starts
    // between them or misses altogether.
    if (std::abs(direction[i]) < 1e-12f) {
      if (origin[i] < extent_.min[i] || origin[i] > extent_.max[i]) return;
      continue;
    }
    float a = (extent_.min[i] - origin[i]) / direction[i];
    float b = (extent_.max[i] - origin[i]) / direction[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return;
  }
  const Vec3 start = origin + direction * t0;
  glm::ivec3 cell = CellOf(start);
  const glm::ivec3 last = CellOf(origin + direction * t1);
  const Vec3 size(cellSize_, cellHeight_, cellSize_);
  const Vec3 offset(0.0f, -0.5f * cellHeight_, 0.0f);  // where cell 0 starts on each axis
  glm::ivec3 step(0);
  // An axis the ray does not move along keeps the largest float, so it loses to an axis with a
  // real crossing.
  Vec3 next(std::numeric_limits<float>::max());
  Vec3 delta(std::numeric_limits<float>::max());
  for (int i = 0; i < 3; ++i) {
    if (direction[i] > 1e-12f) {
      step[i] = 1;
      // The ray parameter at which the next cell wall is crossed. From x = 1 along unit +x with
      // 4-wide cells and t0 = 0, next is 3 and delta 4, giving crossings at 3, 7, 11.
      next[i] = t0 + ((static_cast<float>(cell[i]) + 1.0f) * size[i] + offset[i] - start[i]) / direction[i];
      delta[i] = size[i] / direction[i];
    } else if (direction[i] < -1e-12f) {
      step[i] = -1;
      next[i] = t0 + (static_cast<float>(cell[i]) * size[i] + offset[i] - start[i]) / direction[i];
      delta[i] = -size[i] / direction[i];
    }
  }
  for (int guard = 0; guard < 1'000'000; ++guard) {
    CollectCell(cell, out);
    if (cell == last) break;
    int axis = 0;
    if (next[1] < next[axis]) axis = 1;
    if (next[2] < next[axis]) axis = 2;
    // Rounding can make the walk miss the last cell; passing the clipped end of the ray stops it
    // too.
    if (next[axis] > t1) break;
    cell[axis] += step[axis];
    next[axis] += delta[axis];
  }
}

}  // namespace engine
