#pragma once

#include "core/project/FormatSettings.h"

#include <string>
#include <vector>

namespace plimo {

class ProjectItem;
struct HtmlHead;
struct HtmlHeadPart;

// Where a page's items go among the style elements of its head. Both ways of saving a page
// put them at the same places (DocumentWriter.cpp says how).

// Which of the page's items each of its style elements holds (elements counted from 1), and
// the items that belong to none: a run of those goes into a new element right after the
// element before it (or before the first). The page's order of items, which is the order
// of the cascade, is kept: an item moved before another element's items starts a new
// element rather than going back into its own.
struct StyleLayout {
    std::vector<const HtmlHeadPart*> elements;
    std::vector<std::vector<const ProjectItem*>> held;  // [k]: what element k holds
    std::vector<std::vector<const ProjectItem*>> after; // [k]: the new element after k
};

StyleLayout LayOutStyle(const HtmlHead& head, const ProjectItem* file);

// A link the page did not have, in the editor's form, ending with the page's line break.
std::string NewLink(const ProjectItem* child, const FormatSettings& format);

} // namespace plimo
