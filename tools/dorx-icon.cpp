// dorx-icon OUT.png: writes the program's icon (128 x 128, the corners
// transparent), for the desktop entry that the installation puts in place.
#include <iostream>

#include "platform/colour.h"
#include "platform/png_writer.h"
#include "render/program_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dorx-icon OUT.png\n";
    return 1;
  }
  if (!dorx::WritePng(argv[1], dorx::DrawProgramIcon(), dorx::kBlue)) {
    std::cerr << "dorx-icon: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
