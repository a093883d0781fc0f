/*
 * Items take their line break from the nearest file item above them, whose ends NoteLineEnds
 * records from read text.
 */
#include "core/project/FileLineEnds.h"

#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

std::string_view LineBreakOf(ProjectItem* item) {
    const ProjectItem* file = FindAncestor(item, FileKinds);
    // Without such a file, a default LineEnds gives the break.
    return LineBreakText(file ? file->Ends.Break : LineEnds().Break);
}

void NoteLineEnds(ProjectItem* file, std::string_view text) {
    file->Ends = DetectLineEnds(text);
}

} // namespace plimo
