/*
 * Maps file states and item kinds to the words shown for them, each by indexing a fixed array with
 * the enum's numeric value.
 */
#include "core/project/CSSData.h"

#include <array>

namespace plimo {

std::string_view StateWord(FileState state) {
    static constexpr std::array<std::string_view, 5> words{"Modified", "Saved", "Loaded", "Added",
                                                           "Undefined"};
    // Any value past the known states falls back to the last word, Undefined.
    return words[std::size_t(state) < words.size() ? std::size_t(state) : 4];
}

std::string_view KindWord(ItemKind kind) {
    static constexpr std::array<std::string_view, 12> words{
        "property", "selector", "media", "stylesheet", "xml",     "xhtml",
        "html",     "svg",      "other", "directory",  "comment", "atrule"};
    return words[std::size_t(kind)];
}

} // namespace plimo
