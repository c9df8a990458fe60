// The order of the ally table: last login or castle level, each ascending or descending. The kind marked while the
// window is open comes into force only with one of the two order buttons.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

class FriendSortWindow : public CommonWindowController {
    COMPONENT(FriendSortWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eSortAsc, eSortDesc, eClose };
    enum class eSortType { eTime, eLevel };
    using ClosedWindow = std::function<void(eAnswer, eSortType)>;

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    using CommonWindowController::Open;
    /// Marks the kind in force and opens; `closed` is called once when the window has closed.
    void Open(ClosedWindow closed);
    /// The caption of the kind in force.
    std::string GetSortName() const;
    /// Marks a kind.
    void setSortType(eSortType type);
    eSortType GetSelectedSortType() const { return m_SelectedSortType; }

    void OnButtonTime() { setSortType(eSortType::eTime); }
    void OnButtonLevel() { setSortType(eSortType::eLevel); }
    void OnButtonClose();
    void OnButtonSortAsc() { Decide(eAnswer::eSortAsc); }
    void OnButtonSortDesc() { Decide(eAnswer::eSortDesc); }

protected:
    void JustClose() override;

private:
    void Decide(eAnswer answer);

    eAnswer m_Answor = eAnswer::eNone;
    eSortType m_SelecteSortType = eSortType::eTime;
    eSortType m_SelectedSortType = eSortType::eTime;
    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    std::vector<Ref<Label>> m_LabelSortNameArray;
    ClosedWindow m_ClosedWindowCallback;
};

}  // namespace tw
