#include "platform/picture_memory.h"

#include <sys/mman.h>

#include <new>

namespace dorx {
namespace {

constexpr size_t kLargeBlock = size_t{4} << 20;

}  // namespace

void* AllocatePictureMemory(size_t bytes) {
  if (bytes < kLargeBlock) return ::operator new(bytes);
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void FreePictureMemory(void* block, size_t bytes) {
  if (bytes < kLargeBlock) ::operator delete(block);
  else ::munmap(block, bytes);
}

}  // namespace dorx
