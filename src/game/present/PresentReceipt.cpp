/*
 * Turns taken presents into the three parts of a receipt, and writes the texts for a present's
 * line in the box. BuildReceipt sorts each present by kind into currency sums, picture pages or
 * name lines, then copies the new totals from the reply as limits. CountOf later sets those sums
 * against the player's values to find where each count starts and ends, and CountSeconds says how
 * long it runs. The box's texts are independent of this and read a single present and the master
 * tables.
 */
#include "game/present/PresentReceipt.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "game/cards/UnitUtil.h"
#include "game/data/PlayerDataManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "game/ui/ItemParam.h"
#include "messages/presents.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;
using ImageKind = ReceiptImagePage::eType;
using Lines = ReceiptTextPage::eType;

/// A name that is this wide or wider moves the rest of the speciality's message to a second line.
constexpr int kSpecialityWrapWidth = 7;
/// A present without a limit of its own may be taken this long after it was sent.
constexpr double kDefaultDays = 31;
/// A span of this many years or more is shown as having no end.
constexpr int kIndefiniteYears = 50;

// Stands in for a name whose row is missing, so that the page or line still appears: id 12 shows
// as "ID = 12".
std::string MissingName(int id) {
    return fmt::format("ID = {}", id);
}

// Works for a table whose Get takes just an id and whose rows have m_Name; gears also need a level
// and so have GearName.
template <class Table>
std::string NameIn(int id) {
    const auto row = Table::Get(id);
    return row ? row->m_Name : MissingName(id);
}

std::string GearName(int id, int level) {
    const auto row = GearParam::Get(id, level);
    return row ? row->m_Name : MissingName(id);
}

// Names the building that the speciality opens, not the speciality itself. It is empty when either
// row is missing. A building name of length 6 stays on one line with the rest, and one of length 7
// puts the rest below it.
std::string SpecialityMessage(int id) {
    const auto speciality = SpecialityParam::Get(id);
    const auto building = speciality ? BuildingParam::Get(speciality->m_BuildingID) : nullptr;
    if (!building) return {};
    const bool wide = Text::Length(building->m_Name) >= kSpecialityWrapWidth;
    return building->m_Name + (wide ? "\n" : "") + "が開放されました。";
}

/// The line of `id` on the page of `type`, which is made when the first present of its kind comes.
void AddLine(std::vector<ReceiptTextPage>& pages, Lines type, const RDHTypes::PresentBox& present) {
    // Pages stand in the order in which their types first came up, so a list that begins with an
    // item puts the item page first.
    auto page = std::ranges::find(pages, type, &ReceiptTextPage::type);
    if (page == pages.end()) page = pages.insert(pages.end(), ReceiptTextPage{.type = type});
    auto line = std::ranges::find(page->lines, present.itemId, &ReceiptLine::id);
    if (line != page->lines.end()) {
        // Presents of the same id share a line: 2 and then 3 of one item read as 5.
        line->count += present.amount;
        return;
    }
    const std::string name =
        type == Lines::eCommanders ? NameIn<CardParam>(present.itemId) : ItemParam::GetItemName(present.itemId);
    page->lines.push_back({.id = present.itemId,
                           .name = name,
                           .count = present.amount,
                           .arousal = type == Lines::eCommanders ? present.cardArousal : 0});
}

// Here eCount means that the kind is no currency, and BuildReceipt then looks for a page or a line
// for it.
eReceiptRow RowOf(Kind kind) {
    switch (kind) {
        case Kind::RYO:
        case Kind::UNLIMITED_RYO: return eReceiptRow::eHougyoku;
        case Kind::ZENI: return eReceiptRow::eZeni;
        case Kind::FOOD: return eReceiptRow::eKome;
        case Kind::BATTLE_POINT: return eReceiptRow::eOugon;
        case Kind::FRIEND_POINT: return eReceiptRow::eGachaPoint;
        case Kind::EXP: return eReceiptRow::eExp;
        default: return eReceiptRow::eCount;
    }
}

}  // namespace

// Uses the same test, a sum above 0, by which the panel decides to show a row, so its layout fits
// the rows shown.
int ReceiptParams::Count() const {
    return static_cast<int>(std::ranges::count_if(sums, [](int64_t sum) { return sum > 0; }));
}

