#pragma once
// Event<Args...>: a list of callbacks. Subscribe returns a token for Unsubscribe. Callbacks may subscribe or
// unsubscribe (themselves or others) while the event is being raised: a callback removed during a raise is
// not called afterwards; one added during a raise is called from the next raise on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint32_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  EventToken Subscribe(Callback callback) {
    const EventToken token = nextToken_++;
    entries_.push_back({token, std::move(callback)});
    return token;
  }
  void Unsubscribe(EventToken token) {
    for (auto& e : entries_) {
      if (e.token == token) e.callback = nullptr;
    }
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.callback = nullptr;
    if (raising_ == 0) Compact();
  }
  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].callback) {
        Callback copy = entries_[i].callback;  // the callback may unsubscribe itself
        copy(args...);
      }
    }
    if (--raising_ == 0) Compact();
  }
  bool Empty() const {
    for (auto& e : entries_)
      if (e.callback) return false;
    return true;
  }

 private:
  struct Entry {
    EventToken token;
    Callback callback;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
  }
  std::vector<Entry> entries_;
  EventToken nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace engine
