#pragma once

// Replaces the global operator new / delete of the benchmark program that
// includes it (include it from exactly one source file) and counts every
// allocation, so a benchmark can report heap allocations per frame.
//
// The replacements are kept out of line: inlined into a caller, the compiler
// pairs the caller's `operator new` call with the `free` inside `operator
// delete` and reports a mismatched allocation (-Wmismatched-new-delete).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> allocationCount{0};

inline long long Allocations() { return allocationCount.load(std::memory_order_relaxed); }

// Runs `step` once per benchmark iteration and gives the heap allocations
// made per iteration (0 when nothing ran).
template <class State, class Step>
double AllocationsPerIteration(State& state, Step step) {
  const long long before = Allocations();
  long long iterations = 0;
  for (auto _ : state) {
    step();
    ++iterations;
  }
  const long long made = Allocations() - before;
  return iterations > 0 ? static_cast<double>(made) / static_cast<double>(iterations) : 0.0;
}
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
