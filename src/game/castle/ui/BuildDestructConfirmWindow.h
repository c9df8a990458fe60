// Asks the lord to confirm pulling one building down, with what it made and what it gives back.
#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class BuildingData;
class Label;
class Sprite;

/// The town screen fills it, opens it, polls GetAnswerState and closes it. The answer is kept when read and cleared
/// when the window begins to open or to close.
class BuildDestructConfirmWindow : public CommonWindowController {
    COMPONENT(BuildDestructConfirmWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eYes, eClose };

    void SetupData(const BuildingData& data);
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    /// "ButtonOk" answers eYes, "ButtonClose" eClose.
    void OnButtonOk();
    void OnButtonClose();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    Ref<Label> m_TextBuildingName;
    Ref<Label> m_TextMoneyNum;
    Ref<Label> m_TextRiceNum;
    Ref<Label> m_TextReturnNum;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteBuildingShadow;
    Ref<SceneObject> m_TouchBlocker;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(BuildDestructConfirmWindow::eAnswerState, eNone, eYes, eClose);

}  // namespace tw
