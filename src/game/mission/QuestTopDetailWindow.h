// The window that explains a started mission condition by condition, and lets the lord jump from a row to the screen
// where it is worked on.
#pragma once

#include <utility>
#include <vector>

#include "game/mission/QuestTopDispData.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class CommonGageController;
class Label;
class Sprite;
class UIDraggablePanel;

/// One condition: its title, and its number as the row's display state says.
class QuestTopDetailWindowListCellController : public Component {
    COMPONENT(QuestTopDetailWindowListCellController, Component);

public:
    /// A row that leads somewhere stands out from one that does not.
    static constexpr const char* TEXTURE_NAME_JUMP_ENABLE = "panel_selected";
    static constexpr const char* TEXTURE_NAME_JUMP_DISABLE = "panel_paper";

    void UpdateData(const QuestTopDispData::CellData& data, bool jumpEnabled);

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelNum;
    Ref<Label> m_LabelNumOnGage;
    Ref<Label> m_LabelRestNum;
    Ref<Label> m_LabelRestTitle;
    Ref<CommonGageController> m_GageRate;
    Ref<Sprite> m_SpriteBG;
    Ref<SceneObject> m_SpriteComplete;
    Ref<SceneObject> m_Unattainable;
    Ref<SceneObject> m_TouchBlocker;
};

class QuestTopDetailWindow : public CommonWindowController {
    COMPONENT(QuestTopDetailWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eConfirm, eReward, eJump };

    void UpdateData(const QuestTopDispData& record);
    /// Read once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// The row last tapped.
    int GetSelectedIndex() const { return m_SelectedIndex; }

    /// Buttons; all ignored while a tutorial runs.
    void OnClickListButton(Ref<SceneObject> row);
    void OnClickConfirmButton();
    /// The navigator reads the mission and what it rewards.
    void OnClickRewardButton();

protected:
    void BeforeOpen() override;
    void JustOpen() override;
    void BeforeClose() override { m_Answer = eAnswer::eNone; }
    void JustClose() override;

private:
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelCompleteNum;
    Ref<UIDraggablePanel> m_DraggablePanel;
    std::vector<Ref<QuestTopDetailWindowListCellController>> m_CellArray;
    eAnswer m_Answer = eAnswer::eNone;
    int m_SelectedIndex = 0;
};

ENUM_NAMES(QuestTopDetailWindow::eAnswer, eNone, eConfirm, eReward, eJump);

}  // namespace tw
