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

// The place of the start of a line met last, kept between read-outs of the same text: a
// caret moving on in a large text is placed by counting only the bytes after it.
struct PlaceMark {
    std::size_t position = 0;
    TextPlace place;
    // The text changed from byte at on (an insertion or a deletion there).
    void TextChanged(std::size_t at) {
        if (at <= position)
            *this = {};
    }
};
// As above, counting from the mark when it lies before the position; the mark moves to the
// start of the position's line.
TextPlace PlaceAt(std::string_view text, std::size_t position, PlaceMark& mark);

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
// The same with a mark kept from the read-out before; the text needs to reach only the end of
// the line of the caret or the anchor, whichever comes later.
CaretStatus CaretStatusText(std::string_view text, std::size_t anchor, std::size_t caret,
                            PlaceMark& mark);

} // namespace plimo
