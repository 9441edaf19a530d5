/*
 * Rounds each request up to a multiple of 32 bytes and pops a block from that size's free list,
 * cutting a new slab when the list is empty. Blocks carry no header, so Free must get the same
 * byte count as Allocate: the count alone picks the list, or the heap.
 */
#include "engine/core/SlabPool.h"

#include <new>

namespace engine {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 64;  // up to 2 KiB; bigger blocks go straight to the heap
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};

// Rounds up: 1 to 32 bytes give class 1, 33 gives class 2. Zero bytes give class 0, which both
// callers send to the heap.
std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

void Refill(std::size_t c) {
  const std::size_t blockBytes = c * kGranule;
  auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
  // For class 3 this is 65536 / 96 = 682 blocks; the last 64 bytes stay unused.
  const std::size_t count = kSlabBytes / blockBytes;
  // Thread the blocks so that they are handed out in address order.
  for (std::size_t i = count; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
    block->next = gFree[c];
    gFree[c] = block;
  }
}
}  // namespace

void* SlabPool::Allocate(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (!kPooled || c >= kClasses || c == 0) return ::operator new(bytes);
  if (gFree[c] == nullptr) Refill(c);
  FreeBlock* block = gFree[c];
  gFree[c] = block->next;
  return block;
}

void SlabPool::Free(void* block, std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (!kPooled || c >= kClasses || c == 0) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = gFree[c];
  gFree[c] = b;
}

}  // namespace engine
