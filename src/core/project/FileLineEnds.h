#pragma once

#include <string_view>

namespace plimo {

class ProjectItem;

// The line break of the file that holds an item: its own when it was read, else the
// platform's.
std::string_view LineBreakOf(ProjectItem* item);

// Takes note of a file item's line ends from the text read from its file.
void NoteLineEnds(ProjectItem* file, std::string_view text);

} // namespace plimo
