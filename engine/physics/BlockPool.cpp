/*
 * Recycles freed memory through free lists, one per size class, so that repeated small allocations
 * can skip operator new. Allocate rounds a request up to its class and records the class in the
 * header; Free reads it back to pick the list. Larger requests, and all requests when pooling is
 * off, go straight to operator new and delete. Calls on one pool must not overlap, as the lists
 * are unlocked.
 */
#include "engine/physics/BlockPool.h"

#include <cstdint>
#include <new>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer blocks go back to operator delete, so a use after free is reported rather
// than hidden by reuse.
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

// Each block starts with a header holding its size class, which keeps the
// payload 16-byte aligned.
constexpr size_t kHeader = 16;
constexpr uint32_t kLarge = 0xffffffffu;
constexpr size_t kSmallest = 32;

uint32_t ClassFor(size_t size) {
  size_t capacity = kSmallest;
  for (uint32_t c = 0; c < 8; ++c, capacity *= 2) {
    // Capacities double from 32 to 4096: a size of 100 lands in class 2, 128 bytes.
    if (size <= capacity) return c;
  }
  return kLarge;
}

size_t ClassSize(uint32_t c) { return kSmallest << c; }

}  // namespace

BlockPool::~BlockPool() {
  for (FreeBlock*& head : _free) {
    while (head != nullptr) {
      // Read before the delete, as the link lives inside the block.
      FreeBlock* next = head->next;
      ::operator delete(reinterpret_cast<char*>(head) - kHeader);
      head = next;
    }
  }
}

void* BlockPool::Allocate(size_t size) {
  const uint32_t c = kPooling ? ClassFor(size) : kLarge;
  char* raw = nullptr;
  if (c != kLarge && _free[c] != nullptr) {
    FreeBlock* block = _free[c];
    _free[c] = block->next;
    raw = reinterpret_cast<char*>(block) - kHeader;
  } else {
    // A pooled block gets its full class size, since it may later serve any request of that class.
    raw = static_cast<char*>(::operator new(kHeader + (c == kLarge ? size : ClassSize(c))));
  }
  *reinterpret_cast<uint32_t*>(raw) = c;
  return raw + kHeader;
}

void BlockPool::Free(void* block) {
  if (block == nullptr) return;
  char* raw = static_cast<char*>(block) - kHeader;
  const uint32_t c = *reinterpret_cast<uint32_t*>(raw);
  if (c == kLarge) {
    ::operator delete(raw);
    return;
  }
  // The link overwrites the start of the payload, so a free block needs no extra memory.
  auto* node = static_cast<FreeBlock*>(block);
  node->next = _free[c];
  _free[c] = node;
}

bool BlockPool::pooling() { return kPooling; }

size_t BlockPool::freeBlocks() const {
  size_t count = 0;
  for (const FreeBlock* head : _free) {
    for (const FreeBlock* b = head; b != nullptr; b = b->next) ++count;
  }
  return count;
}

}  // namespace engine::detail
