#pragma once

#include <array>
#include <cstddef>

namespace engine::detail {

// Recycles the small blocks the physics library allocates and frees as
// pairs of bodies come and go, so stepping a warm world never reaches the
// heap. Blocks up to 4 KiB are kept by size class on free lists (never
// given back); larger ones go straight to operator new. Blocks are 16-byte
// aligned. Single-threaded, like the physics step. Under a sanitizer every
// block goes to the heap, so it still sees each one.
class BlockPool {
 public:
  BlockPool() = default;
  // Gives the free blocks back; blocks still in use must not outlive it.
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
  static constexpr size_t kClassCount = 8;  // 32, 64, ... 4096 bytes
  std::array<FreeBlock*, kClassCount> _free{};
};

}  // namespace engine::detail
