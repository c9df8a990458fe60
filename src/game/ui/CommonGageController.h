#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

class Sprite;
class Widget;

/// A bar gauge: a back plate, a bar and a second bar for a coming value, both filled sprites whose fill is the value.
class CommonGageController : public Component {
    COMPONENT(CommonGageController, Component);

public:
    /// Collects the widgets of the gauge, for DestroyAll. Owners call it once.
    void SetUp();
    void Disp();
    void Hide();
    bool IsDisp() const { return m_bDisp; }
    void SetBarDisp(bool flg);
    /// The bar's fill, at most 1.
    void AdjustSize(float ratio);
    /// Both fills; this one also shows a hidden bar again.
    void AdjustSize(float ratio, float progresRatio);
    void AdjustProgressBarSize(float ratio);
    float GetBarRatio() const;
    float GetProgressBarRatio() const;
    /// The plate behind the bars; empty when the layout has none.
    const Ref<Sprite>& Back() const { return m_Back; }
    /// Destroys the widgets that SetUp collected, and the gauge.
    void DestroyAll();

protected:
    Ref<Sprite> m_Back;
    Ref<Sprite> m_Bar;
    Ref<Sprite> m_BarProgress;
    std::vector<Ref<Widget>> m_WidgetList;
    bool m_bDisp = false;
};

/// A gauge that slides its bar to a new value: it holds for ANIM_WAIT and then moves for ANIM_SEC.
class AnimGageController : public CommonGageController {
    COMPONENT(AnimGageController, CommonGageController);

public:
    static constexpr float ANIM_WAIT = 0.3f;
    static constexpr float ANIM_SEC = 1.0f;

    /// From the bar's present fill.
    void SetValueWithAnim(float toW);
    void SetValueWithAnim(float fromW, float toW);

protected:
    void Update() override;

private:
    float m_animCnt = 0;
    float m_fromW = 0;
    float m_toW = 0;
};

}  // namespace tw
