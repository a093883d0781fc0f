/*
 * Maps data paths relative to the program folder onto the user folder, which is held in one static
 * string that SetUserDataFolder stores with a trailing slash so paths can simply be concatenated.
 * Reads prefer an existing user copy. Writes go below the user folder, with its parent folders
 * created first. UserCopyToChange maps a file inside the program folder to the same relative place
 * below the user folder and copies it there once.
 */
#include "core/engine/UserData.h"

#include "core/engine/StringUtils.h"

#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

namespace {

std::string& UserDataFolderStore() {
    static std::string folder;
    return folder;
}

std::string UserPath(std::string_view rel) {
    std::string path = UserDataFolderStore();
    // Backslashes become slashes, so "Themes\a.css" and "Themes/a.css" give the same user path.
    for (char c : rel)
        path += (c == '\\') ? '/' : c;
    return path;
}

} // namespace

void SetUserDataFolder(const std::string& folder) {
    std::string f = folder;
    if (!f.empty() && f.back() != '/')
        f += '/';
    UserDataFolderStore() = f;
}

const std::string& UserDataFolder() {
    return UserDataFolderStore();
}

std::string DataPathToRead(std::string_view rel) {
    if (UserDataFolderStore().empty())
        return ProgramPath(rel);
    std::string user = UserPath(rel);
    std::error_code ec;
    // A folder asked for by its path ("Themes/Values/") is the user's only when it exists.
    if (fs::exists(user, ec))
        return user;
    return ProgramPath(rel);
}

std::string DataPathToWrite(std::string_view rel) {
    return UserDataFolderStore().empty() ? ProgramPath(rel) : UserPath(rel);
}

std::string PrepareDataPathToWrite(std::string_view rel) {
    std::string path = DataPathToWrite(rel);
    if (UserDataFolderStore().empty())
        return path;
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec)
            return {};
    }
    return path;
}

std::vector<std::string> DataFoldersToRead(std::string_view rel) {
    std::vector<std::string> folders;
    std::error_code ec;
    if (!UserDataFolderStore().empty() && fs::is_directory(UserPath(rel), ec))
        folders.push_back(UserPath(rel));
    folders.push_back(ProgramPath(rel));
    return folders;
}

std::string UserCopyToChange(const std::string& path) {
    if (UserDataFolderStore().empty() || ProgramFolder().empty())
        return path;
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(path, ec);
    const fs::path shipped = fs::weakly_canonical(ProgramFolder(), ec);
    if (ec)
        return path;
    // For a program folder /p and a file /p/Themes/a.css this gives Themes/a.css; a file outside
    // the folder starts with ".." and is handed back unchanged.
    const fs::path rel = file.lexically_relative(shipped);
    if (rel.empty() || *rel.begin() == "..")
        return path;
    std::string copy = PrepareDataPathToWrite(rel.generic_string());
    if (copy.empty())
        return {};
    // An existing user copy is kept, so edits already made in it are never overwritten by the
    // shipped file.
    if (!fs::exists(copy, ec) && !fs::copy_file(file, copy, ec))
        return {};
    // A shipped file may be read-only; the user's copy is theirs to change.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    ec);
    return copy;
}

} // namespace plimo
