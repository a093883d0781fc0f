#pragma once

namespace plimo {

class Session;

// Start-up: the selector and property theme lists, then every theme file of both trees.
void LoadThemesAtStart(Session& session);
// The same in the two steps the start-up runs apart (the icons and the command line's file
// come between them).
void LoadThemeListsAtStart(Session& session);
void LoadThemeFilesAtStart(Session& session);
// Showing the Sets page: the value sets are read the first time, then the value marks
// follow the value box.
void ShowSetsPage(Session& session);
// End of the run: the theme lists are written back (never created; failures are silent).
void SaveThemeListsAtExit(Session& session);

} // namespace plimo
