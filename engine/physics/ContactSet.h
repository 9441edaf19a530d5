#pragma once
// The persistent set of trigger contacts of a physics world, as pairs of collider slots, and what changed from
// one physics step to the next. Each step lists its overlapping pairs; closing the step sorts them and walks
// them beside the last step's pairs, so the cost is that of the contacts. Storage is kept from step to step:
// nothing is allocated in steady state.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class ContactSet {
 public:
  using Pair = std::uint64_t;

  static Pair MakePair(std::uint32_t a, std::uint32_t b) {
    if (b < a) std::swap(a, b);
    return (static_cast<Pair>(a) << 32) | b;
  }
  static std::uint32_t First(Pair p) { return static_cast<std::uint32_t>(p >> 32); }
  static std::uint32_t Second(Pair p) { return static_cast<std::uint32_t>(p); }

  void BeginStep() { current_.clear(); }
  // The same pair may be added more than once.
  void Add(std::uint32_t a, std::uint32_t b) { current_.push_back(MakePair(a, b)); }
  // This step's pairs become the set; Entered/Stayed/Exited say how they differ from the last step's.
  void EndStep();

  const std::vector<Pair>& Pairs() const { return previous_; }
  const std::vector<Pair>& Entered() const { return entered_; }
  const std::vector<Pair>& Stayed() const { return stayed_; }
  const std::vector<Pair>& Exited() const { return exited_; }

 private:
  std::vector<Pair> previous_;  // sorted: the set as of the last closed step
  std::vector<Pair> current_;
  std::vector<Pair> entered_;
  std::vector<Pair> stayed_;
  std::vector<Pair> exited_;
};

}  // namespace engine
