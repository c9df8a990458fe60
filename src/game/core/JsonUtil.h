// Lists of integers and maps with integer keys, each as a JSON text of its own. Malformed JSON throws JsonError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace tw::JsonUtil {

std::vector<int> ImportList(std::string_view json);
std::string ExportList(const std::vector<int>& list);

/// `Value` is bool, int, int64_t or std::vector<int>. An entry whose key or value does not parse is skipped.
template <class Value>
OrderedMap<int, Value> ImportDictionary(std::string_view json);
template <class Value>
std::string ExportDictionary(const OrderedMap<int, Value>& dictionary);

}  // namespace tw::JsonUtil
