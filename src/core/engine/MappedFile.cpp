#include "core/engine/MappedFile.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plimo {

namespace {

bool& MappedReadsFlag() {
    static bool allowed = false;
    return allowed;
}

} // namespace

void AllowMappedReads(bool allow) {
    MappedReadsFlag() = allow;
}

bool MappedReadsAllowed() {
    return MappedReadsFlag();
}

#if defined(__linux__)

FileMapping MapFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    FileMapping mapping;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = std::size_t(info.st_size);
        void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            mapping = {static_cast<char*>(at), size};
#if defined(MADV_POPULATE_READ)
            // The file's cached pages are mapped in one request rather than one fault at a
            // time; a write later copies only the page it changes.
            ::madvise(at, size, MADV_POPULATE_READ);
#endif
        }
    }
    ::close(fd);
    return mapping;
}

void Unmap(FileMapping mapping) {
    if (mapping)
        ::munmap(mapping.data, mapping.size);
}

#else

FileMapping MapFile(const std::string&) {
    return {};
}

void Unmap(FileMapping) {}

#endif

} // namespace plimo
