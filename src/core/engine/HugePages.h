#pragma once

#include <cstddef>

namespace plimo {

// Asks the system to back the whole 2 MB pages inside a large block with huge pages, so that
// filling it costs one page fault per 2 MB instead of one per 4 KB. Only a hint: where the
// system offers no such thing it does nothing.
void AdviseHugePages(void* block, std::size_t size);

// Blocks at least this large are worth the advice.
inline constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

// Backs the whole pages inside a block now, in one request, instead of one page fault at a
// time as it is first written: on a virtual machine each fault costs far more than the
// memory it brings. Only a hint, like the above.
void PopulateForWriting(void* block, std::size_t size);

// One huge page's worth of memory, aligned to it and advised as above; free it with
// std::free. Null when memory is short.
void* NewHugeBlock();

} // namespace plimo
