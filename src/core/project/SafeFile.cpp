#include "core/project/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace fs = std::filesystem;

namespace {

std::string Describe(const std::string& what, const fs::path& path, const std::string& why) {
    return "Cannot " + what + " \"" + path.string() + "\": " + why;
}

WriteResult Failed(std::string error, WriteResult::Problem problem = WriteResult::Problem::Failed) {
    return WriteResult(false, std::move(error), problem);
}

// --- the files a save has made and not yet put in place, for a program that must end at once

constexpr std::size_t kTrackedPathSize = 4096;
struct Tracked {
    char path[kTrackedPathSize];
    std::atomic<bool> set{false};
};
Tracked g_tracked[2]; // the new text and the new backup copy

void Track(int slot, const fs::path& path) {
    const std::string& text = path.native();
    if (text.size() >= kTrackedPathSize)
        return;
    std::memcpy(g_tracked[slot].path, text.c_str(), text.size() + 1);
    g_tracked[slot].set.store(true);
}

void Untrack(int slot) {
    g_tracked[slot].set.store(false);
}

// Removes a file this save made and forgets it.
void Discard(int slot, const fs::path& path) {
    Untrack(slot);
    ::unlink(path.c_str());
}

// --- making files

// The file a path finally names, following symbolic links.
fs::path ResolveTarget(const fs::path& path) {
    std::error_code ec;
    fs::path target = path;
    for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
        fs::path link = fs::read_symlink(target, ec);
        if (ec)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.lexically_normal();
}

// The permission bits a new file gets: everyone may read and write, less the process's
// umask (read where it cannot be changed by the asking).
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(0666) & ~mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0644;
}

// Creates a new empty file "<beside>.XXXXXX.temp" for writing: made by this call alone, so
// never a file or link someone left there. The descriptor, or -1 with errno set.
int CreateUnique(const fs::path& beside, fs::path& created) {
    std::string pattern = beside.native() + ".XXXXXX.temp";
    const int fd = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (fd >= 0)
        created = pattern;
    return fd;
}

// A name "<beside>.XXXXXX.temp" that nothing has now; used by link(), which never follows
// or replaces what it finds there.
fs::path UniqueName(const fs::path& beside) {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = beside.native() + ".";
    for (int i = 0; i < 6; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name + ".temp";
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

// Flushes the file to disk and closes it; 0 or the first error.
int FinishFile(int fd) {
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Makes sure a rename in the folder is on disk too. Some file systems cannot sync a folder;
// the renames are done by then, so nothing is undone for it.
void SyncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the new text into a new file beside the target; its name in temp. The stamp of what
// was written, or a failure (with the new file gone).
WriteResult WriteNewFile(const fs::path& target, const TextProducer& produce,
                         const struct stat* old, fs::path& temp) {
    const int fd = CreateUnique(target, temp);
    if (fd < 0)
        return Failed(Describe("save", target, std::strerror(errno)));
    Track(0, temp);
    ContentHash hash;
    int error = 0;
    try {
        produce([&](std::string_view piece) {
            if (error == 0) {
                hash.Add(piece);
                error = WriteAll(fd, piece);
            }
        });
    } catch (...) {
        // Whatever stopped the text half way, the half-written file goes.
        ::close(fd);
        Discard(0, temp);
        throw;
    }
    // The saved file keeps the old one's permissions and, where allowed, its owner.
    const mode_t mode = old ? old->st_mode & 07777 : NewFileMode();
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errno;
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
    }
    struct stat written {};
    if (error == 0 && ::fstat(fd, &written) != 0)
        error = errno;
    const int finishError = FinishFile(fd);
    if (error == 0)
        error = finishError;
    if (error != 0) {
        Discard(0, temp);
        return Failed(Describe("save", target, std::strerror(error)));
    }
    WriteResult done;
    done.written = FileStamp{
        std::uint64_t(written.st_size),
        std::int64_t(written.st_mtim.tv_sec) * 1000000000 + written.st_mtim.tv_nsec, hash.Value()};
    return done;
}

// A copy of the target under a new name of its own: a second name of the same file where
// the file system allows it, else a copy of its bytes. 0 or the error.
int MakeBackup(const fs::path& target, const struct stat& old, fs::path& copy) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        copy = UniqueName(target);
        if (::link(target.c_str(), copy.c_str()) == 0) {
            Track(1, copy);
            return 0;
        }
        if (errno != EEXIST)
            break;
    }
    const int in = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return errno;
    const int out = CreateUnique(target, copy);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    Track(1, copy);
    int error = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        if ((error = WriteAll(out, std::string_view(buffer, std::size_t(n)))) != 0)
            break;
    }
    ::close(in);
    if (error == 0 && ::fchmod(out, old.st_mode & 07777) != 0)
        error = errno;
    const int finishError = FinishFile(out);
    if (error == 0)
        error = finishError;
    if (error != 0)
        Discard(1, copy);
    return error;
}

