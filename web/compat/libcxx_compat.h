#pragma once

#include <version>

// Debian's emscripten ships the C++ library of LLVM 14, which lacks a few C++20 pieces the
// engine uses: the range algorithms std::ranges::equal and std::ranges::find_if, and
// std::jthread. The page's build includes this header first in every file; it supplies
// them, as the standard describes them, for that library only.
#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>

namespace std {

namespace ranges {

struct TCompatEqual {
  template <class A, class B, class Predicate = std::equal_to<>>
  bool operator()(const A& a, const B& b, Predicate predicate = {}) const {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), predicate);
  }
};
inline constexpr TCompatEqual equal{};

struct TCompatFindIf {
  template <class Range, class Predicate>
  auto operator()(Range&& range, Predicate predicate) const {
    return std::find_if(std::begin(range), std::end(range), predicate);
  }
};
inline constexpr TCompatFindIf find_if{};

} // namespace ranges

// Joins on destruction, as std::jthread does; the page starts no threads, so no stop token.
class jthread {
public:
  jthread() noexcept = default;
  template <class Function, class... Arguments>
  explicit jthread(Function&& function, Arguments&&... arguments)
      : FThread(std::forward<Function>(function), std::forward<Arguments>(arguments)...) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (FThread.joinable()) {
      FThread.join();
    }
    FThread = std::move(other.FThread);
    return *this;
  }
  ~jthread() {
    if (FThread.joinable()) {
      FThread.join();
    }
  }
  bool joinable() const noexcept { return FThread.joinable(); }
  void join() { FThread.join(); }

private:
  std::thread FThread;
};

} // namespace std

#endif
