// What reaches the logic from the window's user. One command runs at a time:
// the window lets the user's input through between the cells of a run only,
// and then only the Stop buttons act; scrolling, the tabs and the wheel only
// move the view. A close request during a command stops its run as Stop does
// and ends the program when the command has returned, so the run still
// removes its temporary files and leaves its result file whole.
#include <functional>

#include "shell/simengine.h"

namespace dorx {
namespace {

bool IsStopButton(ControlId control) { return control == ctl::ButtonSIMStop || control == ctl::ButtonIMGStop; }

}  // namespace

// Counts the commands that run; the last to return ends the program when a
// close request came meanwhile.
class CommandScope {
 public:
  explicit CommandScope(int& depth, std::function<void()> on_last) : depth_(depth), on_last_(std::move(on_last)) {
    ++depth_;
  }
  ~CommandScope() {
    if (--depth_ == 0) on_last_();
  }
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  int& depth_;
  std::function<void()> on_last_;
};

void TsimForm::EndCommand() {
  if (!close_pending_ || ending_) return;
  ending_ = true;
  desktop_.EndProgram(0);
}

bool TsimForm::UserClick(ControlId control) {
  if (ending_ || (command_depth_ > 0 && !IsStopButton(control))) return false;
  CommandScope scope(command_depth_, [this] { EndCommand(); });
  return controls_.Click(control);
}

bool TsimForm::UserEdit(ControlId control, const std::string& utf8) {
  if (ending_ || command_depth_ > 0 || !controls_.Usable(control)) return false;
  CommandScope scope(command_depth_, [this] { EndCommand(); });
  controls_.SetText(control, utf8);
  return true;
}

void TsimForm::UserSelectTab(ControlId page_control, ControlId tab) {
  controls_.SetText(page_control, controls_.Name(tab));
}

void TsimForm::UserScroll(ControlId box, int32_t vertical, int32_t horizontal) {
  controls_.SetScroll(box, vertical, horizontal);
}

void TsimForm::UserMouseMove(ControlId image, int x, int y) {
  if (ending_ || command_depth_ > 0 || image != ctl::ImageCSR || !controls_.Usable(image)) return;
  CommandScope scope(command_depth_, [this] { EndCommand(); });
  ImageCSRMouseMove(x, y);
}

void TsimForm::UserWheel(int delta) { FormMouseWheel(delta); }

bool TsimForm::UserClose() {
  if (command_depth_ == 0) {
    ending_ = true;
    return true;
  }
  ctx_.StopRequested = true;
  close_pending_ = true;
  return false;
}

}  // namespace dorx
