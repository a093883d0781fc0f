#pragma once

#include "core/engine/LineEnds.h"
#include "core/project/CSSData.h"
#include "core/project/TreeBase.h"

#include <cstdint>

namespace plimo {

// One node of the project tree: its record and its marks. The tree (ProjectTree) is the
// only place that changes the structure.
class ProjectItem : public TreeNode<ProjectItem> {
public:
    ProjectItem() = default;
    // Made with its record in place: a sheet's items are made by the hundred thousand.
    explicit ProjectItem(CSSData&& data) : Data(std::move(data)) {}

    // The marks below go into the record's padding.
    [[no_unique_address]] CSSData Data;
    // Hidden items stay in the tree but are neither shown nor written.
    bool Visible : 1 = true;
    // Set once a file item's file has been read into the tree.
    bool ContentLoaded : 1 = false;
    // Set when the file exists but could not be read: its (empty) tree is not its content,
    // so it must never be written over the file.
    bool ReadFailed : 1 = false;
    // Shows an expand button before the content has been read.
    bool HasChildrenMark : 1 = false;
    bool Expanded : 1 = false;
    // A folder the user opened (not one made for a file they opened): a page in it has it
    // as its site's root, where a link's path beginning with "/" starts.
    bool OpenedFolder : 1 = false;
    // A file item's line ends as read (a new file's are the platform's), kept on save.
    LineEnds Ends;
    // For an item at the top of a page's inner style: the style element of the page's head
    // it was read from, counted from 1 (its @media item for an element for some media); 0 for
    // an item read from none (one the user added). The writer puts each element back with
    // its own tags and the items read from it.
    std::uint8_t StyleElement = 0;

    ItemKind Kind() const { return Data.Kind; }
    const ItemString& Name() const { return Data.Name; }
    bool IsKind(KindSet kinds) const { return kinds.Has(Data.Kind); }
    bool HasChildren() const { return ChildCount() > 0 || HasChildrenMark; }
};

// A large sheet makes hundreds of thousands of items: their size is most of its memory.
#if defined(__GNUC__) // where [[no_unique_address]] lets members share padding
static_assert(sizeof(ProjectItem) <= 64);
#endif

} // namespace plimo
