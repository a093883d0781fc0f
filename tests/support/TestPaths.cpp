/*
 * Finds the source checkout once per process: the PLIMO_SOURCE_DIR variable when set and
 * non-empty, else the CMAKE_HOME_DIRECTORY entry of the first CMakeCache.txt met while walking up
 * from the running program's folder. The data and fixtures folders are fixed subfolders of it,
 * each computed once in a function-local static.
 */
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace plimo::test {
namespace {

// The source folder CMake recorded in the cache of the build that holds this program.
std::string FromBuildCache(fs::path folder) {
    // Stops at the root, where a path is its own parent, or when the path becomes empty.
    for (; !folder.empty() && folder != folder.parent_path(); folder = folder.parent_path()) {
        std::ifstream cache(folder / "CMakeCache.txt");
        if (!cache)
            continue;
        const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        for (std::string line; std::getline(cache, line);)
            if (line.rfind(key, 0) == 0)
                return line.substr(key.size());
    }
    return {};
}

std::string FindSourceFolder() {
    // An explicit folder wins, for programs copied out of their build.
    if (const char* given = std::getenv("PLIMO_SOURCE_DIR"); given && *given)
        return given;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // If /proc/self/exe cannot be read the cache search is skipped and the throw below follows.
    std::string found = error ? std::string() : FromBuildCache(program.parent_path());
    if (found.empty())
        throw std::runtime_error(
            "the source folder was not found: set PLIMO_SOURCE_DIR or run from the build");
    return found;
}

} // namespace

const std::string& SourceFolder() {
    // A throw here leaves the static uninitialized, so the next call searches again.
    static const std::string folder = FindSourceFolder();
    return folder;
}

const std::string& DataFolder() {
    static const std::string folder = SourceFolder() + "/data";
    return folder;
}

const std::string& FixturesFolder() {
    static const std::string folder = SourceFolder() + "/tests/fixtures";
    return folder;
}

} // namespace plimo::test
