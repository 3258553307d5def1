#pragma once
// A map from a pair key to an index, for the contact tracker's per-step tables: open addressing
// in one array that keeps its size from step to step, so a step allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts {

class PairIndex {
  public:
    static constexpr std::size_t npos = ~std::size_t(0);

    /// The index stored for `key`, or npos.
    std::size_t find(std::uint64_t key) const {
        if (slots_.empty()) return npos;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (s.index == npos) return npos;
            if (s.key == key) return s.index;
        }
    }
    bool contains(std::uint64_t key) const { return find(key) != npos; }
    /// Stores `index` for `key` unless it has one; returns the index now stored.
    std::size_t insert(std::uint64_t key, std::size_t index) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.index == npos) {
                s = {key, index};
                ++used_;
                return index;
            }
            if (s.key == key) return s.index;
        }
    }
    void clear() {
        if (used_ == 0) return;
        for (Slot& s : slots_) s.index = npos;
        used_ = 0;
    }

  private:
    struct Slot {
        std::uint64_t key = 0;
        std::size_t index = npos;
    };
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t slotOf(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask();
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.index != npos) insert(s.key, s.index);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace ts
