// dorx-xwd-png DUMP.xwd OUT.png: a window dump of the X server as a PNG, for
// the screenshots of the window program (scripts/screenshots.sh).
#include <iostream>

#include "platform/file_system.h"
#include "platform/png_writer.h"
#include "tools/xwd/xwd_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dorx-xwd-png DUMP.xwd OUT.png\n";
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
  if (!dorx::WritePng(argv[2], *dump.picture)) {
    std::cerr << "dorx-xwd-png: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
