#pragma once

#include <cstddef>
#include <functional>

namespace plimo {

// Told how many bytes of a file's text have been read out of how many, every few thousand
// items, while a file is read into the project; answering false stops the read.
using LoadProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Thrown through the reader when the progress answer stops it. Not an error: the reader of
// the file catches it and leaves the file unread.
struct LoadCancelled {};

// Hands a progress answer to the reads that run on this thread while it lives (the one
// before it comes back after). A scope rather than a setting of the project, so that a read
// started by any command is heard without each command passing it along.
class ReadProgressScope {
public:
    explicit ReadProgressScope(LoadProgress progress);
    ~ReadProgressScope();
    ReadProgressScope(const ReadProgressScope&) = delete;
    ReadProgressScope& operator=(const ReadProgressScope&) = delete;

    // The answer of the innermost scope on this thread; empty when there is none.
    static const LoadProgress& Current();

private:
    LoadProgress m_progress;
    const ReadProgressScope* m_outer;
};

// Tells the answer of the innermost scope how far a long piece of work has come (a sort, an
// expansion); true to go on, and always true when nobody listens. Counts are the work's own
// units, so the answer only reads them as a share of the whole.
bool ReportProgress(std::size_t done, std::size_t total);

} // namespace plimo
