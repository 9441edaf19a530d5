#pragma once
// Counts heap allocations made by the whole program: include in exactly one source of a benchmark program.
// Replacing the global operator new is the only way to see allocations made inside the engine and the
// standard library alike.
#include <cstddef>
#include <cstdlib>
#include <new>

// GCC pairs the inlined replacement operators with malloc/free and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline long long gAllocations = 0;
inline long long Allocations() { return gAllocations; }

inline void* CountedAlloc(std::size_t bytes, std::size_t alignment) {
  ++gAllocations;
  void* p = alignment <= alignof(std::max_align_t)
                ? std::malloc(bytes == 0 ? 1 : bytes)
                : std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
}  // namespace bench

void* operator new(std::size_t bytes) { return bench::CountedAlloc(bytes, alignof(std::max_align_t)); }
void* operator new[](std::size_t bytes) { return bench::CountedAlloc(bytes, alignof(std::max_align_t)); }
void* operator new(std::size_t bytes, std::align_val_t a) {
  return bench::CountedAlloc(bytes, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t bytes, std::align_val_t a) {
  return bench::CountedAlloc(bytes, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
