#pragma once
// Private to engine/nav: the 64-bit FNV-1a hash used for cache keys and mesh fingerprints. Not
// cryptographic; it only has to tell different inputs apart.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

class NavHash {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  requires std::is_trivially_copyable_v<T>
  void Value(const T& v) { Bytes(&v, sizeof(T)); }
  std::uint64_t Get() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
