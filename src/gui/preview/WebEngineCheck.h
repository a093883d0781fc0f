#pragma once

#include <QString>

namespace plimo {

// Why Qt WebEngine cannot start on this machine, found out before the first Chromium
// browser is made (the engine would end the whole program instead); empty when it can.
QString WebEngineTrouble();

} // namespace plimo
