#pragma once
// Collision layers: a node's layer (0..31) says what its colliders are; a LayerMask is a set of layers, and the
// layer collision matrix says which pairs of layers interact at all (solid blocking and trigger contacts).
// Queries take a LayerMask and ignore the matrix.
#include <array>
#include <cstdint>

#include "engine/core/Assert.h"

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << static_cast<unsigned>(layer); }
constexpr bool MaskHasLayer(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

// Symmetric; every pair interacts until told otherwise.
class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { rows_.fill(kAllLayers); }

  void Set(int a, int b, bool collide) {
    ENGINE_ASSERT(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount, "layers are 0..31");
    if (collide) {
      rows_[a] |= LayerBit(b);
      rows_[b] |= LayerBit(a);
    } else {
      rows_[a] &= ~LayerBit(b);
      rows_[b] &= ~LayerBit(a);
    }
  }
  bool Get(int a, int b) const { return MaskHasLayer(rows_[static_cast<std::size_t>(a)], b); }
  // The layers that layer `a` interacts with.
  LayerMask Row(int a) const { return rows_[static_cast<std::size_t>(a)]; }

 private:
  std::array<LayerMask, kLayerCount> rows_{};
};

}  // namespace engine
