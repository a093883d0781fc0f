#include "core/engine/MappedFile.h"

#if defined(__linux__)
#include <atomic>
#include <csignal>
#include <cstring>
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

namespace {

// The live mappings, read by the signal handler: lock-free slots, one per mapping.
struct Guarded {
    std::atomic<char*> start{nullptr};
    std::atomic<std::size_t> size{0};
};
constexpr std::size_t kGuardedSlots = 64;
Guarded g_guarded[kGuardedSlots];
std::atomic<bool> g_guarding{false};
const char* g_message = "";
int g_status = 2;
void (*g_cleanup)() = nullptr;

bool Register(char* start, std::size_t size) {
    for (Guarded& slot : g_guarded) {
        char* expected = nullptr;
        if (slot.start.load() == nullptr) {
            slot.size.store(size);
            if (slot.start.compare_exchange_strong(expected, start))
                return true;
        }
    }
    return false;
}

void Unregister(char* start) {
    for (Guarded& slot : g_guarded) {
        char* expected = start;
        if (slot.start.compare_exchange_strong(expected, nullptr))
            return;
    }
}

void OnBusError(int signal, siginfo_t* info, void*) {
    const char* at = static_cast<const char*>(info->si_addr);
    for (const Guarded& slot : g_guarded) {
        const char* start = slot.start.load();
        if (start && at >= start && at < start + slot.size.load()) {
            if (g_cleanup)
                g_cleanup();
            [[maybe_unused]] const ssize_t written = ::write(2, g_message, std::strlen(g_message));
            ::_exit(g_status);
        }
    }
    // Not a mapped file's page: the fault happens again with the usual effect.
    ::signal(signal, SIG_DFL);
}

} // namespace

void GuardMappedReads(const char* message, int status, void (*cleanup)()) {
    g_message = message;
    g_status = status;
    g_cleanup = cleanup;
    struct sigaction action {};
    action.sa_sigaction = &OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
    g_guarding.store(true);
}

FileMapping MapFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    FileMapping mapping;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = std::size_t(info.st_size);
        void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        // Once guarded, a mapping the guard cannot watch is not made: the file is read.
        if (at != MAP_FAILED && g_guarding.load() && !Register(static_cast<char*>(at), size)) {
            ::munmap(at, size);
        } else if (at != MAP_FAILED) {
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
    if (!mapping)
        return;
    Unregister(mapping.data);
    ::munmap(mapping.data, mapping.size);
}

#else

FileMapping MapFile(const std::string&) {
    return {};
}

void Unmap(FileMapping) {}

void GuardMappedReads(const char*, int, void (*)()) {}

#endif

} // namespace plimo
