#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"

namespace dorx::fuzz {
namespace {

// Never destroyed, so that the removal at exit still finds it.
const std::string& ScratchFolder() {
  static const std::string* const folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/dorx-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return new std::string(pattern + "/");
  }();
  return *folder;
}

}  // namespace

std::string ScratchPath(std::string_view name) { return ScratchFolder() + std::string(name); }

std::string WriteInputFile(std::string_view name, const uint8_t* data, size_t size) {
  const std::string path = ScratchPath(name);
  if (!WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return path;
}

}  // namespace dorx::fuzz
