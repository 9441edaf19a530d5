/*
 * Assembles numbers from shifted bytes, so the format does not depend on the machine's own byte
 * order. Writer and reader mirror each other, with the wider fixed-size values going through a
 * Little helper on both sides. No type tags are stored, so values must be read in the order they
 * were written. Both classes refer to the caller's vector, which must outlive them.
 */
#pragma once
// Little-endian reading and writing for the replay file (ReplayFile.h): a writer that appends to a byte
// vector, and a bounded reader whose first failure sticks, so that a decoder checks once per record.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace isles {

class ReplayByteWriter {
 public:
  explicit ReplayByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) { Little(v, 2); }
  void U32(std::uint32_t v) { Little(v, 4); }
  void U64(std::uint64_t v) { Little(v, 8); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  // Puts the lowest seven bits first and sets the top bit on every byte but the last: 300 becomes
  // 0xAC 0x02.
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<std::uint8_t>(v));
  }
  void Str(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  // No length goes in front, so a reader has to learn the size some other way.
  void Bytes(const std::vector<std::uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

 private:
  void Little(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

// Reads within [pos, end); the first read past the end (or a bad value) sets the error and every later read
// returns zeros.
class ReplayByteReader {
 public:
  // Callers must pass pos <= end <= bytes.size(), because later checks compare with the end alone.
  ReplayByteReader(const std::vector<std::uint8_t>& bytes, std::size_t pos, std::size_t end)
      : bytes_(bytes), pos_(pos), end_(end) {}
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  void Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
  }
  std::size_t Pos() const { return pos_; }
  // Zero after a failure, so a loop that runs while bytes are left stops.
  std::size_t Left() const { return Ok() ? end_ - pos_ : 0; }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
  std::uint64_t U64() { return Little(8); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() { return std::bit_cast<float>(U32()); }
  // A rejected value is still returned as read, so check Ok() before using it.
  float FiniteF32(const char* what) {
    const float v = F32();
    if (!std::isfinite(v)) Fail(std::string(what) + " is not a finite number");
    return v;
  }
  std::uint64_t Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      const std::uint8_t byte = U8();
      if (!Ok()) return 0;
      // The tenth byte starts at bit 63, where one bit fits. A larger value would overflow or ask
      // for an eleventh byte.
      if (shift == 63 && byte > 1) break;
      v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return v;
    }
    Fail("a number is longer than 10 bytes");
    return 0;
  }
  std::string Str(std::size_t limit, const char* what) {
    const std::uint32_t size = U32();
    if (!Ok()) return {};
    // Checked before the string is built, so a damaged length cannot cause a huge allocation.
    if (size > Left() || size > limit) {
      Fail(std::string(what) + " runs past its section");
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
    pos_ += size;
    return s;
  }

 private:
  std::uint64_t Little(int bytes) {
    if (!Ok()) return 0;
    // Comparing with what is left avoids an overflow in pos_ + bytes. On failure the position
    // stays put.
    if (end_ - pos_ < static_cast<std::size_t>(bytes)) {
      Fail("it ends in the middle of a record");
      return 0;
    }
    std::uint64_t v = 0;
    // Each byte is widened before the shift, which can reach 56 bits. The bytes 0x34 0x12 give
    // 0x1234.
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += bytes;
    return v;
  }
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_, end_;
  std::string error_;
};

}  // namespace isles
