#pragma once

#include "core/options/OptionsFile.h"
#include "core/options/RememberedStates.h"
#include "core/options/StoreFolders.h"

namespace plimo {

// The options of the run and where they are kept: the three store folders, the one in use
// (chosen at start from the files, changed by the Options window for the rest of the run),
// the options in force and their defaults.
class OptionsStore {
public:
    OptionsStore(StoreFolderList folders, Options defaults);

    Options& Current() { return m_options; }
    const Options& Current() const { return m_options; }
    const Options& Defaults() const { return m_defaults; }
    void SetDefaults() { m_options = m_defaults; }

    const StoreFolderList& Folders() const { return m_folders; }
    int Index() const { return m_index; }
    // 0, 1 or 2; anything else is ignored.
    void SetIndex(int index);
    const std::string& Folder() const { return m_folders[std::size_t(m_index)]; }
    bool FolderExists() const;
    std::string OptionsPath() const { return StoreFile(Folder(), kOptionsFileName); }
    std::string StatesPath() const { return StoreFile(Folder(), kStatesFileName); }

    // Reads the options file of the folder in use over the options in force (a corrupt one
    // is deleted and the defaults taken).
    OptionsLoad Load();
    // Writes the options file and the states file into the folder in use, making it.
    WriteResult Save(const RememberedStates& states) const;
    // Reads the states file of the folder in use; a missing file changes nothing.
    void ReadStates(const RememberedStates& states) const;
    // Writes the states file, but only into a folder that is there already: the states are
    // written at every exit, and that must not make folders the user never asked for.
    void KeepStates(const RememberedStates& states) const;

private:
    StoreFolderList m_folders;
    Options m_defaults;
    Options m_options;
    int m_index = 0;
};

} // namespace plimo
