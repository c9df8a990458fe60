/*
 * Holds the game's texts by id, fills in their placeholders and tells which face the navigator
 * makes with a line. Load replaces the whole table and notes the highest of her ids, on which
 * GetExpression depends. The texts, that id and the language are shared by all callers, so a
 * lookup before the first Load finds no text.
 */
#include "game/master/GameMessage.h"

#include <unordered_map>

#include "base/Lists.h"
#include "base/Text.h"
#include "game/master/UnicodeCSVReader.h"
#include "platform/Device.h"

namespace tw::GameMessage {
namespace {

enum Column { kIdColumn, kTextColumn };

/// In the order of eKeyword.
const std::vector<std::string_view> kTags = {"<NAME>", "<NUM1>", "<NUM2>", "<NUM3>", "<STR1>", "<STR2>", "<STR3>"};

/// The navigator's lines that she does not say with her normal face.
const std::pair<eEmission, std::vector<int>> kExpressions[] = {
    {eEmission::eNone, {10010, 10020, 10050, 10051, 10060, 10070, 10440, 10490}},
    {eEmission::eHappy, {10032, 10041, 10083, 10094, 10100, 10110, 10120, 10122, 10151, 10170, 10180, 10200, 10220,
                         10240, 10250, 10251, 10272, 10290, 10292, 10332, 10350, 10380, 10382, 10403, 10410, 10414,
                         10415, 10430, 10450, 10470, 10480, 10502, 10510, 10513, 10530, 10540, 10550, 10551, 10560,
                         10590, 10610, 10630, 10640, 10641, 10660, 10682, 10690, 10700, 10742}},
    {eEmission::eAngry, {10040, 10081, 10340, 10420, 10520, 10600}},
    {eEmission::eJoy, {10042, 10130, 10270, 10280, 10300, 10320, 10330, 10352, 10370, 10400, 10412,
                       10504, 10572, 10580, 10620, 10680, 10720, 10723, 10730, 10733, 10741}},
    {eEmission::eSuprise, {10080}},
};

/// Her lines have the ids up to this one.
constexpr int kNavigatorIdLimit = 19999;
/// The expressions begin here, and this one holds even in a table without her lines.
constexpr int kFirstExpressiveId = 10010;

std::unordered_map<int, std::string> s_texts;
int s_lastNavigatorId = kFirstExpressiveId;
eLanguage s_language = eLanguage::Invalid;
bool s_wasLoaded = false;

// The code is compared as a whole, so one with a region added, such as "ja-JP", counts as English.
eLanguage DeviceLanguage() {
    const std::string code = Device::Language();
    return code == "ja" ? eLanguage::Japanese : code == "zh" ? eLanguage::Chinese : eLanguage::English;
}

}  // namespace

void Load(std::string_view text) {
    // Only the first load takes the device's language, and it replaces one set earlier. Later
    // loads keep what SetLanguage chose.
    if (!std::exchange(s_wasLoaded, true)) SetLanguage(DeviceLanguage());

    s_texts.clear();
    s_lastNavigatorId = kFirstExpressiveId;
    const UnicodeCSVReader reader(text);
    int id = 0;
    for (int row = 0; row < reader.getRowSize(); ++row) {
        const int written = reader.getInt(row, kIdColumn);
        // A line without an id continues the count: 500, blank, blank gives 500, 501 and 502.
        // Moving such a line therefore changes its id, and of two lines with the same id the later
        // one stays.
        id = written != 0 ? written : id + 1;
        s_texts[id] = Text::Replace(reader.get(row, kTextColumn), "<br>", "\n");
        if (id <= kNavigatorIdLimit) s_lastNavigatorId = std::max(s_lastNavigatorId, id);
    }
}

// Tells a missing id from a text that is present but empty, which Get alone would not.
std::optional<std::string> GetOrNull(eID id) {
    const auto found = s_texts.find(static_cast<int>(id));
    return found == s_texts.end() ? std::nullopt : std::optional(found->second);
}

std::string Get(eID id) {
    return GetOrNull(id).value_or("text not found");
}

std::string Get(eID id, eKeyword keyword, std::string_view replacement) {
    return Get(id, {{keyword, std::string(replacement)}});
}

std::string Get(eID id, std::initializer_list<std::pair<eKeyword, std::string>> replacements) {
    std::string text = Get(id);
    for (const auto& [keyword, replacement] : replacements) {
        const std::string_view tag = At(kTags, static_cast<int>(keyword));
        // The replacements run one after the other over the whole text, so each occurrence of a
        // tag is filled, and a tag inside an earlier replacement is filled by a later pair.
        if (!tag.empty()) text = Text::Replace(text, tag, replacement);
    }
    return text;
}

int GetCnt() {
    return static_cast<int>(s_texts.size());
}

eEmission GetExpression(eID id) {
    const int number = static_cast<int>(id);
    // Ids beyond the loaded lines get the normal face even if kExpressions lists them. If her last
    // line is 10100, then 10032 is still happy but 10110 is not.
    if (number > s_lastNavigatorId) return eEmission::eNormal;
    for (const auto& [expression, lines] : kExpressions) {
        if (Contains(lines, number)) return expression;
    }
    return eEmission::eNormal;
}

eLanguage GetLanguage() {
    return s_language;
}

void SetLanguage(eLanguage language) {
    // Values outside the range, Invalid and Max included, are ignored and the present language
    // stays.
    if (language > eLanguage::Invalid && language < eLanguage::Max) s_language = language;
}

}  // namespace tw::GameMessage
