/*
 * Scans a private copy of the text one tag at a time. Next finds the tag's closing ">", its kind
 * and where its name starts, then moves the cursor to the following "<", so the text after a tag
 * runs from its ">" to the cursor. Name and attribute positions are worked out lazily into mutable
 * fields that Next clears, and every accessor slices the text through Span. Static helpers decode
 * and encode the few entities the scanner knows.
 */
#include "core/engine/XMLParser.h"

#include "core/engine/StringUtils.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plimo {

namespace {

// The value of one hexadecimal digit, or -1; the decimal caller rejects 10 to 15 itself.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number of a "&#N;" entity: blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Anything else in the name makes it no number.
std::optional<long long> ParseEntityNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A name with no digits after its prefix, such as "", "-" or "0x", is no number.
    if (i == s.size())
        return std::nullopt;
    long long value = 0;
    for (; i < s.size(); ++i) {
        int d = HexDigit(s[i]);
        if (d < 0 || d >= base)
            return std::nullopt;
        // Only 1..255 is wanted, so a larger value is held at 256 instead of overflowing.
        value = std::min(value * base + d, 256LL);
    }
    // For "x41" the base is 16 and the value 4*16+1 = 65; a minus sign gives a negative value,
    // which NumericEntity then rejects.
    return negative ? -value : value;
}

// "#N" with N from 1 to 255 stands for the character of that code.
std::optional<char> NumericEntity(std::string_view name) {
    if (name.empty() || name[0] != '#')
        return std::nullopt;
    const std::optional<long long> code = ParseEntityNumber(name.substr(1));
    if (!code || *code < 1 || *code > 255)
        return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>(*code));
}

} // namespace

XMLParser::XMLParser(std::string text)
    : m_text(std::move(text)),
      m_nameCompare([](std::string_view a, std::string_view b) { return SameText(a, b); }) {
    // An empty source gets one blank, so a tag end is at least 1 and the read of base[m_tagEnd -
    // 1] in Next stays inside the text.
    if (m_text.empty())
        m_text.push_back(' ');
}

std::string_view XMLParser::Span(std::size_t from, std::size_t to) const {
    // Empty before the first tag and for an empty or reversed range; a range running past the end
    // is cut at the end by substr, as happens in Tag when the last tag has no ">".
    if (m_kind == TagKind::None || to <= from || from >= m_text.size())
        return {};
    return std::string_view(m_text).substr(from, to - from);
}

bool XMLParser::Next() {
    const std::size_t size = m_text.size();
    if (m_cursor >= size)
        return false;

    m_nameScanned = false;
    m_attributesScanned = false;
    m_attributeTokens.clear();
    m_attributeNames.clear();

    const char* base = m_text.data();
    m_tagStart = m_cursor;
    // The search starts after the "<"; with no ">" left, the tag runs to the end of the text.
    const void* gt = std::memchr(base + m_tagStart + 1, '>', size - m_tagStart - 1);
    m_tagEnd = gt ? std::size_t(static_cast<const char*>(gt) - base) : size;

    // Text before the first "<" counts as part of the first tag, so the kind is read from the
    // second character whatever the first one is.
    const char second = m_tagStart + 1 < size ? base[m_tagStart + 1] : '\0';
    m_bodyEnd = m_tagEnd;
    // A "/" just before ">" is tested first, so it makes any tag Empty, "<!x/>" included; the body
    // then stops before the "/", which keeps it out of the attributes.
    if (base[m_tagEnd - 1] == '/') {
        m_kind = TagKind::Empty;
        m_nameStart = m_tagStart + 1;
        m_bodyEnd = m_tagEnd - 1;
    } else if (second == '!') {
        m_kind = TagKind::Declaration;
        m_nameStart = m_tagStart + 2;
    } else if (second == '/') {
        m_kind = TagKind::End;
        m_nameStart = m_tagStart + 2;
    } else if (second == '?') {
        m_kind = TagKind::Instruction;
        m_nameStart = m_tagStart + 2;
    } else {
        m_kind = TagKind::Start;
        m_nameStart = m_tagStart + 1;
    }
    // Only a source that begins with "/" and has no "<" before its first ">" gets here.
    if (m_nameStart > m_bodyEnd)
        m_nameStart = m_bodyEnd;

    // The cursor goes to the next "<" or to the end; once it is at the end, the next call returns
    // false.
    m_cursor = m_tagEnd;
    if (m_cursor < size) {
        const void* lt = std::memchr(base + m_cursor, '<', size - m_cursor);
        m_cursor = lt ? std::size_t(static_cast<const char*>(lt) - base) : size;
    }
    return true;
}

