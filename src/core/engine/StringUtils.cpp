/*
 * String helpers for the engine: trimming, case-blind comparison, searching and slicing, blank
 * collapsing for values and selectors, reading a whole file, and keeping the program folder.
 * Positions follow two conventions. StrFrom, StrUntilText and StrUntilChars use a 0-based start
 * after FromEnd, while FindCharFrom and PosFrom take and return 1-based positions, with 0 for not
 * found. ProgramFolder and ProgramPath read the one folder stored by SetProgramFolder.
 */
#include "core/engine/StringUtils.h"

#include "core/engine/HugePages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace plimo {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Negative positions count from the end: n + L + 1.
int FromEnd(int n, std::size_t len) {
    // With length 5, n = -1 gives 5 and n = -5 gives 1; non-negative n is returned as is.
    return n < 0 ? n + int(len) + 1 : n;
}

std::string Sub(std::string_view s, int from0, int count) {
    // A negative start shortens the count by as much: a start of -2 with count 5 gives the first 3
    // characters.
    if (from0 < 0) {
        count += from0;
        from0 = 0;
    }
    if (count <= 0 || from0 >= int(s.size()))
        return {};
    return std::string(s.substr(std::size_t(from0), std::size_t(count)));
}

std::string& ProgramFolderStore() {
    static std::string folder;
    return folder;
}

} // namespace

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

std::string StrFrom(std::string_view s, int n) {
    // For "hello": n = 2 gives "llo", n = -2 becomes 4 and gives "o", and n = -1 gives empty text.
    n = FromEnd(n, s.size());
    if (n < 0)
        n = 0;
    return n >= int(s.size()) ? std::string() : std::string(s.substr(std::size_t(n)));
}

std::string StrSlice(std::string_view s, int a, int b) {
    a = FromEnd(a, s.size());
    // b ≤ 0 counts from the end. For "hello", a = 1 with b = 0 becomes b = 6 and gives "ello"; a =
    // 1 with b = 5 gives "ell".
    if (b <= 0)
        b += int(s.size()) + 1;
    // Strictly between 1-based positions a and b: 0-based from a up to b - 1.
    return Sub(s, a, b - a - 1);
}

std::string StrUntilText(std::string_view s, int n, std::string_view t) {
    n = std::max(FromEnd(n, s.size()), 0);
    // Empty when t is empty or does not occur after n, rather than the rest of the text.
    if (n > int(s.size()) || t.empty())
        return {};
    auto at = s.find(t, std::size_t(n));
    return at == std::string_view::npos ? std::string() : std::string(s.substr(n, at - n));
}

std::string StrUntilChars(std::string_view s, int n, const CharSet& set) {
    // Like StrUntilText, but it stops at the first character in set; the result is empty when none
    // occurs.
    n = std::max(FromEnd(n, s.size()), 0);
    for (std::size_t i = std::size_t(n); i < s.size(); ++i)
        if (set.has(static_cast<unsigned char>(s[i])))
            return std::string(s.substr(n, i - n));
    return {};
}

std::string StrAfterText(std::string_view s, std::string_view t) {
    auto at = s.find(t);
    return (at == std::string_view::npos || t.empty()) ? std::string()
                                                       : std::string(s.substr(at + t.size()));
}

std::string TextBetween(const char* p, const char* q) {
    if (!p || !q || q <= p + 1)
        return {};
    return std::string(p + 1, q);
}

std::string TextFromTo(const char* p, const char* q) {
    if (!p || !q || q <= p)
        return {};
    return std::string(p, q);
}

int Sign(long long n) {
    return (n > 0) - (n < 0);
}
// compare may return any magnitude, and Sign brings it to -1, 0 or 1.
int CompareStrSign(std::string_view a, std::string_view b) {
    return Sign(a.compare(b));
}

// ASCII letters compare case-blind and other bytes as unsigned values; on a common prefix the
// shorter text sorts first.
int CompareTextSign(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(LowerAscii(a[i]));
        unsigned char y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return CompareInt((long long)a.size(), (long long)b.size());
}

int CompareInt(long long a, long long b) {
    return (a > b) - (a < b);
}
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareTextSign(a, b) == 0;
}
bool StartsWithText(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

int FindCharFrom(const CharSet& set, std::string_view s, int n) {
    // n is 1-based, and anything below 1 starts at the first character; the result is 1-based, or
    // 0 when no character of set is found.
    for (std::size_t i = std::size_t(std::max(n, 1) - 1); i < s.size(); ++i)
        if (set.has(static_cast<unsigned char>(s[i])))
            return int(i) + 1;
    return 0;
}

int PosFrom(std::string_view t, std::string_view s, int n) {
    // An empty needle, or a start past the end, finds nothing.
    if (t.empty() || n > int(s.size()))
        return 0;
    auto at = s.find(t, std::size_t(std::max(n, 1) - 1));
    return at == std::string_view::npos ? 0 : int(at) + 1;
}

CharSet CharSetOf(std::string_view s) {
    return CharSet(s);
}

// Every run of blanks becomes one space and a trailing run is dropped. A leading run also becomes
// one space, since the check only asks that text follows it: "  a  b  " gives " a b".
std::string CollapseBlanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        // Copy a run of non-blanks in one step, then fold the blanks after it.
        std::size_t run = i;
        while (run < s.size() && !IsBlank(s[run]))
            ++run;
        out.append(s.data() + i, run - i);
        i = run;
        while (i < s.size() && IsBlank(s[i]))
            ++i;
        if (i < s.size() && i > run)
            out += ' ';
    }
    return out;
}

