/*
 * Hints memory handling with madvise over the whole aligned units inside a block; where the advice
 * is not defined, the calls do nothing. NewHugeBlock takes one aligned huge page and gives it both
 * hints.
 */
#include "core/engine/HugePages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plimo {

#if defined(__linux__)
namespace {

// Gives the advice for the whole units of the given size that lie inside the block.
void AdviseWholeUnits(void* block, std::size_t size, std::uintptr_t unit, int advice) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // first rounds the start up and last rounds the end down to the unit, which must be a power of
    // two: start 0x1001 with unit 0x1000 gives first 0x2000.
    const std::uintptr_t first = (start + unit - 1) & ~(unit - 1);
    const std::uintptr_t last = (start + size) & ~(unit - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, advice);
}

} // namespace
#endif

void AdviseHugePages(void* block, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    AdviseWholeUnits(block, size, kHugePageSize, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

void PopulateForWriting(void* block, std::size_t size) {
#if defined(MADV_POPULATE_WRITE)
    AdviseWholeUnits(block, size, 4096, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)size;
#endif
}

void* NewHugeBlock() {
    void* block = std::aligned_alloc(kHugePageSize, kHugePageSize);
    if (block) {
        AdviseHugePages(block, kHugePageSize);
        PopulateForWriting(block, kHugePageSize);
    }
    return block;
}

} // namespace plimo
