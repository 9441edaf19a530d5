#pragma once
// Size-classed free lists carved from 64 KiB slabs: objects of like size (components, routine frames) sit
// next to each other in memory, so the per-frame walks over them stay in cache, and after warm-up creating
// and destroying them allocates nothing from the heap. Blocks are kept for the life of the process.
//
// Under AddressSanitizer every block is a plain heap allocation instead, so that a use after free is still
// caught in the test build.
#include <cstddef>

namespace engine {

class SlabPool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* block, std::size_t bytes);
};

}  // namespace engine
