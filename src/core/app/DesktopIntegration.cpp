/*
 * Reads and writes the files that tie the program to the desktop: launchers, the user's desktop
 * entry and the text/css default in mimeapps.list. Text edits split the text into lines that keep
 * their own line ends, so lines left alone are written back byte for byte. ExecValue is the one
 * way this program is named in an entry, and RunsThisProgram compares it with an entry's Exec to
 * tell this copy from another. SetDefaultEditor may write the user's entry before it edits
 * mimeapps.list, and RemoveIntegration undoes the launchers, the default and the entry in that
 * order.
 */
#include "core/app/DesktopIntegration.h"

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "core/project/SafeFile.h"

#include <filesystem>
#include <vector>

namespace plimo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDefaultsSection = "[Default Applications]";

// Every byte at or below a space counts as blank, so tabs, CR and LF are trimmed as well; the
// unsigned cast keeps bytes above 127 from reading as negative and being trimmed.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// The text cut into lines, each with its own line end.
std::vector<std::string> LinesOf(std::string_view text) {
    // Empty text gives no lines, and a last line without '\n' is kept as it is. For example,
    // "a\r\nb" gives "a\r\n" and "b".
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
        lines.emplace_back(text.substr(0, size));
        text.remove_prefix(size);
    }
    return lines;
}

std::string_view LineEndOf(std::string_view line) {
    if (line.ends_with("\r\n"))
        return "\r\n";
    // The last line of a text that lacks a final line end has an empty line end.
    return line.ends_with('\n') ? "\n" : "";
}

bool IsSectionHeader(std::string_view line) {
    const std::string_view t = TrimBlanks(line);
    // The size check keeps a lone "[" from counting as a header.
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// The entries of a "type=a.desktop;b.desktop;" line whose key is mimeType; false for any
// other line.
bool EntriesOfLine(std::string_view line, std::string_view mimeType,
                   std::vector<std::string>& entries) {
    // The key is compared exactly after trimming. For "text/css = a.desktop; ;b.desktop" the
    // entries are "a.desktop" and "b.desktop", and empty pieces are dropped. The vector is cleared
    // only when the key matches.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || TrimBlanks(line.substr(0, eq)) != mimeType)
        return false;
    entries.clear();
    std::string_view rest = TrimBlanks(line.substr(eq + 1));
    while (!rest.empty()) {
        const std::size_t semi = rest.find(';');
        const std::string_view one = TrimBlanks(rest.substr(0, semi));
        if (!one.empty())
            entries.emplace_back(one);
        if (semi == std::string_view::npos)
            break;
        rest.remove_prefix(semi + 1);
    }
    return true;
}

// Every entry is followed by ';', giving "text/css=a.desktop;b.desktop;"; with no entries the line
// is "text/css=".
std::string DefaultsLine(std::string_view mimeType, const std::vector<std::string>& entries,
                         std::string_view lineEnd) {
    std::string line(mimeType);
    line += '=';
    for (const std::string& e : entries)
        line += e + ";";
    line += lineEnd;
    return line;
}

std::string MimeAppsPath(const DesktopPlaces& places) {
    return (fs::path(places.configHome) / "mimeapps.list").string();
}

// The value of a key in an entry's [Desktop Entry] group, "" when it has none.
std::string EntryValue(const std::string& path, std::string_view key) {
    // Only keys inside the [Desktop Entry] group count, and the first match in that group wins;
    // the same key in any other group is skipped.
    bool inGroup = false;
    for (const std::string& line : LinesOf(ReadFileText(path))) {
        if (IsSectionHeader(line)) {
            inGroup = TrimBlanks(line) == "[Desktop Entry]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos && TrimBlanks(line.substr(0, eq)) == key)
            return std::string(TrimBlanks(std::string_view(line).substr(eq + 1)));
    }
    return {};
}

bool RunsThisProgram(const DesktopPlaces& places, const std::string& entryPath) {
    const std::string exec = ExecValue(places.programFile, "%f");
    // An empty Exec value, from a path that cannot be written in an entry, never matches, so an
    // entry is never taken as this program's on that ground.
    return !exec.empty() && EntryValue(entryPath, "Exec") == exec;
}

IntegrationResult Failed(std::string error) {
    return {false, std::move(error)};
}

// Writes a small file of ours, making its folder; the result says why it failed.
IntegrationResult WriteOwnFile(const std::string& path, const std::string& text) {
    // create_directories succeeds when the folder is already there, so only a real failure stops
    // the write. A default IntegrationResult means success.
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec)
        return Failed("Cannot make the folder \"" + fs::path(path).parent_path().string() +
                      "\": " + ec.message());
    const WriteResult written = WriteFileSafely(path, text);
    if (!written.ok)
        return Failed(written.error);
    return {};
}

std::string_view ApplicationTitle() {
    return Project::ApplicationTitle;
}

std::string IconOf(const DesktopPlaces& places) {
    // Without a configured icon, a fixed theme icon name is used.
    return places.icon.empty() ? std::string("plimo-css-editor") : places.icon;
}

} // namespace

