// Preloaded into plimo-cli by out_of_memory.sh: every aligned block is refused, as when
// memory runs out. The tree takes its large blocks that way, so a read of a large sheet
// meets the refusal midway.
#include <cerrno>
#include <cstddef>

extern "C" void* aligned_alloc(std::size_t, std::size_t) noexcept {
    errno = ENOMEM;
    return nullptr;
}
