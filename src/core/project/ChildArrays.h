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
    static constexpr std::uint32_t kSmallest = 4;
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

    // Blocks double up to a huge page, like the nodes' own pool: a small tree stays small.
    void AddBlock() {
        m_blockSize = m_blocks.empty() ? 4096 : std::min(m_blockSize * 2, kHugePageSize);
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

// A node's children as an array from its tree's ChildArrays: a pointer and two counts, where
// a vector took three pointers. Only the tree changes it, through the functions below.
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
        if (m_size == m_capacity)
            Grow(arrays);
        std::copy_backward(m_data + at, m_data + m_size, m_data + m_size + 1);
        m_data[at] = node;
        ++m_size;
    }
    void Erase(std::size_t at) {
        std::copy(m_data + at + 1, m_data + m_size, m_data + at);
        --m_size;
    }
    // Hands the array over to another list, leaving this one empty.
    void MoveTo(ChildList& other) {
        other.m_data = m_data;
        other.m_size = m_size;
        other.m_capacity = m_capacity;
        m_data = nullptr;
        m_size = m_capacity = 0;
    }
    void Release(ChildArrays<Node>& arrays) {
        arrays.Deallocate(m_data, m_capacity);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

private:
    void Grow(ChildArrays<Node>& arrays) {
        std::uint32_t capacity = ChildArrays<Node>::CapacityFor(std::size_t(m_size) + 1);
        Node** data = arrays.Allocate(capacity);
        std::copy(m_data, m_data + m_size, data);
        arrays.Deallocate(m_data, m_capacity);
        m_data = data;
        m_capacity = capacity;
    }

    Node** m_data = nullptr;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
};

} // namespace plimo
