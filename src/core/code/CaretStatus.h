#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plimo {

// The code view's word characters: CSS names run through hyphens, not through underscores.
bool IsWordChar(char c);

// A place in the code view's text: 1-based column and line, and the character offset from
// the start of the text, counted from 0, with every line break counting as two characters
// (the read-out has always counted them so, whatever the file's line ends).
struct TextPlace {
    long long column = 1;
    long long line = 1;
    long long offset = 0;
};

// The place of a byte position of a UTF-8 text (a position inside a character or past the
// end is taken as the next character's start or the end).
TextPlace PlaceAt(std::string_view text, std::size_t position);

// The run of word characters that touches the caret in its line; empty when none does.
std::string WordAtCaret(std::string_view text, std::size_t caret);

// The read-out of the status bar for the caret and the selection, and the text that
// "Auto Fill" puts into the search box.
struct CaretStatus {
    std::string text;
    std::string autoFill;
    std::string tip; // the read-out's numbers named, for its tool tip
};

// anchor and caret are byte positions in the UTF-8 text; equal when nothing is selected.
CaretStatus CaretStatusText(std::string_view text, std::size_t anchor, std::size_t caret);

} // namespace plimo
