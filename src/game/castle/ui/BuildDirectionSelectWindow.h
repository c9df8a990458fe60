// Lets the lord pick one of a building's directions from a row of pictures.
#pragma once

#include <vector>

#include "game/master/ConnectChip.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class BuildingObject;
class Sprite;

/// Buildings of one kind differ by 1000 in id per direction; button i shows direction i.
class BuildDirectionSelectWindow : public CommonWindowController {
    COMPONENT(BuildDirectionSelectWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eClose, ePushed };

    void SetupData(const Ref<BuildingObject>& bo);
    eAnswerState GetAnswerState() const { return m_AnswerState; }
    eConnectChipItem GetAnswerDirection() const { return m_AnswerChipState; }
    /// A press on button i answers ePushed with direction i.
    void OnClickButton(Ref<SceneObject> go);
    void OnClickCloseButton() { m_AnswerState = eAnswerState::eClose; }

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Sprite>> m_SpriteBuildingArray;
    std::vector<Ref<Sprite>> m_SpriteShadowArray;
    eConnectChipItem m_AnswerChipState{};
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(BuildDirectionSelectWindow::eAnswerState, eNone, eClose, ePushed);

}  // namespace tw
