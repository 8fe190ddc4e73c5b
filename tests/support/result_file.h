#pragma once
// Reading back the result files that runs wrote, for the tests of the
// modules above files/.
#include <string>

#include "files/result_header.h"

namespace dorx::test {

// The header of the result file at `path`; a file too short for a field
// leaves it as a default header holds it, but with an empty format tag.
ResultHeader ReadHeader(const std::string& path);

}  // namespace dorx::test
