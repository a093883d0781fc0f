#pragma once

#include <array>
#include <string>

namespace plimo {

inline constexpr const char* kOptionsFileName = "Options.bin";
inline constexpr const char* kStatesFileName = "Options.xml";

// The three folders that may hold the options: the program's own "Options" folder, the
// user's ($XDG_CONFIG_HOME, else ~/.config) and the system's (the first of
// $XDG_CONFIG_DIRS, else /etc/xdg), the last two as "Plimo CSS editor/Options" below them.
using StoreFolderList = std::array<std::string, 3>;

// From the given places; configHome and configDirs as the environment holds them (a
// relative path there is ignored, as the desktop's rules say).
StoreFolderList StoreFoldersFor(const std::string& programFolder, const std::string& home,
                                const std::string& configHome, const std::string& configDirs);
// From ProgramFolder() and this process's environment.
StoreFolderList CurrentStoreFolders();

// The folder a run starts with: the user's when it holds an options file, else the system's
// when that one does, else the program's.
int ChooseStoreIndex(const StoreFolderList& folders);

// folder + "/" + name.
std::string StoreFile(const std::string& folder, const char* name);

} // namespace plimo
