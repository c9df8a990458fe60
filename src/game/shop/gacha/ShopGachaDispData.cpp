/*
 * Turns the flat list of gacha records into display rows, one for each order value. The list is
 * first prepared in place: the tutorial's record is put in, ten-draws are appended for point
 * gachas, and ticket gachas without a held ticket are dropped. Pairing then rests on position
 * alone, the first record of an order becoming the single draw and the second the multi draw. The
 * records are shared pointers, so a change made through one list is seen by every holder, and
 * building the rows itself shortens the records' names.
 */
#include "game/shop/gacha/ShopGachaDispData.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "base/Text.h"
#include "game/master/GameMessage.h"
#include "messages/common.h"

namespace tw {
namespace {

// Month and day are padded to two digits. A day of the week outside 0 to 6 leaves the brackets
// empty.
std::string DateText(const DateTime& date, const char* tail) {
    return fmt::format("{:04}年{:02}月{:02}日({}){}", date.Year(), date.Month(), date.Day(),
                       ShopGachaDispData::GetWeekString(date.DayOfWeek()), tail);
}

// GetString keeps the opening quote, so it is stripped here: a name of A "STEP1" B gives "STEP1
// and then STEP1. A name without a pair of quotes gives an empty step.
std::string GetStepNum(const RDHTypes::Gacha& record) {
    return Text::Replace(ShopGachaList::GetString(record.name, '"', '"'), "\"", "");
}

/// Cuts " \"step\"" and what follows off a name; without the space only the quote and the step text go.
void RemoveStep(std::string& name) {
    const std::string quoted = ShopGachaList::GetString(name, '"', '"');
    if (quoted.empty()) return;
    const size_t at = name.find(quoted);
    // For A "STEP1" B the quoted part starts at 2 and a space stands at 1, so the name is cut to
    // length 1 and becomes A. The Replace below then finds nothing more to remove.
    if (at != std::string::npos && at > 0 && name[at - 1] == ' ') name.resize(at - 1);
    name = Text::Replace(name, quoted, "");
    if (!name.empty() && name.back() == ' ') name.pop_back();
}

}  // namespace

std::string ShopGachaDispData::GetWeekString(int dayOfWeek) {
    static constexpr std::array<const char*, 7> kDays = {"日", "月", "火", "水", "木", "金", "土"};
    // The range test guards the array index, so a bad day yields an empty string instead of a read
    // past the table.
    return dayOfWeek >= 0 && dayOfWeek < 7 ? kDays[dayOfWeek] : "";
}

void ShopGachaDispData::SetOverview(const RDHTypes::Gacha& record) {
    Order = record.order;
    StartAt = DateText(record.startAt, "から");
    EndAt = DateText(record.endAt, "まで");
    GachaUrl = record.gacha_url;
    ShortName = record.short_name;
    ProbilityUrl = record.probability_url;
}

// Name and Step are read before RemoveStep shortens the record's own name, so the content keeps
// the label and the record loses it. A second Set from the same record would therefore find no
// step. A null record leaves GachaID at 0, which is how IsSingleData recognises a row without a
// ten-draw.
void ShopGachaDispData::Content::Set(RDHTypes::Gacha* record) {
    if (!record) return;
    GachaID = record->id;
    Order = record->order;
    Name = record->name;
    BannerID = record->banner_id;
    Description = record->description;
    TicketID = record->ticketId;
    TicketCount = record->ticketCnt;
    GachaP = record->friendPoint;
    NormalRyo = record->ryo;
    FirstRyo = record->firstRyo;
    ActID = record->actId;
    GachaButtonID = record->dispId;
    LimitNum = record->limit_num;
    Step = GetStepNum(*record);
    LimitedCommanderID = record->limited_commander_id;
    LimitedGearID = record->limited_gear_id;
    LimitedItemID = record->limited_item_id;
    DrawCount = record->draw_count;
    if (!Step.empty()) RemoveStep(record->name);
}

// Name was copied before the label was cut, so the rebuilt record carries the step label again.
// Designated initializers have to follow the declaration order of the record's fields.
RDHTypes::Gacha ShopGachaDispData::Content::GetGacha() const {
    return RDHTypes::Gacha{.id = GachaID,
                           .name = Name,
                           .description = Description,
                           .order = Order,
                           .limit_num = LimitNum,
                           .ryo = NormalRyo,
                           .firstRyo = FirstRyo,
                           .ticketId = TicketID,
                           .ticketCnt = TicketCount,
                           .friendPoint = GachaP,
                           .dispId = GachaButtonID,
                           .banner_id = BannerID,
                           .actId = ActID,
                           .limited_commander_id = LimitedCommanderID,
                           .limited_gear_id = LimitedGearID,
                           .limited_item_id = LimitedItemID};
}

namespace ShopGachaList {

bool IsWebAddress(const std::string& url) {
    const auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string GetString(const std::string& text, char start, char end) {
    const size_t first = text.find(start);
    if (first == std::string::npos) return "";
    // Searching from first + 1 lets the same character serve as start and end, as with the quotes
    // of a step label.
    const size_t last = text.find(end, first + 1);
    if (last == std::string::npos) return "";
    return text.substr(first, last - first);
}

void TutorialSetup(Gachas& gachas) {
    auto found = std::ranges::find_if(gachas, [](const auto& g) { return g && g->id == FIRST_LIMIT_SPECIAL_GACHA_ID; });
    std::shared_ptr<RDHTypes::Gacha> gacha;
    if (found != gachas.end()) {
        gacha = *found;
    } else {
        gacha = std::make_shared<RDHTypes::Gacha>();
        gachas.insert(gachas.begin(), gacha);
    }
    // The new id no longer equals FIRST_LIMIT_SPECIAL_GACHA_ID, so the exemption in
    // FilterByTickets stops applying; the ticketId of 0 set below is what keeps the record in the
    // list. An existing record is changed in place and retains its position and the fields not set
    // here, such as its order.
    gacha->id = -1;
    // With no point price, AddFriendPointMultis makes no ten-draw of this record.
    gacha->friendPoint = 0;
    gacha->firstRyo = 0;
    gacha->dispId = 0;
    gacha->actId = 1;
    gacha->banner_id = 0;
    gacha->disp_banner_id = 0;
    gacha->description = GameMessage::Get(Msg::FlyingGetGacha_Explanation);
    gacha->limit_num = 0;
    gacha->name = GameMessage::Get(Msg::FlyingGetGacha_Title);
    gacha->ticketId = 0;
    gacha->short_name = "チュートリアル";
    gacha->ryo = 500;
}

// The source is the first point gacha with this id and is left unchanged. A draw at 200 points
// with button picture 3 gives a record at 2000 points with picture 4.
std::shared_ptr<RDHTypes::Gacha> CreateFriendPointGachaMulti(const Gachas& gachas, int gachaID) {
    using RDHTypes::Gacha;
    const auto source =
        std::ranges::find_if(gachas, [&](const auto& g) { return g && g->friendPoint >= 1 && g->id == gachaID; });
    if (source == gachas.end()) return nullptr;
    const Gacha& s = **source;
    return std::make_shared<Gacha>(Gacha{.id = s.id,
                                         .name = s.name,
                                         .short_name = s.short_name,
                                         .description = s.description,
                                         .startAt = s.startAt,
                                         .endAt = s.endAt,
                                         .order = s.order,
                                         .draw_count = s.draw_count,
                                         .limit_num = s.limit_num,
                                         .ryo = s.ryo,
                                         .firstRyo = s.firstRyo,
                                         .ticketId = s.ticketId,
                                         .friendPoint = s.friendPoint * 10,
                                         .dispId = s.dispId + 1,
                                         .banner_id = s.banner_id,
                                         .disp_banner_id = s.disp_banner_id,
                                         .actId = s.actId,
                                         .gacha_url = s.gacha_url,
                                         .probability_url = s.probability_url});
}

void AddFriendPointMultis(Gachas& gachas) {
    // The new records are gathered apart, because growing the list inside the loop would
    // invalidate its iterators. Appending them at the end puts each behind its source, as the
    // pairing by order needs. The made records are point gachas too, so a second call on the same
    // list would append further copies.
    Gachas made;
    for (const auto& gacha : gachas) {
        if (!gacha || gacha->friendPoint <= 0) continue;
        if (auto multi = CreateFriendPointGachaMulti(gachas, gacha->id)) made.push_back(std::move(multi));
    }
    gachas.insert(gachas.end(), made.begin(), made.end());
}

void FilterByTickets(Gachas& gachas, const std::function<int(int itemId)>& heldCount) {
    std::erase_if(gachas, [&](const auto& gacha) {
        if (!gacha) return true;
        // The holding is looked up only for a ticket gacha other than the first-time one. One held
        // ticket is enough to stay, even when the draw costs more. Null entries are dropped as
        // well.
        return gacha->ticketId >= 1 && gacha->id != FIRST_LIMIT_SPECIAL_GACHA_ID && heldCount(gacha->ticketId) <= 0;
    });
}

std::shared_ptr<RDHTypes::Gacha> GetSingleGacha(const Gachas& gachas, int order) {
    const auto found = std::ranges::find_if(gachas, [&](const auto& g) { return g && g->order == order; });
    return found == gachas.end() ? nullptr : *found;
}

// Skips the first record of the order and returns the next one; a third or later record of that
// order is never shown.
std::shared_ptr<RDHTypes::Gacha> GetMultiGacha(const Gachas& gachas, int order) {
    bool isFirstSeen = false;
    for (const auto& gacha : gachas) {
        if (!gacha || gacha->order != order) continue;
        if (isFirstSeen) return gacha;
        isFirstSeen = true;
    }
    return nullptr;
}

std::vector<ShopGachaDispData> CreateGachaDispDataArray(const Gachas& gachas) {
    std::vector<ShopGachaDispData> rows;
    for (const auto& gacha : gachas) {
        if (!gacha) continue;
        // SetOverview stores the order that this test reads. Records of order 3, 1, 3 give two
        // rows: order 3 with both draws, then order 1 with a single draw.
        if (std::ranges::any_of(rows, [&](const auto& row) { return row.Order == gacha->order; })) continue;
        ShopGachaDispData& row = rows.emplace_back();
        row.SetOverview(*gacha);
        row.m_Single.Set(GetSingleGacha(gachas, gacha->order).get());
        // Without a second record this passes null, and Set leaves the multi content empty.
        row.m_Multi.Set(GetMultiGacha(gachas, gacha->order).get());
    }
    return rows;
}

int PointDrawCount(int held) {
    // With 1700 points the result is 1700 / 500 = 3. At 5499 the division still gives 10, and from
    // 5500 the fallback gives the same 10. Below 500 the answer is also 10, not 0.
    return held >= GACHA_POINT_PER_DRAW && held < 11 * GACHA_POINT_PER_DRAW ? held / GACHA_POINT_PER_DRAW : 10;
}

}  // namespace ShopGachaList

}  // namespace tw
