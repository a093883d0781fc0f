/*
 * Lists folders and single paths for the Files page with POSIX calls. Each entry is filled by
 * statx and its byte name is turned back into text with PathText. ListFolder opens the folder once
 * and uses the same descriptor both for readdir and as the base for each relative statx. Errors
 * come back as strerror text in the listing or in the error argument. SetFileTime changes one of
 * the two times with utimensat and leaves the other as it is.
 */
#include "gui/pickers/FileListing.h"

#include "gui/common/PathText.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

// Nanoseconds are cut off, not rounded: 1 s 999 999 999 ns gives 1999 ms.
std::int64_t Msecs(const struct statx_timestamp& t) {
    return std::int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The first statx follows links. When it fails, as with a dangling link, a second statx stats the
// link itself and does not ask for the creation time. The function returns false only when both
// fail.
bool Fill(int dirFd, const char* name, FileEntry& entry) {
    struct statx st {};
    // AT_STATX_DONT_SYNC: a network file system answers from what it knows instead of
    // asking its server for every row.
    if (statx(dirFd, name, AT_STATX_DONT_SYNC,
              STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_INO | STATX_ATIME | STATX_MTIME |
                  STATX_BTIME,
              &st) != 0) {
        // A broken link still is an entry of its folder.
        if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                  STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_INO | STATX_ATIME | STATX_MTIME,
                  &st) != 0)
            return false;
    }
    entry.folder = S_ISDIR(st.stx_mode);
    // Any of the owner, group or other execute bits counts; folders are never executable.
    entry.executable = !entry.folder && (st.stx_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    entry.size = entry.folder ? 0 : st.stx_size;
    entry.inode = st.stx_ino;
    entry.accessed = Msecs(st.stx_atime);
    entry.written = Msecs(st.stx_mtime);
    // stx_mask tells which fields the file system filled, so a missing birth time stays INT64_MIN.
    entry.created = (st.stx_mask & STATX_BTIME) ? Msecs(st.stx_btime) : INT64_MIN;
    return true;
}

} // namespace

FolderListing ListFolder(const QString& folder) {
    FolderListing listing;
    const std::string path = PathBytes(folder);
    // O_DIRECTORY makes the open fail for anything but a folder. Once fdopendir succeeds, the
    // descriptor belongs to the DIR and closedir closes it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        // errno here is the one left by open or fdopendir, whichever failed.
        listing.error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return listing;
    }
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        FileEntry entry;
        // An entry that cannot be stat'ed, such as one removed since readdir returned it, is left
        // out.
        if (!Fill(fd, d->d_name, entry))
            continue;
        entry.name = PathText(d->d_name);
        listing.entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return listing;
}

// The path is taken relative to the working folder, and the name is the part after the last slash:
// "/srv/site/main.css" gives "main.css".
bool StatEntry(const QString& path, FileEntry& entry) {
    const std::string bytes = PathBytes(path);
    if (!Fill(AT_FDCWD, bytes.c_str(), entry))
        return false;
    const auto slash = bytes.rfind('/');
    entry.name = PathText(slash == std::string::npos ? bytes : bytes.substr(slash + 1));
    return true;
}

bool SetFileTime(const QString& path, bool access, std::int64_t msecs, QString& error) {
    struct timespec times[2];
    // UTIME_OMIT leaves that time untouched. Index 0 is the access time and index 1 the
    // modification time, so only the chosen one changes.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    struct timespec& set = times[access ? 0 : 1];
    // The seconds are rounded toward minus infinity, so the nanoseconds stay between 0 and 999 999
    // 999. For -1500 ms, tv_sec is -2 and tv_nsec is 500 000 000; for 1500 ms, they are 1 and 500
    // 000 000.
    set.tv_sec = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
    set.tv_nsec = long((msecs - std::int64_t(set.tv_sec) * 1000) * 1000000);
    if (::utimensat(AT_FDCWD, PathBytes(path).c_str(), times, 0) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace plimo
