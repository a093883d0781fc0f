/*
 * Maps a file state to the tool-tip text of the status bar, using the state's value as an index
 * into a fixed table of five texts.
 */
#include "core/project/FileStateTip.h"

#include <array>

namespace plimo {

std::string_view StateTip(FileState state) {
    static constexpr std::array<std::string_view, 5> tips{
        "Modified: changed in the editor since it was read or saved; Save writes the change",
        "Saved: written to disk as the editor holds it",
        "Loaded: read from disk and not changed since",
        "Added: in the project, not read from disk (a new file, or one not on disk when it was "
        "read)",
        "Undefined: the file could not be read; the editor holds nothing of it and does not "
        "save it (Reload tries again)"};
    // A value outside the table falls back to the last entry, the Undefined tip.
    return tips[std::size_t(state) < tips.size() ? std::size_t(state) : 4];
}

} // namespace plimo
