#pragma once

#include "core/options/Options.h"
#include "core/project/SafeFile.h"

#include <string>

namespace plimo {

struct OptionsLoad {
    bool found = false;   // the file was there
    bool refused = false; // it could not be read as options: the defaults were taken
    bool deleted = false; // and it was deleted
    std::string error;
};

// Reads the options file at path over options. A file that cannot be read as options is
// deleted and options become defaults; a missing file gives the defaults too.
OptionsLoad LoadOptionsFile(const std::string& path, Options& options, const Options& defaults);

// Writes the options file into folder, making the folder (and those above it) when missing.
WriteResult SaveOptionsFile(const std::string& folder, const Options& options);

// Makes folder and the folders above it; the error, else "".
std::string MakeStoreFolder(const std::string& folder);

} // namespace plimo
