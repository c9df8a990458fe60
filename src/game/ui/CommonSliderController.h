#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Button;
class Label;
class Sprite;

/// An on/off switch whose knob is dragged or tapped, with a background that toggles it too. A change by the player is
/// read once through GetAnswer.
class CommonSliderController : public Component {
    COMPONENT(CommonSliderController, Component);

public:
    enum class eAnswer { eNone, eChanged };

    bool GetState() const { return m_bOn; }
    /// Puts the knob, the background and the state text to on or off.
    void SetState(bool bOn);
    eAnswer GetAnswer();

    void OnPressButton();
    void OnDragButton();
    void OnReleaseButton();
    void OnClickBack();

protected:
    void Start() override;

private:
    void Toggle();

    eAnswer m_Answer = eAnswer::eNone;
    Ref<Button> m_Button;
    Ref<Sprite> m_SpriteButtonBack;
    Ref<Label> m_LabelState;
    Ref<Sprite> m_SpliteText;
    Vector3 m_OffPosition{0};
    Vector3 m_OnPosition{0};
    std::string m_OffTextureName;
    std::string m_OnTextureName;
    std::string m_OnText = "On";
    std::string m_OffText = "Off";
    std::string m_OnSpriteTextName;
    std::string m_OffSpriteTextName;
    Color m_TextColorOn{1, 0.92f, 0.016f, 1};
    Color m_TextColorOff = Color::White();
    bool m_bRightIsOff = true;
    float m_MinPos = 0;
    float m_CenterPos = 0;
    float m_MaxPos = 0;
    bool m_bDragged = false;
    bool m_bOn = false;
};

ENUM_NAMES(CommonSliderController::eAnswer, eNone, eChanged);

}  // namespace tw
