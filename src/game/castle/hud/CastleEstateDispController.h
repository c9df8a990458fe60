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
    /// One count-up: the value on screen moves linearly from base to next. The target is also kept exactly, since
    /// floats cannot hold every purse, and a count-up ends on it.
    struct Counter {
        float base = 0;
        float next = 0;
        int64_t exact = 0;
        float seconds = 1.6f;
        bool running = false;

        float Shown() const;
        /// Moves towards a new value, starting from what is shown now.
        void Retarget(int64_t value);
    };
    enum eCounter { eMoney, eRice, eRyo, ePoint, eCount };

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
    std::array<Counter, eCount> m_Counters{};
};

}  // namespace tw
