/*
 * Fills one row of a ranking table from a RankingData record and a score handed in beside it.
 * RankText and ValueText are static and only turn numbers into text, while UpdateData writes the
 * results into the labels. The relation to the lord is set apart from this by SetDispState, so a
 * row reused for another player needs both calls.
 */
#include "game/social/RankingTableCellController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/cards/UnitEditIconListButtonController.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "messages/ranking.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eKind = RankingTopMenuListController::eAnswerState;

constexpr const char* kLevelCaption = "城主レベル : ";
constexpr const char* kRankCounter = "位";
constexpr const char* kNoRecord = "記録なし";

}  // namespace

DEFINE_COMPONENT(RankingTableCellController) {
    BINDS(m_Icon, m_LabelLevel, m_LabelName, m_LabelWaitApproval, m_LabelRank, m_LabelValue, m_LabelValueUnit);
    SETTINGS(m_LabelLogin, m_LabelIntroduction);
}

std::string RankingTableCellController::RankText(int rank) {
    // Place 999 is shown as 999位, while 1000 and beyond share one text without a number.
    if (rank >= OVER_RANK) return GameMessage::Get(Msg::RankingOver);
    return fmt::format("{}{}", rank, kRankCounter);
}

std::pair<std::string, std::string> RankingTableCellController::ValueText(float value, eKind kind) {
    // The cast cuts the fraction off and does not round: 12.9 is shown as 12. Only the distance
    // keeps one decimal, so 12.34 becomes 12.3.
    const auto whole = [value] { return fmt::format("{}", static_cast<int>(value)); };
    switch (kind) {
        case eKind::eIine: return {whole(), GameMessage::Get(Msg::Ranking_Iine_Unit)};
        case eKind::eVisitor: return {whole(), GameMessage::Get(Msg::Ranking_Visitor_Unit)};
        case eKind::eDistance: return {fmt::format("{:.1f}", value), GameMessage::Get(Msg::Ranking_Distance_Unit)};
        case eKind::eGetSpeciality: return {whole(), GameMessage::Get(Msg::Ranking_Speciality_Unit)};
        case eKind::eKills: return {whole(), GameMessage::Get(Msg::Ranking_Kills_Unit)};
        case eKind::eActivePoint: return {whole(), GameMessage::Get(Msg::Ranking_ActivePoint_Unit)};
        case eKind::eConsecutiveBattleTurn:
            // The test uses the cut value, so 0.9 counts as no record too; the unit is left empty
            // to suit the text.
            if (static_cast<int>(value) == 0) return {kNoRecord, ""};
            return {whole(), GameMessage::Get(Msg::Ranking_ConsecutiveBattleTurn_Unit)};
        case eKind::eSingleBattle: return {whole(), GameMessage::Get(Msg::Ranking_SingleBattle)};
        default: return {whole(), ""};
    }
}

std::shared_ptr<CardData> CommanderOf(const RankingData& row) {
    // The named fields must stay in the order in which the struct declares them, or this does not
    // compile.
    return ShownCommander(row.commanderId, row.commanderLevel,
                          {.limitBreaks = row.break_count,
                           .premiumLimitBreaks = row.p_break_count,
                           .superPremiumLimitBreaks = row.sp_break_count,
                           .arousal = row.arousal});
}

void RankingTableCellController::UpdateData(const RankingData& row, float value, eKind kind) {
    // An id of 0 or less means there is no commander to show, and no card is built for it.
    if (row.commanderId > 0) {
        m_Icon->UpdateData(CommanderOf(row));
    } else {
        m_Icon->SetEmpty(true);
    }
    m_Icon->ShowSpecialMark(row.isSP);
    // The name, like the introduction below, is the player's own text and goes through
    // SetPlainText; the texts put together here use SetText.
    m_LabelName->SetPlainText(row.name);
    m_LabelLevel->SetText(fmt::format("{}{}", kLevelCaption, row.level));
    m_LabelRank->SetText(RankText(row.rank));
    const auto [number, unit] = ValueText(value, kind);
    m_LabelValue->SetText(number);
    m_LabelValueUnit->SetText(unit);
    if (m_LabelIntroduction) m_LabelIntroduction->SetPlainText(row.introduction);
}

// The state is kept for GetDispState. The default case empties the label, so a row used before
// does not go on showing the former player's relation.
void RankingTableCellController::SetDispState(eDispState state) {
    m_DispState = state;
    switch (state) {
        case eDispState::eProposing: m_LabelWaitApproval->SetText("盟友申請中"); break;
        case eDispState::eFriend: m_LabelWaitApproval->SetText("盟友"); break;
        default: m_LabelWaitApproval->SetText(""); break;
    }
}

}  // namespace tw
