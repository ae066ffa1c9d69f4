#pragma once

#include <QtGlobal>
#include <cstddef>
#include <vector>

// Finds items kept elsewhere (in a vector, say) by a key, at a cost independent of their
// number. The index holds only each item's hash and its position, never the key itself: the
// caller tells whether the item at a position is the one sought. Open addressing over a table
// at most half full keeps an item's cost to a few bytes and its insertion to no allocation
// but the table's own growth.
template <typename Position> class HashIndex {
  public:
    // The position of the item of that hash for which `matches(position)` holds; null if none.
    template <typename Matches> const Position* find(size_t hash, Matches matches) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const quint32 tag = tagOf(hash);
        for (size_t at = tag & mask(); slots_[at].tag != 0; at = (at + 1) & mask()) {
            if (slots_[at].tag == tag && matches(slots_[at].position)) {
                return &slots_[at].position;
            }
        }
        return nullptr;
    }

    // Adds the position of an item the index does not hold yet.
    void insert(size_t hash, Position position) {
        if ((count_ + 1) * 2 > slots_.size()) {
            grow();
        }
        place({tagOf(hash), position});
        ++count_;
    }

  private:
    struct Slot {
        quint32 tag = 0; // the hash with its top bit set; 0 for an empty slot
        Position position{};
    };

    static quint32 tagOf(size_t hash) { return static_cast<quint32>(hash) | 0x80000000u; }
    size_t mask() const { return slots_.size() - 1; }

    void place(const Slot& slot) {
        size_t at = slot.tag & mask();
        while (slots_[at].tag != 0) {
            at = (at + 1) & mask();
        }
        slots_[at] = slot;
    }

    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.tag != 0) {
                place(slot);
            }
        }
    }

    std::vector<Slot> slots_; // a power of two in size
    size_t count_ = 0;
};
