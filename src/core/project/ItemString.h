#pragma once

#include "core/engine/MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plimo {

// A whole text (a sheet as read) shared by the items that point into it; freed with the
// last of them.
class SharedText {
public:
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    // Takes the text over; the caller holds the first reference.
    static SharedText* Adopt(std::string&& text);
    // Takes a file's mapping over, to be unmapped with the last reference.
    static SharedText* Adopt(FileMapping mapping);
    // A block of its own for a copy of the bytes.
    static SharedText* Copy(std::string_view bytes);

    void Ref() { ++m_refs; }
    void Unref();
    // Writable only while one reader still fills it (the tokenizer cuts comments out in place).
    std::span<char> Text() {
        return m_mapping ? std::span<char>(m_mapping.data, m_mapping.size)
                         : std::span<char>(m_text);
    }
    const char* Bytes() const {
        if (m_mapping)
            return m_mapping.data;
        return m_copied ? reinterpret_cast<const char*>(this + 1) : m_text.data();
    }
    std::size_t Size() const {
        if (m_mapping)
            return m_mapping.size;
        return m_copied ? m_copiedSize : m_text.size();
    }

private:
    SharedText() = default;
    ~SharedText();

    std::size_t m_refs = 1;
    std::string m_text;           // an adopted text
    FileMapping m_mapping;        // or an adopted file mapping
    std::size_t m_copiedSize = 0; // or a copy, whose bytes follow the block
    bool m_copied = false;
};

// The text of an item's name or value in 16 bytes: short texts inline, longer ones as a view
// into a shared text (the sheet as read, so loading copies nothing) or into a block of their
// own. Shared bytes are never changed: every assignment makes the item's own text.
class ItemString {
public:
    ItemString() { SetInlineSize(0); }
    ItemString(std::string_view text) { AssignCopy(text); }
    ItemString(const std::string& text) : ItemString(std::string_view(text)) {}
    ItemString(const char* text) : ItemString(std::string_view(text)) {}
    // Bytes inside the shared text are not copied; a short text is kept inline.
    ItemString(SharedText* shared, std::string_view within);
    ItemString(const ItemString& other);
    ItemString(ItemString&& other) noexcept;
    ~ItemString() { Release(); }

    ItemString& operator=(const ItemString& other);
    ItemString& operator=(ItemString&& other) noexcept;
    ItemString& operator=(std::string_view text);
    ItemString& operator=(const std::string& text) { return *this = std::string_view(text); }
    ItemString& operator=(const char* text) { return *this = std::string_view(text); }
    ItemString& operator+=(std::string_view text);
    ItemString& operator+=(char c) { return *this += std::string_view(&c, 1); }

    std::string_view View() const {
        return IsInline()
                   ? std::string_view(m_inline, InlineSize())
                   : std::string_view(m_shared.block->Bytes() + m_shared.offset, m_shared.size);
    }
    operator std::string_view() const { return View(); }
    // For the many readers that take a std::string; a copy, so never on a hot path.
    operator std::string() const { return str(); }
    std::string str() const { return std::string(View()); }

    const char* data() const { return View().data(); }
    std::size_t size() const { return View().size(); }
    std::size_t length() const { return size(); }
    bool empty() const { return size() == 0; }
    char operator[](std::size_t i) const { return View()[i]; }
    char front() const { return View().front(); }
    char back() const { return View().back(); }
    auto begin() const { return View().begin(); }
    auto end() const { return View().end(); }
    void clear() { *this = ItemString(); }
    void assign(std::string_view text) { *this = text; }

    std::size_t find(std::string_view s, std::size_t pos = 0) const { return View().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const { return View().find(c, pos); }
    std::size_t rfind(std::string_view s, std::size_t pos = npos) const {
        return View().rfind(s, pos);
    }
    std::size_t rfind(char c, std::size_t pos = npos) const { return View().rfind(c, pos); }
    std::size_t find_first_of(std::string_view s, std::size_t pos = 0) const {
        return View().find_first_of(s, pos);
    }
    std::size_t find_last_of(std::string_view s, std::size_t pos = npos) const {
        return View().find_last_of(s, pos);
    }
    bool starts_with(std::string_view s) const { return View().starts_with(s); }
    bool starts_with(char c) const { return View().starts_with(c); }
    bool ends_with(std::string_view s) const { return View().ends_with(s); }
    bool ends_with(char c) const { return View().ends_with(c); }
    // A copy, as std::string::substr gives.
    std::string substr(std::size_t pos, std::size_t n = npos) const {
        return std::string(View().substr(pos, n));
    }
    int compare(std::string_view s) const { return View().compare(s); }

    static constexpr std::size_t npos = std::string_view::npos;
    static constexpr std::size_t kInlineCapacity = 14;

    friend bool operator==(const ItemString& a, const ItemString& b) {
        return a.View() == b.View();
    }
    friend bool operator==(const ItemString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const ItemString& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const ItemString& a, const char* b) { return a.View() == b; }
    friend auto operator<=>(const ItemString& a, const ItemString& b) {
        return a.View() <=> b.View();
    }
    friend auto operator<=>(const ItemString& a, std::string_view b) { return a.View() <=> b; }

private:
    bool IsInline() const { return (m_inline[15] & 0x80) != 0; }
    std::size_t InlineSize() const { return std::size_t(m_inline[15] & 0x7F); }
    void SetInlineSize(std::size_t n) { m_inline[15] = char(0x80 | n); }
    void AssignCopy(std::string_view text);
    void Release();

    // Inline: the bytes, then the size with the top bit set in the last byte. Shared: the
    // block, the offset and the size (below 2^31, so the top bit of the last byte is clear).
    struct Shared {
        SharedText* block;
        std::uint32_t offset;
        std::uint32_t size;
    };
    union {
        Shared m_shared;
        char m_inline[16];
    };
};

static_assert(sizeof(ItemString) == 16);

std::string operator+(const ItemString& a, std::string_view b);
std::string operator+(std::string_view a, const ItemString& b);
std::string operator+(const ItemString& a, const std::string& b);
std::string operator+(const std::string& a, const ItemString& b);
std::string operator+(const ItemString& a, const char* b);
std::string operator+(const char* a, const ItemString& b);
std::string operator+(const ItemString& a, char b);
std::string operator+(char a, const ItemString& b);
std::string operator+(const ItemString& a, const ItemString& b);
std::string& operator+=(std::string& a, const ItemString& b);
std::ostream& operator<<(std::ostream& out, const ItemString& s);

} // namespace plimo
