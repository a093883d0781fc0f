#pragma once

#include <cstddef>
#include <string>

namespace plimo {

// A file's bytes mapped into memory, private to this process: writing to them changes only
// the copy, page by page. Reading a large file this way costs neither fresh memory for all
// of it nor a copy of it.
struct FileMapping {
    char* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};

// Maps a regular file; an empty mapping when it cannot (or the file is empty), and the
// caller reads the file as usual.
FileMapping MapFile(const std::string& path);
void Unmap(FileMapping mapping);

// A mapping shows later changes of the file on disk until its pages are written, and a file
// cut short under it makes reading fail: fine for a tool that is done in a moment (the
// command-line formatter), not for an editor that keeps a file's text for hours. So the
// loaders map files only when the program allows it, which the editor never does.
void AllowMappedReads(bool allow);
bool MappedReadsAllowed();

// A file cut short by another program while it is mapped makes the next read of a lost page
// raise SIGBUS, which would end the program with no word. Once guarded, such a read ends it
// with a message instead: cleanup runs first (it must be safe in a signal handler, and it
// removes what a save in progress made), then message goes to standard error and the
// program exits with status. A bus error elsewhere keeps its usual effect.
void GuardMappedReads(const char* message, int status, void (*cleanup)());

} // namespace plimo
