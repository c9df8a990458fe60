#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "game/gear/enpower/GearInfo.h"

namespace tw {

class Label;
class Sprite;
class TweenAlpha;
class TweenScale;

/// The result of a gear level-up: the gear after it and, for its level and the five values it adds to a commander,
/// the value before with the gain beside it. The first press counts the values up to the new ones, a press during
/// the count jumps to its end, and the last press closes the window and calls back.
class GearLevelUpWindow : public Component {
    COMPONENT(GearLevelUpWindow, Component);

public:
    enum class State {
        Idle = 0,
        Open = 1,
        ButtonClickWaitCountupStart = 2,
        CountupWait = 3,
        ButtonClickWaitClose = 4,
        Close = 5
    };
    using OnGearLevelUpWindowClosed = std::function<void()>;

    /// One row: the value shown, the gain, and the format ("" for whole numbers, "0.0" for multipliers).
    struct Params {
        float num = 0;
        float addNum = 0;
        float start = 0;
        float end = 0;
        std::string format;
    };

    /// How long the count takes for the largest gain of the rows.
    static float CountupIntervalOf(float largestGain);
    /// The value and gain texts of a row.
    static std::string NumText(const Params& row);
    static std::string AddNumText(const Params& row);

    /// Ignored unless the window is idle.
    void Open(const GearInfo& gearInfo, const GearInfo& levelUpGearInfo, OnGearLevelUpWindowClosed function);
    void OnClickConfirmButton();
    void OnTweenScaleEnd();
    State GetState() const { return m_eState; }
    const Params& Row(size_t index) const { return *RowList()[index]; }

    Ref<TweenScale> m_TweenScale;
    Ref<TweenAlpha> m_TweenAlpha;
    Ref<Sprite> m_SpriteGearIconFrame;
    Ref<Sprite> m_SpriteGearIcon;
    Ref<Label> m_LabelLevelNum;
    Ref<Label> m_LabelLevelAddNum;
    Ref<Label> m_LabelAgilityNum;
    Ref<Label> m_LabelAgilityAddNum;
    Ref<Label> m_LabelSoldierNum;
    Ref<Label> m_LabelSoldierAddNum;
    Ref<Label> m_LabelAttackNum;
    Ref<Label> m_LabelAttackAddNum;
    Ref<Label> m_LabelDefenceNum;
    Ref<Label> m_LabelDefenceAddNum;
    Ref<Label> m_LabelInteligenceNum;
    Ref<Label> m_LabelInteligenceAddNum;

protected:
    void Start() override;
    void Update() override;

private:
    std::array<Params*, 6> RowList();
    std::array<const Params*, 6> RowList() const;
    void WriteLabels();

    Params m_Level, m_Agility, m_Soldier, m_Attack, m_Defence, m_Inteligence;
    float m_DeltaTime = 0;
    float m_CountupInterval = 0.5f;
    State m_eState = State::Idle;
    OnGearLevelUpWindowClosed m_OnGearLevelUpWindowClosed;
};

}  // namespace tw
