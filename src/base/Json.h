// The JSON form of records, as the server reads it and the save files store it. Safe on any thread.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Fields.h"

namespace tw {

class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

namespace JsonMapper {

/// Compact text with members in the order of the field table. Floats are widened and get 15 digits, and everything
/// outside printable ASCII is escaped. Throws JsonError for a value that has no JSON form.
std::string ToJson(ValueRef value);

/// Reads into an existing value. Unknown members are skipped and fields without a member are left alone. A null
/// empties a text, list, map or nullable, counts as no member for a field that is a record, and is an error for
/// anything else, as is every other mismatch of types.
/// Throws JsonError, and may have filled part of the value by then.
void ReadInto(ValueRef value, std::string_view json);

template <class T>
T ToObject(std::string_view json) {
    T value{};
    ReadInto(value, json);
    return value;
}

/// For loosely typed objects: each member's name, with the text of a string or the JSON of any other value.
std::vector<std::pair<std::string, std::string>> ReadMembers(std::string_view json);

}  // namespace JsonMapper
}  // namespace tw
