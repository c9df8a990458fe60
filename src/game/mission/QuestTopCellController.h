// One mission of the list: its name, its progress rate or its finished state, its remaining time when it is limited,
// its category, the character who presents it, its attempts and what it rewards.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class Atlas;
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

    /// By item kind 1 to 3: the picture, its size and the item's place.
    static constexpr std::array<const char*, 3> ITEM_SPRITE_NAME_ARRAY{"UI_main_ticket", "UI_main_koduchi",
                                                                       "UI_main_koduchi_02"};
    static constexpr std::array<Vector2, 3> ITEM_SPRITE_SIZE_ARRAY{Vector2{60, 60}, Vector2{68.9f, 79.3f},
                                                                   Vector2{68.9f, 79.3f}};
    static constexpr std::array<Vector2, 3> ITEM_SPRITE_POSITION_ARRAY{Vector2{0, 0}, Vector2{0, 7.64f},
                                                                       Vector2{0, 7.64f}};

    /// Hides everything of a mission past its reward (state above 2).
    /// `bgEffectAtlas` holds the icons of backgrounds and town effects; without it they are left out.
    void Setup(int missionId, const MissionRow& row, const std::shared_ptr<Atlas>& bgEffectAtlas);

    /// Puts the picture of reward item `itemId` on `sprite`: a gacha ticket's large icon from its own atlas, a gear
    /// item's from `pageAtlas`. False, leaving the sprite as it was, for another kind of item and for a ticket whose
    /// icon has not loaded yet.
    static bool ShowItem(Sprite& sprite, int itemId, const std::shared_ptr<Atlas>& pageAtlas);

private:
    /// By eReward.
    std::vector<Ref<Label>> m_LabelRewardItems;
    Ref<SceneObject> m_Item;
    Ref<Sprite> m_SpriteItem;
    /// The atlas that the item sprite had in the page, for gear items once a ticket has taken it.
    std::shared_ptr<Atlas> m_PageItemAtlas;
    Ref<SceneObject> m_Card;
    Ref<Sprite> m_CardSpriteChara;
    Ref<Sprite> m_CardSpriteFrame;
    Ref<SceneObject> m_Gear;
    Ref<Sprite> m_GearSprite;
    Ref<Sprite> m_GearSpriteFrame;
    Ref<SceneObject> m_Thing;
    Ref<Label> m_LabelThing;
    Ref<SceneObject> m_BG;
    Ref<Sprite> m_BGSprite;
    Ref<SceneObject> m_Effect;
    Ref<Sprite> m_EffectSprite;
};

class QuestTopCellController : public Component {
    COMPONENT(QuestTopCellController, Component);

public:
    /// Fills the cell; `record` is the display record of a started mission, when the list has one.
    void SetMissionID(int missionId, const QuestTopDispData* record);
    /// A row of the record names a thing still locked for the lord; false without a record.
    static bool IsNotOpendBuilding(const QuestTopDispData* record);
    /// The text and the gauge of the rate; "達成率 0.0%" and an empty gauge without a record or a target.
    void UpdateRate(const QuestTopDispData* record);
    /// The remaining time, as the cell shows it for a span that has not run out.
    static std::string RemainingText(TimeSpan span);
    /// The expiry mark is up: the list ignores taps on the cell.
    bool IsExpired() const;
    /// The icon of the character who presents the mission; none hides it.
    void SetEventCharaIcon(const std::shared_ptr<Atlas>& atlas);
    /// The icons of backgrounds and town effects, for the next SetMissionID; none leaves them out.
    void SetBGEffectAtlas(std::shared_ptr<Atlas> atlas) { m_AtlasBGEffect = std::move(atlas); }
    void DisableEventCharaIcon();

protected:
    void Update() override;

private:
    void UpdateTime();
    /// A started mission: its time limit, its rate, and whether what it asks for is still locked.
    void ShowStarted(const MissionRow& row, const QuestTopDispData* record);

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
    Ref<SceneObject> m_EventIconObject;
    Ref<Sprite> m_EventIcon;
    std::shared_ptr<Atlas> m_AtlasBGEffect;

    int m_MissionID = -1;
    bool m_bTimeLimitMission = false;
    DateTime m_MissionEndDate;
};

}  // namespace tw
