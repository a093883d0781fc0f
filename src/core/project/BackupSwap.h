#pragma once

#include <string>

namespace plimo {

// What became of an exchange of a file with its ".bak" copy.
struct SwapResult {
    bool swapped = false; // the file now holds what its copy held
    std::string error;    // for the user; empty when all went well
};

// The file and its ".bak" copy change places (a file reached through a link: the file it
// names). Done in one step where the file system allows it; elsewhere through a new name
// of its own, never one that someone else's file has. Every step is checked: on failure
// the error says where the current text is.
SwapResult SwapWithBackup(const std::string& path);

} // namespace plimo
