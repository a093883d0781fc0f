#pragma once

#include "core/project/CSSData.h"

#include <string_view>

namespace plimo {

// What a file state's word means, for the tool tip of the status bar's state: the word,
// a colon and its meaning.
std::string_view StateTip(FileState state);

} // namespace plimo
