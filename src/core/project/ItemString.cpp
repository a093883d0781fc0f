/*
 * Implements the 16-byte item text and the reference-counted shared block it may point into. A
 * SharedText holds an adopted string, an adopted file mapping, or a copy stored right after the
 * block. It starts with one reference and frees itself when Unref brings the count to zero. An
 * ItemString keeps texts of up to 14 bytes inline, marked by the top bit of its last byte, and
 * otherwise refers to a block by offset and size. Copying adds a reference, and moving hands the
 * bytes over and leaves the source empty.
 */
#include "core/project/ItemString.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace plimo {

// The inline flag lives in the top bit of the shared size's last byte.
static_assert(std::endian::native == std::endian::little);

namespace {

// The shared size stays below 2^31 so that the top bit of the last byte, which is the high byte of
// the size on little-endian, stays clear and the text reads as shared.
constexpr std::size_t kMaxShared = 0x7FFFFFFF;

} // namespace

SharedText* SharedText::Adopt(std::string&& text) {
    auto* block = new SharedText;
    block->m_text = std::move(text);
    return block;
}

SharedText* SharedText::Adopt(FileMapping mapping) {
    auto* block = new SharedText;
    block->m_mapping = mapping;
    return block;
}

SharedText::~SharedText() {
    Unmap(m_mapping);
}

SharedText* SharedText::Copy(std::string_view bytes) {
    void* memory = ::operator new(sizeof(SharedText) + bytes.size());
    auto* block = new (memory) SharedText;
    block->m_copied = true;
    block->m_copiedSize = bytes.size();
    // The bytes go right after the block, where Bytes() and Size() find them because m_copied is
    // set.
    std::memcpy(static_cast<void*>(block + 1), bytes.data(), bytes.size());
    return block;
}

void SharedText::Unref() {
    // A block from Copy was built with placement new in raw operator new memory, so the destructor
    // is run by hand instead of through delete.
    if (--m_refs > 0)
        return;
    // Both kinds come from plain operator new; the unsized delete suits both (clang
    // offers no sized delete without -fsized-deallocation).
    this->~SharedText();
    ::operator delete(static_cast<void*>(this));
}

ItemString::ItemString(SharedText* shared, std::string_view within) {
    const char* base = shared->Bytes();
    const bool inside =
        within.data() >= base && within.data() + within.size() <= base + shared->Size();
    const std::size_t offset = inside ? std::size_t(within.data() - base) : 0;
    // Copies instead of sharing when the view lies outside the block, fits inline, or has an
    // offset or size too large for the 32-bit fields.
    if (!inside || within.size() <= kInlineCapacity || offset > 0xFFFFFFFFu ||
        within.size() > kMaxShared) {
        AssignCopy(within);
        return;
    }
    shared->Ref();
    m_shared = {shared, std::uint32_t(offset), std::uint32_t(within.size())};
}

ItemString::ItemString(const ItemString& other) {
    std::memcpy(m_inline, other.m_inline, sizeof m_inline);
    if (!IsInline())
        m_shared.block->Ref();
}

ItemString::ItemString(ItemString&& other) noexcept {
    std::memcpy(m_inline, other.m_inline, sizeof m_inline);
    // The source is left as an empty inline text, so its destructor releases nothing.
    other.SetInlineSize(0);
}

ItemString& ItemString::operator=(const ItemString& other) {
    if (this != &other) {
        // Copies first, which takes a reference, then moves the copy in, so the old text is
        // released only after the new one is held.
        ItemString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ItemString& ItemString::operator=(ItemString&& other) noexcept {
    if (this != &other) {
        Release();
        std::memcpy(m_inline, other.m_inline, sizeof m_inline);
        other.SetInlineSize(0);
    }
    return *this;
}

ItemString& ItemString::operator=(std::string_view text) {
    // The text may be a part of this one: copy it before letting go.
    ItemString copy;
    copy.AssignCopy(text);
    return *this = std::move(copy);
}

ItemString& ItemString::operator+=(std::string_view text) {
    std::string joined(View());
    joined += text;
    // Builds the joined text in a fresh string, because shared bytes are never changed in place.
    return *this = std::string_view(joined);
}

void ItemString::AssignCopy(std::string_view text) {
    if (text.size() <= kInlineCapacity) {
        // An empty view may hold no pointer at all, which memcpy must not be given.
        std::copy(text.begin(), text.end(), m_inline);
        SetInlineSize(text.size());
        return;
    }
    if (text.size() > kMaxShared)
        throw std::length_error("a text of more than 2 GB in one item");
    m_shared = {SharedText::Copy(text), 0, std::uint32_t(text.size())};
}

void ItemString::Release() {
    if (!IsInline())
        m_shared.block->Unref();
    SetInlineSize(0);
}

std::string operator+(const ItemString& a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a.View()).append(b);
    return s;
}
std::string operator+(std::string_view a, const ItemString& b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b.View());
    return s;
}
std::string operator+(const ItemString& a, const std::string& b) {
    return a + std::string_view(b);
}
std::string operator+(const std::string& a, const ItemString& b) {
    return std::string_view(a) + b;
}
std::string operator+(const ItemString& a, const char* b) {
    return a + std::string_view(b);
}
std::string operator+(const char* a, const ItemString& b) {
    return std::string_view(a) + b;
}
std::string operator+(const ItemString& a, char b) {
    return a + std::string_view(&b, 1);
}
std::string operator+(char a, const ItemString& b) {
    return std::string_view(&a, 1) + b;
}
std::string operator+(const ItemString& a, const ItemString& b) {
    return a + b.View();
}
std::string& operator+=(std::string& a, const ItemString& b) {
    return a.append(b.View());
}
std::ostream& operator<<(std::ostream& out, const ItemString& s) {
    return out << s.View();
}

} // namespace plimo
