// The reference build's store file: a buffered file stream, one seek and one
// transfer per access, as plain as the record format allows.
#include "engine/store_file.h"

#ifdef DORX_PLAIN_STORE

#include <sys/stat.h>

#include <algorithm>

#include "platform/file_system.h"

namespace dorx {

StoreFile::~StoreFile() { Close(); }

bool StoreFile::Open(const std::string& path, StoreMode mode) {
  Close();
  if (path.empty() || path.size() > kMaxPathBytes) return false;
  const bool read = mode == StoreMode::kRead;
  std::FILE* f = std::fopen(path.c_str(), read ? "rb" : "wb");
  if (f == nullptr) return false;
  struct stat st {};
  if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return false;
  }
  stream_ = f;
  size_ = read ? static_cast<int64_t>(st.st_size) : 0;
  write_failed_ = false;
  mode_ = read ? Mode::kRead : Mode::kWrite;
  return true;
}

bool StoreFile::Close() {
  if (mode_ == Mode::kClosed) return true;
  const bool ok = std::fclose(stream_) == 0 && !write_failed_;
  stream_ = nullptr;
  const bool wrote = mode_ == Mode::kWrite;
  mode_ = Mode::kClosed;
  size_ = 0;
  return ok || !wrote;
}

size_t StoreFile::ReadAt(int64_t offset, void* dst, size_t size) const {
  if (mode_ != Mode::kRead || size == 0 || offset < 0) return 0;
  if (::fseeko(stream_, offset, SEEK_SET) != 0) return 0;
  return std::fread(dst, 1, size, stream_);
}

const uint8_t* StoreFile::View(int64_t, size_t) const { return nullptr; }

void StoreFile::WriteAt(int64_t offset, const void* src, size_t size) {
  if (mode_ != Mode::kWrite || size == 0 || offset < 0 || size > static_cast<size_t>(kMaxBytes) ||
      offset > kMaxBytes - static_cast<int64_t>(size))
    return;
  if (::fseeko(stream_, offset, SEEK_SET) != 0 || std::fwrite(src, 1, size, stream_) != size) write_failed_ = true;
  size_ = std::max(size_, offset + static_cast<int64_t>(size));
}

// Unused by the stream.
uint8_t* StoreFile::WindowAt(int64_t) const { return nullptr; }
bool StoreFile::Reserve(int64_t) { return true; }
void StoreFile::UnmapAll() const {}

}  // namespace dorx

#endif  // DORX_PLAIN_STORE
