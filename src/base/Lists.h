#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace tw {

/// A checked read, for lists that come from outside and may be short.
template <class List>
typename List::value_type At(const List& list, std::ptrdiff_t index, typename List::value_type fallback = {}) {
    return index >= 0 && index < std::ssize(list) ? list[index] : fallback;
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

/// Appends the value unless the list holds it already.
template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
    if (!Contains(list, value)) list.push_back(value);
}

/// The place of the first equal element, or -1.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

/// A stable merge sort. Unlike the library's sorts, it stays inside the list whatever `before` answers.
template <class T, class Before>
void StableSort(std::vector<T>& list, Before before) {
    if (list.size() < 2) return;
    const auto first = std::make_move_iterator(list.begin());
    std::vector<T> left(first, first + list.size() / 2), right(first + list.size() / 2, first + list.size());
    StableSort(left, before);
    StableSort(right, before);
    size_t l = 0, r = 0;
    for (T& slot : list) {
        const bool takeRight = l == left.size() || (r < right.size() && before(right[r], left[l]));
        slot = std::move(takeRight ? right[r++] : left[l++]);
    }
}

}  // namespace tw
