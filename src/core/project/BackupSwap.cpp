#include "core/project/BackupSwap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace plimo {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string CannotRestore(const std::string& path, int error) {
    return "Cannot restore " + Quoted(path) + " from its backup copy: " + std::strerror(error);
}

// A second name for the file, one that nothing had: link() neither follows nor replaces
// what it finds. Empty when none could be made (errno set).
std::string LinkUnderNewName(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%06llx.temp",
                      static_cast<unsigned long long>(random() & 0xFFFFFF));
        std::string name = path + suffix;
        if (::link(path.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

} // namespace

SwapResult SwapWithBackup(const std::string& given) {
    std::error_code ec;
    std::string path = fs::canonical(given, ec).string();
    if (ec)
        return {false, CannotRestore(given, ec.value())};
    const std::string bak = path + ".bak";
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, bak.c_str(), RENAME_EXCHANGE) == 0)
        return {true, {}};
    if (errno != EINVAL && errno != ENOSYS)
        return {false, CannotRestore(path, errno)};
    // A file system that cannot exchange two names: the current text gets a second name
    // first, so that it is on disk under some name at every step.
    const std::string kept = LinkUnderNewName(path);
    if (kept.empty())
        return {false, CannotRestore(path, errno)};
    if (::rename(bak.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(kept.c_str());
        return {false, CannotRestore(path, error)};
    }
    if (::rename(kept.c_str(), bak.c_str()) != 0) {
        const int error = errno;
        return {true, "The backup copy of " + Quoted(path) +
                          " was restored, but the text it replaced could not become the new "
                          "backup copy (" +
                          std::strerror(error) + "): it is in " + Quoted(kept)};
    }
    return {true, {}};
}

} // namespace plimo
