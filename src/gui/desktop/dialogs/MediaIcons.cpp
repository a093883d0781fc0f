#include "gui/desktop/dialogs/MediaIcons.h"

#include "core/project/ItemImages.h"
#include "core/project/ProjectItem.h"

namespace plimo {

int MediaImageIndex(const std::string& mediaText, IconLookup& icons) {
    // A stand-alone item keeps the dialog's icons in step with the tree's image rules.
    ProjectItem item;
    item.Data.Kind = ItemKind::Media;
    item.Data.Name = mediaText;
    return ImageIndexOf(&item, icons);
}

} // namespace plimo
