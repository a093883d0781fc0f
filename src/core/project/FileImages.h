#pragma once

namespace plimo {

class Project;

// Works out the image of every file and directory item again, at any depth, so that files
// made or deleted by other programs show the right icon when the user comes back.
void RefreshFileImages(Project& project);

} // namespace plimo
