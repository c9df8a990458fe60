/*
 * Turns described values into JSON and back by walking the type tables, so a record needs no JSON
 * code of its own. Writing goes through Writer, which picks a method by the value's kind and calls
 * itself for what the value holds; RecordStream uses the same Writer but hands a record to a sink
 * field by field. Reading first tries PlainRecordReader on records of simple fields and otherwise
 * builds a rapidjson document, checks its depth and walks it with Read. Problems with the text or
 * the type are thrown as JsonError, and a failure in the document walk can leave the target partly
 * filled.
 */
#include "base/Json.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <variant>

#include "base/DateTime.h"
#include "base/Number.h"

namespace tw::JsonMapper {
namespace {

using Kind = TypeInfo::Kind;

/// No record nests this deep, so only hostile text or a cycle of records gets here.
constexpr int kMaxDepth = 64;
constexpr int kRealDigits = 15;
constexpr std::string_view kZeroDate = "0000-00-00 00:00:00";
/// The most that ToJson keeps for the thread's next text.
constexpr size_t kMostKeptText = 1 << 20;

/// The bytes that a JSON text holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kStandsForItself = [] {
    // The braces set every entry to false, so the controls, 0x7F and the bytes from 0x80 up stay
    // false and take the escaping path in WriteTextBody.
    std::array<bool, 256> plain{};
    for (int byte = ' '; byte <= '~'; ++byte) plain[byte] = byte != '"' && byte != '\\';
    return plain;
}();
/// The bytes that a JSON string may hold as they are, as the reader takes them: all but the controls, the quote and
/// the backslash.
constexpr std::array<bool, 256> kStandsForItselfInText = [] {
    std::array<bool, 256> plain{};
    // The counter is an int because the bound is 256, which an eight-bit counter could not reach.
    // Bytes from 0x80 up count as plain here, so raw UTF-8 is taken over unchanged, although the
    // writer itself escapes it.
    for (int byte = ' '; byte < 256; ++byte) plain[byte] = byte != '"' && byte != '\\';
    return plain;
}();

// Appends JSON to one growing string. The end of that string is also its only state: Separate
// looks at the last character to tell whether a comma is due.
class Writer {
public:
    Writer() = default;
    /// Writes at the end of `text`.
    explicit Writer(std::string text) : m_text(std::move(text)) {}
    // Moves the text out, so a writer is finished once and not used afterwards.
    std::string Finish() { return std::move(m_text); }

    // Gives the text without surrounding quotes, for callers that put the quotes there themselves.
    void WriteEscaped(std::string_view text) { WriteTextBody(text); }

    // Depth counts the steps from the outermost value, and a pointer counts as a step of its own.
    // A chain of records linked by pointers therefore uses two levels for each record. The limit
    // turns a cycle of shared pointers into an error instead of endless recursion.
    void Write(ValueRef value, int depth) {
        if (depth > kMaxDepth) throw JsonError("records are nested too deeply to be written");
        const TypeInfo& type = *value.type;
        switch (type.kind) {
            case Kind::Bool: return WriteBool(value.As<bool>());
            case Kind::Integer: return WriteInteger(value);
            case Kind::Float: return WriteReal(value.As<float>());
            case Kind::Double: return WriteReal(value.As<double>());
            case Kind::Text: return WriteText(value.As<std::string>());
            case Kind::Date: return WriteText(value.As<DateTime>().ToString());
            case Kind::Span: return WriteText(value.As<TimeSpan>().ToString());
            case Kind::Nullable: return WriteNullable(value, depth);
            case Kind::List: return WriteList(value, depth);
            case Kind::Bits: return WriteBits(value.As<std::vector<bool>>());
            case Kind::Map: return WriteMap(value, depth);
            case Kind::Record: return WriteRecord(value, depth);
            case Kind::Opaque:
            case Kind::Link: throw JsonError("a field has no JSON form");
        }
    }

private:
    void WriteBool(bool value) { m_text += value ? "true" : "false"; }

