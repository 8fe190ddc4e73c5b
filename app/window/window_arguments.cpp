#include "window_arguments.h"

#include <ostream>

namespace dorx::window {

WindowArguments ParseWindowArguments(const std::vector<std::string>& args) {
  WindowArguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string>* target = name == "--program-folder" ? &parsed.program_folder
                                         : name == "--mesh"         ? &parsed.mesh_folder
                                                                    : nullptr;
    if (target == nullptr) {
      parsed.error = "unknown argument " + arg;
      return parsed;
    }
    if (equals != std::string::npos) {
      *target = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      *target = args[++i];
    } else {
      parsed.error = name + " needs a folder";
      return parsed;
    }
    if (target->value().empty()) {
      parsed.error = name + " needs a folder";
      return parsed;
    }
  }
  return parsed;
}

void PrintWindowHelp(std::ostream& out) {
  out << "usage: dorx [--program-folder DIR] [--mesh DIR]\n"
         "\n"
         "The window of Dorx: radio coverage of a transmitting station (Dorx) or the\n"
         "water depth around a point (Dorw, flood mode) over the 50 m grid-square\n"
         "elevation tiles. Open a project on the page \" 計算 \", choose the terrain\n"
         "folder with \"参照\" and press \"開始\"; open a result file on the page\n"
         "\" 描画 \" to draw it, move the mouse over the map and save the maps.\n"
         "\n"
         "  --program-folder DIR  the program folder: the settings Dorx.ini, the default\n"
         "                        project Dorx.xix, the KML template Dorx.kml and the\n"
         "                        datum table Dorx.par (missing ones are written with\n"
         "                        their defaults); the output folders of the runs are\n"
         "                        made below it. Default: the folder of the executable.\n"
         "  --mesh DIR            the terrain folder (the parent of the folders of the\n"
         "                        tiles, e.g. DIR/5338/533805.mem), as if chosen with\n"
         "                        \"参照\": the first Open on the page \" 計算 \" enables\n"
         "                        \"開始\" at once.\n"
         "  --help                this text.\n"
         "\n"
         "Mode and colours come from Dorx.ini in the program folder. Closing the window\n"
         "during a run stops the run as \"中止\" does (the result file keeps its header\n"
         "and the records written) and then ends the program.\n";
}

}  // namespace dorx::window
