#pragma once
// The memory of large pictures. A map layer of 3,000 x 3,000 pixels is 27 MB,
// and a drawing run makes about ten of them, each filled white at once: in
// pages of 4 KiB some 60,000 page faults. Blocks of 4 MiB and more are
// therefore mapped with all their pages present, in one call, and returned
// to the system whole; smaller blocks come from the ordinary allocator.
#include <cstddef>

namespace dorx {

void* AllocatePictureMemory(size_t bytes);
void FreePictureMemory(void* block, size_t bytes);

template <typename T>
struct PictureAllocator {
  using value_type = T;
  PictureAllocator() = default;
  template <typename U>
  PictureAllocator(const PictureAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(AllocatePictureMemory(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { FreePictureMemory(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const PictureAllocator<U>&) const { return true; }
};

}  // namespace dorx
