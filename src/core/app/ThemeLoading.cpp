/*
 * Reads the selector and property theme lists and then their files at start-up, reads the value
 * sets when the Sets page is first shown, and writes all lists back at exit. Each file reading
 * runs inside a batch update of its tree, and the start-up asks for one selector sync and one
 * property sync through a hold.
 */
#include "core/app/ThemeLoading.h"

#include "core/app/Session.h"
#include "core/app/ThemeWiring.h"
#include "core/themes/ThemeFiles.h"

namespace plimo {

namespace {

void ReadAllThemeFiles(ThemeTree& tree) {
    ThemeBatchUpdate batch(tree);
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        ReadThemeFile(tree, tree.TopLevel(i));
}

} // namespace

void LoadThemesAtStart(Session& session) {
    LoadThemeListsAtStart(session);
    LoadThemeFilesAtStart(session);
}

void LoadThemeListsAtStart(Session& session) {
    ReadThemeList(session.SelectorTree());
    ReadThemeList(session.SpaceTree());
}

void LoadThemeFilesAtStart(Session& session) {
    ReadAllThemeFiles(session.SelectorTree());
    ReadAllThemeFiles(session.SpaceTree());
    // Under a hold of the caller's, the trees follow the project once, when it ends.
    HeldThemeSyncs held(session);
    held.Request(ThemeKind::Selectors);
    held.Request(ThemeKind::Properties);
}

void ShowSetsPage(Session& session) {
    session.SetPage(MainPage::Values);
    session.SetSubPage(ValuesPage::Sets);
    // The flag keeps the value sets from being read twice; it is also handed to WriteThemeLists at
    // exit.
    if (!session.ValueSetsRead()) {
        ThemeBatchUpdate batch(session.ValueTree());
        ReadThemeList(session.ValueTree());
        session.SetValueSetsRead(true);
    }
    SyncValueThemes(session);
}

void SaveThemeListsAtExit(Session& session) {
    WriteThemeLists(session.SelectorTree(), session.SpaceTree(), session.ValueTree(),
                    session.ValueSetsRead());
}

} // namespace plimo
