#include "support/result_file.h"

#include "support/test_support.h"

namespace dorx::test {

ResultHeader ReadHeader(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  ResultHeader header;
  header.FormatTag = "";  // so that a file without a header shows it
  DecodeResultHeader({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, header);
  return header;
}

}  // namespace dorx::test
