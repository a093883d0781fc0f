#pragma once

#include <string>

namespace plimo {

class Project;
class ProjectItem;
class SharedText;

enum class ParseMode { Normal, Reparse };

// Parses CSS text into the project below (or, in reparse mode, into) the target and returns
// the item that was current when the text ended. With textIsFileName the text is a path
// and the file's content is parsed.
ProjectItem* ParseStyleText(Project& project, ProjectItem* target, std::string text,
                            ParseMode mode = ParseMode::Normal, bool textIsFileName = false);

// Parses a whole text already shared (a style sheet's file as mapped), taking over the
// caller's reference to it.
ProjectItem* ParseStyleText(Project& project, ProjectItem* target, SharedText* text);

// Told when memory ran out while a typed or pasted text was read: what was read so far stays,
// and the editor, with the rest of the user's work, goes on.
inline constexpr const char* kTextTakenInPart =
    "There is not enough memory to take the whole text: only a part of it was taken.";

// True for at-rules whose block holds rules (@media, @supports, @keyframes, ...).
bool IsBlockAtRule(std::string_view prelude);

} // namespace plimo
