#pragma once

#include <cstdint>
#include <string>

namespace plimo {

class Project;
class ProjectItem;
class SharedText;
class SourceLayout;

enum class ParseMode { Normal, Reparse };

// Parses CSS text into the project below (or, in reparse mode, into) the target and returns
// the item that was current when the text ended. With textIsFileName the text is a path
// and the file's content is parsed.
ProjectItem* ParseStyleText(Project& project, ProjectItem* target, std::string text,
                            ParseMode mode = ParseMode::Normal, bool textIsFileName = false);

// Parses a whole text already shared (a style sheet's file as mapped), taking over the
// caller's reference to it. With a layout, every item read is noted in it with its place in
// the text (whose bytes the layout holds as they were before the parse), and shorthands are
// kept whole, so that each item stands for one piece of the text.
ProjectItem* ParseStyleText(Project& project, ProjectItem* target, SharedText* text,
                            SourceLayout* layout = nullptr);
// The same for a piece of a layout's text (a page's style element): the piece begins at
// offset in it, and the target is the item of entry targetEntry.
ProjectItem* ParseStyleText(Project& project, ProjectItem* target, SharedText* text,
                            SourceLayout& layout, std::size_t offset, std::uint32_t targetEntry);

// Told when memory ran out while a typed or pasted text was read: what was read so far stays,
// and the editor, with the rest of the user's work, goes on.
inline constexpr const char* kTextTakenInPart =
    "There is not enough memory to take the whole text: only a part of it was taken.";

// True for at-rules whose block holds rules (@media, @supports, @keyframes, ...).
bool IsBlockAtRule(std::string_view prelude);

} // namespace plimo
