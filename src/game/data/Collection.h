// What the collections of cards and of gear share. Their entries are known by the server's management id.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace tw::Collection {

template <class Entry>
using Entries = std::vector<std::shared_ptr<Entry>>;

auto PlaceOf(auto& entries, int managementID) {
    return std::ranges::find_if(entries, [&](const auto& entry) { return entry->managementID == managementID; });
}

template <class Entry>
std::shared_ptr<Entry> Find(const Entries<Entry>& entries, int managementID) {
    const auto place = PlaceOf(entries, managementID);
    return place == entries.end() ? nullptr : *place;
}

template <class Entry>
void Replace(Entries<Entry>& entries, const std::shared_ptr<Entry>& entry) {
    if (!entry) return;
    if (const auto place = PlaceOf(entries, entry->managementID); place != entries.end()) *place = entry;
}

/// False when there is no such entry.
template <class Entry>
bool Remove(Entries<Entry>& entries, int managementID) {
    const auto place = PlaceOf(entries, managementID);
    if (place == entries.end()) return false;
    entries.erase(place);
    return true;
}

/// When the entry is among `marks`, takes out the marks of all entries whose `kind` is the same.
template <class Entry>
void Unmark(const Entries<Entry>& entries, std::vector<int>& marks, int managementID, auto kind) {
    const auto seen = Find(entries, managementID);
    if (!seen || std::ranges::find(marks, managementID) == marks.end()) return;
    for (const auto& entry : entries) {
        if (*entry.*kind == *seen.*kind) std::erase(marks, entry->managementID);
    }
}

template <class Entry, class Record>
Entries<Entry> FromRecords(const std::vector<Record>& records) {
    Entries<Entry> entries;
    for (const Record& record : records) entries.push_back(std::make_shared<Entry>(record));
    return entries;
}

}  // namespace tw::Collection
