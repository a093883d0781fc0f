#include "core/project/CaseRules.h"

#include "core/engine/StringUtils.h"

#include <cstdint>
#include <cstring>

namespace plimo {

namespace {

bool IsNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '\\' || u >= 0x80;
}

char ChangeCase(char c, bool upper) {
    if (upper && c >= 'a' && c <= 'z')
        return char(c - 32);
    if (!upper && c >= 'A' && c <= 'Z')
        return char(c + 32);
    return c;
}

// Copies a name starting at i (escapes kept), changing its case or not; returns the end.
std::size_t CopyName(std::string_view s, std::size_t i, std::string& out, bool change, bool upper) {
    while (i < s.size() && IsNameChar(s[i])) {
        if (s[i] == '\\') {
            out += s[i++];
            if (i < s.size())
                out += s[i++];
            continue;
        }
        out += change ? ChangeCase(s[i], upper) : s[i];
        ++i;
    }
    return i;
}

// Copies a quoted string or a bracketed/parenthesised part unchanged; returns the end.
std::size_t CopyQuoted(std::string_view s, std::size_t i, std::string& out) {
    char quote = s[i];
    out += s[i++];
    while (i < s.size()) {
        char c = s[i++];
        out += c;
        if (c == '\\' && i < s.size())
            out += s[i++];
        else if (c == quote)
            break;
    }
    return i;
}

std::size_t CopyUntilClose(std::string_view s, std::size_t i, std::string& out, char open,
                           char close) {
    int depth = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            i = CopyQuoted(s, i, out);
            continue;
        }
        out += c;
        ++i;
        if (c == '\\' && i < s.size())
            out += s[i++];
        else if (c == open)
            ++depth;
        else if (c == close && --depth <= 0)
            break;
    }
    return i;
}

// "[name=value]": the name follows the setting, the rest is kept.
std::size_t CopyAttribute(std::string_view s, std::size_t i, std::string& out, bool upper) {
    out += s[i++];
    while (i < s.size() && IsBlank(s[i]))
        out += s[i++];
    while (i < s.size() && (IsNameChar(s[i]) || s[i] == '|' || s[i] == '*'))
        i = IsNameChar(s[i]) ? CopyName(s, i, out, true, upper) : (out += s[i], i + 1);
    std::string rest;
    std::size_t end = CopyUntilClose(s, i, rest, '[', ']');
    out += rest;
    return end;
}

// True when changing the case to the setting would change nothing (the common case). Asked
// of every name written, so eight bytes are looked at a time: a byte b below 128 lies in
// from..from+25 when 127 + (from + 26) - b and b + 127 - (from - 1) both have their top bit
// set; neither sum carries into the next byte.
bool AlreadyInCase(std::string_view s, bool upper) {
    const unsigned from = upper ? 'a' : 'A';
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kLow7 = kOnes * 0x7F;
    constexpr std::uint64_t kHighs = kOnes * 0x80;
    const std::uint64_t below = kOnes * (127 + from + 26);
    const std::uint64_t above = kOnes * (127 - (from - 1));
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        const std::uint64_t low = word & kLow7;
        if ((below - low) & ~word & (low + above) & kHighs)
            return false;
    }
    for (; i < s.size(); ++i)
        if (unsigned(static_cast<unsigned char>(s[i])) - from < 26)
            return false;
    return true;
}

} // namespace

std::string SelectorCase(std::string_view selector, bool upper) {
    std::string out;
    AppendSelectorCase(out, selector, upper);
    return out;
}

void AppendSelectorCase(std::string& out, std::string_view selector, bool upper) {
    if ((!selector.empty() && selector.front() == '@') || AlreadyInCase(selector, upper)) {
        out += selector;
        return;
    }
    std::size_t i = 0;
    while (i < selector.size()) {
        char c = selector[i];
        if (c == '.' || c == '#') {
            out += c;
            i = CopyName(selector, i + 1, out, false, upper);
        } else if (c == ':') {
            while (i < selector.size() && selector[i] == ':')
                out += selector[i++];
            i = CopyName(selector, i, out, false, upper);
            if (i < selector.size() && selector[i] == '(')
                i = CopyUntilClose(selector, i, out, '(', ')');
        } else if (c == '[') {
            i = CopyAttribute(selector, i, out, upper);
        } else if (c == '"' || c == '\'') {
            i = CopyQuoted(selector, i, out);
        } else if (IsNameChar(c)) {
            i = CopyName(selector, i, out, true, upper);
        } else {
            out += c;
            ++i;
        }
    }
}

std::string PropertyCase(std::string_view name, bool upper) {
    std::string out;
    AppendPropertyCase(out, name, upper);
    return out;
}

void AppendPropertyCase(std::string& out, std::string_view name, bool upper) {
    if (name.starts_with("--") || AlreadyInCase(name, upper)) {
        out += name;
        return;
    }
    for (char c : name)
        out += ChangeCase(c, upper);
}

} // namespace plimo
