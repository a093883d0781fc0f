#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

namespace plimo {

// One entry of a folder as the Files page lists it.
struct FileEntry {
    QString name;
    bool folder = false;
    bool executable = false;
    std::uint64_t size = 0;
    std::uint64_t inode = 0;
    // Milliseconds since the epoch; creation is INT64_MIN where the file system keeps none.
    std::int64_t created = INT64_MIN;
    std::int64_t accessed = INT64_MIN;
    std::int64_t written = INT64_MIN;
};

struct FolderListing {
    QVector<FileEntry> entries;
    QString error; // why the folder could not be read (empty when it could)
};

// Every entry of a folder but "." and "..", unsorted. Read with statx where the system has
// it, so creation times show where the file system keeps them; entries that vanish while
// the folder is read are left out.
FolderListing ListFolder(const QString& folder);
// The entry of one path (false when it is gone).
bool StatEntry(const QString& path, FileEntry& entry);

// Sets a file's access or modification time (milliseconds since the epoch); false with the
// reason in error when the system refuses.
bool SetFileTime(const QString& path, bool access, std::int64_t msecs, QString& error);

} // namespace plimo