// For example, "/opt/a$b" becomes "/opt/a\$b" in quotes in the first pass, and the second pass
// doubles the backslash, so with "%f" the value is "/opt/a\\$b" %f.
std::string ExecValue(const std::string& programFile, std::string_view fieldCode) {
    if (programFile.empty())
        return {};
    // Quoted as the desktop entry format asks: inside double quotes a backslash goes before
    // '"', '`', '$' and '\'; '%' is doubled so that it is never a field code.
    std::string quoted = "\"";
    for (char c : programFile) {
        const auto byte = static_cast<unsigned char>(c);
        // A single control byte rejects the whole path, and the empty result tells callers it
        // cannot be used.
        if (byte < 32 || byte == 127)
            return {}; // a line break or control character has no place in an entry
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The Exec value is a string value too, whose own escape doubles each backslash.
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    if (!fieldCode.empty())
        value += " " + std::string(fieldCode);
    return value;
}

std::string ShortcutPath(const DesktopPlaces& places, ShortcutScope scope) {
    const std::string& folder =
        scope == ShortcutScope::CurrentUser ? places.userDesktop : places.commonFolder;
    // An empty folder for the scope gives an empty path, which callers read as "no launcher
    // place".
    if (folder.empty())
        return {};
    return (fs::path(folder) / (std::string(ApplicationTitle()) + ".desktop")).string();
}

bool HasShortcut(const DesktopPlaces& places, ShortcutScope scope) {
    const std::string path = ShortcutPath(places, scope);
    std::error_code ec;
    // An error while checking counts as no launcher.
    return !path.empty() && fs::exists(path, ec);
}

// Both scopes are cleared first, the chosen one first. Only a failure to delete the chosen scope's
// launcher is reported; a launcher of the other scope that will not go is passed over.
IntegrationResult SetShortcut(const DesktopPlaces& places, ShortcutScope scope, bool on) {
    const ShortcutScope other =
        scope == ShortcutScope::CurrentUser ? ShortcutScope::AllUsers : ShortcutScope::CurrentUser;
    IntegrationResult result;
    for (ShortcutScope each : {scope, other}) {
        const std::string path = ShortcutPath(places, each);
        std::error_code ec;
        // A launcher that is not there (its folder missing too) is no error.
        if (path.empty() || !fs::exists(fs::symlink_status(path, ec)))
            continue;
        // remove returns false and sets ec only on a real error, so a file that vanished in the
        // meantime is not a failure.
        if (!fs::remove(path, ec) && ec && each == scope)
            result = Failed("Cannot delete \"" + path + "\": " + ec.message());
    }
    // Turning off, or a failed delete, ends here without writing a new launcher.
    if (!on || !result.ok)
        return result;
    const std::string path = ShortcutPath(places, scope);
    const std::string exec = ExecValue(places.programFile, "");
    // Either an empty folder for the scope or a program path with a control byte stops here.
    if (path.empty() || exec.empty())
        return Failed("There is no desktop folder to put the shortcut in");
    const std::string title(ApplicationTitle());
    const std::string text = "[Desktop Entry]\nType=Application\nName=" + title +
                             "\nComment=" + title + "\nExec=" + exec + "\nIcon=" + IconOf(places) +
                             "\nTerminal=false\n";
    result = WriteOwnFile(path, text);
    if (!result.ok) {
        if (scope == ShortcutScope::AllUsers)
            result.error = "The shortcut for all users was refused: " + result.error;
        return result;
    }
    // Desktops start only launchers marked as programs.
    std::error_code ec;
    // The permission error is ignored: the launcher is already written, and the result stays ok.
    fs::permissions(path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    return result;
}

std::string UserEntryPath(const DesktopPlaces& places) {
    // The user's entry lives under dataHome/applications with the fixed entry name.
    return (fs::path(places.dataHome) / "applications" / std::string(kDesktopEntryName)).string();
}

std::string DesktopEntryText(const DesktopPlaces& places) {
    // Exec carries "%f" so the desktop passes the opened file, and MimeType lists text/css so the
    // entry can be a default for style sheets.
    return "[Desktop Entry]\nType=Application\nName=" + std::string(ApplicationTitle()) +
           "\nGenericName=CSS Editor\nComment=Edit style sheets and the documents that carry "
           "them\nExec=" +
           ExecValue(places.programFile, "%f") + "\nIcon=" + IconOf(places) +
           "\nMimeType=text/css;\nCategories=Development;WebDevelopment;\nTerminal=false\n";
}

// For "[Default Applications]\ntext/css=b.desktop;\n", turning on a.desktop gives
// "text/css=a.desktop;b.desktop;\n". Turning off a line "text/css=a.desktop;" empties it, so the
// whole line goes. sectionEnd points after the last non-blank line of the last such section seen.
std::string WithDefaultEntry(std::string_view text, std::string_view mimeType,
                             std::string_view entry, bool on) {
    std::vector<std::string> lines = LinesOf(text);
    bool inDefaults = false;
    bool found = false;
    std::size_t sectionEnd = lines.size(); // after the section's last line with text
    bool hasSection = false;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsSectionHeader(lines[i])) {
            inDefaults = TrimBlanks(lines[i]) == kDefaultsSection;
            if (inDefaults) {
                hasSection = true;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inDefaults)
            continue;
        if (!TrimBlanks(lines[i]).empty())
            sectionEnd = i + 1;
        if (!EntriesOfLine(lines[i], mimeType, entries))
            continue;
        std::vector<std::string> kept;
        for (const std::string& e : entries)
            if (e != entry)
                kept.push_back(e);
        if (on && found)
            continue; // a repeated key is left to whoever wrote it
        if (on)
            kept.insert(kept.begin(), std::string(entry));
        else if (kept.size() == entries.size())
            continue;
        found = true;
        std::string_view end = LineEndOf(lines[i]);
        // An emptied line becomes "" and so disappears from the output; a changed line that had no
        // line end is given "\n".
        lines[i] =
            kept.empty() ? std::string() : DefaultsLine(mimeType, kept, end.empty() ? "\n" : end);
    }
    // A missing key is inserted after the section's last non-blank line, so any blank lines after
    // it stay after it; with no section, a new one is appended at the end. A previous line without
    // a line end gets one first, so the new line is not joined onto it.
    if (on && !found) {
        const std::string line = DefaultsLine(mimeType, {std::string(entry)}, "\n");
        if (hasSection) {
            if (sectionEnd > 0 && LineEndOf(lines[sectionEnd - 1]).empty())
                lines[sectionEnd - 1] += "\n";
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), line);
        } else {
            if (!lines.empty() && LineEndOf(lines.back()).empty())
                lines.back() += "\n";
            lines.push_back(std::string(kDefaultsSection) + "\n" + line);
        }
    }
    std::string out;
    for (const std::string& line : lines)
        out += line;
    return out;
}

