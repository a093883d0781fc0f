/*
 * Holds the run's options, their defaults and the chosen store folder, and routes loading and
 * saving to the options and states files of that folder.
 */
#include "core/options/OptionsStore.h"

#include <filesystem>

namespace plimo {

// Members are built in declaration order. So m_options copies the already-filled m_defaults, and
// ChooseStoreIndex sees m_folders rather than the moved-from parameter.
OptionsStore::OptionsStore(StoreFolderList folders, Options defaults)
    : m_folders(std::move(folders)), m_defaults(std::move(defaults)), m_options(m_defaults),
      m_index(ChooseStoreIndex(m_folders)) {}

void OptionsStore::SetIndex(int index) {
    if (index >= 0 && index < int(m_folders.size()))
        m_index = index;
}

bool OptionsStore::FolderExists() const {
    std::error_code error;
    return std::filesystem::is_directory(Folder(), error);
}

OptionsLoad OptionsStore::Load() {
    return LoadOptionsFile(OptionsPath(), m_options, m_defaults);
}

WriteResult OptionsStore::Save(const RememberedStates& states) const {
    // The states file is written only after the options file succeeds, and its result is then the
    // one returned.
    WriteResult written = SaveOptionsFile(Folder(), m_options);
    if (!written.ok)
        return written;
    return WriteStatesFile(Folder(), states);
}

void OptionsStore::ReadStates(const RememberedStates& states) const {
    ReadStatesFile(StatesPath(), states);
}

void OptionsStore::KeepStates(const RememberedStates& states) const {
    if (FolderExists())
        WriteStatesFile(Folder(), states);
}

} // namespace plimo
