#pragma once

#include "core/engine/HugePages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace plimo {

// The arrays that hold the children of a tree's nodes. A heap call per rule for its list of
// declarations was a sixth of reading a large sheet, so short arrays are cut from large
// blocks and kept on free lists by size; only the rare long lists (a sheet's top level) go
// to the heap, where they can grow without leaving large holes behind.
template <typename Node> class ChildArrays {
public:
    // Short capacities are powers of two from kSmallest to kLargest; longer arrays live on
    // the heap. From one: most rules of a large sheet hold one or two declarations.
    static constexpr std::uint32_t kSmallest = 1;
    static constexpr std::uint32_t kLargest = 256;

    // What a long array keeps in front of its nodes: its capacity, and how many of its
    // first nodes are known to have their row right (the rest are renumbered when asked).
    struct LongHeader {
        std::uint32_t capacity;
        std::uint32_t rightRows;
    };

    ChildArrays() = default;
    ChildArrays(const ChildArrays&) = delete;
    ChildArrays& operator=(const ChildArrays&) = delete;

    static std::uint32_t CapacityFor(std::size_t count) {
        return std::max(kSmallest, std::bit_ceil(std::uint32_t(count)));
    }

    Node** AllocateShort(std::uint32_t capacity) {
        Free*& head = m_free[ClassOf(capacity)];
        if (head) {
            Free* array = head;
            head = array->next;
            return reinterpret_cast<Node**>(array);
        }
        return Cut(capacity);
    }
    void DeallocateShort(Node** array, std::uint32_t capacity) {
        Free* slot = reinterpret_cast<Free*>(array);
        Free*& head = m_free[ClassOf(capacity)];
        slot->next = head;
        head = slot;
    }
    // Keeps the first half of a short array and frees the other: shrinking copies nothing
    // and, needing no memory, cannot fail.
    void ShrinkShort(Node** array, std::uint32_t capacity) {
        DeallocateShort(array + capacity / 2, capacity / 2);
    }

    Node** AllocateLong(std::uint32_t capacity) {
        void* memory = std::malloc(LongBytes(capacity));
        if (!memory)
            throw std::bad_alloc();
        auto* header = new (memory) LongHeader{capacity, 0};
        return reinterpret_cast<Node**>(header + 1);
    }
    void DeallocateLong(Node** array) { std::free(&HeaderOf(array)); }
    // A long list changes size in place where the system can, a new part made ready in one
    // call: copying it and touching each fresh page was a third of the page faults of a big
    // read. Growing throws when memory is short, leaving the array as it was; shrinking then
    // keeps the array as it is.
    Node** ResizeLong(Node** array, std::uint32_t newCapacity) {
        LongHeader& header = HeaderOf(array);
        const std::uint32_t capacity = header.capacity;
        void* memory = std::realloc(&header, LongBytes(newCapacity));
        if (!memory) {
            if (newCapacity > capacity)
                throw std::bad_alloc();
            return array;
        }
        ++m_moves;
        auto* resized = static_cast<LongHeader*>(memory);
        resized->capacity = newCapacity;
        Node** nodes = reinterpret_cast<Node**>(resized + 1);
        if (newCapacity > capacity)
            PopulateForWriting(nodes + capacity, (newCapacity - capacity) * sizeof(Node*));
        return nodes;
    }
    static LongHeader& HeaderOf(Node** array) { return reinterpret_cast<LongHeader*>(array)[-1]; }

    // Arrays copied into new ones or resized on the heap so far; tests watch it.
    std::size_t Moves() const { return m_moves; }
    void CountMove() { ++m_moves; }

private:
    static_assert(sizeof(LongHeader) == sizeof(Node*));
    struct Free {
        Free* next;
    };
    struct FreeBlock {
        void operator()(std::byte* block) const { std::free(block); }
    };
    static constexpr std::size_t kClasses = std::bit_width(kLargest / kSmallest);
    static std::size_t ClassOf(std::uint32_t capacity) {
        return std::size_t(std::bit_width(capacity / kSmallest)) - 1;
    }
    static std::size_t LongBytes(std::uint32_t capacity) {
        return sizeof(LongHeader) + std::size_t(capacity) * sizeof(Node*);
    }

    Node** Cut(std::uint32_t capacity) {
        std::size_t bytes = capacity * sizeof(Node*);
        if (m_left < bytes)
            AddBlock();
        std::byte* at = m_next;
        m_next += bytes;
        m_left -= bytes;
        return reinterpret_cast<Node**>(at);
    }

    // Blocks grow eightfold up to a huge page, like the nodes' own pool. When memory is
    // short this throws and changes nothing, so the next request tries again.
    void AddBlock() {
        const std::size_t size = m_blocks.empty() ? 4096 : std::min(m_blockSize * 8, kHugePageSize);
        void* memory = size == kHugePageSize ? NewHugeBlock() : std::malloc(size);
        if (!memory)
            throw std::bad_alloc();
        std::unique_ptr<std::byte, FreeBlock> block(static_cast<std::byte*>(memory));
        PopulateForWriting(memory, size);
        m_blocks.push_back(std::move(block));
        m_blockSize = size;
        m_next = m_blocks.back().get();
        m_left = m_blockSize;
    }

    std::array<Free*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte, FreeBlock>> m_blocks;
    std::size_t m_blockSize = 0;
    std::byte* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_moves = 0;
};

