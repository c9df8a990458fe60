// Small list helpers shared by the save sections of the missions, the searches, the check-ins and the town.
#pragma once

namespace tw::SaveSections {

/// Appends `value` unless the list holds it.
template <class List, class Value>
void AddUnique(List& list, const Value& value) {
    for (const auto& held : list) {
        if (held == value) return;
    }
    list.push_back(value);
}

}  // namespace tw::SaveSections
