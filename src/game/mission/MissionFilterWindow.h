// The window that chooses the category of missions that the list shows. A category button selects at once; the list
// takes the choice only on "ButtonDecide", and "ButtonClose" puts the previous one back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/data/mission/MissionManager.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

class MissionFilterWindow : public CommonWindowController {
    COMPONENT(MissionFilterWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };
    using eCategory = MissionManager::eCategory;

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// Remembers `type` as the previous category, selects it and opens.
    void Open(eCategory type);
    /// With `cancel` the previous category comes back.
    void Close(bool cancel);
    /// Read once.
    eAnswer GetAnswor() { return std::exchange(m_Answor, eAnswer::eNone); }
    eCategory GetSelectedFilterType() const { return m_FilterType; }
    eCategory GetFilterType() const { return m_FilterType; }
    /// The caption of the category's button; empty for a category without one.
    std::string GetSelectedFilterButtonName(eCategory type) const;
    std::string GetSelectedFilterButtonName() const { return GetSelectedFilterButtonName(m_FilterType); }

    void OnButtonAll() { setFilterType(eCategory::eAll); }
    void OnButtonBuilding() { setFilterType(eCategory::eBuilding); }
    void OnButtonFriend() { setFilterType(eCategory::eFriend); }
    void OnButtonPoint() { setFilterType(eCategory::ePoint); }
    void OnButtonSearch() { setFilterType(eCategory::eSearch); }
    void OnButtonBattle() { setFilterType(eCategory::eBattle); }
    void OnButtonOther() { setFilterType(eCategory::eOther); }
    void OnButtonClose() { m_Answor = eAnswer::eClose; }
    void OnButtonDecide() { m_Answor = eAnswer::eDecide; }

protected:
    void BeforeOpen() override;
    void BeforeClose() override { m_Answor = eAnswer::eNone; }
    void JustClose() override;

private:
    void setFilterType(eCategory type);

    eAnswer m_Answor = eAnswer::eNone;
    eCategory m_FilterType = eCategory::eAll;
    eCategory m_PrevFilterType = eCategory::eAll;
    /// By category.
    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    std::vector<Ref<Label>> m_LabelButtonArray;
    Ref<SceneObject> m_TouchBlocker;
};

ENUM_NAMES(MissionFilterWindow::eAnswer, eNone, eDecide, eClose);

}  // namespace tw
