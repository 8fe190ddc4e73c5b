#include "render/refresh_pacing.h"

namespace dorx {

bool RefreshPacing::Lets(int column, int row, Clock::time_point now) {
  switch (mode_) {
    case Mode::kEveryRefreshCell: return true;
    case Mode::kNone: return false;
    case Mode::kPaced: break;
  }
  if (column == 0 && row == 0) return true;
  if (started_ && now - last_ < kInterval) return false;
  started_ = true;
  last_ = now;
  return true;
}

}  // namespace dorx