void XMLParser::ScanName() const {
    if (m_nameScanned)
        return;
    m_nameScanned = true;
    std::size_t i = m_nameStart;
    m_prefixEnd = std::string::npos;
    // The name runs to the first character of code 33 ("!") or less, or to the body's end;
    // m_prefixEnd marks its last ":", or its end when there is none, so the QualifiedName of
    // "<svg:rect x>" is "svg:rect".
    while (i<m_bodyEnd&& static_cast<unsigned char>(m_text[i])> '!') {
        if (m_text[i] == ':')
            m_prefixEnd = i;
        ++i;
    }
    m_nameEnd = i;
    if (m_prefixEnd == std::string::npos)
        m_prefixEnd = m_nameEnd;
}

void XMLParser::ScanAttributes() const {
    if (m_attributesScanned)
        return;
    ScanName();
    m_attributesScanned = true;
    // Offsets in the body stay those of the whole text, and the body ends at m_bodyEnd, so neither
    // ">" nor an empty tag's "/" is scanned.
    const std::string_view body = std::string_view(m_text).substr(0, m_bodyEnd);
    std::size_t i = m_nameEnd;
    while (i < body.size()) {
        const char c = body[i];
        // Quoted text becomes one token without its quotes; an unclosed quote runs to the body's
        // end.
        if (c == '"' || c == '\'') {
            std::size_t close = body.find(c, i + 1);
            if (close == std::string_view::npos)
                close = body.size();
            m_attributeTokens.emplace_back(i + 1, close);
            i = close + 1;
        } else if (IsBlank(c)) {
            ++i;
        } else {
            std::size_t end = i;
            while (end < body.size() && body[end] != '=' && !IsBlank(body[end]))
                ++end;
            m_attributeTokens.emplace_back(i, end);
            // Only a word followed directly by "=" counts as a name: for <a href="x" hidden> the
            // tokens are href, x and hidden, and only href is an attribute.
            if (end < body.size() && body[end] == '=') {
                m_attributeNames.push_back(int(m_attributeTokens.size()) - 1);
                ++end;
            }
            i = end;
        }
    }
}

std::string XMLParser::Name() const {
    if (m_kind == TagKind::None)
        return {};
    ScanName();
    return std::string(Span(m_nameStart, m_prefixEnd));
}

std::string XMLParser::QualifiedName() const {
    if (m_kind == TagKind::None)
        return {};
    ScanName();
    return std::string(Span(m_nameStart, m_nameEnd));
}

std::string XMLParser::Tag() const {
    return std::string(Span(m_tagStart, m_tagEnd + 1));
}
std::string XMLParser::TagBody() const {
    return std::string(Span(m_tagStart + 1, m_tagEnd));
}
std::string XMLParser::RawText() const {
    return std::string(Span(m_tagEnd + 1, m_cursor));
}
std::string XMLParser::DecodedText() const {
    return DecodeEntities(Span(m_tagEnd + 1, m_cursor));
}
std::string XMLParser::TrimmedText() const {
    return DecodeEntities(TrimView(Span(m_tagEnd + 1, m_cursor)));
}
std::string XMLParser::TagWithText() const {
    return std::string(Span(m_tagStart, m_cursor));
}

