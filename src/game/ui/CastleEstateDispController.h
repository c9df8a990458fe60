#pragma once

#include <array>

#include "engine/Component.h"

namespace tw {

class CommonGageController;
class Label;
class Sprite;

/// The estate counters of the castle screens: coins and rice with gauges against the level's maxima, gems and battle
/// points, each counting up over a short time when its value changes. Any widget may be left out of a layout.
class CastleEstateDispController : public Component {
    COMPONENT(CastleEstateDispController, Component);

public:
    static constexpr float ANIM_SEC = 0.6f;
    /// The icons pulse with this tween group when a collection arrives.
    static constexpr int ICON_TWEEN_GROUP = 30;

    /// Shows the present values at once.
    void Setup();
    /// Starts a count-up towards each changed value, and rewrites the maxima of the lord's present level.
    void UpdateDisp();
    bool IsPlayAnim() const;
    void TweenRiceIcon();
    void TweenMoneyIcon();
    void SetActiveRyo(bool flg);
    /// The gem count, which the gem shop refreshes on its way back.
    const Ref<Label>& GetRyoLabel() const { return m_LabelRyoNum; }

protected:
    void Update() override;

private:
    enum eCounter { eMoney, eRice, eRyo, ePoint, eCount };
    /// Where each counter keeps its count-up.
    struct CounterFields {
        float CastleEstateDispController::*seconds;
        bool CastleEstateDispController::*running;
        float CastleEstateDispController::*base;
        float CastleEstateDispController::*next;
    };
    static const std::array<CounterFields, eCount> kCounterFields;
    /// One count-up, to work on: the value on screen moves linearly from base to next, and ends on the exact target.
    struct Counter {
        float& seconds;
        bool& running;
        float& base;
        float& next;
        int64_t& exact;

        float Shown() const;
        /// Moves towards a new value, starting from what is shown now.
        void Retarget(int64_t value);
    };
    Counter CounterOf(int counter);

    static std::array<int64_t, eCount> PresentValues();
    void ShowCounter(eCounter counter, float shown, const std::string& text);
    void ShowMaxima();

    Ref<CommonGageController> m_GageMoney;
    Ref<Label> m_LabelMoneyNum;
    Ref<Label> m_LabelMoneyMax;
    Ref<Sprite> m_SpriteMoneyIcon;
    Ref<CommonGageController> m_GageRice;
    Ref<Label> m_LabelRiceNum;
    Ref<Label> m_LabelRiceMax;
    Ref<Sprite> m_SpriteRiseIcon;
    Ref<SceneObject> m_Ryo;
    Ref<Label> m_LabelRyoNum;
    Ref<Label> m_LabelPointNum;
    /// Seconds since each count-up began.
    float m_MoneyAnimSec = 1.6f;
    float m_RiceAnimSec = 1.6f;
    float m_RyoAnimSec = 1.6f;
    float m_PointAnimSec = 1.6f;
    bool m_bMoneyAnim = false;
    bool m_bRiceAnim = false;
    bool m_bRyoAnim = false;
    bool m_bPointAnim = false;
    float m_BaseRiceNum = 0;
    float m_NextRiceNum = 0;
    float m_BaseMoneyNum = 0;
    float m_NextMoneyNum = 0;
    float m_BaseRyoNum = 0;
    float m_NextRyoNum = 0;
    float m_BasePointNum = 0;
    float m_NextPointNum = 0;
    /// The targets exactly, by eCounter, since floats cannot hold every purse.
    std::array<int64_t, eCount> m_ExactNum{};
    /// Whether the counters show a purse yet; until they do, there is nothing to count up from.
    bool m_IsSetup = false;
};

}  // namespace tw
