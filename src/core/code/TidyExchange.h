#pragma once

#include "core/code/TidyLibrary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// What the editor hands the clean-up helper: the library to open, the options and the text.
struct TidyRequest {
    std::string libraryFile;
    std::vector<TidyOption> options;
    std::string text;
};

// Both directions are fields of "<decimal length>:<bytes>", so any byte of a text (NUL,
// line breaks) passes unchanged. A reader refuses anything that does not decode whole.
std::string EncodeTidyRequest(const TidyRequest& request);
std::optional<TidyRequest> DecodeTidyRequest(std::string_view bytes);
std::string EncodeTidyRun(const TidyRun& run);
std::optional<TidyRun> DecodeTidyRun(std::string_view bytes);

} // namespace plimo
