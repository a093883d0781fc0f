#pragma once

#include "core/code/TidyLibrary.h"

#include <string>
#include <vector>

namespace plimo {

// Runs the clean-up in the helper program plimo-tidy, which gets only the text, the
// options and the library file (TidyLibraryFile): a library that ends or crashes its
// process ends the helper, and the run comes back Failed with what the helper said.
TidyRun RunTidyApart(const std::string& text, const std::vector<TidyOption>& options);

// The helper: the file named by SetTidyHelperFile, else libexec/plimo-css-editor/plimo-tidy
// below the running program's folder (the build tree) or the folder above it (an installed
// copy in bin/, and the build tree's tests). Empty when none can be run.
std::string TidyHelperFile();
// Names the helper to start (empty: look for it as above).
void SetTidyHelperFile(const std::string& file);

} // namespace plimo
