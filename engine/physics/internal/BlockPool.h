#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Recycles the small blocks the physics library allocates and frees as
// pairs of bodies come and go, so stepping a warm world never reaches the
// heap. Blocks up to 4 KiB are kept by size class on free lists (never
// given back); an empty list is refilled with a slab of kSlabBlocks blocks
// from one heap allocation, so a crowd of new pairs costs one allocation
// per slab rather than one per pair. Larger blocks go straight to operator
// new. Blocks are 16-byte aligned. Single-threaded, like the physics step.
// Under a sanitizer every block goes to the heap, so it still sees each one.
class BlockPool {
 public:
  BlockPool() = default;
  static constexpr size_t kSlabBlocks = 32;

  // Gives the slabs back; blocks still in use must not outlive it.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate(size_t size);
  void Free(void* block);

  // Blocks waiting on the free lists (for tests).
  size_t freeBlocks() const;
  // False under a sanitizer.
  static bool pooling();

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Slab {
    Slab* next;
  };
  static constexpr size_t kClassCount = 8;  // 32, 64, ... 4096 bytes

  void Refill(uint32_t sizeClass);

  std::array<FreeBlock*, kClassCount> _free{};
  Slab* _slabs = nullptr;
};

}  // namespace engine::detail
