/*
 * Maps byte positions of a UTF-8 text to column, line and offset, and builds from them the status
 * bar read-out, its Auto Fill text and its tip. PlaceAt counts from a PlaceMark that it moves to
 * each line start it passes, so a later read-out of the same text counts only the bytes after that
 * line start.
 */
#include "core/code/CaretStatus.h"

#include <algorithm>

namespace plimo {

namespace {

bool IsContinuation(char c) {
    // Bytes of the form 10xxxxxx continue a character and add nothing, so columns count
    // characters: é (C3 A9) adds one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string Number(long long n) {
    return std::to_string(n);
}

// The read-out counts as it always has, whatever the file's line ends.
constexpr const char* kBreaksCountTwo = " (a line break counts as two)";

} // namespace

bool IsWordChar(char c) {
    return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

TextPlace PlaceAt(std::string_view text, std::size_t position) {
    PlaceMark none;
    return PlaceAt(text, position, none);
}

TextPlace PlaceAt(std::string_view text, std::size_t position, PlaceMark& mark) {
    position = std::min(position, text.size());
    // A mark beyond the position cannot be counted back from, so counting restarts from the start
    // of the text.
    if (mark.position > position)
        mark = {};
    TextPlace place = mark.place;
    for (std::size_t i = mark.position; i < position; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one break; so is a lone CR or LF.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                if (i + 1 == position)
                    break; // between CR and LF: still on the line
                ++i;
            }
            ++place.line;
            place.column = 1;
            place.offset += 2;
            // A lone CR last in the text may yet be followed by its LF.
            if (i + 1 < text.size())
                mark = {i + 1, place};
        } else if (!IsContinuation(c)) {
            ++place.column;
            ++place.offset;
        }
    }
    return place;
}

std::string WordAtCaret(std::string_view text, std::size_t caret) {
    caret = std::min(caret, text.size());
    std::size_t begin = caret;
    // The word may lie before, after or around the caret: in "color: red" caret 3 gives "color".
    while (begin > 0 && IsWordChar(text[begin - 1]))
        --begin;
    std::size_t end = caret;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    return std::string(text.substr(begin, end - begin));
}

CaretStatus CaretStatusText(std::string_view text, std::size_t anchor, std::size_t caret) {
    PlaceMark none;
    return CaretStatusText(text, anchor, caret, none);
}

CaretStatus CaretStatusText(std::string_view text, std::size_t anchor, std::size_t caret,
                            PlaceMark& mark) {
    CaretStatus status;
    if (anchor == caret) {
        const TextPlace at = PlaceAt(text, caret, mark);
        status.text = Number(at.column) + ":" + Number(at.line) + " " + Number(at.offset);
        status.autoFill = WordAtCaret(text, caret);
        status.tip = "Column " + Number(at.column) + ", line " + Number(at.line) + "; offset " +
                     Number(at.offset) + " from the start of the text" + kBreaksCountTwo;
        return status;
    }
    // A backward selection reads the same as a forward one.
    const std::size_t first = std::min(anchor, caret);
    const std::size_t last = std::max(anchor, caret);
    // The earlier end is placed first, so the mark only moves forward; placing the later end first
    // would leave the mark past the earlier end and force a count from the start.
    const TextPlace b = PlaceAt(text, first, mark);
    const TextPlace e = PlaceAt(text, last, mark);
    const std::string span = Number(b.offset) + "-" + Number(e.offset);
    // The length is the offset difference, so a line break inside the selection counts two.
    const std::string length = " [" + Number(e.offset - b.offset) + "]";
    const std::string selected(text.substr(first, last - first));
    const std::string offsets = "; offsets " + Number(b.offset) + " to " + Number(e.offset) +
                                " from the start of the text, " + Number(e.offset - b.offset) +
                                " characters selected" + kBreaksCountTwo;
    if (b.line == e.line) {
        status.text = "(" + Number(b.column) + "-" + Number(e.column) + "):" + Number(b.line) +
                      "  " + span + length;
        status.autoFill = selected;
        status.tip = "Columns " + Number(b.column) + " to " + Number(e.column) + " of line " +
                     Number(b.line) + offsets;
    } else if (b.column == e.column) {
        status.text =
            Number(b.column) + ":(" + Number(b.line) + "-" + Number(e.line) + ") " + span + length;
        status.autoFill = selected;
        status.tip = "Column " + Number(b.column) + " of lines " + Number(b.line) + " to " +
                     Number(e.line) + offsets;
    } else {
        status.text = "(" + Number(b.column) + ":" + Number(b.line) + ")-(" + Number(e.column) +
                      ":" + Number(e.line) + ") (" + span + ")" + length;
        // Over several lines and columns, Auto Fill takes the word at the caret instead of the
        // selection.
        status.autoFill = WordAtCaret(text, caret);
        status.tip = "From column " + Number(b.column) + ", line " + Number(b.line) +
                     " to column " + Number(e.column) + ", line " + Number(e.line) + offsets;
    }
    return status;
}

} // namespace plimo
