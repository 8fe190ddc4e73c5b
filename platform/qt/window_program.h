#pragma once
// The window program's desktop made with Qt, behind a header free of Qt so
// that the program's entry needs none: the application, the main window
// built from the controls model, and the desktop services the logic uses.
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/user_input.h"

namespace dorx {

class WindowProgram {
 public:
  // Starts the toolkit; it takes its own options (-platform, ...) out of
  // argc and argv.
  WindowProgram(int& argc, char** argv);
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  Desktop& desktop();
  // Builds the main window from the controls and binds it to them; the window
  // shows itself when the logic shows the title screen.
  void Bind(Controls& controls, UserInput& input);
  // Runs the event loop until the window is closed or the logic ends the
  // program; the exit status.
  int Run();
  // The status the logic ended the program with, when it did.
  bool ended() const;
  int end_status() const;
  // The application's display of an unexpected error (empty for an error
  // without a message).
  void ShowError(const std::string& utf8);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace dorx
