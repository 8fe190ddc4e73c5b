#pragma once
// The command line of dorx: where the program folder is, and a terrain
// folder chosen before the first Open ("--name value" or "--name=value").
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace dorx::window {

struct WindowArguments {
  std::optional<std::string> program_folder;
  std::optional<std::string> mesh_folder;
  bool help = false;
  std::string error;  // the fault when the arguments do not fit
};

WindowArguments ParseWindowArguments(const std::vector<std::string>& args);
void PrintWindowHelp(std::ostream& out);

}  // namespace dorx::window
