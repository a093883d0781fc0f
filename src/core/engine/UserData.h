#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// The user's own data folder beside the program's shipped one. An installed copy's data
// cannot be written by an ordinary user, so what the user changes (themes, value sets,
// theme lists, tool bar lists, icons) goes to a folder of their own and is read from there
// first; a file the user never changed is read from the shipped folder, so an upgrade
// brings its new data. Without a user folder (the build tree) the program folder is both.

// "" turns the user folder off; a trailing "/" is added.
void SetUserDataFolder(const std::string& folder);
const std::string& UserDataFolder();

// The user's copy of a data file when there is one, else the shipped file.
std::string DataPathToRead(std::string_view rel);
// Where a data file the user changes is written: below the user folder when there is one.
std::string DataPathToWrite(std::string_view rel);
// DataPathToWrite, with the folders leading to it made below the user folder (the program
// folder's own layout is never added to); "" when they cannot be made.
std::string PrepareDataPathToWrite(std::string_view rel);
// The folders that hold a data folder's files, the user's first: whoever reads them all
// lets the user's file win over a shipped one of the same name.
std::vector<std::string> DataFoldersToRead(std::string_view rel);
// A data file the user is about to change in another program: a shipped file is copied to
// the same place below the user folder (once) and that copy is given; any other path is
// given back as it is. "" when the copy cannot be made.
std::string UserCopyToChange(const std::string& path);

} // namespace plimo
