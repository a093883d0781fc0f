#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plimo {

enum class TagKind { Start = 0, End = 1, Empty = 2, Declaration = 3, Instruction = 4, None = 5 };

// A light, forward-only tag scanner for mark-up, theme files and theme lists. It knows tags,
// attributes, the text between tags and a few entities; it builds no tree and rejects nothing.
class XMLParser {
public:
    using NameCompareFn = std::function<bool(std::string_view, std::string_view)>;

    explicit XMLParser(std::string text);

    bool Next();
    TagKind Kind() const { return m_kind; }

    std::string Name() const;
    std::string QualifiedName() const;
    std::string Tag() const;
    std::string TagBody() const;
    std::string RawText() const;
    std::string DecodedText() const;
    std::string TrimmedText() const;
    std::string TagWithText() const;

    // Offsets into the text: the current tag's "<" and the cursor (the next "<" or the end).
    std::size_t TagStart() const { return m_tagStart; }
    std::size_t Cursor() const { return m_cursor; }

    // The text of a style or script element is no mark-up: it ends at the first end tag of
    // that name, whatever "<" it holds. Moves the cursor there.
    void SkipRawText(std::string_view name);
    void MarkInnerStart();
    void MarkInnerEnd();
    std::string InnerText() const;

    int AttributeCount() const;
    std::string AttributeName(int i) const;
    std::string AttributeValue(std::string_view name) const;

    // Attribute names are compared without regard to ASCII case unless this is replaced.
    void SetNameCompare(NameCompareFn compare) { m_nameCompare = std::move(compare); }
    static bool ExactCompare(std::string_view a, std::string_view b) { return a == b; }

    // Entity decoding as used by DecodedText and TrimmedText.
    static std::string DecodeEntities(std::string_view text);
    // The inverse for text and attribute values in double quotes: & < > " become entities.
    static std::string EncodeEntities(std::string_view text);
    static void AppendEncoded(std::string& out, char c);

private:
    // Name and attributes are worked out on first request only: most tags are merely copied.
    void ScanName() const;
    void ScanAttributes() const;
    std::string_view Span(std::size_t from, std::size_t to) const;

    std::string m_text;
    std::size_t m_cursor = 0;
    std::size_t m_tagStart = 0;
    std::size_t m_tagEnd = 0;
    std::size_t m_bodyEnd = 0;
    std::size_t m_nameStart = 0;
    TagKind m_kind = TagKind::None;
    std::size_t m_innerStart = 0;
    std::size_t m_innerEnd = 0;

    mutable bool m_nameScanned = false;
    mutable std::size_t m_nameEnd = 0;
    mutable std::size_t m_prefixEnd = 0;
    mutable bool m_attributesScanned = false;
    mutable std::vector<std::pair<std::size_t, std::size_t>> m_attributeTokens;
    mutable std::vector<int> m_attributeNames;
    NameCompareFn m_nameCompare;
};

} // namespace plimo
