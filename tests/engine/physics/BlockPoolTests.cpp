/*
 * Checks a block pool through the addresses it returns and its free-block count. Freed blocks must
 * come back for requests of the same size class, and an empty class must refill by a whole slab.
 * The reuse and count checks hold only while pooling() is true, so both tests skip them otherwise;
 * the first still checks alignment and freeing before it does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/internal/BlockPool.h"

namespace engine::detail {
namespace {

TEST(BlockPoolTest, FreedBlocksOfASizeClassAreReusedAndAllAreAligned) {
  BlockPool pool;
  void* small = pool.Allocate(24);
  void* medium = pool.Allocate(300);
  void* large = pool.Allocate(10000);
  for (void* block : {small, medium, large}) EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  std::memset(large, 0xab, 10000);  // the whole size is usable

  // Read after the three allocations, since those may already have stocked their classes; the
  // later checks compare against this baseline.
  const size_t stocked = pool.freeBlocks();
  pool.Free(small);
  pool.Free(medium);
  pool.Free(large);
  pool.Free(nullptr);
  if (!BlockPool::pooling()) GTEST_SKIP() << "a sanitizer sees every block";
  EXPECT_EQ(pool.freeBlocks(), stocked + 2);  // the large one went back to the heap
  EXPECT_EQ(pool.Allocate(32), small);  // same class as 24 bytes
  EXPECT_EQ(pool.Allocate(512), medium);
  EXPECT_EQ(pool.freeBlocks(), stocked);
  pool.Free(small);
  pool.Free(medium);
}

TEST(BlockPoolTest, AnEmptyClassIsRefilledWithAWholeSlabOfSeparateBlocks) {
  if (!BlockPool::pooling()) GTEST_SKIP() << "a sanitizer sees every block";
  BlockPool pool;
  std::vector<void*> blocks;
  // The inclusive bound asks for one block more than a slab holds, which forces a second slab
  // open.
  for (size_t i = 0; i <= BlockPool::kSlabBlocks; ++i) {
    blocks.push_back(pool.Allocate(4096));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back()) % 16, 0u);
    std::memset(blocks.back(), static_cast<int>(i), 4096);
  }
  EXPECT_EQ(pool.freeBlocks(), BlockPool::kSlabBlocks - 1);  // the last block opened a second slab
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
    EXPECT_EQ(bytes[0], static_cast<unsigned char>(i));
    EXPECT_EQ(bytes[4095], static_cast<unsigned char>(i));
  }
  for (void* block : blocks) pool.Free(block);
  EXPECT_EQ(pool.freeBlocks(), 2 * BlockPool::kSlabBlocks);
}

}  // namespace
}  // namespace engine::detail
