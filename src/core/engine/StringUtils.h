#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers shared by every reader. Text is 8-bit; positions are 1-based
// character positions, as the readers built on them count.
namespace plimo {

// A set of 8-bit characters.
class CharSet {
public:
    CharSet() = default;
    CharSet(std::string_view chars) {
        for (unsigned char c : chars)
            add(c);
    }
    void add(unsigned char c) { m_bits[c >> 6] |= std::uint64_t{1} << (c & 63); }
    bool has(unsigned char c) const { return (m_bits[c >> 6] >> (c & 63)) & 1; }
    bool operator==(const CharSet&) const = default;

private:
    std::uint64_t m_bits[4] = {};
};

// Any character of code 32 or less.
inline bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string Trim(std::string_view s);
// Inline: the loader trims every token it reads, several times over.
inline std::string_view TrimLeftView(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}
inline std::string_view TrimRightView(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}
inline std::string_view TrimView(std::string_view s) {
    return TrimRightView(TrimLeftView(s));
}

std::string StrFrom(std::string_view s, int n);
std::string StrSlice(std::string_view s, int a, int b);
std::string StrUntilText(std::string_view s, int n, std::string_view t);
std::string StrUntilChars(std::string_view s, int n, const CharSet& set);
std::string StrAfterText(std::string_view s, std::string_view t);
// Characters strictly between / from-to two places of one text; empty when either is absent.
std::string TextBetween(const char* p, const char* q);
std::string TextFromTo(const char* p, const char* q);

int Sign(long long n);
int CompareStrSign(std::string_view a, std::string_view b);
int CompareTextSign(std::string_view a, std::string_view b);
int CompareInt(long long a, long long b);
bool SameText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view s, std::string_view prefix);

int FindCharFrom(const CharSet& set, std::string_view s, int n);
int PosFrom(std::string_view t, std::string_view s, int n);
CharSet CharSetOf(std::string_view s);

std::string CollapseBlanks(std::string_view s);
// CollapseBlanks for a selector: quoted strings are copied as they stand (their blanks are
// part of an attribute value), and a quote left open at a line break keeps that line break,
// which is what ends the broken string when the text is read again.
std::string CollapseSelectorBlanks(std::string_view s);
std::string Unquote(std::string_view s);
std::string JoinNonEmpty(std::string_view a, std::string_view b, std::string_view sep);

std::string AsciiLower(std::string_view s);
std::string AsciiUpper(std::string_view s);

std::string IntText(std::int32_t n);
std::string Int64Text(std::int64_t n);

// The whole file as bytes; empty when it cannot be opened or is not a regular file.
// A failure while reading an opened file throws std::ios_base::failure.
std::string ReadFileText(const std::string& path);

// The folder that holds the program's data; every data path is relative to it.
void SetProgramFolder(const std::string& folder);
const std::string& ProgramFolder();
std::string ProgramPath(std::string_view rel);

} // namespace plimo
