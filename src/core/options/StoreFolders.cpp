/*
 * Builds the three folders that may hold the options from the program folder and the XDG
 * environment values, and picks which one a run starts from. StoreFoldersFor works only on its
 * arguments, and CurrentStoreFolders feeds it this process's environment. ChooseStoreIndex and
 * StoreFile then work on the resulting array, where index 0 is the program's folder, 1 the user's
 * and 2 the system's.
 */
#include "core/options/StoreFolders.h"

#include "core/engine/StringUtils.h"

#include <cstdlib>
#include <filesystem>

namespace plimo {

namespace {

constexpr const char* kBelowConfig = "/Plimo CSS editor/Options";

// An unset variable gives "". StoreFoldersFor treats that like a relative path and ignores it.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool Absolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

} // namespace

StoreFolderList StoreFoldersFor(const std::string& programFolder, const std::string& home,
                                const std::string& configHome, const std::string& configDirs) {
    // configHome counts only when absolute; with home "/home/a" and configHome unset or relative,
    // user becomes "/home/a/.config".
    std::string user = Absolute(configHome) ? configHome : home + "/.config";
    std::string system = "/etc/xdg";
    // The loop runs while from <= size so the entry after the last colon is still read;
    // "rel:/opt/x:/etc" gives "/opt/x", and an empty or all-relative list leaves "/etc/xdg".
    for (std::size_t from = 0; from <= configDirs.size();) {
        std::size_t colon = configDirs.find(':', from);
        if (colon == std::string::npos)
            colon = configDirs.size();
        const std::string entry = configDirs.substr(from, colon - from);
        if (Absolute(entry)) {
            system = entry;
            break;
        }
        from = colon + 1;
    }
    auto trimmed = [](std::string path) {
        // Trailing slashes go so the suffix is not doubled, e.g. "/home/a/.config//" becomes
        // "/home/a/.config"; a single "/" is kept.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        return path;
    };
    std::string program = programFolder;
    // A non-empty folder gets exactly one trailing "/"; an empty one stays empty, giving the
    // relative "Options".
    if (!program.empty() && program.back() != '/')
        program += '/';
    return {program + "Options", trimmed(user) + kBelowConfig, trimmed(system) + kBelowConfig};
}

StoreFolderList CurrentStoreFolders() {
    return StoreFoldersFor(ProgramFolder(), Environment("HOME"), Environment("XDG_CONFIG_HOME"),
                           Environment("XDG_CONFIG_DIRS"));
}

int ChooseStoreIndex(const StoreFolderList& folders) {
    // With the error_code overload, is_regular_file does not throw; a path that cannot be checked
    // counts as holding no file.
    std::error_code error;
    // The user's folder wins over the system's. The program's folder (index 0) is never checked:
    // it is the fallback.
    for (int index : {1, 2})
        if (std::filesystem::is_regular_file(StoreFile(folders[index], kOptionsFileName), error))
            return index;
    return 0;
}

std::string StoreFile(const std::string& folder, const char* name) {
    return folder + "/" + name;
}

} // namespace plimo