void XMLParser::SkipRawText(std::string_view name) {
    const std::size_t size = m_text.size();
    std::size_t at = std::min(m_tagEnd + 1, size);
    // Matches the name without regard to ASCII case and needs a blank, ">", "/" or the end after
    // it, so "</scripts>" does not end "script".
    while ((at = m_text.find("</", at)) != std::string::npos) {
        const std::size_t after = at + 2 + name.size();
        if (after <= size && SameText(std::string_view(m_text).substr(at + 2, name.size()), name) &&
            (after == size || IsBlank(m_text[after]) || m_text[after] == '>' ||
             m_text[after] == '/'))
            break;
        at += 2;
    }
    // The cursor stops on that end tag's "<", so the next Next reads it; with no such tag, the
    // rest of the text is skipped.
    m_cursor = at == std::string::npos ? size : at;
}

// Call this on the opening tag and MarkInnerEnd on its closing tag; InnerText is then everything
// between the two, and empty if they come in the wrong order.
void XMLParser::MarkInnerStart() {
    m_innerStart = m_tagEnd;
}
void XMLParser::MarkInnerEnd() {
    m_innerEnd = m_tagStart;
}
std::string XMLParser::InnerText() const {
    return std::string(Span(m_innerStart + 1, m_innerEnd));
}

int XMLParser::AttributeCount() const {
    if (m_kind == TagKind::None)
        return 0;
    ScanAttributes();
    return int(m_attributeNames.size());
}

std::string XMLParser::AttributeName(int i) const {
    if (i < 0 || i >= AttributeCount())
        return {};
    const auto& token = m_attributeTokens[std::size_t(m_attributeNames[std::size_t(i)])];
    return std::string(Span(token.first, token.second));
}

std::string XMLParser::AttributeValue(std::string_view name) const {
    const int count = AttributeCount();
    for (int n = 0; n < count; ++n) {
        const std::size_t index = std::size_t(m_attributeNames[std::size_t(n)]);
        const auto& token = m_attributeTokens[index];
        const std::string_view tokenText = Span(token.first, token.second);
        // With the compare function cleared, names are compared without regard to ASCII case.
        const bool same =
            m_nameCompare ? m_nameCompare(tokenText, name) : SameText(tokenText, name);
        if (!same)
            continue;
        // A name as the last token has no value and gives ""; a value is returned without entity
        // decoding.
        if (index + 1 >= m_attributeTokens.size())
            return {};
        const auto& value = m_attributeTokens[index + 1];
        return std::string(Span(value.first, value.second));
    }
    return {};
}

void XMLParser::AppendEncoded(std::string& out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    default:
        out += c;
    }
}

std::string XMLParser::EncodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        AppendEncoded(out, c);
    return out;
}

std::string XMLParser::DecodeEntities(std::string_view text) {
    std::size_t amp = text.find('&');
    // Text without "&" is copied whole, with no further scanning.
    if (amp == std::string_view::npos)
        return std::string(text);

    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (amp != std::string_view::npos) {
        out.append(text.substr(from, amp - from));
        // The name runs to the next ";" whatever lies between, another "&" included.
        const std::size_t semi = text.find(';', amp + 1);
        if (semi == std::string_view::npos) {
            // An "&" with no ";" after it is kept, together with everything that follows.
            from = amp;
            break;
        }
        const std::string_view name = text.substr(amp + 1, semi - amp - 1);
        if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "amp") {
            out += '&';
        } else if (const std::optional<char> c = NumericEntity(name)) {
            out += *c;
        } else {
            // An unknown name is kept as written, so "a&#65;&x;" decodes to "aA&x;".
            out.append(text.substr(amp, semi - amp + 1));
        }
        from = semi + 1;
        amp = text.find('&', from);
    }
    out.append(text.substr(from));
    return out;
}

} // namespace plimo