// A node's children as an array from its tree's ChildArrays: a pointer and a count, where a
// vector took three pointers, which keeps a sheet's items at 64 bytes. A short array's
// capacity follows from the count and one bit: an array grows when full and shrinks by
// half only once a quarter full, so that adding and removing at a limit copies nothing. A
// long list keeps its capacity in front of its array. Only the tree changes the list.
template <typename Node> class ChildList {
public:
    using Arrays = ChildArrays<Node>;
    // The count has 30 bits: a billion children would take 64 GB of items.
    static constexpr std::size_t kMaxSize = (std::size_t(1) << 30) - 1;

    ChildList() : m_size(0), m_wide(false), m_long(false) {}
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Node* operator[](std::size_t i) const { return m_data[i]; }
    Node* front() const { return m_data[0]; }
    Node* back() const { return m_data[m_size - 1]; }
    Node* const* begin() const { return m_data; }
    Node* const* end() const { return m_data + m_size; }
    std::uint32_t Capacity() const {
        if (!m_data)
            return 0;
        return m_long ? Arrays::HeaderOf(m_data).capacity : Arrays::CapacityFor(m_size) << m_wide;
    }

    // How many of the first children have their row right; a short list keeps every row
    // right, a long one renumbers the rest when asked (a list is walked in order, so each
    // row is set once). Set through a const list: the rows are a cache.
    std::size_t RightRows() const {
        return m_long ? Arrays::HeaderOf(m_data).rightRows : std::size_t(m_size);
    }
    void SetRightRows(std::size_t rows) const {
        if (m_long)
            Arrays::HeaderOf(m_data).rightRows = std::uint32_t(rows);
    }

    // Makes room for one more child. Throws when memory is short, leaving the list as it was,
    // so a tree can call it before it announces a change.
    void Reserve(Arrays& arrays) {
        const std::uint32_t capacity = Capacity();
        if (m_size < capacity)
            return;
        if (m_size >= kMaxSize)
            throw std::length_error("too many items in one list");
        const std::uint32_t grown = capacity ? capacity * 2 : Arrays::kSmallest;
        if (m_long) {
            m_data = arrays.ResizeLong(m_data, grown);
            return;
        }
        const bool toLong = grown > Arrays::kLargest;
        Node** array = toLong ? arrays.AllocateLong(grown) : arrays.AllocateShort(grown);
        std::copy(m_data, m_data + m_size, array);
        if (m_data) {
            arrays.DeallocateShort(m_data, capacity);
            arrays.CountMove();
        }
        m_data = array;
        if (toLong) {
            m_long = true;
            SetRightRows(m_size);
        } else {
            KeepCapacity(grown);
        }
    }

    // Needs the room Reserve made. Returns the first row the tree must set now: the rows of
    // a long list are left for RightRows to tell.
    std::size_t Insert(std::size_t at, Node* node) {
        const std::uint32_t capacity = Capacity();
        std::copy_backward(m_data + at, m_data + m_size, m_data + m_size + 1);
        m_data[at] = node;
        ++m_size;
        if (m_long) {
            if (at <= RightRows())
                SetRightRows(at + 1);
            return m_size;
        }
        KeepCapacity(capacity);
        return at + 1;
    }

    // Never fails. An emptied list keeps its array, so the one child moved out of it goes
    // back without asking for memory. Returns the first row the tree must set now.
    std::size_t Erase(Arrays& arrays, std::size_t at) {
        const std::uint32_t capacity = Capacity();
        std::copy(m_data + at + 1, m_data + m_size, m_data + at);
        --m_size;
        const bool shrink = std::size_t(m_size) * 4 <= capacity;
        if (m_long) {
            SetRightRows(std::min(RightRows(), at));
            // A long list stays on the heap until released.
            if (shrink && capacity / 2 > Arrays::kLargest)
                m_data = arrays.ResizeLong(m_data, capacity / 2);
            return m_size;
        }
        if (shrink && capacity > 1) {
            arrays.ShrinkShort(m_data, capacity);
            KeepCapacity(capacity / 2);
        } else {
            KeepCapacity(capacity);
        }
        return at;
    }

    // Hands the array over to another list, leaving this one empty.
    void MoveTo(ChildList& other) {
        other.m_data = m_data;
        other.m_size = m_size;
        other.m_wide = m_wide;
        other.m_long = m_long;
        m_data = nullptr;
        m_size = 0;
        m_wide = m_long = false;
    }
    void Release(Arrays& arrays) {
        if (m_data) {
            if (m_long)
                arrays.DeallocateLong(m_data);
            else
                arrays.DeallocateShort(m_data, Capacity());
        }
        m_data = nullptr;
        m_size = 0;
        m_wide = m_long = false;
    }

private:
    // Notes a short array's capacity against the current count: it is the count's own or
    // twice that.
    void KeepCapacity(std::uint32_t capacity) { m_wide = capacity > Arrays::CapacityFor(m_size); }

    Node** m_data = nullptr;
    std::uint32_t m_size : 30;
    std::uint32_t m_wide : 1;
    std::uint32_t m_long : 1;
};

} // namespace plimo
