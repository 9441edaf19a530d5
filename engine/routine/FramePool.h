#pragma once
// Size-classed free lists for coroutine frames: after warm-up, starting and ending routines allocates
// nothing from the heap. Blocks are kept for the life of the process.
#include <cstddef>

namespace engine {

class FramePool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* block, std::size_t bytes);
};

}  // namespace engine