    void WriteInteger(ValueRef value) {
        const int64_t number = value.Integer();
        if (value.type->isSigned) {
            Append(fmt::format_int(number));
        } else {
            // Integer() hands an unsigned 64-bit value over as signed bits, so the cast back is
            // needed: the largest one arrives as -1 and is written as 18446744073709551615.
            Append(fmt::format_int(static_cast<uint64_t>(number)));
        }
    }

    void Append(const fmt::format_int& digits) { m_text.append(digits.data(), digits.size()); }

    void WriteReal(double value) {
        // JSON has no word for these, and one such field must not make a whole save unreadable.
        const std::string digits = FormatGeneral(std::isfinite(value) ? value : 0.0, kRealDigits);
        m_text += digits;
        // Keeps a real number recognisable as one: the digits "3" become "3.0", while digits that
        // already have a point or an exponent stay as they are.
        if (digits.find_first_of(".E") == std::string::npos) m_text += ".0";
    }

    // Saves hold JSON texts inside JSON, so most of what is written here is long runs of plain characters.
    void WriteText(std::string_view text) {
        m_text += '"';
        WriteTextBody(text);
        m_text += '"';
    }

    void WriteTextBody(std::string_view text) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const auto length = static_cast<int32_t>(text.size());
        for (int32_t at = 0; at < length;) {
            int32_t plainEnd = at;
            while (plainEnd < length && kStandsForItself[bytes[plainEnd]]) ++plainEnd;
            m_text.append(text.data() + at, plainEnd - at);
            if (plainEnd == length) break;
            at = plainEnd;
            UChar32 code;
            U8_NEXT_OR_FFFD(bytes, at, length, code);
            WriteCharacter(code);
        }
    }

    void WriteCharacter(UChar32 code) {
        switch (code) {
            case '"': m_text += "\\\""; return;
            case '\\': m_text += "\\\\"; return;
            case '\b': m_text += "\\b"; return;
            case '\t': m_text += "\\t"; return;
            case '\n': m_text += "\\n"; return;
            case '\f': m_text += "\\f"; return;
            case '\r': m_text += "\\r"; return;
            default: break;
        }
        if (code >= ' ' && code <= '~') {
            m_text += static_cast<char>(code);
        } else if (U_IS_BMP(code)) {
            WriteUnit(code);
        } else {
            WriteUnit(U16_LEAD(code));
            WriteUnit(U16_TRAIL(code));
        }
    }

    /// One UTF-16 unit as \uXXXX.
    void WriteUnit(UChar32 unit) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        const char escape[] = {
            '\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
        // The array has no terminating null, so its size is exactly the six characters of the
        // escape.
        m_text.append(escape, sizeof escape);
    }

    void WriteNullable(ValueRef value, int depth) {
        // An absent value has no address to write from, so it becomes null; a present one is
        // written with no wrapper around it.
        if (void* held = value.type->get(value.address)) return Write({held, value.type->element()}, depth + 1);
        m_text += "null";
    }

    void WriteList(ValueRef list, int depth) {
        m_text += '[';
        for (size_t i = 0, size = list.type->size(list.address); i < size; ++i) {
            Separate();
            // Here grow only looks the element up, since i is below the size and nothing has to be
            // added.
            Write({list.type->grow(list.address, i), list.type->element()}, depth + 1);
        }
        m_text += ']';
    }

    void WriteBits(const std::vector<bool>& bits) {
        m_text += '[';
        for (bool bit : bits) {
            Separate();
            WriteBool(bit);
        }
        m_text += ']';
    }

    void WriteMap(ValueRef map, int depth) {
        m_text += '{';
        // JSON names must be texts, so visit gives integer and enumeration keys as decimal
        // numbers: key 7 is written as "7". A key can hold any characters and so goes through
        // WriteText, unlike the field names in WriteRecord, which are C++ identifiers.
        map.type->visit(map.address, [&](const std::string& key, void* mapped) {
            Separate();
            WriteText(key);
            m_text += ':';
            Write({mapped, map.type->element()}, depth + 1);
        });
        m_text += '}';
    }