// The largest single sum, not the total of all.
int64_t ReceiptParams::GetMaxValue() const {
    return *std::ranges::max_element(sums);
}

// A currency adds to its row, so coin presents of 300 and 200 give one row of 500. Opened things
// get a page each, in the order of the list and without merging, while commanders and items gather
// into lines. Kinds that fit none of these leave no trace in the receipt.
Receipt BuildReceipt(const PresentList& taken, const RDHPresent_BoxTake* take, const RDHPresent_BoxTake_Many* many) {
    Receipt receipt;
    ReceiptParams& params = receipt.params;
    for (const PresentPtr& present : taken) {
        const int id = present->itemId;
        if (const eReceiptRow row = RowOf(present->kind); row != eReceiptRow::eCount) {
            params.sums[static_cast<size_t>(row)] += present->amount;
            continue;
        }
        switch (present->kind) {
            case Kind::BUILDING:
                receipt.images.push_back({.type = ImageKind::eBuilding,
                                          .id = id,
                                          .level = present->level,
                                          .name = NameIn<BuildingParam>(id)});
                break;
            case Kind::SPECIALITY:
                receipt.images.push_back({.type = ImageKind::eSpeciality,
                                          .id = id,
                                          .name = NameIn<SpecialityParam>(id),
                                          .message = SpecialityMessage(id)});
                break;
            case Kind::BACKGROUND:
                receipt.images.push_back({.type = ImageKind::eBG, .id = id, .name = NameIn<BGParam>(id)});
                break;
            case Kind::EFFECT:
                receipt.images.push_back({.type = ImageKind::eEffect, .id = id, .name = NameIn<CastleEffectParam>(id)});
                break;
            case Kind::GEAR:
                receipt.images.push_back({.type = ImageKind::eGear,
                                          .id = id,
                                          .level = present->level,
                                          .name = GearName(id, present->level)});
                break;
            case Kind::COMMANDER: AddLine(receipt.texts, Lines::eCommanders, *present); break;
            case Kind::ITEM: AddLine(receipt.texts, Lines::eItems, *present); break;
            default: break;
        }
    }
    // The limits are the totals that the server reports after the take, so the count ends on the
    // value the player will really have. Coin and rice have none here, since CountOf takes their
    // caps from the level. With neither reply the limits keep their initial values.
    if (take) {
        params.hougyokuLimit = take->Ryo();
        params.ougonLimit = take->battlePoint;
        params.gachaPointLimit = take->friendPoint;
        params.expLimit = take->totalExp;
    } else if (many) {
        // Gems from a level gained belong to the new total, as they do in ApplyPresentTakeMany.
        params.hougyokuLimit = many->Ryo() + many->lvupRyo;
        params.ougonLimit = many->battlePoint;
        params.gachaPointLimit = many->friendPoint;
        params.expLimit = many->totalExp;
    }
    return receipt;
}

std::string LineText(Lines type, const ReceiptLine& line) {
    if (type == Lines::eItems) return fmt::format("{} x{}", line.name, line.count);
    // The rarity is asked for with an arousal of 0 and the arousal is shown as a plain "+"
    // instead, from 1 upwards. A missing card drops the rarity but keeps the name and count.
    const auto card = CardParam::Get(line.id);
    const std::string rarity = card ? UnitUtil::RarityName(card->m_Rarity, 0) : "";
    return fmt::format("{}{}{} x{}", line.name, rarity, line.arousal >= 1 ? "+" : "", line.count);
}

// With 900 coin, a cap of 1000 and a sum of 300, the value would reach 1200 and is held at 1000.
// With a cap of 2000 it ends at 1200.
ReceiptCount CountOf(eReceiptRow row, const ReceiptParams& params, const PlayerDataManager& player) {
    // The level from before the take; without a row for it, coin and rice count as having no cap.
    const auto level = LevelParam::Get(player.level);
    int64_t from = 0;
    int64_t limit = -1;
    switch (row) {
        case eReceiptRow::eHougyoku: from = player.ryo, limit = params.hougyokuLimit; break;
        case eReceiptRow::eZeni: from = player.zeni, limit = level ? level->trade_max : -1; break;
        case eReceiptRow::eKome: from = player.kome, limit = level ? level->food_max : -1; break;
        case eReceiptRow::eOugon: from = player.battlePoint, limit = params.ougonLimit; break;
        case eReceiptRow::eGachaPoint: from = player.friendPoint, limit = params.gachaPointLimit; break;
        case eReceiptRow::eExp: from = player.exp, limit = params.expLimit; break;
        case eReceiptRow::eCount: break;
    }
    const int64_t reached = from + params.Sum(row);
    // Without a known cap the count runs to the value plus the sum.
    if (limit < 0) limit = reached;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return {.from = from, .to = std::clamp<int64_t>(reached, 0, std::max<int64_t>(limit, 0))};
}