// Only the first line with the key in a [Default Applications] section counts, and only its first
// entry is returned; "" when the key has no entries or is not there.
std::string FirstDefaultEntry(std::string_view text, std::string_view mimeType) {
    bool inDefaults = false;
    std::vector<std::string> entries;
    for (const std::string& line : LinesOf(text)) {
        if (IsSectionHeader(line)) {
            inDefaults = TrimBlanks(line) == kDefaultsSection;
            continue;
        }
        if (inDefaults && EntriesOfLine(line, mimeType, entries))
            return entries.empty() ? std::string() : entries.front();
    }
    return {};
}

bool IsDefaultEditor(const DesktopPlaces& places) {
    // Only our entry name as the first default of text/css passes this first test.
    if (FirstDefaultEntry(ReadFileText(MimeAppsPath(places)), kStyleSheetType) != kDesktopEntryName)
        return false;
    // The user's entry hides the installed one: it must start this copy.
    std::error_code ec;
    if (fs::exists(UserEntryPath(places), ec))
        return RunsThisProgram(places, UserEntryPath(places));
    // Without a user entry, the installed entry has to exist on disk.
    return !places.installedEntry.empty() && fs::exists(places.installedEntry, ec);
}

// Turning on writes the user's entry when none is installed and the user has none, or when the
// user's entry starts another program. mimeapps.list is written only when its text changes, so a
// second call with the same value writes nothing.
IntegrationResult SetDefaultEditor(const DesktopPlaces& places, bool on) {
    if (places.configHome.empty())
        return Failed("There is no configuration folder for the default programs");
    if (on) {
        std::error_code ec;
        const std::string userEntry = UserEntryPath(places);
        const bool userEntryThere = fs::exists(userEntry, ec);
        if ((places.installedEntry.empty() && !userEntryThere) ||
            (userEntryThere && !RunsThisProgram(places, userEntry))) {
            // This check comes before the entry is written, so an entry with an empty Exec is
            // never made.
            if (ExecValue(places.programFile, "%f").empty())
                return Failed("The program's path cannot be written in a desktop entry");
            if (IntegrationResult made = WriteOwnFile(userEntry, DesktopEntryText(places));
                !made.ok)
                return made;
        }
    }
    const std::string path = MimeAppsPath(places);
    const std::string text = ReadFileText(path);
    const std::string changed = WithDefaultEntry(text, kStyleSheetType, kDesktopEntryName, on);
    if (changed == text)
        return {};
    return WriteOwnFile(path, changed);
}

// Every error is ignored here. Turning the default off never writes the user's entry, and that
// entry is deleted only when it runs this program, so another copy's entry stays.
void RemoveIntegration(const DesktopPlaces& places) {
    for (ShortcutScope scope : {ShortcutScope::CurrentUser, ShortcutScope::AllUsers}) {
        const std::string path = ShortcutPath(places, scope);
        std::error_code ec;
        if (!path.empty())
            fs::remove(path, ec);
    }
    if (!places.configHome.empty())
        SetDefaultEditor(places, false);
    std::error_code ec;
    if (RunsThisProgram(places, UserEntryPath(places)))
        fs::remove(UserEntryPath(places), ec);
}

} // namespace plimo
