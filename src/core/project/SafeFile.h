#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plimo {

struct WriteResult {
    bool ok = true;
    std::string error; // what went wrong, for the user
};

// Writes text to path through path + ".temp", keeping the previous version as path + ".bak".
// Every step is checked: on failure the old file is left (or put back) in place, the
// ".temp" file is removed and the error says why. A file reached through a symbolic link
// is saved to the link's target, and a saved file keeps its permissions.
WriteResult WriteFileSafely(const std::string& path, const std::string& text);

// Receives a text piece by piece.
using TextSink = std::function<void(std::string_view)>;
// Produces a text into a sink, so that a large file never needs to be held whole.
using TextProducer = std::function<void(const TextSink&)>;
WriteResult WriteFileSafely(const std::string& path, const TextProducer& produce);

} // namespace plimo
