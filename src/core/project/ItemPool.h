#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace plimo {

// Fixed-size blocks for one type, taken from large chunks and kept on a free list, so that
// making and dropping the items of a large sheet costs no heap call per item.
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
        if (m_used == m_chunkSize || m_chunks.empty()) {
            m_chunkSize = m_chunks.empty() ? 64 : std::min<std::size_t>(m_chunkSize * 2, 16384);
            m_chunks.push_back(std::make_unique_for_overwrite<Slot[]>(m_chunkSize));
            m_used = 0;
        }
        return &m_chunks.back()[m_used++];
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
    std::vector<std::unique_ptr<Slot[]>> m_chunks;
    std::size_t m_chunkSize = 0;
    std::size_t m_used = 0;
    Slot* m_free = nullptr;
};

} // namespace plimo
