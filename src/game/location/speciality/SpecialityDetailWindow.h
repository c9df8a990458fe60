#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;

/// One speciality: its picture, name, rice and coin and explanation, with a button to the building that it opens. A
/// speciality that the viewer does not know shows as unknown.
class SpecialityDetailWindow : public CommonWindowController {
    COMPONENT(SpecialityDetailWindow, CommonWindowController);

public:
    enum class eAnswer { eNone = 0, eOK = 1, eBuilding = 2 };

    static constexpr Vector3 kLongNamePlace{0, 75, 0};
    static constexpr Vector3 kNamePlace{-100, 75, 0};
    static constexpr float kLongNameSize = 18;
    static constexpr float kNameSize = 20;

    /// Fills the window, completely when `bHave`.
    void UpdateData(int id, bool bHave);
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }

    void OnClickOKButton() { m_Answer = eAnswer::eOK; }
    void OnClickBuildingButton() { m_Answer = eAnswer::eBuilding; }

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelKomeNum;
    Ref<Label> m_LabelZeniNum;
    Ref<Label> m_LabelExplain;
    Ref<Sprite> m_SpriteItem;
    Ref<SceneObject> m_UnknownItem;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_LabelOK;
    Ref<Label> m_LabelBuilding;
    Ref<Button> m_ButtonBuilding;
};

ENUM_NAMES(SpecialityDetailWindow::eAnswer, eNone, eOK, eBuilding);

}  // namespace tw
