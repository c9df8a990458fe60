/*
 * Reads and writes integer lists and integer-keyed maps through JsonMapper. ImportDictionary has
 * ReadMembers split the object into key and value texts, then parses each pair by itself with
 * ParseInt and ParseValue.
 */
#include "game/core/JsonUtil.h"

#include "base/Json.h"
#include "base/Number.h"
#include "base/Text.h"

namespace tw::JsonUtil {
namespace {

template <class Value>
std::optional<Value> ParseValue(std::string_view text) {
    // The branch is chosen at compile time. Case and outer blanks do not matter here: " True " is
    // true, while "1" is no bool.
    if constexpr (std::is_same_v<Value, bool>) {
        const std::string word = Text::ToLower(Text::Trim(text));
        return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
    } else if constexpr (std::is_same_v<Value, int>) {
        return ParseInt(text);
    } else if constexpr (std::is_same_v<Value, int64_t>) {
        return ParseLong(text);
    } else {
        try {
            // The catch covers this one value, so a bad list costs only its own entry. A JsonError
            // from ReadMembers still reaches the caller of ImportDictionary.
            return ImportList(text);
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }
}

}  // namespace

std::vector<int> ImportList(std::string_view json) {
    return JsonMapper::ToObject<std::vector<int>>(json);
}

std::string ExportList(const std::vector<int>& list) {
    return JsonMapper::ToJson(list);
}

template <class Value>
OrderedMap<int, Value> ImportDictionary(std::string_view json) {
    OrderedMap<int, Value> dictionary;
    for (const auto& [keyText, valueText] : JsonMapper::ReadMembers(json)) {
        const std::optional<int> key = ParseInt(keyText);
        const std::optional<Value> value = ParseValue<Value>(valueText);
        // If two keys parse to the same number, the later value replaces the earlier.
        if (key && value) dictionary[*key] = *value;
    }
    return dictionary;
}

template <class Value>
std::string ExportDictionary(const OrderedMap<int, Value>& dictionary) {
    return JsonMapper::ToJson(dictionary);
}

// The template bodies are visible only here, so a `Value` without an instantiation below fails to
// link. A new type also needs its branch in ParseValue.
template OrderedMap<int, bool> ImportDictionary(std::string_view);
template OrderedMap<int, int> ImportDictionary(std::string_view);
template OrderedMap<int, int64_t> ImportDictionary(std::string_view);
template OrderedMap<int, std::vector<int>> ImportDictionary(std::string_view);
template std::string ExportDictionary(const OrderedMap<int, bool>&);
template std::string ExportDictionary(const OrderedMap<int, int>&);
template std::string ExportDictionary(const OrderedMap<int, int64_t>&);
template std::string ExportDictionary(const OrderedMap<int, std::vector<int>>&);

}  // namespace tw::JsonUtil
