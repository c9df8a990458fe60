// A row of places for what the lord picks on a card screen, kept packed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace tw {

/// A row of places that stays packed: what is put in fills the first places in the order in which it came, and the
/// rest are empty. The places hold the objects of the collection themselves, so that taking one out goes by identity.
/// The place of a slot object by its name, "Icon1" to "Icon10" for places 0 to 9; -1 for any other name.
int SlotOfIconName(const std::string& name);

template <class Ptr>
class PackedSlots {
public:
    explicit PackedSlots(size_t count) : m_Slots(count) {}

    /// Into place `index` when that is taken (replacing what it held), else into the first empty place. False when
    /// nothing was placed: nothing given, or every place taken.
    bool Add(const Ptr& item, int index = -1) {
        if (!item) return false;
        if (At(index)) {
            m_Slots[static_cast<size_t>(index)] = item;
            return true;
        }
        const auto empty = std::ranges::find(m_Slots, nullptr);
        if (empty == m_Slots.end()) return false;
        *empty = item;
        return true;
    }
    /// Takes that object out and moves the later ones forward.
    void Remove(const Ptr& item) {
        const auto found = std::ranges::find(m_Slots, item);
        if (!item || found == m_Slots.end()) return;
        std::move(found + 1, m_Slots.end(), found);
        m_Slots.back() = nullptr;
    }
    /// Swaps two taken places; nothing when either is empty or outside the row.
    void Trade(int from, int to) {
        if (At(from) && At(to)) std::swap(m_Slots[static_cast<size_t>(from)], m_Slots[static_cast<size_t>(to)]);
    }
    void Clear() { std::ranges::fill(m_Slots, nullptr); }

    size_t Size() const { return m_Slots.size(); }
    /// Null for an empty place and for one outside the row.
    Ptr At(int index) const {
        return index >= 0 && static_cast<size_t>(index) < m_Slots.size() ? m_Slots[static_cast<size_t>(index)]
                                                                         : nullptr;
    }
    int FilledCount() const {
        return static_cast<int>(std::ranges::count_if(m_Slots, [](const Ptr& item) { return item != nullptr; }));
    }
    bool IsEmpty() const { return FilledCount() == 0; }
    bool Holds(const Ptr& item) const { return item && std::ranges::find(m_Slots, item) != m_Slots.end(); }
    /// The taken places, in order.
    std::vector<Ptr> Filled() const {
        std::vector<Ptr> filled;
        std::ranges::copy_if(m_Slots, std::back_inserter(filled), [](const Ptr& item) { return item != nullptr; });
        return filled;
    }

protected:
    std::vector<Ptr> m_Slots;
};

}  // namespace tw
