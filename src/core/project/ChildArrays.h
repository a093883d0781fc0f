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
#include <vector>

namespace plimo {

// The arrays that hold the children of a tree's nodes. A heap call per rule for its list of
// declarations was a sixth of reading a large sheet, so small arrays are cut from large
// blocks and kept on free lists by size; only the rare long lists (a sheet's top level) go
// to the heap, where they can grow without leaving large holes behind.
template <typename Node> class ChildArrays {
public:
    // Capacities are powers of two from kSmallest; above kLargest they come from the heap.
    // From one: most rules of a large sheet hold one or two declarations.
    static constexpr std::uint32_t kSmallest = 1;
    static constexpr std::uint32_t kLargest = 256;

    ChildArrays() = default;
    ChildArrays(const ChildArrays&) = delete;
    ChildArrays& operator=(const ChildArrays&) = delete;

    static std::uint32_t CapacityFor(std::size_t count) {
        return std::max(kSmallest, std::bit_ceil(std::uint32_t(count)));
    }

    Node** Allocate(std::uint32_t capacity) {
        if (capacity > kLargest)
            return Checked(static_cast<Node**>(std::malloc(capacity * sizeof(Node*))));
        Free*& head = m_free[ClassOf(capacity)];
        if (head) {
            Free* array = head;
            head = array->next;
            return reinterpret_cast<Node**>(array);
        }
        return Cut(capacity);
    }

    // The array at a new capacity, holding its first count nodes. A long list (a sheet's top
    // level) changes size in place where the system can, a new part made ready in one call:
    // copying it and touching each fresh page was a third of the page faults of a big read.
    Node** Reallocate(Node** array, std::uint32_t capacity, std::uint32_t newCapacity,
                      std::size_t count) {
        if (capacity > kLargest && newCapacity > kLargest) {
            Node** resized =
                Checked(static_cast<Node**>(std::realloc(array, newCapacity * sizeof(Node*))));
            if (newCapacity > capacity)
                PopulateForWriting(resized + capacity, (newCapacity - capacity) * sizeof(Node*));
            return resized;
        }
        Node** resized = Allocate(newCapacity);
        std::copy(array, array + count, resized);
        Deallocate(array, capacity);
        return resized;
    }

    void Deallocate(Node** array, std::uint32_t capacity) {
        if (!array)
            return;
        if (capacity > kLargest) {
            std::free(array);
            return;
        }
        Free* slot = reinterpret_cast<Free*>(array);
        Free*& head = m_free[ClassOf(capacity)];
        slot->next = head;
        head = slot;
    }

private:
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
    static Node** Checked(Node** array) {
        if (!array)
            throw std::bad_alloc();
        return array;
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

    // Blocks grow eightfold up to a huge page, like the nodes' own pool.
    void AddBlock() {
        m_blockSize = m_blocks.empty() ? 4096 : std::min(m_blockSize * 8, kHugePageSize);
        void* memory = m_blockSize == kHugePageSize ? NewHugeBlock() : std::malloc(m_blockSize);
        if (!memory)
            throw std::bad_alloc();
        PopulateForWriting(memory, m_blockSize);
        m_blocks.emplace_back(static_cast<std::byte*>(memory));
        m_next = m_blocks.back().get();
        m_left = m_blockSize;
    }

    std::array<Free*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte, FreeBlock>> m_blocks;
    std::size_t m_blockSize = 0;
    std::byte* m_next = nullptr;
    std::size_t m_left = 0;
};

// A node's children as an array from its tree's ChildArrays: a pointer and a count, where a
// vector took three pointers. The capacity follows from the count (arrays grow and shrink at
// powers of two), which keeps a sheet's items at 64 bytes. Only the tree changes the list.
template <typename Node> class ChildList {
public:
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Node* operator[](std::size_t i) const { return m_data[i]; }
    Node* front() const { return m_data[0]; }
    Node* back() const { return m_data[m_size - 1]; }
    Node* const* begin() const { return m_data; }
    Node* const* end() const { return m_data + m_size; }

    void Insert(ChildArrays<Node>& arrays, std::size_t at, Node* node) {
        if (m_size == Capacity())
            m_data = arrays.Reallocate(m_data, Capacity(), CapacityFor(m_size + 1), m_size);
        std::copy_backward(m_data + at, m_data + m_size, m_data + m_size + 1);
        m_data[at] = node;
        ++m_size;
    }
    void Erase(ChildArrays<Node>& arrays, std::size_t at) {
        const std::uint32_t capacity = Capacity();
        std::copy(m_data + at + 1, m_data + m_size, m_data + at);
        --m_size;
        if (m_size == 0)
            Release(arrays, capacity);
        else if (CapacityFor(m_size) < capacity)
            m_data = arrays.Reallocate(m_data, capacity, CapacityFor(m_size), m_size);
    }
    // Hands the array over to another list, leaving this one empty.
    void MoveTo(ChildList& other) {
        other.m_data = m_data;
        other.m_size = m_size;
        m_data = nullptr;
        m_size = 0;
    }
    void Release(ChildArrays<Node>& arrays) { Release(arrays, Capacity()); }

private:
    static std::uint32_t CapacityFor(std::size_t count) {
        return ChildArrays<Node>::CapacityFor(count);
    }
    std::uint32_t Capacity() const { return m_data ? CapacityFor(m_size) : 0; }

    void Release(ChildArrays<Node>& arrays, std::uint32_t capacity) {
        arrays.Deallocate(m_data, capacity);
        m_data = nullptr;
        m_size = 0;
    }

    Node** m_data = nullptr;
    std::uint32_t m_size = 0;
};

} // namespace plimo