    void WriteRecord(ValueRef record, int depth) {
        m_text += '{';
        for (const Field& field : record.type->fields(record.address)) {
            Separate();
            m_text += '"';
            m_text += field.name;
            m_text += "\":";
            Write(field.Of(record.address), depth + 1);
        }
        m_text += '}';
    }

    // Puts a comma before an item unless it is the first. A finished value ends in a quote, a
    // digit, a letter or a closing bracket, so an opening bracket at the end means that nothing
    // has been written in this container yet. Text must already be there, because back() needs a
    // character.
    void Separate() {
        if (m_text.back() != '[' && m_text.back() != '{') m_text += ',';
    }

    std::string m_text;
};

// The length is passed along because a JSON string may contain a null character. The view points
// into the document and is valid only as long as the document is. The value must be a string.
std::string_view TextOf(const rapidjson::Value& json) {
    return {json.GetString(), json.GetStringLength()};
}

void Require(bool holds, std::string_view expected) {
    if (!holds) throw JsonError(fmt::format("expected {}", expected));
}

void Read(ValueRef value, const rapidjson::Value& json);

// An unsigned 64-bit field needs its own check, as its upper half does not fit an int64_t; such a
// number travels as signed bits, the reverse of WriteInteger. Other fields take the int64_t range
// and leave the width to SetInteger, so 300 for a one-byte field fails with "expected a smaller
// number". A fraction such as 5.0 is not a whole number here.
void ReadInteger(ValueRef value, const rapidjson::Value& json) {
    const bool isWide = !value.type->isSigned && value.type->bytes == sizeof(uint64_t);
    Require(isWide ? json.IsUint64() : json.IsInt64(), "a whole number");
    Require(value.SetInteger(isWide ? static_cast<int64_t>(json.GetUint64()) : json.GetInt64()), "a smaller number");
}

template <class Time>
std::optional<Time> TimeOf(std::string_view text) {
    // The all-zero text stands for tick 0 and is tested before TryParse gets to see it. Both
    // readers come through here, so they agree on it.
    if (text == kZeroDate) return Time::FromTicks(0);
    return Time::TryParse(text);
}

template <class Time>
Time ReadTime(const rapidjson::Value& json) {
    Require(json.IsString(), "a time");
    const std::optional<Time> time = TimeOf<Time>(TextOf(json));
    Require(time.has_value(), "a time");
    return *time;
}

void ReadList(ValueRef list, const rapidjson::Value& json) {
    // Clearing comes first, so null gives an empty list. In a fixed array it resets all elements,
    // so a shorter JSON array leaves the rest at their defaults, while a longer one fails when
    // grow returns null.
    list.type->clear(list.address);
    if (json.IsNull()) return;
    Require(json.IsArray(), "an array");
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
        // Growing a vector may move its elements, so this address is used for the one element and
        // fetched anew in the next round.
        void* element = list.type->grow(list.address, i);
        Require(element, "a shorter array");
        Read({element, list.type->element()}, json[i]);
    }
}

void ReadBits(std::vector<bool>& bits, const rapidjson::Value& json) {
    bits.clear();
    if (json.IsNull()) return;
    Require(json.IsArray(), "an array");
    for (const rapidjson::Value& bit : json.GetArray()) {
        Require(bit.IsBool(), "true or false");
        bits.push_back(bit.GetBool());
    }
}

void ReadMap(ValueRef map, const rapidjson::Value& json) {
    map.type->clear(map.address);
    if (json.IsNull()) return;
    Require(json.IsObject(), "an object");
    for (const auto& member : json.GetObject()) {
        try {
            // The key is parsed and its entry made before the value is read into it. A repeated
            // name in a std::map finds the same entry and is read into it again.
            Read({map.type->insert(map.address, TextOf(member.name)), map.type->element()}, member.value);
        } catch (const std::invalid_argument& badKey) {
            // Insert reports an unsuitable key as std::invalid_argument; this turns it into the
            // error type that callers of the reader see, and that ReadRecord can prefix with the
            // field's name.
            throw JsonError(badKey.what());
        }
    }
}

