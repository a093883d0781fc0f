#pragma once

#include "core/app/SessionUi.h"

#include <string>

namespace plimo {

// Moves a file to the freedesktop trash (that of the file's volume, else the user's own) and
// says where it went; a file the trash cannot take stays where it is.
TrashResult MoveFileToTrash(const std::string& path);

} // namespace plimo
