// One row of a ranking: the commander that stands for the player, the name and castle level, the place, the score
// with its unit, the relation to the lord and the player's introduction.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "game/api/records/Social.h"
#include "game/social/RankingTopMenuListController.h"

namespace tw {

class CardData;
class Label;
class UnitEditIconListButtonController;

/// One player of a ranking as the table keeps it.
struct RankingData {
    int rank = 0;
    int commanderId = 0;
    int level = 0;
    std::string name;
    int location = 0;
    int commanderLevel = 0;
    std::optional<DateTime> lastLoginAt;
    int playerId = 0;
    GameServer::eGender gender{};
    int break_count = 0;
    int p_break_count = 0;
    int sp_break_count = 0;
    int arousal = 0;
    bool isSP = false;
    std::string introduction;
};

/// The player's commander as the row shows him.
std::shared_ptr<CardData> CommanderOf(const RankingData& row);

class RankingTableCellController : public Component {
    COMPONENT(RankingTableCellController, Component);

public:
    enum class eDispState { eNormal, eFriend, eProposing };
    /// Places from this one on are shown as beyond the table.
    static constexpr int OVER_RANK = 1000;

    /// The place as the row shows it: a number with its counter, or the text of a place beyond the table.
    static std::string RankText(int rank);
    /// The score and its unit for a ranking kind.
    static std::pair<std::string, std::string> ValueText(float value, RankingTopMenuListController::eAnswerState kind);

    void UpdateData(const RankingData& row, float value, RankingTopMenuListController::eAnswerState kind);
    void SetDispState(eDispState state);
    eDispState GetDispState() const { return m_DispState; }
    Ref<UnitEditIconListButtonController> Icon() const { return m_Icon; }

private:
    eDispState m_DispState = eDispState::eNormal;
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelLogin;
    Ref<Label> m_LabelWaitApproval;
    Ref<Label> m_LabelRank;
    Ref<Label> m_LabelValue;
    Ref<Label> m_LabelValueUnit;
    Ref<Label> m_LabelIntroduction;
};

}  // namespace tw
