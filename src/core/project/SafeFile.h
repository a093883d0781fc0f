#pragma once

#include "core/project/FileStamp.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace plimo {

struct WriteResult {
    enum class Problem { None, Failed, ReadOnly, ChangedOnDisk };

    WriteResult() = default;
    // A save that did not go through, or (ok) one that did.
    WriteResult(bool ok, std::string error, Problem problem = Problem::Failed)
        : ok(ok), error(std::move(error)), problem(ok ? Problem::None : problem) {}

    bool ok = true;
    std::string error; // what went wrong, for the user
    Problem problem = Problem::None;
    // The file as written (size, time, hash of the text), when the save went through.
    std::optional<FileStamp> written;
};

// Writes text to path through a new file of its own beside it, keeping the previous version
// as path + ".bak". The new file is made afresh under a name no one else has (never through
// a link, never a file that was there before), written, flushed to disk and then renamed
// into place; so is the backup copy. Every step is checked: on failure the old file is left
// (or put back) in place, nothing of the save is left behind and the error says why. A file
// reached through a symbolic link is saved to the link's target, the link stays, and a saved
// file keeps its permissions. A file the user may not write is refused, not replaced.
WriteResult WriteFileSafely(const std::string& path, const std::string& text);

// Receives a text piece by piece.
using TextSink = std::function<void(std::string_view)>;
// Produces a text into a sink, so that a large file never needs to be held whole.
using TextProducer = std::function<void(const TextSink&)>;
// With expected, the save is refused (ChangedOnDisk) when the file on disk is no longer the
// one that stamp describes.
WriteResult WriteFileSafely(const std::string& path, const TextProducer& produce,
                            const std::optional<FileStamp>& expected = std::nullopt);

// Whether the file exists and the user may not write it (its mode gives no one write
// access, the user lacks it, or its file system is read-only); the reason, else "".
std::string ReadOnlyReason(const std::string& path);

// Removes the files a save in progress has made and not yet put in place. Safe to call from
// a signal handler: a program that must end in the middle of a save leaves nothing behind.
void RemoveUnfinishedSaveFiles();

} // namespace plimo
