#include "render/refresh_pacing.h"

namespace dorx {

bool RefreshPacing::Lets(int column, int row, Clock::time_point now) {
  switch (mode_) {
    case Mode::kEveryRefreshCell: return true;
    case Mode::kNone: return false;
    case Mode::kPaced: break;
  }
  return (column == 0 && row == 0) || throttle_.Due(now);
}

}  // namespace dorx
