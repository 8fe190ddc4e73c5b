#pragma once
// How often the view is refreshed while a run paints. Each refresh copies the
// whole map twice (about 10 ms at 3,000 x 3,000 pixels) and a run meets about
// a thousand refresh cells, so a window lets one through per interval, and a
// session without a screen none. The cell (0, 0) always passes in a window:
// the terrain and geometry passes paint it last, so the view ends on the
// finished layer. The pacing changes no saved picture: every run draws its
// finished map over the refreshes.
#include <chrono>

#include "platform/event_throttle.h"

namespace dorx {

class RefreshPacing {
 public:
  using Clock = EventThrottle::Clock;
  enum class Mode {
    kEveryRefreshCell,  // each refresh cell (the plain behaviour)
    kPaced,             // a window: (0, 0), and others once per interval
    kNone,              // nobody watches
  };
  // 100 ms: ten refreshes a second look continuous and cost a few percent.
  static constexpr Clock::duration kInterval = std::chrono::milliseconds(100);

  void SetMode(Mode mode) { mode_ = mode; }
  Mode mode() const { return mode_; }

  // Asked at a refresh cell: true when this one is to be copied and shown.
  bool Lets(int column, int row, Clock::time_point now);

 private:
  Mode mode_ = Mode::kEveryRefreshCell;
  EventThrottle throttle_{kInterval};
};

}  // namespace dorx