// Goes by the names in the text, so their order is free. Unknown names are skipped, and a field
// that the text lacks keeps the value it had. Null for a nested record also leaves that record
// unchanged, whereas null empties a list, a map or a pointer.
void ReadRecord(ValueRef record, const rapidjson::Value& json) {
    Require(json.IsObject(), "an object");
    const FieldTable& fields = record.type->fields(record.address);
    for (const auto& member : json.GetObject()) {
        const Field* field = fields.Find(TextOf(member.name));
        if (!field || (member.value.IsNull() && field->type->kind == Kind::Record)) continue;
        try {
            Read(field->Of(record.address), member.value);
        } catch (const JsonError& error) {
            // Each record on the way out puts its field in front, so the message becomes a path: a
            // bad number inside a deck reads "deck: number: expected a whole number".
            throw JsonError(fmt::format("{}: {}", field->name, error.what()));
        }
    }
}

void Read(ValueRef value, const rapidjson::Value& json) {
    const TypeInfo& type = *value.type;
    switch (type.kind) {
        case Kind::Bool:
            Require(json.IsBool(), "true or false");
            value.As<bool>() = json.GetBool();
            return;
        case Kind::Integer: return ReadInteger(value, json);
        case Kind::Float:
            Require(json.IsNumber(), "a number");
            value.As<float>() = static_cast<float>(json.GetDouble());
            return;
        case Kind::Double:
            Require(json.IsNumber(), "a number");
            value.As<double>() = json.GetDouble();
            return;
        case Kind::Text:
            Require(json.IsString() || json.IsNull(), "a text");
            value.As<std::string>() = json.IsNull() ? std::string_view() : TextOf(json);
            return;
        case Kind::Date: value.As<DateTime>() = ReadTime<DateTime>(json); return;
        case Kind::Span: value.As<TimeSpan>() = ReadTime<TimeSpan>(json); return;
        case Kind::Nullable:
            if (json.IsNull()) return type.clear(value.address);
            // Create replaces whatever was held, so the new value starts from its defaults and is
            // not merged with the old one. Other owners of an old shared record keep it unchanged.
            return Read({type.create(value.address), type.element()}, json);
        case Kind::List: return ReadList(value, json);
        case Kind::Bits: return ReadBits(value.As<std::vector<bool>>(), json);
        case Kind::Map: return ReadMap(value, json);
        case Kind::Record: return ReadRecord(value, json);
        case Kind::Opaque:
        case Kind::Link: throw JsonError("this field has no JSON form");
    }
}

// Counts levels of arrays and objects, and stops at the first branch that passes the limit, so its
// own recursion is bounded as well. It runs before Read and before ReadMembers writes values out,
// both of which recurse along the document.
bool IsTooDeep(const rapidjson::Value& json, int depth) {
    if (depth > kMaxDepth) return true;
    if (json.IsArray()) {
        return std::any_of(json.Begin(), json.End(), [&](const auto& item) { return IsTooDeep(item, depth + 1); });
    }
    if (json.IsObject()) {
        for (const auto& member : json.GetObject()) {
            if (IsTooDeep(member.value, depth + 1)) return true;
        }
    }
    return false;
}

/// Reads a record of plain fields as ToJson writes it, without building a document first: the server reads thousands
/// of such records (cards, presents) for one request. It takes only the exact text that ToJson writes for the
/// record's type, with every member in the table's order, and leaves anything else to the full reader, which reads the
/// whole text afresh; so it changes the record only once it has read all of it, and the two never differ.
class PlainRecordReader {
public:
    /// Whether the type's fields are all of the kinds that this reader knows.
    static bool Suits(const FieldTable& fields) {
        return std::all_of(fields.begin(), fields.end(), [](const Field& field) {
            const TypeInfo& type = *field.type;
            // Values pass through an int64_t in this reader, which cannot hold the upper half of
            // the unsigned 64-bit range, so records with such a field are left to the full reader.
            const bool isWide = type.kind == Kind::Integer && !type.isSigned && type.bytes == sizeof(uint64_t);
            return (type.kind == Kind::Integer && !isWide) || type.kind == Kind::Bool || type.kind == Kind::Text ||
                   type.kind == Kind::Date;
        });
    }

