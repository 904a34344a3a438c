#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/physics/BlockPool.h"

namespace engine::detail {
namespace {

TEST(BlockPoolTest, FreedBlocksOfASizeClassAreReusedAndAllAreAligned) {
  BlockPool pool;
  void* small = pool.Allocate(24);
  void* medium = pool.Allocate(300);
  void* large = pool.Allocate(10000);
  for (void* block : {small, medium, large}) EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  std::memset(large, 0xab, 10000);  // the whole size is usable

  pool.Free(small);
  pool.Free(medium);
  pool.Free(large);
  pool.Free(nullptr);
  if (!BlockPool::pooling()) GTEST_SKIP() << "a sanitizer sees every block";
  EXPECT_EQ(pool.freeBlocks(), 2u);  // the large one went back to the heap
  EXPECT_EQ(pool.Allocate(32), small);  // same class as 24 bytes
  EXPECT_EQ(pool.Allocate(512), medium);
  EXPECT_EQ(pool.freeBlocks(), 0u);
  pool.Free(small);
  pool.Free(medium);
}

}  // namespace
}  // namespace engine::detail
