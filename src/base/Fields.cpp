/*
 * Reads, writes and copies values whose type is known only at run time. A ValueRef pairs an
 * address with a TypeInfo, whose kind picks the branch and whose functions reach inside lists,
 * maps, pointers and records. ParseValue turns a text into such a value, calling itself through
 * ParseList and ParseRecord for the parts; a text that does not fit ends in std::invalid_argument.
 * DeepCopier walks the same kinds to part a copy from its source.
 */
#include "base/Fields.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/Text.h"

namespace tw {
namespace {

using Kind = TypeInfo::Kind;

// `expected` ends the sentence in the message, so pass a phrase such as "a whole number".
[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

template <class Number>
Number ParseNumber(std::string_view text, std::string_view expected) {
    text = Text::Trim(text);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so without the check of `end` "12x"
    // would pass as 12.
    if (error != std::errc() || end != text.data() + text.size()) Refuse(text, expected);
    return number;
}

bool ParseBool(std::string_view text) {
    if (text != "true" && text != "false") Refuse(text, "true or false");
    return text == "true";
}

// An enum's text is tried as a name and then as a number, so a value without a name can still be
// set. SetInteger refuses what the field's own width cannot hold.
void ParseInteger(ValueRef value, std::string_view text) {
    std::optional<int64_t> number;
    std::string expected = "a whole number";
    if (value.type->names) {
        number = value.type->names().Find(text);
        expected = fmt::format("one of {}", value.type->names().List());
    }
    if (!value.SetInteger(number ? *number : ParseNumber<int64_t>(text, expected))) Refuse(text, "in range");
}

template <class Time>
Time ParseTime(std::string_view text, std::string_view expected) {
    const std::optional<Time> time = Time::TryParse(text);
    if (!time) Refuse(text, expected);
    return *time;
}

// The text replaces the old elements, and an empty one leaves the list cleared. A bad item throws
// midway, with the items before it already stored.
void ParseList(ValueRef list, std::string_view text) {
    list.type->clear(list.address);
    size_t index = 0;
    for (std::string_view item : SplitNames(text)) {
        void* element = list.type->grow(list.address, index++);
        if (!element) Refuse(text, "short enough for this array");
        ParseValue({element, list.type->element()}, item);
    }
}

/// A small record can be written as its fields in order, separated by blanks: "0.5 2".
void ParseRecord(ValueRef record, std::string_view text) {
    std::string_view rest = Text::Trim(text);
    for (const Field& field : record.type->fields(record.address)) {
        // Fewer values than fields will do: the remaining fields keep what they had.
        if (rest.empty()) return;
        const size_t end = std::min(rest.find(' '), rest.size());
        ParseValue(field.Of(record.address), rest.substr(0, end));
        rest = Text::Trim(rest.substr(end));
    }
    if (!rest.empty()) Refuse(text, "short enough for this record");
}

template <class Stored>
int64_t Load(const void* address) {
    // The bytes are copied because the value may be an enum, which must not be read through a
    // pointer to Stored.
    Stored stored;
    std::memcpy(&stored, address, sizeof stored);
    return stored;
}

// Writes nothing unless the number survives the cast: 300 as uint8_t becomes 44, so the field
// keeps its value and the caller gets false.
template <class Stored>
bool Store(void* address, int64_t number) {
    const auto stored = static_cast<Stored>(number);
    if (stored != number) return false;
    std::memcpy(address, &stored, sizeof stored);
    return true;
}

}  // namespace

// Sign matters as well as width: a byte of 0xFF reads as -1 or as 255.
int64_t ValueRef::Integer() const {
    switch (type->bytes) {
        case 1: return type->isSigned ? Load<int8_t>(address) : Load<uint8_t>(address);
        case 2: return type->isSigned ? Load<int16_t>(address) : Load<uint16_t>(address);
        case 4: return type->isSigned ? Load<int32_t>(address) : Load<uint32_t>(address);
        default: return Load<int64_t>(address);
    }
}

bool ValueRef::SetInteger(int64_t number) const {
    switch (type->bytes) {
        case 1: return type->isSigned ? Store<int8_t>(address, number) : Store<uint8_t>(address, number);
        case 2: return type->isSigned ? Store<int16_t>(address, number) : Store<uint16_t>(address, number);
        case 4: return type->isSigned ? Store<int32_t>(address, number) : Store<uint32_t>(address, number);
        default: return Store<int64_t>(address, number);
    }
}

// The names are views into `list`, whose characters must outlive them. A comma at the end adds no
// name, but a gap does: "a,,b," yields "a", "" and "b".
std::vector<std::string_view> SplitNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!Text::Trim(list).empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        names.push_back(Text::Trim(list.substr(0, comma)));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return names;
}

FieldTable::FieldTable(const void* record, const char* names, std::initializer_list<ValueRef> members) {
    Add(record, names, members);
}

// Names and members are matched by order, so `names` must hold at least as many as there are
// members. Storing offsets instead of addresses lets the table serve other records of the same
// type.
void FieldTable::Add(const void* record, const char* names, std::initializer_list<ValueRef> members) {
    const std::vector<std::string_view> split = SplitNames(names);
    auto name = split.begin();
    for (const ValueRef& member : members) {
        const ptrdiff_t offset = static_cast<const char*>(member.address) - static_cast<const char*>(record);
        m_fields.push_back({*name++, offset, member.type});
    }
}

const Field* FieldTable::Find(std::string_view name) const {
    for (const Field& field : m_fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// A name's place in the list is its value's place in m_values, so the two must stay in step.
std::optional<int64_t> EnumNames::Find(std::string_view name) const {
    const std::vector<std::string_view> names = SplitNames(m_list);
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return m_values[found - names.begin()];
}

// The first of several names for one value wins, and an unlisted value gives an empty view. The
// split vector dies here, but the view points at m_list's characters.
std::string_view EnumNames::NameOf(int64_t value) const {
    const auto found = std::ranges::find(m_values, value);
    return found == m_values.end() ? std::string_view() : SplitNames(m_list)[found - m_values.begin()];
}

// assign comes first so that `to` has the same sizes, keys and nulls as `from`, which Detach
// relies on.
void DeepCopier::Copy(ValueRef to, ValueRef from) {
    to.type->assign(to.address, from.address);
    Detach(to, from);
}

// `to` is a shallow copy of `from`. Gives it its own copy of everything that the two still share.
void DeepCopier::Detach(ValueRef to, ValueRef from) {
    const TypeInfo& type = *to.type;
    switch (type.kind) {
        case Kind::Nullable:
            if (!type.get(from.address)) break;
            if (type.isShared) {
                DetachShared(to, from);
            } else {
                Detach({type.get(to.address), type.element()}, {type.get(from.address), type.element()});
            }
            break;
        case Kind::List:
            for (size_t i = 0; i < type.size(from.address); ++i) {
                // Both lists are equally long by now, so grow serves to reach an existing element,
                // not to add one.
                Detach({type.grow(to.address, i), type.element()}, {type.grow(from.address, i), type.element()});
            }
            break;
        case Kind::Map:
            type.visit(from.address, [&](const std::string& key, void* mapped) {
                Detach({type.insert(to.address, key), type.element()}, {mapped, type.element()});
            });
            break;
        case Kind::Record:
            for (const Field& field : type.fields(from.address)) Detach(field.Of(to.address), field.Of(from.address));
            break;
        case Kind::Link:
            // Without m_relink a link stays as assign left it.
            if (m_relink) m_relink(to);
            break;
        default: break;
    }
}

// Keeps sharing as it was: two pointers to one object become two pointers to one copy. The entry
// in m_copies refers to the pointer `to`, not to the new object, so that pointer must stay in
// place while the copier works.
void DeepCopier::DetachShared(ValueRef to, ValueRef from) {
    const TypeInfo& type = *to.type;
    void* source = type.get(from.address);
    const auto [earlier, isFirst] = m_copies.try_emplace(source, to);
    // An object and its first member can have the same address, so the type must match too.
    if (!isFirst && earlier->second.type == to.type) {
        type.assign(to.address, earlier->second.address);
    } else {
        // The entry is made and create has run before Copy walks the contents, so a loop back to
        // this object finds its copy and ends.
        Copy({type.create(to.address), type.element()}, {source, type.element()});
    }
}

void ParseValue(ValueRef value, std::string_view text) {
    const TypeInfo& type = *value.type;
    switch (type.kind) {
        case Kind::Bool: value.As<bool>() = ParseBool(text); return;
        case Kind::Integer: return ParseInteger(value, text);
        case Kind::Float: value.As<float>() = ParseNumber<float>(text, "a number"); return;
        case Kind::Double: value.As<double>() = ParseNumber<double>(text, "a number"); return;
        case Kind::Text: value.As<std::string>() = text; return;
        case Kind::Date: value.As<DateTime>() = ParseTime<DateTime>(text, "a date"); return;
        case Kind::Span: value.As<TimeSpan>() = ParseTime<TimeSpan>(text, "a time span"); return;
        // create comes first, so the text is read into a new value and has no way to say null.
        case Kind::Nullable: return ParseValue({type.create(value.address), type.element()}, text);
        case Kind::List: return ParseList(value, text);
        case Kind::Record: return ParseRecord(value, text);
        case Kind::Bits:
            // vector<bool> packs its bits and has no elements to point at, so ParseList, which
            // needs an address for each item, cannot fill it.
            value.As<std::vector<bool>>().clear();
            for (std::string_view item : SplitNames(text)) value.As<std::vector<bool>>().push_back(ParseBool(item));
            return;
        case Kind::Opaque:
            // An opaque type without a parse function falls to the throw below, as maps and links
            // do.
            if (type.parse) return type.parse(value.address, text);
            break;
        case Kind::Map:
        case Kind::Link: break;
    }
    throw std::invalid_argument("this field cannot be set from a text");
}

}  // namespace tw
