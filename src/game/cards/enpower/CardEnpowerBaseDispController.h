#pragma once

#include <array>

#include "engine/Component.h"
#include "game/master/CardData.h"

namespace tw {

class CommonGageController;
class Label;
class Sprite;
class UnitEditIconListButtonController;

/// The base card's panel on the enhancement screen: its portrait, name, rarity, level, experience gauge, values and
/// skills. It previews what the chosen materials give (the level reached and the values there), shows how many keys a
/// special arousal still needs, and after the server's answer plays the level-up: the gauge runs up level by level
/// while the gains count up. SkipDirection ends that at once.
class CardEnpowerBaseDispController : public Component {
    COMPONENT(CardEnpowerBaseDispController, Component);

public:
    /// The portrait's frame, by the card's furthest kind of limit break.
    static constexpr const char* TEXTURE_NAME_FRAME_NORMAL = "UI_icon_select_bg_01";
    static constexpr const char* TEXTURE_NAME_FRAME_LIMIT_BREAK = "UI_icon_select_bg_02";
    static constexpr const char* TEXTURE_NAME_FRAME_PREMIUM_LIMIT_BREAK = "UI_icon_select_bg_03";
    static constexpr const char* TEXTURE_NAME_FRAME_S_PREMIUM_LIMIT_BREAK = "UI_icon_select_bg_04";
    static const char* FrameSpriteOf(const CardData* card);

    enum class eState {
        eMain,
        eStateExpGaugeAnimation,
        eStateLevelUpCutIn,
        eStateAddValueAnimation,
        eStateAddValueAnimationWait,
        eStateValueCountUpAnimation,
        eStateLevelUpAnimationFinished,
    };
    /// The values in the order of the panel's rows.
    enum eValue { eAttack, eSoldier, eInteligence, eDefence, eLevel, eAgility, eValueNum };

    static constexpr float GAGE_MOVE_SEC = 0.5f;
    static constexpr float PARAM_DISP_SEC = 0.5f;
    /// The caption stays this long before the steps begin.
    static constexpr float CUT_IN_SEC = 1.0f;
    /// The closing count-up takes a second a level, never more than this.
    static constexpr int MOST_COUNT_UP_SEC = 7;

    void Setup();
    /// Shows a card, or the empty panel for null. `showExp` is false on the arousal page.
    void UpdateData(const CardPtr& data, bool showExp = true);
    /// The keys a special arousal still needs, with `selected` keys chosen now.
    void UpdateNumbers(int selected, int useBeforeArousalCardID);
    /// The card to reach: a preview with the materials' experience, or the server's result. Null removes it.
    void SetNextData(const CardPtr& data, int levelCap);
    /// The values at `level`, in `color` where they grow.
    void SetLevelUpValue(int level, Color color);
    void SetExpLabel(int lv, int value);
    /// The level heading; true when the card can gain no level by enhancement.
    bool UpdateLabelLevel(const CardData& data);
    void StartDirection();
    bool IsPlayDirection() const { return m_State != eState::eMain; }
    void SkipDirection();
    /// Greys the portrait while the base is dragged away.
    void SetActiveDisp(bool flg);
    const CardPtr& CurrentData() const { return m_CurrentData; }
    eState GetState() const { return m_State; }

    /// The gauge's fill for a card: how far it is through its level, 1 when the level table gives no width.
    static float GaugeRatio(const CardData& card, int levelOffset);

protected:
    void Update() override;

private:
    void ShowValues(const CardData& card);
    void SetDirectionGageRatio(bool fromZero);
    void StartAddValueAnimation();
    void UpdateAddValue();
    void EndAddValueAnimation();
    void SetAddValueScale(float scale);
    void ShowCaption(bool shown);
    void StepDirection(float dt);
    // The states of the presentation.
    void StepGauge();
    void StepCutIn();
    void StepAddValue();
    void StepAddValueWait();
    void StepCountUp();

    // The scene.
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelRarity;
    Ref<Label> m_LabelLevelNum;
    Ref<CommonGageController> m_Gage;
    Ref<Label> m_labelExp;
    std::vector<Ref<Label>> m_LabelValues;
    std::vector<Ref<Label>> m_LabelAdds;
    Ref<Label> m_LabelSkill;
    Ref<Label> m_LabelSkillCastle;
    Ref<SceneObject> m_DirectionText;
    Ref<SceneObject> m_Numbers;
    Ref<SceneObject> m_ArousalNumbers;
    Ref<Label> m_LabelArousalCount;
    /// The key that a half-aroused limit-break key was fed with, which it still wants.
    Ref<UnitEditIconListButtonController> m_UseArousalCard;
    /// The frame behind the portrait.
    Ref<Sprite> m_SpriteFrame;
    /// The shine that sweeps over the base's portrait while there is a base.
    Ref<SceneObject> m_Shine;
    /// For a premium limit-break key: a cell with the arousal key of each job, any of which it takes.
    Ref<SceneObject> m_SPremium;
    /// The town skill's explanation, on the panels that show it.
    Ref<Label> m_LabelSkillExplain;

    eState m_State = eState::eMain;
    CardPtr m_CurrentData;
    CardPtr m_NextData;
    CardPtr m_StartData;
    bool m_bShowExp = true;
    int m_LevelUpCount = 0;
    float m_TimeCount = 0;
    float m_OldGageRatio = 0;
    float m_NextGageRatio = 0;
    bool m_bGageToFull = false;
    std::array<int, eValueNum> m_AddValues{};
    float m_AddValueTextScaleStart = 1;
    float m_AddValueTextScaleEnd = 1;
    float m_AddValueAnimationInterval = 1;
    float m_CountUpInterval = 1;
};

}  // namespace tw