// A largest sum of 99 runs for one second, 100 for two, and 1000 or more for three. It is never 0,
// so the panel can divide by it.
float CountSeconds(const ReceiptParams& params) {
    const int64_t most = params.GetMaxValue();
    return most >= 1000 ? 3.0f : most >= 100 ? 2.0f : 1.0f;
}

// ---- A present's line in the box

bool IsCurrencyRow(Kind kind) {
    return kind == Kind::ZENI || kind == Kind::FOOD || kind == Kind::RYO || kind == Kind::UNLIMITED_RYO;
}

// Both gem kinds come to the default, and so would any kind that IsCurrencyRow turns down.
const char* CurrencyIcon(Kind kind) {
    switch (kind) {
        case Kind::ZENI: return "UI_main_zeni_L_00";
        case Kind::FOOD: return "UI_main_kome_L_00";
        default: return "UI_main_window_ryo_00";
    }
}

std::string RewardText(const RDHTypes::PresentBox& present) {
    const int id = present.itemId;
    // Takes the row as auto because each table has its own row type; all it needs is a null test
    // and m_Name.
    const auto named = [&](auto row, const char* before, const char* after) {
        return row ? before + row->m_Name + after : std::string();
    };
    switch (present.kind) {
        case Kind::FRIEND_POINT: return fmt::format("ガチャP x{}", present.amount);
        case Kind::BUILDING: return named(BuildingParam::Get(id), "建物『", "』開放");
        case Kind::SPECIALITY: return named(SpecialityParam::Get(id), "特産品『", "』獲得");
        case Kind::COMMANDER: {
            const auto card = CardParam::Get(id);
            if (!card) return {};
            return fmt::format("{}{} x{}", card->m_Name, UnitUtil::RarityName(card->m_Rarity, present.cardArousal),
                               present.amount);
        }
        case Kind::ITEM: return ItemParam::GetItemName(id);
        case Kind::BACKGROUND: return named(BGParam::Get(id), "背景『", "』開放");
        case Kind::EFFECT: return named(CastleEffectParam::Get(id), "演出『", "』開放");
        case Kind::EXP: return fmt::format("経験値 {}", present.amount);
        case Kind::GEAR: {
            const auto gear = GearParam::Get(id, present.level);
            return gear ? fmt::format("{} x{}", gear->m_Name, present.amount) : "???";
        }
        case Kind::BATTLE_POINT: return fmt::format("黄金 x{}", present.amount);
        default: return {};
    }
}

std::string LimitText(const RDHTypes::PresentBox& present) {
    // A limit at or before the Unix epoch counts as not set, and the default then runs from the
    // sending: sent on 1 March, it ends on 1 April at the same time.
    const DateTime limit = present.expireAt > DateTime::UnixEpoch()
                               ? present.expireAt
                               : present.createdAt + TimeSpan::FromDays(kDefaultDays);
    const TimeSpan span = limit - present.createdAt;
    // The sign is tested first because a limit before the sending gives negative ticks, which make
    // no date; such a present shows its limit as a plain date.
    if (span.Ticks() >= 0 && DateTime::FromTicks(span.Ticks()).Year() >= kIndefiniteYears) {
        return GameMessage::Get(Msg::PresentTopCell_LabelTime_IndefinitePeriod);
    }
    return Text::Format(GameMessage::Get(Msg::PresentTopCell_LabelTime_Limit), limit.Year(), limit.Month(), limit.Day(),
                        limit.Hour(), limit.Minute(), limit.Second());
}

}  // namespace tw
