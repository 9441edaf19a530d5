/*
 * Recycles memory blocks through one free list per 64-byte size class. A freed block stores the
 * list link in its own memory, so the lists need no extra storage.
 */
#include "engine/routine/FramePool.h"

#include <new>

namespace engine {
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KiB; bigger frames go straight to the heap

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};

// Rounds up: 65 bytes give class 2, a 128-byte block. Class 63, 4032 bytes, is the largest kept in
// a list.
std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
}  // namespace

void* FramePool::Allocate(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  if (FreeBlock* block = gFree[c]) {
    gFree[c] = block->next;
    return block;
  }
  return ::operator new(c * kGranule);
}

// The byte count must be the one given to Allocate, since it alone picks the list or the heap.
void FramePool::Free(void* block, std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  auto* b = static_cast<FreeBlock*>(block);
  b->next = gFree[c];
  gFree[c] = b;
}

}  // namespace engine
