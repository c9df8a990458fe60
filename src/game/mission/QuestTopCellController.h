// One mission of the list: its name, its progress rate or its finished state, its remaining time when it is limited,
// its category, its attempts and what it rewards.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"

namespace tw {

class CommonGageController;
class Label;
class QuestTopDispData;
class Sprite;
struct MissionRow;

/// The rewards of a cell: gems, battle points and experience as numbers, and the one thing it gives, if any, named.
class QuestTopCellReward : public Component {
    COMPONENT(QuestTopCellReward, Component);

public:
    enum eReward { eRyo, eBattlePoint, eExp };

    static constexpr std::array<const char*, 3> ITEM_SPRITE_NAME_ARRAY{"UI_main_ticket", "UI_main_koduchi",
                                                                       "UI_main_koduchi_02"};

    /// Hides everything of a mission past its reward (state above 2).
    void Setup(int missionId, const MissionRow& row);

private:
    /// By eReward.
    std::vector<Ref<Label>> m_LabelRewardItems;
    Ref<SceneObject> m_Item;
    Ref<Sprite> m_SpriteItem;
    Ref<SceneObject> m_Thing;
    Ref<Label> m_LabelThing;
};

class QuestTopCellController : public Component {
    COMPONENT(QuestTopCellController, Component);

public:
    /// Fills the cell; `record` is the display record of a started mission, when the list has one.
    void SetMissionID(int missionId, const QuestTopDispData* record);
    int GetMissionID() const { return m_MissionID; }
    /// A row of the record names a thing still locked for the lord; false without a record.
    static bool IsNotOpendBuilding(const QuestTopDispData* record);
    /// The text and the gauge of the rate; "達成率 0.0%" and an empty gauge without a record or a target.
    void UpdateRate(const QuestTopDispData* record);
    /// The remaining time, as the cell shows it for a span that has not run out.
    static std::string RemainingText(TimeSpan span);
    /// The expiry mark is up: the list ignores taps on the cell.
    bool IsExpired() const;

protected:
    void Update() override;

private:
    void UpdateTime();

    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelRateNum;
    Ref<Label> m_LabelTime;
    Ref<Label> m_LabelLimitChallenge;
    Ref<CommonGageController> m_GageRate;
    Ref<SceneObject> m_RateObject;
    Ref<SceneObject> m_SpriteComplete;
    Ref<SceneObject> m_SpriteReward;
    Ref<QuestTopCellReward> m_RewardItems;
    Ref<SceneObject> m_Background;
    Ref<SceneObject> m_Unattainable;
    Ref<SceneObject> m_LimitChallengeObject;
    Ref<SceneObject> m_LabelTimeLimitExceMission;
    Ref<Sprite> m_SpriteCategory;

    int m_MissionID = -1;
    bool m_bTimeLimitMission = false;
    DateTime m_MissionEndDate;
};

}  // namespace tw
