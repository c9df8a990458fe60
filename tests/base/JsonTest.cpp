/*
 * Pins the JSON text of records to the exact character and checks that reading restores them.
 * Sample covers many kinds of field through the general path, Plain holds only simple ones, and
 * SaveParts adds spans, unsigned ids and a sorted map. Text is compared more often than objects,
 * since one string covers every field and its order. Other tests cover writing a record in pieces,
 * refusing bad input and copying deeply.
 */
#include "base/Json.h"

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/OrderedMap.h"

namespace tw {
namespace {

enum class Side { East = 1, West = 2 };

struct Member {
    int id = 0;
    FIELDS(id);
};

struct Sample {
    // The tests fill this by position, so the order of the members matters as well as the order in
    // FIELDS, which the written text follows.
    int count = 0;
    int64_t coins = 0;
    float rate = 0;
    bool flag = false;
    Side side = Side::East;
    std::string name;
    std::optional<std::string> note;
    DateTime at;
    std::vector<std::shared_ptr<Member>> members;
    std::vector<bool> cleared;
    OrderedMap<int, bool> seen;
    FIELDS(count, coins, rate, flag, side, name, note, at, members, cleared, seen);
};

TEST(Json, WritesTheExactTextAndReadsItBack) {
    // The float 0.1f is written with 15 digits of its real value. The last character of the name
    // lies beyond U+FFFF, so it is escaped as a surrogate pair.
    Sample sample{-3, 5'000'000'000, 0.1f, true, Side::West, "織\"/\n𠮷"};
    sample.members = {std::make_shared<Member>(Member{7}), nullptr};
    sample.cleared = {true, false};
    // Key 5 goes in before 3 and must be written first: the map keeps insertion order, not numeric
    // order.
    sample.seen[5] = true;
    sample.seen[3] = false;
    const std::string text = R"({"count":-3,"coins":5000000000,"rate":0.100000001490116,"flag":true,"side":2,)"
                             R"("name":"\u7E54\"/\n\uD842\uDFB7","note":null,"at":"01/01/0001 00:00:00",)"
                             R"("members":[{"id":7},null],"cleared":[true,false],"seen":{"5":true,"3":false}})";
    EXPECT_EQ(JsonMapper::ToJson(sample), text);
    EXPECT_EQ(JsonMapper::ToJson(JsonMapper::ToObject<Sample>(text)), text);
    // A whole float keeps its decimal point, which sets it apart from an integer in the text.
    EXPECT_EQ(JsonMapper::ToJson(2.0f), "2.0");
}

// Save files keep the text form byte for byte, so every kind of character is pinned.
TEST(Json, EscapesTextExactly) {
    // The control-character case passes its length, or the string would end at the zero byte. In
    // the broken text the cut-off two-byte sequence gives one replacement, while the last two
    // bytes give one each. The long case puts a quote between two plain runs of 40 characters.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, 0-9 ~!", R"("plain text, 0-9 ~!")"},
        {"\"\\/", R"("\"\\/")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1f\x7f\0", 4), R"("\u0001\u001F\u007F\u0000")"},
        {"é織𠮷", R"("\u00E9\u7E54\uD842\uDFB7")"},
        // Broken UTF-8 becomes replacement characters, as many as the reader finds.
        {"\xff\xe7\xb9!\xc0\x80", R"("\uFFFD\uFFFD!\uFFFD\uFFFD")"},
        {std::string(40, 'a') + "\"" + std::string(40, 'b'),
         '"' + std::string(40, 'a') + "\\\"" + std::string(40, 'b') + '"'},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(JsonMapper::ToJson(text), json) << text;
}

TEST(Json, ARecordWrittenFieldByFieldIsItsWholeTextAndAnEscapedPieceIsPartOfItsText) {
    Sample sample{-3, 5'000'000'000, 0.1f, true, Side::West, "織\"/\n"};
    sample.members = {std::make_shared<Member>(Member{7})};
    sample.seen[5] = true;
    std::vector<std::string> parts;
    JsonMapper::RecordStream stream(sample, [&](std::string_view part) { parts.emplace_back(part); });
    stream.WriteThrough("rate");
    EXPECT_EQ(parts.size(), 3u) << "count, coins and rate";
    // The name comes in pieces, as the towns of a save do; the member itself is not read.
    sample.name.clear();
    stream.WriteTextThrough("name", [](const JsonMapper::RecordStream::Sink& piece) {
        // The empty piece must add nothing, and the pieces together must equal the name in a
        // single run.
        for (const char* text : {"織", "\"/", "", "\n"}) piece(text);
    });
    // The name is put back because the comparison below writes the whole sample again.
    sample.name = "織\"/\n";
    // Each refused call must leave the stream as it was; the whole text is still checked after
    // Finish.
    EXPECT_THROW(stream.WriteThrough("coins"), JsonError) << "already written";
    EXPECT_THROW(stream.WriteThrough("nothing"), JsonError);
    EXPECT_THROW(stream.WriteTextThrough("members", [](auto&) {}), JsonError) << "not a text";
    stream.Finish();
    std::string whole;
    for (const std::string& part : parts) whole += part;
    EXPECT_EQ(whole, JsonMapper::ToJson(sample));

    std::string empty;
    JsonMapper::RecordStream(Member{}, [&](std::string_view part) { empty += part; }).WriteThrough("id");
    EXPECT_EQ(empty, R"({"id":0)") << "the record stays open until Finish";

    // The text of a record escaped piece by piece, as a save wraps it, is its JSON string without the quotes.
    std::string escaped;
    for (size_t at = 0; at < whole.size(); at += 7) JsonMapper::AppendEscaped(escaped, whole.substr(at, 7));
    EXPECT_EQ('"' + escaped + '"', JsonMapper::ToJson(whole));
}

TEST(Json, SkipsUnknownMembersAndWidensNumbers) {
    // An unknown member is skipped with all it contains, and an integer is accepted for a float.
    // The empty note must stay apart from a missing one, and the all-zero date reads as tick 0.
    const auto sample = JsonMapper::ToObject<Sample>(
        R"({"extra":{"a":[1]},"rate":7,"name":null,"note":"","members":null,"at":"0000-00-00 00:00:00"})");
    EXPECT_EQ(sample.rate, 7);
    EXPECT_EQ(sample.note, "");
    EXPECT_EQ(sample.at.Ticks(), 0);
}

TEST(Json, RefusesWhatDoesNotFit) {
    // The nesting sits in a member the record does not know, so even skipped content must end in a
    // JsonError and not exhaust the stack.
    const std::string deep = R"({"extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // The count 2147483648 is one above the largest int. A null is refused for a number and for
    // the whole record, though the test above accepts it for a string.
    for (const std::string& text : std::vector<std::string>{
             "", "{", "[]", "null", R"({"count":7.5})", R"({"count":null})", R"({"count":"7"})", deep,
             R"({"count":2147483648})", R"({"name":3})", R"({"at":"soon"})", R"({"seen":{"x":true}})"}) {
        // Only the start is shown on failure, as the deep case is 200,000 characters long.
        EXPECT_THROW(JsonMapper::ToObject<Sample>(text), JsonError) << text.substr(0, 40);
    }
}

/// A record of plain fields only, which the reader takes without a document when its text is as ToJson writes it.
struct Plain {
    int count = 0;
    int64_t coins = 0;
    bool flag = false;
    Side side = Side::East;
    std::string name;
    DateTime at;
    // The narrow type gives the cases a close limit: 255 fits and 256 is refused.
    uint8_t small = 0;
    FIELDS(count, coins, flag, side, name, at, small);
};

// A record of plain fields reads the same whether its text is exactly as ToJson writes it or in any other form that
// JSON allows; what does not fit is refused either way.
TEST(Json, APlainRecordReadsTheSameFromItsOwnTextAsFromAnyOther) {
    // No field here has its default value, so a field that the text leaves out can be seen to keep
    // what it held.
    const Plain before{9, 9, true, Side::West, "前", DateTime(2020, 1, 1), 7};
    const std::string beforeText =
        R"({"count":9,"coins":9,"flag":true,"side":2,"name":"\u524D","at":"01/01/2020 00:00:00","small":7})";
    // The case with an empty object expects this text, so the test stops here if it is wrong.
    ASSERT_EQ(JsonMapper::ToJson(before), beforeText);
    const std::string read = R"({"count":-3,"coins":5000000000,"flag":false,"side":1,"name":"\u7E54\"/\n","at":)"
                             R"("01/03/2027 15:25:18","small":255})";
    // The accepted cases vary hex case, escaped slashes, member order, spacing and date digits,
    // and turn -0 into 0 and a null name into an empty one. The refused ones have a leading zero,
    // a fraction for an integer, 30 February, half a surrogate pair, a raw control character, text
    // after the end, or 1 for a flag.
    const struct {
        std::string text;
        std::string after;  ///< Empty where the text is refused.
    } kCases[] = {
        {read, read},
        {R"({"count":-3,"coins":5000000000,"flag":false,"side":1,"name":"\u7e54\"\/\n","at":"01/03/2027 15:25:18",)"
         R"("small":255})",
         read},
        {R"({"name":"\uD842\uDFB7","count":0,"coins":-0,"flag":true,"side":2,"at":"1/1/2020 0:00:00","small":0})",
         R"({"count":0,"coins":0,"flag":true,"side":2,"name":"\uD842\uDFB7","at":"01/01/2020 00:00:00","small":0})"},
        {R"( {"count" : 1, "extra": [1], "name": null} )",
         R"({"count":1,"coins":9,"flag":true,"side":2,"name":"","at":"01/01/2020 00:00:00","small":7})"},
        {"{}", beforeText},
        {R"({"count":01,"coins":9,"flag":true,"side":2,"name":"","at":"01/01/2020 00:00:00","small":7})", ""},
        {R"({"count":1.0,"coins":9,"flag":true,"side":2,"name":"","at":"01/01/2020 00:00:00","small":7})", ""},
        {R"({"count":1,"coins":9,"flag":true,"side":2,"name":"","at":"01/01/2020 00:00:00","small":256})", ""},
        {R"({"count":1,"coins":9,"flag":true,"side":2,"name":"","at":"02/30/2020 00:00:00","small":7})", ""},
        {R"({"count":1,"coins":9,"flag":true,"side":2,"name":"\uD842","at":"01/01/2020 00:00:00","small":7})", ""},
        {"{\"count\":1,\"coins\":9,\"flag\":true,\"side\":2,\"name\":\"\x01\",\"at\":\"01/01/2020 00:00:00\","
         "\"small\":7}",
         ""},
        {R"({"count":1,"coins":9,"flag":true,"side":2,"name":"","at":"01/01/2020 00:00:00","small":7}x)", ""},
        {R"({"count":1,"coins":9,"flag":1,"side":2,"name":"","at":"01/01/2020 00:00:00","small":7})", ""},
    };
    for (const auto& [text, after] : kCases) {
        // Each case starts from a fresh copy, so nothing an earlier case wrote can carry over.
        Plain plain = before;
        if (after.empty()) {
            EXPECT_THROW(JsonMapper::ReadInto(plain, text), JsonError) << text;
            continue;
        }
        JsonMapper::ReadInto(plain, text);
        EXPECT_EQ(JsonMapper::ToJson(plain), after) << text;
    }
}

struct SaveParts {
    uint64_t id = 0;
    TimeSpan wait;
    DateTime last;
    std::map<std::string, int> counts;
    FIELDS(id, wait, last, counts);
};

// Dates are written to the second, as the server writes them.
TEST(Json, DatesSpansAndUnsignedIdsOfASaveComeBackAsTheyWere) {
    // The id is beyond the signed 64-bit range. The span is minus one day, one hour, one minute
    // and 1.5 seconds, which tests sign, days and fraction together; the date has whole seconds
    // because no more than that is written.
    const SaveParts parts{
        UINT64_MAX, TimeSpan::FromSeconds(-90061.5), DateTime(9999, 12, 31, 23, 59, 59), {{"b", 1}, {"a", 2}}};
    const SaveParts back = JsonMapper::ToObject<SaveParts>(JsonMapper::ToJson(parts));
    EXPECT_EQ(back.id, UINT64_MAX);
    EXPECT_EQ(back.wait, parts.wait);
    EXPECT_EQ(back.last, parts.last);
    EXPECT_EQ(back.counts, parts.counts);
}

TEST(DeepCopy, SharesNothingWithTheSourceButKeepsInnerSharing) {
    Sample source;
    const auto member = std::make_shared<Member>(Member{7});
    // The same member stands twice, so the copy can show whether sharing survives.
    source.members = {member, member, nullptr};
    const Sample copy = DeepCopy(source);
    // The copy holds a new object, yet its first two entries point to the same one; copying each
    // entry separately would pass the first check and fail the second.
    EXPECT_NE(copy.members[0], member);
    EXPECT_EQ(copy.members[0], copy.members[1]);
    EXPECT_EQ(copy.members[0]->id, 7);
    EXPECT_EQ(copy.members[2], nullptr);
}

}  // namespace
}  // namespace tw
