// The game's texts, from the table "strings" of the master data.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/master/Emission.h"

namespace tw::GameMessage {

/// The named ids are constants in `Msg`: content/messages/<area>.csv gives the header "messages/<area>.h".
enum class eID : int {};

/// For runs of texts, as in `Msg::LoadingText1 + index`.
constexpr eID operator+(eID id, int offset) {
    return eID{static_cast<int>(id) + offset};
}

/// The placeholders "<NAME>" to "<STR3>".
enum class eKeyword { NAME, NUM1, NUM2, NUM3, STR1, STR2, STR3 };

enum class eLanguage { Invalid = -1, Japanese, English, Chinese, Korean, Max };

/// Replaces the whole table by lines of an id and a text. A line without an id follows the one above it.
void Load(std::string_view text);

/// "text not found" for an id that the table lacks.
std::string Get(eID id);
std::optional<std::string> GetOrNull(eID id);
std::string Get(eID id, eKeyword keyword, std::string_view replacement);
/// Replaces in the order given: `Get(id, {{eKeyword::NAME, name}, {eKeyword::NUM1, "3"}})`.
std::string Get(eID id, std::initializer_list<std::pair<eKeyword, std::string>> replacements);
int GetCnt();

/// The face with which the navigator says a line.
eEmission GetExpression(eID id);

/// The device's language at the first load. It selects nothing, since the table has one column of texts.
eLanguage GetLanguage();
void SetLanguage(eLanguage language);

}  // namespace tw::GameMessage
