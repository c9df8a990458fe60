#pragma once

#include <string>
#include <vector>

#include "game/gear/enpower/GearEnpowerRules.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// The window that chooses the order of a gear list among five. It highlights the chosen order, answers once with
/// decide or close, and sorts nothing itself: the screen reads the order and sorts its own list.
class GearSortSelectWindow : public CommonWindowController {
    COMPONENT(GearSortSelectWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// Highlights the order and opens the window.
    void Open(eGearSortType type);
    void SetSortType(eGearSortType type);
    /// Cleared by reading.
    eAnswer GetAnswor() { return std::exchange(m_Answor, eAnswer::eNone); }
    eAnswer GetAnswer() { return GetAnswor(); }
    eGearSortType GetSortType() const { return m_SelectedSortType; }
    /// The caption of the highlighted order's button.
    std::string GetSortName() const;

    /// "ButtonID", "ButtonLevel", "ButtonKind", "ButtonRank" and "ButtonGet" highlight; "ButtonDecide" and
    /// "ButtonClose" answer.
    void OnClickButton(Ref<SceneObject> button);

    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    std::vector<Ref<Label>> m_LabelSortNameArray;

protected:
    void BeforeOpen() override;
    void BeforeClose() override { m_Answor = eAnswer::eNone; }

private:
    eAnswer m_Answor = eAnswer::eNone;
    eGearSortType m_SelectedSortType = eGearSortType::eID;
};

}  // namespace tw