    explicit PlainRecordReader(std::string_view text) : m_text(text) {}

    /// Fills the record and returns true, or returns false and leaves it alone.
    bool ReadInto(ValueRef record) {
        const FieldTable& fields = record.type->fields(record.address);
        // The values wait here until the closing brace and the end of the text have been seen.
        // That is what lets ReadInto return false at any point with the record untouched.
        std::vector<Taken> values;
        values.reserve(fields.size());
        if (!Take('{')) return false;
        for (const Field& field : fields) {
            if (!values.empty() && !Take(',')) return false;
            if (!TakeName(field.name)) return false;
            std::optional<Taken> value = TakeValue(*field.type);
            if (!value) return false;
            values.push_back(std::move(*value));
        }
        if (!Take('}') || m_at != m_text.size()) return false;
        size_t index = 0;
        // Both loops go through the same table in the same order, so the index pairs each value
        // with the field it was read for.
        for (const Field& field : fields) Store(field.Of(record.address), std::move(values[index++]));
        return true;
    }

private:
    using Taken = std::variant<int64_t, bool, std::string, DateTime>;

    // Steps forward only on a match inside the text. The position thus never passes the end, which
    // the substr calls of the other methods rely on, as substr throws beyond it.
    bool Take(char expected) {
        if (m_at >= m_text.size() || m_text[m_at] != expected) return false;
        ++m_at;
        return true;
    }

    bool TakeName(std::string_view name) {
        if (!Take('"') || m_text.substr(m_at, name.size()) != name) return false;
        m_at += name.size();
        // The closing quote is part of the match, so the field "id" does not accept the name
        // "idx".
        return Take('"') && Take(':');
    }

    std::optional<Taken> TakeValue(const TypeInfo& type) {
        switch (type.kind) {
            case Kind::Integer: return TakeInteger(type);
            case Kind::Bool: return TakeBool();
            case Kind::Text: return TakeText();
            case Kind::Date: {
                std::optional<std::string> text = TakeText();
                if (!text) return std::nullopt;
                const std::optional<DateTime> time = TimeOf<DateTime>(*text);
                if (!time) return std::nullopt;
                return *time;
            }
            default: return std::nullopt;
        }
    }

    /// A whole number as JSON writes it, which the field can hold.
    std::optional<Taken> TakeInteger(const TypeInfo& type) {
        const size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-') ++m_at;
        // Marks where the digits begin, after any minus sign. For "-12" it is one past start; with
        // no digits at all m_at is still equal to it. "07" is refused because its first digit is 0
        // and more follow.
        const size_t digits = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') ++m_at;
        // JSON has no leading zeros, and a fraction or an exponent makes another kind of number.
        if (m_at == digits || (m_text[digits] == '0' && m_at - digits > 1)) return std::nullopt;
        if (m_at < m_text.size() && (m_text[m_at] == '.' || m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
            return std::nullopt;
        }
        int64_t number = 0;
        const auto [end, error] = std::from_chars(m_text.data() + start, m_text.data() + m_at, number);
        // A number beyond the int64_t range, such as 9223372036854775808, comes back as an error
        // here, and the text is left to the full reader.
        if (error != std::errc() || end != m_text.data() + m_at) return std::nullopt;
        int64_t fits = 0;
        // Tries the number on a scratch variable described as the field's type, to learn whether
        // it fits without touching the record. Eight bytes are enough for any width that Suits
        // lets through.
        if (!ValueRef(&fits, type).SetInteger(number)) return std::nullopt;
        return number;
    }

    std::optional<Taken> TakeBool() {
        for (const bool value : {true, false}) {
            const std::string_view word = value ? "true" : "false";
            if (m_text.substr(m_at, word.size()) == word) {
                m_at += word.size();
                return value;
            }
        }
        return std::nullopt;
    }

    /// A string with the escapes that ToJson writes, but for the halves of a surrogate pair, which the full reader
    /// pairs or refuses.
    std::optional<std::string> TakeText() {
        if (!Take('"')) return std::nullopt;
        std::string text;
        for (;;) {
            // Alternates between a run of plain bytes and one escape. Whatever else stops the run,
            // be it a raw control byte or the end of the text, matches neither the quote nor the
            // backslash and ends in a refusal.
            const size_t plainStart = m_at;
            while (m_at < m_text.size() && kStandsForItselfInText[static_cast<uint8_t>(m_text[m_at])]) ++m_at;
            text.append(m_text.data() + plainStart, m_at - plainStart);
            if (Take('"')) return text;
            if (!Take('\\') || !TakeEscape(text)) return std::nullopt;
        }
    }

    bool TakeEscape(std::string& text) {
        if (m_at >= m_text.size()) return false;
        const char escape = m_text[m_at++];
        constexpr std::string_view kEscapes = "\"\\/bfnrt";
        constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
        // The two strings are paired by position: 'n' is at index 5 in the first, and index 5 of
        // the second is a line feed.
        if (const size_t known = kEscapes.find(escape); known != std::string_view::npos) {
            text += kMeanings[known];
            return true;
        }
        if (escape != 'u' || m_at + 4 > m_text.size()) return false;
        uint32_t code = 0;
        const auto [end, error] = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, code, 16);
        // The end is compared because from_chars stops quietly at the first character that is no
        // hex digit: "00G1" would otherwise pass as 0. A surrogate has no UTF-8 form by itself and
        // is refused too.
        if (error != std::errc() || end != m_text.data() + m_at + 4 || U_IS_SURROGATE(code)) return false;
        m_at += 4;
        char bytes[U8_MAX_LENGTH];
        int32_t length = 0;
        bool isError = false;
        U8_APPEND(reinterpret_cast<uint8_t*>(bytes), length, U8_MAX_LENGTH, static_cast<UChar32>(code), isError);
        text.append(bytes, length);
        return !isError;
    }

