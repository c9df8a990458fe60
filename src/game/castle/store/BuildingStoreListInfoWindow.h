#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// A stored building at a glance: its name, kind, explanation, yields and times, with the buttons that take it back
/// into the town or discard it.
class BuildingStoreListInfoWindow : public CommonWindowController {
    COMPONENT(BuildingStoreListInfoWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eClose, eSet, eStash };

    /// Fills the window for a building of the building table; an unknown id changes nothing.
    void SetupData(int buildingId);
    /// Not cleared by reading; opening and closing clear it.
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    /// The buttons, which the layout's OnClickButton dispatches by name.
    void OnButtonClose();
    void OnButtonSet();
    void OnButtonStash();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    Ref<Label> m_TextBuildingName;
    Ref<Label> m_TextBuildingType;
    Ref<Label> m_TextMoneyNum;
    Ref<Label> m_TextRiceNum;
    Ref<Label> m_TextExplain;
    Ref<SceneObject> m_ProductTimeObject;
    Ref<Label> m_LabelProductTimeNum;
    Ref<SceneObject> m_BuildingTimeObject;
    Ref<Label> m_LabelBuildingTimeNum;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteBuildingShadow;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(BuildingStoreListInfoWindow::eAnswerState, eNone, eClose, eSet, eStash);

}  // namespace tw
