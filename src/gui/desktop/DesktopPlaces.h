#pragma once

#include "core/app/DesktopIntegration.h"

namespace plimo {

// The desktop's places for this program and user: the running program, the XDG config and
// data folders, the desktop folder, and the system's applications folder for all users.
DesktopPlaces CurrentDesktopPlaces();

} // namespace plimo
