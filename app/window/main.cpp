// dorx: the window program. The toolkit is started first (it takes its own
// options), then the window model simForm is made, bound to the window, and
// started in the program folder; the event loop runs until the window closes.
#include <exception>
#include <filesystem>
#include <iostream>

#include "platform/file_system.h"
#include "platform/qt/window_program.h"
#include "shell/simengine.h"
#include "window_arguments.h"

namespace {

// A command-line folder as a full, normalised path, as the dialogs give them.
std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
  return error ? path : full.string();
}

int RunWindow(dorx::WindowProgram& program, const dorx::window::WindowArguments& args) {
  dorx::TsimForm simForm(program.desktop());
  program.Bind(simForm.controls(), simForm);
  const std::string folder = args.program_folder ? FullPath(*args.program_folder) : dorx::ExecutableFolder();
  simForm.StartUp(folder);
  if (simForm.ending()) return program.end_status();
  if (args.mesh_folder) simForm.PresetMeshFolder(FullPath(*args.mesh_folder));
  return program.Run();
}

}  // namespace

int main(int argc, char** argv) {
  // The help needs no display: it is answered before the toolkit starts.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      dorx::window::PrintWindowHelp(std::cout);
      return 0;
    }
  dorx::WindowProgram program(argc, argv);
  const auto args = dorx::window::ParseWindowArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!args.error.empty()) {
    std::cerr << "dorx: " << args.error << "\n";
    dorx::window::PrintWindowHelp(std::cerr);
    return 1;
  }
  // An error that reaches the entry is shown as the application shows one.
  try {
    return RunWindow(program, args);
  } catch (const std::exception& error) {
    program.ShowError(error.what());
  } catch (...) {
    program.ShowError("");
  }
  return 1;
}
