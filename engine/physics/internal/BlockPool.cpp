#include "engine/physics/internal/BlockPool.h"

#include <cstdint>
#include <new>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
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
    if (size <= capacity) return c;
  }
  return kLarge;
}

size_t ClassSize(uint32_t c) { return kSmallest << c; }

}  // namespace

BlockPool::~BlockPool() {
  while (_slabs != nullptr) {
    Slab* next = _slabs->next;
    ::operator delete(_slabs);
    _slabs = next;
  }
}

// A slab starts with its link (padded to the header size, keeping blocks
// aligned), then holds kSlabBlocks blocks of the class, each with its header.
void BlockPool::Refill(uint32_t sizeClass) {
  const size_t stride = kHeader + ClassSize(sizeClass);
  char* memory = static_cast<char*>(::operator new(kHeader + kSlabBlocks * stride));
  auto* slab = reinterpret_cast<Slab*>(memory);
  slab->next = _slabs;
  _slabs = slab;
  // Pushed last to first, so blocks are handed out in address order.
  for (size_t i = kSlabBlocks; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(memory + kHeader + i * stride + kHeader);
    block->next = _free[sizeClass];
    _free[sizeClass] = block;
  }
}

void* BlockPool::Allocate(size_t size) {
  const uint32_t c = kPooling ? ClassFor(size) : kLarge;
  char* raw = nullptr;
  if (c != kLarge) {
    if (_free[c] == nullptr) Refill(c);
    FreeBlock* block = _free[c];
    _free[c] = block->next;
    raw = reinterpret_cast<char*>(block) - kHeader;
  } else {
    raw = static_cast<char*>(::operator new(kHeader + size));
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
