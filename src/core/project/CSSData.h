/*
 * Declares the kinds and file states of project items, the record each item holds, and KindSet.
 * KindSet is a bit set of kinds, used to ask whether an item belongs to a group such as files or
 * documents. Each kind's numeric value picks both its bit in KindSet and its word in KindWord, so
 * the numbering must stay in step with both.
 */
#pragma once

#include "core/project/ItemString.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plimo {

enum class ItemKind : std::uint8_t {
    Property = 0,
    Selector = 1,
    Media = 2,
    StyleSheet = 3,
    XMLDocument = 4,
    XHTMLDocument = 5,
    HTMLDocument = 6,
    SVGDocument = 7,
    OtherFile = 8,
    Directory = 9,
    Comment = 10,
    AtRule = 11,
};

enum class FileState : std::uint8_t {
    Modified = 0,
    Saved = 1,
    Loaded = 2,
    Added = 3,
    Undefined = 4
};

class KindSet {
public:
    constexpr KindSet(std::initializer_list<ItemKind> kinds) {
        for (ItemKind k : kinds)
            m_bits |= Bit(k);
    }
    constexpr bool Has(ItemKind k) const { return (m_bits & Bit(k)) != 0; }
    // The union of two sets: FileKinds + DirectoryKind holds seven kinds.
    constexpr KindSet operator+(KindSet other) const { return KindSet(m_bits | other.m_bits); }

private:
    // Private, so a set is built only from kinds or by combining sets, never from raw bits.
    constexpr explicit KindSet(std::uint16_t bits) : m_bits(bits) {}
    // Kind 11 sets bit 11. The sixteen-bit field holds kinds 0..15 only, so a kind numbered 16 or
    // more would need a wider field.
    static constexpr std::uint16_t Bit(ItemKind k) { return std::uint16_t(1u << unsigned(k)); }
    std::uint16_t m_bits = 0;
};

inline constexpr KindSet FileKinds{ItemKind::StyleSheet,    ItemKind::XMLDocument,
                                   ItemKind::XHTMLDocument, ItemKind::HTMLDocument,
                                   ItemKind::SVGDocument,   ItemKind::OtherFile};
inline constexpr KindSet DocumentKinds{ItemKind::XMLDocument, ItemKind::XHTMLDocument,
                                       ItemKind::HTMLDocument, ItemKind::SVGDocument};
inline constexpr KindSet StyleContainerKinds{ItemKind::Media, ItemKind::StyleSheet,
                                             ItemKind::XHTMLDocument, ItemKind::HTMLDocument};
inline constexpr KindSet DirectoryKind{ItemKind::Directory};
inline constexpr KindSet RuleKind{ItemKind::Selector};
inline constexpr KindSet PropertyKind{ItemKind::Property};

// The record of every project item (the small fields last, so that they pack together).
struct CSSData {
    ItemString Name;
    ItemString Value;
    std::int16_t ImageIndex = -2; // -2: not yet worked out; -1: no image
    ItemKind Kind = ItemKind::Property;
    bool Important = false;
    FileState State = FileState::Modified;
};

// The word the status bar shows for a file state.
std::string_view StateWord(FileState state);
// The word plimo-cli prints for an item kind.
std::string_view KindWord(ItemKind kind);

} // namespace plimo
