#pragma once
// A window dump of the X server (the XWD file that xwd writes) as a 24-bit
// picture, for the screenshots of the window program under Xvfb. Only the
// true- and direct-colour Z pixmaps that a 24- or 32-bit screen dumps are
// read (a direct-colour map taken as the identity, as Xvfb has it); any other
// dump, and any byte sequence that is not a whole dump, gives a message.
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

namespace dorx::tools {

struct XwdResult {
  std::optional<Bitmap> picture;
  std::string error;  // why there is no picture
};

XwdResult ReadXwd(std::string_view bytes);

}  // namespace dorx::tools
