/*
 * Checks that JSON dictionaries survive reading and writing, and that JSON text is laid out
 * correctly, by comparing whole strings, so order and spacing count as much as content.
 */
#include "game/core/JsonUtil.h"

#include <gtest/gtest.h>

#include "base/Json.h"
#include "game/core/JsonFormatter.h"

namespace tw {
namespace {

template <class Value>
std::string Reread(std::string_view json) {
    return JsonUtil::ExportDictionary(JsonUtil::ImportDictionary<Value>(json));
}

TEST(JsonUtil, DictionariesKeepTheirOrderAndSkipWhatDoesNotParse) {
    EXPECT_EQ(Reread<bool>(R"({"5":true,"x":false," 2 ":"FALSE","3":1})"), R"({"5":true,"2":false})");
    // Only the first entry stays: 3000000000 exceeds a 32-bit int, 1.5 is not whole and null is no
    // number.
    EXPECT_EQ(Reread<int>(R"({"1":-4,"2":3000000000,"3":1.5,"4":null})"), R"({"1":-4})");
    // The number lies above 2^53, so a detour through double would round it.
    EXPECT_EQ(Reread<int64_t>(R"({"2":639000000000000001})"), R"({"2":639000000000000001})");
    EXPECT_EQ(Reread<std::vector<int>>(R"({"1":[3,2],"2":[],"3":7,"4":"[9]"})"), R"({"1":[3,2],"2":[],"4":[9]})");
    EXPECT_THROW(Reread<int>(R"({"1":)"), JsonError);
}

TEST(JsonFormatter, LaysOutOnlyWhatIsOutsideStrings) {
    using namespace JsonFormatter;
    EXPECT_EQ(ToMinifyPrint(R"({ "a b": "\u57CE\n\uD842\uDFB7\/" })"), R"({"ab":"城𠮷/"})");
    EXPECT_EQ(ToPrettyPrint(R"({"a":[],"b":["{:,",2]})", IndentType::Space, 1),
              "{\n \"a\": [],\n \"b\": [\n  \"{:,\",\n  2\n ]\n}");
    EXPECT_THROW(ToPrettyPrint("{}", IndentType{2}), std::out_of_range);
}

}  // namespace
}  // namespace tw
