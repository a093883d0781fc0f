#pragma once

#include <string>
#include <string_view>

namespace plimo {

// Ties the program to a freedesktop desktop: the default editor of style sheets (the
// user's mimeapps.list naming our desktop entry first for text/css) and a launcher on the
// desktop of the current user or, for all users, in the system's applications folder.

// The places the integration reads and writes; the GUI fills them from the desktop's
// standard folders, tests from a scratch tree.
struct DesktopPlaces {
    std::string programFile;    // the running program's full path
    std::string configHome;     // $XDG_CONFIG_HOME: mimeapps.list
    std::string dataHome;       // $XDG_DATA_HOME: applications/ holds the user's entry
    std::string userDesktop;    // the user's desktop folder
    std::string commonFolder;   // launchers for every user of the machine
    std::string installedEntry; // the entry installed with the program; "" when it has none
    std::string icon;           // the entry's Icon: a theme name or a file
};

inline constexpr std::string_view kDesktopEntryName = "plimo-css-editor.desktop";
inline constexpr std::string_view kStyleSheetType = "text/css";

enum class ShortcutScope { CurrentUser = 0, AllUsers = 1 };

struct IntegrationResult {
    bool ok = true;
    std::string error; // for the user, when not ok
};

// The command a desktop entry runs for this program, as its Exec value: the path quoted
// and escaped, so that no character of it is read as a field code or by a shell, then
// fieldCode (none for a launcher). "" when the path cannot be written in an entry.
std::string ExecValue(const std::string& programFile, std::string_view fieldCode);

// The launcher's file for the scope: the folder, "/", the application title, ".desktop".
std::string ShortcutPath(const DesktopPlaces& places, ShortcutScope scope);
bool HasShortcut(const DesktopPlaces& places, ShortcutScope scope);
// Deletes the launchers of both scopes (the chosen one first); with on, makes the
// chosen scope's launcher. A launcher that is not there is no error.
IntegrationResult SetShortcut(const DesktopPlaces& places, ShortcutScope scope, bool on);

// The user's entry, made when the program has none installed (it runs from its build
// tree) or when one made by another copy would start that copy instead of this one.
std::string UserEntryPath(const DesktopPlaces& places);
std::string DesktopEntryText(const DesktopPlaces& places);

// Whether text/css opens with this program: our entry is the first default of the type in
// the user's mimeapps.list, and the entry of that name in force runs this program.
bool IsDefaultEditor(const DesktopPlaces& places);
// on: our entry becomes the first default of text/css (the others stay after it); off: our
// entry leaves the list and every other program's entry stays.
IntegrationResult SetDefaultEditor(const DesktopPlaces& places, bool on);

// ":0": both launchers, our default and the user's entry that runs this program go;
// nothing is made, and a desktop without them is left as it is.
void RemoveIntegration(const DesktopPlaces& places);

// A mimeapps.list text with entry made the first default of mimeType (on) or taken out of
// its defaults (off); every other line keeps its bytes.
std::string WithDefaultEntry(std::string_view text, std::string_view mimeType,
                             std::string_view entry, bool on);
// The entries of a type's defaults in a mimeapps.list text, in order.
std::string FirstDefaultEntry(std::string_view text, std::string_view mimeType);

} // namespace plimo
