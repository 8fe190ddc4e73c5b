#pragma once
// How often the long loops let the window process its pending events (and
// refresh its view): every cell reports to the dispatcher, but asking the
// toolkit for its events costs far more than a cell, so the dispatcher does it
// only when a steady clock says that the interval has passed since the last
// time.
#include <chrono>
#include <cstdint>

namespace dorx {

class EventThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  // 40 ms: 25 times a second, often enough for a Stop click and repaints.
  static constexpr Clock::duration kDefaultInterval = std::chrono::milliseconds(40);

  explicit EventThrottle(Clock::duration interval = kDefaultInterval) : interval_(interval) {}

  // True at the first call and whenever `interval` has passed since the last
  // call that returned true.
  bool Due(Clock::time_point now);

  // For calls that come millions of times (the per-cell codes): Due at the
  // clock's present, read only at every 1024th call (some 20 us of a drawing
  // run), since a clock read costs more than painting a cell. A zero interval
  // makes every call due.
  bool DueAtCall() {
    if (interval_ > Clock::duration::zero() && ++calls_ % kCallsPerClockRead != 0) return false;
    return Due(Clock::now());
  }

 private:
  static constexpr uint32_t kCallsPerClockRead = 1024;
  Clock::duration interval_;
  Clock::time_point last_{};
  bool started_ = false;
  uint32_t calls_ = 0;
};

}  // namespace dorx