    // Relies on TakeValue having made the alternative that belongs to the kind; the default case
    // is Date, the one remaining kind that Suits admits. SetInteger's result can be ignored, as
    // TakeInteger has already tried the number.
    static void Store(ValueRef field, Taken&& value) {
        switch (field.type->kind) {
            case Kind::Integer: field.SetInteger(std::get<int64_t>(value)); return;
            case Kind::Bool: field.As<bool>() = std::get<bool>(value); return;
            case Kind::Text: field.As<std::string>() = std::move(std::get<std::string>(value)); return;
            default: field.As<DateTime>() = std::get<DateTime>(value); return;
        }
    }

    std::string_view m_text;
    size_t m_at = 0;
};

rapidjson::Document Parse(std::string_view json) {
    rapidjson::Document document;
    // The iterative flag keeps the parser from recursing, so deep nesting cannot exhaust the stack
    // before IsTooDeep looks at the result. An empty view may have a null pointer, hence the
    // literal; empty text then ends as an ordinary parse error.
    document.Parse<rapidjson::kParseIterativeFlag>(json.empty() ? "" : json.data(), json.size());
    if (document.HasParseError()) {
        throw JsonError(fmt::format("{} (byte {})", rapidjson::GetParseError_En(document.GetParseError()),
                                    document.GetErrorOffset()));
    }
    if (IsTooDeep(document, 0)) throw JsonError("the text is nested too deeply");
    return document;
}

}  // namespace

std::string ToJson(ValueRef value) {
    // A long text written into a new string would move to a larger one at each doubling, and at that size each is
    // fresh memory from the system: the text is written where the thread's last one was, and copied out once.
    thread_local std::string written;
    written.clear();
    // The buffer is moved into the writer and back. If Write throws, it is lost with the writer,
    // and the next call starts by clearing whatever is left.
    Writer writer(std::move(written));
    writer.Write(value, 0);
    written = writer.Finish();
    std::string text = written;
    if (written.capacity() > kMostKeptText) written = std::string();
    return text;
}

// Moves the string through a writer to append without copying it. The text must not be a view into
// out, since growing the string can free the memory under it.
void AppendEscaped(std::string& out, std::string_view text) {
    Writer writer(std::move(out));
    writer.WriteEscaped(text);
    out = writer.Finish();
}