namespace {

bool IsLineBreakChar(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

// The end of the string that starts with the quote at "at": past its closing quote, or at
// the line break (or text end) that leaves it open.
std::size_t QuotedEnd(std::string_view s, std::size_t at, bool& closed) {
    // A backslash skips the next character, so an escaped quote does not close the string; an
    // unclosed string returns just past its opening quote.
    for (std::size_t j = at + 1; j < s.size(); ++j) {
        if (s[j] == s[at]) {
            closed = true;
            return j + 1;
        }
        if (s[j] == '\\')
            ++j;
        else if (IsLineBreakChar(s[j]))
            break;
    }
    closed = false;
    return at + 1;
}

} // namespace

// Quoted strings and backslash escapes are copied verbatim, and blanks elsewhere fold to one
// space. Leading and trailing blanks vanish, since a pending blank is written only before more
// text. Text without quotes takes the CollapseBlanks path.
std::string CollapseSelectorBlanks(std::string_view s) {
    if (s.find_first_of("\"'") == std::string_view::npos)
        return CollapseBlanks(s);
    std::string out;
    out.reserve(s.size());
    bool pendingBlank = false;
    bool keepBreak = false;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsBlank(c)) {
            // keepBreak comes from a string left open: only its quote was copied, and the first
            // line break after it (CRLF as a pair) is kept instead of a space.
            if (keepBreak && IsLineBreakChar(c)) {
                // The break that ends an open string stays, as the one separator.
                std::size_t end = i + (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1);
                out.append(s.substr(i, end - i));
                keepBreak = pendingBlank = false;
                i = end;
                while (i < s.size() && IsBlank(s[i]))
                    ++i;
                continue;
            }
            pendingBlank = !out.empty();
            ++i;
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        std::size_t end = i + 1;
        if (c == '"' || c == '\'') {
            bool closed = false;
            end = QuotedEnd(s, i, closed);
            if (!closed)
                keepBreak = true;
        } else if (c == '\\') {
            // An escape carries the next character with it, so an escaped blank or quote is not
            // treated as one.
            end = std::min(i + 2, s.size());
        }
        out.append(s.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string Unquote(std::string_view s) {
    // Only a matching pair of the same quote is stripped; text opening with ' and closing with "
    // stays as it is.
    if (s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\''))
        return std::string(s.substr(1, s.size() - 2));
    return std::string(s);
}

std::string JoinNonEmpty(std::string_view a, std::string_view b, std::string_view sep) {
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    std::string out(a);
    out += sep;
    out += b;
    return out;
}

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
    return out;
}

std::string IntText(std::int32_t n) {
    return std::to_string(n);
}
std::string Int64Text(std::int64_t n) {
    return std::to_string(n);
}

// Anything that is not a regular file, or cannot be opened, gives empty text, and a read error
// throws std::ios_base::failure. If file_size fails, the buffer starts empty and the whole file
// comes through the chunk loop.
std::string ReadFileText(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    std::string text;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size >= kHugePageSize) {
        // A large sheet: its buffer is touched once, in whole huge pages.
        text.reserve(size);
        AdviseHugePages(text.data(), size);
        PopulateForWriting(text.data(), size);
    }
    if (!ec)
        text.resize(size);
    std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
    bool failed = std::ferror(f) != 0;
    // The file may have grown since its size was taken: read what follows too.
    char chunk[65536];
    for (std::size_t n; !failed && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        text.append(chunk, n), got += n;
    failed = failed || std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        throw std::ios_base::failure("cannot read " + path);
    // Trims the buffer to the bytes actually read, for a file that shrank after its size was
    // taken.
    text.resize(got);
    return text;
}

void SetProgramFolder(const std::string& folder) {
    std::string f = folder;
    // An empty folder stays empty, so ProgramPath then yields rel alone.
    if (!f.empty() && f.back() != '/')
        f += '/';
    ProgramFolderStore() = f;
}

const std::string& ProgramFolder() {
    return ProgramFolderStore();
}

std::string ProgramPath(std::string_view rel) {
    std::string path = ProgramFolderStore();
    // Backslashes become forward slashes; the folder already ends in '/' whenever one was set.
    for (char c : rel)
        path += (c == '\\') ? '/' : c;
    return path;
}

} // namespace plimo