// The new backup replaces the old ".bak" copy only once the new text is in place: a failure
// at any step leaves the file and its ".bak" as they were.
WriteResult PutInPlace(const fs::path& target, const fs::path& temp, const struct stat& old,
                       WriteResult written) {
    const fs::path bak = target.native() + ".bak";
    fs::path newBak;
    if (const int error = MakeBackup(target, old, newBak); error != 0) {
        Discard(0, temp);
        return Failed(Describe("make the backup copy", bak, std::strerror(error)));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        Discard(0, temp);
        Discard(1, newBak);
        return Failed(Describe("save", target, std::strerror(error)));
    }
    Untrack(0);
    if (::rename(newBak.c_str(), bak.c_str()) == 0) {
        Untrack(1);
        SyncFolder(target);
        return written;
    }
    // The old text is still there under the new backup's name: it goes back in place.
    WriteResult failed = Failed(Describe("replace the backup copy", bak, std::strerror(errno)));
    Untrack(1);
    if (::rename(newBak.c_str(), target.c_str()) != 0)
        failed.error += "; the file was saved, its previous version is \"" + newBak.string() + "\"";
    SyncFolder(target);
    return failed;
}

} // namespace

std::string ReadOnlyReason(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // Permission bits do not stop the superuser; a file marked so is still meant to stay.
    if ((info.st_mode & 0222) == 0)
        return "its permissions let no one write it";
    if (::access(path.c_str(), W_OK) != 0) {
        if (errno == EROFS)
            return "its file system is read-only";
        if (errno == EACCES || errno == EPERM)
            return "you may not write it";
    }
    return {};
}

void RemoveUnfinishedSaveFiles() {
    for (Tracked& tracked : g_tracked)
        if (tracked.set.exchange(false))
            ::unlink(tracked.path);
}

WriteResult WriteFileSafely(const std::string& path, const std::string& text) {
    return WriteFileSafely(path, [&](const TextSink& sink) { sink(text); });
}

WriteResult WriteFileSafely(const std::string& path, const TextProducer& produce,
                            const std::optional<FileStamp>& expected) {
    const fs::path target = ResolveTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return Failed(Describe("save", target, "it is not a regular file"));
    if (existed)
        if (std::string why = ReadOnlyReason(target); !why.empty())
            return Failed("\"" + target.string() + "\" is read-only (" + why + ")",
                          WriteResult::Problem::ReadOnly);
    std::error_code ec;
    if (existed && fs::is_directory(fs::symlink_status(target.native() + ".bak", ec)))
        return Failed(
            Describe("replace the backup copy", target.native() + ".bak", "it is a folder"));

    fs::path temp;
    WriteResult written = WriteNewFile(target, produce, existed ? &old : nullptr, temp);
    if (!written.ok)
        return written;
    // Checked after the long part of the work, just before the file is replaced.
    if (existed && expected && ChangedSince(target, *expected)) {
        Discard(0, temp);
        return Failed("\"" + target.string() +
                          "\" was changed by another program since it was read",
                      WriteResult::Problem::ChangedOnDisk);
    }
    if (existed)
        return PutInPlace(target, temp, old, std::move(written));
    // The new text takes its place in one step, so the file is never half written; a file
    // that has appeared there meanwhile is not replaced.
    int result = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS))
        result = ::rename(temp.c_str(), target.c_str());
    if (result != 0) {
        const int error = errno;
        Discard(0, temp);
        return Failed(Describe("save", target, std::strerror(error)));
    }
    Untrack(0);
    SyncFolder(target);
    return written;
}

} // namespace plimo
