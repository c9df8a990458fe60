// The tabs of the present box: the presents and the treasure boxes, each with a badge of how many wait in it, and the
// take-all and gold buttons of the tab on show.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

class CastleBadgeController;
class Label;
class PresentTopListController;
class TreasureTopListController;

/// Each tab's page carries one, which it hands itself at its set-up. The badges count the game's own lists, so that
/// they follow every take; a badge shows at most 99 and hides at 0. The hub draws the tabs themselves; the switch
/// writes and colours their words, and asks the hub for the other tab through the page's answer.
class PresentTreasureBoxSwitcher : public Component {
    COMPONENT(PresentTreasureBoxSwitcher, Component);

public:
    enum class ListType { Present = 0, Treasure = 1 };

    static constexpr int BADGE_MAX = 99;
    /// The words of the town's tabs: dark on the chosen tab's gold, light on the other's black.
    static constexpr Color SELECTED_TABTEXT_COLOR = Color::FromBytes(104, 27, 0);
    static constexpr Color NOSELECTED_TABTEXT_COLOR = Color::FromBytes(255, 241, 148);
    static constexpr const char* TAB_TEXT_PRESENT = "プレゼント";
    static constexpr const char* TAB_TEXT_TREASURE = "宝箱";

    /// The page on show, of the present tab or of the treasure tab.
    void SetPage(const Ref<PresentTopListController>& page, ListType type);
    /// Remembers the tab on show, writes and colours the tabs' words, shows both badges and counts them.
    void Init(ListType type);
    void UpdatePresentAndTreasureCount();
    /// Asks the hub, through the page on show, for the page of `type`; it takes only in the page's main state.
    void ChangeList(ListType type);

    void OnClickAllGetButton();
    void OnClickGoToGold();
    // The page's buttons.
    void OnButtonAllGet() { OnClickAllGetButton(); }
    void OnButtonGold() { OnClickGoToGold(); }

    Ref<CastleBadgeController> m_BadgeYellow;
    Ref<CastleBadgeController> m_BadgePink;

private:
    Ref<PresentTopListController> Page() const;
    void SetTabTextColor();

    /// The hub's words on its two tabs.
    Ref<Label> m_LabelTabTextYellow;
    Ref<Label> m_LabelTabTextPink;
    Ref<PresentTopListController> m_PresentTopListController;
    Ref<PresentTopListController> m_TreasureTopListController;
    ListType m_eListType = ListType::Present;
};

}  // namespace tw
