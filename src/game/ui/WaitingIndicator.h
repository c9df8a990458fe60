#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/ui/IndicatorFade.h"

namespace tw {

class Label;
class Sprite;

/// A spinner with a caption, for waits that take a while, such as the search for an opponent. It ticks round once a
/// second in sixteen steps, from the top at every Activate, and fades in and out with tween group 70. Its object is off
/// while it is hidden.
class WaitingIndicator : public Component {
    COMPONENT(WaitingIndicator, Component);

public:
    static constexpr int kTweenGroup = IndicatorFade::kTweenGroup;

    /// The first indicator; a second one destroys itself.
    static inline Ref<WaitingIndicator> Instance;

    /// Only while hidden or hiding: shows it, with this caption unless there is none.
    void Activate(const std::optional<std::string>& text = std::nullopt);
    /// Hides it, unless it is doing so already.
    void Deactivate();
    void SetText(const std::string& text);
    void OnTweenEnd();

    bool IsHide() const { return m_fade.IsHidden(); }
    bool IsDisp() const { return m_fade.IsShown(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Turn();

    Ref<Sprite> m_sprite;
    Ref<Label> m_text;
    float mSec = 0;
    IndicatorFade m_fade;
};

}  // namespace tw
