// A keyed collection in the order of its slots: entries keep the order in which they were added, and an entry added
// after removals takes the slot that was freed last. Lists on screen and queries by position follow that order.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tw {

template <class Key, class Value>
class SlotMap {
public:
    /// Adds or replaces; a replaced entry keeps its slot.
    void Set(const Key& key, Value value) {
        if (const auto found = m_places.find(key); found != m_places.end()) {
            m_slots[found->second]->second = std::move(value);
            return;
        }
        size_t slot = m_slots.size();
        if (m_freed.empty()) {
            m_slots.emplace_back();
        } else {
            slot = m_freed.back();
            m_freed.pop_back();
        }
        m_slots[slot].emplace(key, std::move(value));
        m_places.emplace(key, slot);
    }

    bool Remove(const Key& key) {
        const auto found = m_places.find(key);
        if (found == m_places.end()) return false;
        m_slots[found->second].reset();
        m_freed.push_back(found->second);
        m_places.erase(found);
        return true;
    }

    void Clear() { *this = {}; }
    bool Contains(const Key& key) const { return m_places.contains(key); }
    size_t Size() const { return m_places.size(); }
    bool Empty() const { return m_places.empty(); }

    /// Null when absent.
    Value* Find(const Key& key) {
        const auto found = m_places.find(key);
        return found == m_places.end() ? nullptr : &m_slots[found->second]->second;
    }
    const Value* Find(const Key& key) const { return const_cast<SlotMap*>(this)->Find(key); }

    /// A copy of the entries in slot order, safe to walk while the map changes.
    std::vector<std::pair<Key, Value>> Entries() const {
        std::vector<std::pair<Key, Value>> entries;
        for (const auto& slot : m_slots) {
            if (slot) entries.push_back(*slot);
        }
        return entries;
    }

private:
    std::vector<std::optional<std::pair<Key, Value>>> m_slots;
    std::vector<size_t> m_freed;
    std::map<Key, size_t> m_places;
};

}  // namespace tw
