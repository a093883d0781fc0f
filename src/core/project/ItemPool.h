#pragma once

#include "core/engine/HugePages.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace plimo {

// Fixed-size blocks for one type, taken from large chunks and kept on a free list, so that
// making and dropping the items of a large sheet costs no heap call per item. Once a tree
// grows large its chunks are whole huge pages: a fresh 4 KB page per few dozen items made
// page faults the larger part of loading a big sheet.
template <typename T> class ItemPool {
public:
    ItemPool() = default;
    ItemPool(const ItemPool&) = delete;
    ItemPool& operator=(const ItemPool&) = delete;

    void* Allocate() {
        if (m_free) {
            Slot* slot = m_free;
            m_free = slot->next;
            return slot;
        }
        if (m_used == m_chunkSize || m_chunks.empty())
            AddChunk();
        return &m_chunks.back().get()[m_used++];
    }

    void Deallocate(void* memory) {
        Slot* slot = static_cast<Slot*>(memory);
        slot->next = m_free;
        m_free = slot;
    }

private:
    union Slot {
        Slot* next;
        alignas(T) std::byte storage[sizeof(T)];
    };
    struct FreeChunk {
        void operator()(Slot* chunk) const { std::free(chunk); }
    };
    static constexpr std::size_t kHugeSlots = kHugePageSize / sizeof(Slot);

    // Chunks grow eightfold: a small tree stays small, and a large one reaches huge pages
    // after three small chunks, whose 4 KB pages cost far more to make ready. When memory is
    // short this throws and changes nothing, so the pool stays whole for the next request.
    void AddChunk() {
        const std::size_t slotCount = m_chunks.empty() ? 64 : std::min(m_chunkSize * 8, kHugeSlots);
        void* memory =
            slotCount == kHugeSlots ? NewHugeBlock() : std::malloc(slotCount * sizeof(Slot));
        if (!memory)
            throw std::bad_alloc();
        std::unique_ptr<Slot, FreeChunk> chunk(static_cast<Slot*>(memory));
        PopulateForWriting(memory, slotCount * sizeof(Slot));
        m_chunks.push_back(std::move(chunk));
        m_chunkSize = slotCount;
        m_used = 0;
    }

    std::vector<std::unique_ptr<Slot, FreeChunk>> m_chunks;
    std::size_t m_chunkSize = 0;
    std::size_t m_used = 0;
    Slot* m_free = nullptr;
};

} // namespace plimo
