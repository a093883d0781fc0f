#pragma once

#include "core/code/TidyOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace plimo {

// How a clean-up run ended. Only Cleaned hands back a text that may replace the document.
enum class TidyStatus { Cleaned, Failed, LibraryMissing };

// What one clean-up run gave: the cleaned text (empty unless Cleaned), Tidy's own report on
// the mark-up, and for a failed run why it failed.
struct TidyRun {
    TidyStatus status = TidyStatus::Failed;
    std::string output;
    std::string messages;
    std::string failure;
};

// The HTML Tidy library, opened at run time: the one place that calls libtidy. A missing
// or incomplete library is a state the program reports, not a reason to fail to start.
class TidyLibrary {
public:
    // Opens the library file (a name the dynamic loader looks up, or a path) and finds
    // every function the clean-up calls; nullptr when it cannot be had.
    static std::unique_ptr<TidyLibrary> Load(const std::string& file);
    ~TidyLibrary();
    TidyLibrary(const TidyLibrary&) = delete;
    TidyLibrary& operator=(const TidyLibrary&) = delete;

    // Sets the options in order (a value Tidy refuses leaves its default), then parses,
    // cleans and repairs the text and saves it. Tidy's complaints never stop the run; a
    // severe error or a run that made nothing of a non-empty text ends it as Failed.
    TidyRun Run(const std::string& text, const std::vector<TidyOption>& options) const;

private:
    struct Functions;
    TidyLibrary(void* handle, std::unique_ptr<Functions> functions);

    void* m_handle;
    std::unique_ptr<Functions> m_functions;
};

// The library of this run: opened on first use and kept; nullptr while it cannot be had
// (every call tries again until one succeeds).
TidyLibrary* SharedTidy();
// The file SharedTidy opens (the library found when the program was built). Naming
// another drops a library already kept.
void SetTidyLibraryFile(const std::string& file);
const std::string& TidyLibraryFile();

} // namespace plimo