// Holds the record by reference, so the record has to outlive the stream, and changes made to a
// field before its turn do show in the output.
RecordStream::RecordStream(ValueRef record, Sink sink) : m_record(record), m_sink(std::move(sink)) {
    if (m_record.type->kind != Kind::Record) throw JsonError("only a record is written field by field");
}

// Sends all fields before the named one and returns its index, leaving that field to the caller.
// The search starts at m_next, so a field that was already written counts as missing, and it runs
// before anything is sent, so a wrong name sends nothing.
size_t RecordStream::WriteUpTo(std::string_view field) {
    const FieldTable& fields = m_record.type->fields(m_record.address);
    size_t index = m_next;
    while (index < fields.size() && fields.begin()[index].name != field) ++index;
    if (index == fields.size()) throw JsonError(fmt::format("the record has no field {} left to write", field));
    while (m_next < index) WriteField(m_next++);
    return index;
}

// With the fields a, b and c, a first call for b sends a, then b, and leaves m_next at 2, so that
// c is next.
void RecordStream::WriteThrough(std::string_view field) {
    WriteField(WriteUpTo(field));
    ++m_next;
}

// Writes a text field from pieces that the callback supplies; the value in the record itself is
// not used. Pieces are escaped one by one, so each must end between characters: a UTF-8 sequence
// split over two pieces would be decoded as broken halves.
void RecordStream::WriteTextThrough(std::string_view field, const std::function<void(const Sink&)>& write) {
    const size_t index = WriteUpTo(field);
    if (m_record.type->fields(m_record.address).begin()[index].type->kind != Kind::Text)
        throw JsonError(fmt::format("{} is not a text", field));
    ++m_next;
    m_sink(NameOf(index) + '"');
    std::string escaped;
    write([&](std::string_view piece) {
        escaped.clear();
        AppendEscaped(escaped, piece);
        m_sink(escaped);
    });
    m_sink("\"");
}

void RecordStream::Finish() {
    const FieldTable& fields = m_record.type->fields(m_record.address);
    // The opening brace normally comes with the name of the first field, so a record without
    // fields needs it sent here.
    if (fields.size() == 0) m_sink("{");
    while (m_next < fields.size()) WriteField(m_next++);
    m_sink("}");
}

// Index 0 brings the opening brace and later ones a comma. This gives valid JSON because the
// stream writes the fields strictly in order from 0.
std::string RecordStream::NameOf(size_t index) const {
    std::string name = index == 0 ? "{\"" : ",\"";
    name += m_record.type->fields(m_record.address).begin()[index].name;
    name += "\":";
    return name;
}

void RecordStream::WriteField(size_t index) {
    // A field is one level below its record, as in ToJson.
    Writer writer(NameOf(index));
    writer.Write(m_record.type->fields(m_record.address).begin()[index].Of(m_record.address), 1);
    m_sink(writer.Finish());
}

void ReadInto(ValueRef value, std::string_view json) {
    // The kind is tested first because the fields function is set only for records. When the quick
    // reader declines, the record is still as it was, and the full reader starts from the
    // beginning of the text.
    if (value.type->kind == Kind::Record && PlainRecordReader::Suits(value.type->fields(value.address)) &&
        PlainRecordReader(json).ReadInto(value)) {
        return;
    }
    Read(value, Parse(json));
}

// Gives the members in the order of the text, repeated names included. A string value comes
// without quotes and escapes, anything else as compact JSON: {"a":"x","b":[1, 2]} gives a with x
// and b with [1,2]. The string "1" and the number 1 therefore look the same in the result.
std::vector<std::pair<std::string, std::string>> ReadMembers(std::string_view json) {
    const rapidjson::Document document = Parse(json);
    Require(document.IsObject(), "an object");
    std::vector<std::pair<std::string, std::string>> members;
    for (const auto& member : document.GetObject()) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        member.value.Accept(writer);
        members.emplace_back(TextOf(member.name), member.value.IsString() ? TextOf(member.value) : buffer.GetString());
    }
    return members;
}

}  // namespace tw::JsonMapper
