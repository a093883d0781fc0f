/*
 * Refreshes the image of every file and directory item, at any depth, in one batched tree walk.
 */
#include "core/project/FileImages.h"

#include "core/project/Project.h"

namespace plimo {

void RefreshFileImages(Project& project) {
    BatchUpdate batch(project.Tree());
    project.Tree().Walk([&](ProjectItem* item) {
        if (item->IsKind(FileKinds + DirectoryKind))
            project.RefreshImage(item);
        return true;
    });
}

} // namespace plimo
