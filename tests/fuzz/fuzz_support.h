#pragma once
// What every fuzz target shares: the input written to a scratch file for the
// readers that take a path, and a message dispatcher that drops what it gets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/message_sink.h"

namespace dorx::fuzz {

// The path of `name` in this process's scratch folder (below TMPDIR, removed
// at exit), ending in the file name.
std::string ScratchPath(std::string_view name);

// Writes the input to ScratchPath(name) and returns that path.
std::string WriteInputFile(std::string_view name, const uint8_t* data, size_t size);

class DroppingSink : public MessageSink {
 public:
  void SetMessageText(std::string_view) override {}
  void ShowMessageCode(int, int, int) override {}
};

// A check that a reader kept its own promise; a broken one ends the run as
// a finding.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace dorx::fuzz
