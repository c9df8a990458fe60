// The JSON form of records, as the server reads it and the save files store it. Safe on any thread.
#pragma once

#include <functional>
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

/// Appends the inside of the JSON string of `text`, without its quotes, escaped as ToJson escapes texts. A long text
/// may be escaped piece by piece where no piece ends inside a UTF-8 sequence; the text of ToJson is ASCII, so any
/// piece of it will do.
void AppendEscaped(std::string& out, std::string_view text);

/// Writes a record as ToJson writes it, some fields at a time, and hands each finished part of the text to the sink,
/// so that its reader can start before the later fields are known. The parts together are exactly ToJson(record).
/// The record must outlive the stream.
class RecordStream {
public:
    using Sink = std::function<void(std::string_view)>;

    RecordStream(ValueRef record, Sink sink);
    /// Writes `field` and, before it, the fields of the record's table that come earlier and are not written yet.
    /// Throws JsonError for a field that the table lacks or that is already written.
    void WriteThrough(std::string_view field);
    /// Writes `field`, a text, as the pieces that `write` hands to its sink in order, without reading the member, and
    /// before it the earlier fields as WriteThrough does. No piece may end inside a UTF-8 sequence. Throws JsonError
    /// as WriteThrough does, and for a field that is not a text.
    void WriteTextThrough(std::string_view field, const std::function<void(const Sink&)>& write);
    /// Writes the remaining fields and closes the record.
    void Finish();

private:
    /// Writes the fields before `field` and gives its place in the table.
    size_t WriteUpTo(std::string_view field);
    void WriteField(size_t index);
    std::string NameOf(size_t index) const;

    ValueRef m_record;
    Sink m_sink;
    size_t m_next = 0;
};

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
