#include "core/engine/HugePages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plimo {

void AdviseHugePages(void* block, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePageSize - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

void PopulateForWriting(void* block, std::size_t size) {
#if defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (start + size) & ~(kPage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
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
