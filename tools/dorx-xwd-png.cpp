// dorx-xwd-png DUMP.xwd OUT.png [X Y WIDTH HEIGHT]: a window dump of the X
// server as a PNG, or the rectangle of it, for the screenshots of the window
// program (scripts/screenshots.sh).
#include <cstdlib>
#include <iostream>

#include "platform/canvas.h"

#include "platform/file_system.h"
#include "platform/png_writer.h"
#include "tools/xwd/xwd_image.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 7) {
    std::cerr << "usage: dorx-xwd-png DUMP.xwd OUT.png [X Y WIDTH HEIGHT]\n";
    return 1;
  }
  const auto bytes = dorx::ReadWholeFile(argv[1]);
  if (!bytes) {
    std::cerr << "dorx-xwd-png: cannot read " << argv[1] << '\n';
    return 1;
  }
  const dorx::tools::XwdResult dump = dorx::tools::ReadXwd(*bytes);
  if (!dump.picture) {
    std::cerr << "dorx-xwd-png: " << argv[1] << ": " << dump.error << '\n';
    return 1;
  }
  dorx::Bitmap picture = *dump.picture;
  if (argc == 7) {
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    picture = dorx::Bitmap(std::atoi(argv[5]), std::atoi(argv[6]));
    dorx::CanvasState state;
    dorx::Canvas(picture, state).Draw(-x, -y, *dump.picture);
  }
  if (!dorx::WritePng(argv[2], picture)) {
    std::cerr << "dorx-xwd-png: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
