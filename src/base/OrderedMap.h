/*
 * Keeps entries in a linked list in order of insertion, beside a sorted index from each key to its
 * list position. Lookups go through the index and iteration through the list. New entries enter
 * through try_emplace, which the constructors, operator[] and insert_or_assign share, and every
 * change must leave both containers with the same keys. List iterators survive changes to other
 * entries, so the index can store them.
 */
#pragma once

#include <initializer_list>
#include <iterator>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace tw {

/// A map that iterates in the order of insertion. A key whose value is replaced keeps its place. As with std::map,
/// references and iterators stay valid until their own entry is erased.
template <class Key, class Mapped>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Mapped;
    using value_type = std::pair<const Key, Mapped>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // Of entries with equal keys the first one wins, since try_emplace leaves an existing
        // value alone.
        for (const auto& [key, mapped] : entries) try_emplace(key, mapped);
    }
    // A memberwise copy would leave the new index pointing into the other map's list, so the
    // entries are added again one by one.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, mapped] : other) try_emplace(key, mapped);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    // The parameter is already a copy or a moved map, so assigning a map to itself works. Swapping
    // keeps list iterators valid, and the old entries go away with the parameter.
    OrderedMap& operator=(OrderedMap other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
        return *this;
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    bool contains(const Key& key) const { return m_index.contains(key); }
    iterator find(const Key& key) {
        const auto found = m_index.find(key);
        return found == m_index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const { return const_cast<OrderedMap&>(*this).find(key); }
    Mapped& at(const Key& key) { return m_index.at(key)->second; }
    const Mapped& at(const Key& key) const { return m_index.at(key)->second; }
    // A missing key is added at the end with a value-initialized Mapped, so reading through this
    // can grow the map.
    Mapped& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const Key& key, Arguments&&... arguments) {
        // For a key that is present the arguments stay unused, and false tells the caller so.
        if (const iterator found = find(key); found != end()) return {found, false};
        m_entries.emplace_back(key, Mapped(std::forward<Arguments>(arguments)...));
        return {m_index[key] = std::prev(end()), true};
    }
    // Goes through operator[], so Mapped must be default constructible even when the key is new.
    void insert_or_assign(const Key& key, Mapped mapped) { (*this)[key] = std::move(mapped); }

    iterator erase(const_iterator entry) {
        // The index goes first: `entry->first` lives in the list node that the next line destroys.
        m_index.erase(entry->first);
        return m_entries.erase(entry);
    }
    size_t erase(const Key& key) {
        const iterator found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        m_index.clear();
        m_entries.clear();
    }

    /// A snapshot, safe to walk while the map changes.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const value_type& entry : m_entries) keys.push_back(entry.first);
        return keys;
    }

    // Order counts: the same entries inserted in another order compare unequal. The index follows
    // from the list and needs no comparison.
    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    std::list<value_type> m_entries;
    // Holds only positions of living entries, never end(), whose iterator a swap need not carry
    // over.
    std::map<Key, iterator> m_index;
};

}  // namespace tw
