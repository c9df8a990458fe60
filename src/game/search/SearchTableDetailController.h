// The detail panel of the search screen: the picked search's times, experience and offer limit, what it can bring
// back and what its battles can drop, and the buttons that send a deck, finish a route at once or call it back.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/api/records/Search.h"

namespace tw {

class Button;
class GearIcon;
class GearData;
class Label;
class SearchData;
class Sprite;
class UIDraggablePanel;
class UnitIcon;
struct SearchRow;

/// A commander that a search or its battles may bring, in the order in which the panel shows them.
struct SearchDropCard {
    int cardID = 0;
    int level = 0;
    int arousal = 0;
    int sortKey = 0;
};

/// A gear that a search may bring, in the order in which the panel shows it.
struct SearchDropGear {
    int gearID = 0;
    int level = 0;
    int sortKey = 0;
};

namespace SearchDrops {

/// The commanders of a search's drop data that the commander table knows, without repeats of one id and level,
/// highest rarity and level first; of equal ones the lower job type first, and otherwise in the given order.
std::vector<SearchDropCard> Cards(const RDHTypes::SearchDropData& drops);
/// The gear of the drop data that the gear table knows at its level, without repeats of one id and level, highest
/// rank and level first, and otherwise in the given order.
std::vector<SearchDropGear> Gears(const RDHTypes::SearchDropData& drops);
/// How far the battles' drops stand below where they stand under one row of the search's own: a row's height for
/// each further row of four.
float BattleSectionDrop(int searchIconsShown);
/// The distinct battles above 0 of the routes that may meet one, in route and column order.
std::vector<int> Battles(const SearchRow& row);
/// The leaders and commanders of those battles' parties whose rarity can drop, sorted as Cards does. Battles, drop
/// types, parties and commanders that the tables lack are left out.
std::vector<SearchDropCard> BattleCards(const SearchRow& row);

}  // namespace SearchDrops

class SearchTableDetailController : public Component {
    COMPONENT(SearchTableDetailController, Component);

public:
    enum class eSearchInfoType { Drops = 0, Info = 1, Explain = 2 };

    static constexpr const char* SEARCH_INFO_TAB_ACTIVE = "UI_main_window_menu_08";
    static constexpr const char* SEARCH_INFO_TAB_UNACTIVE = "UI_main_window_menu_07";
    static constexpr Color SELECTED_TABTEXT_COLOR = Color::FromBytes(52, 14, 0);
    static constexpr Color UNSELECTED_TABTEXT_COLOR = Color::FromBytes(104, 27, 0);

    /// Shows the panel for a search, or the hint to pick one.
    void UpdateData(const SearchData* data);
    /// The offer's time limit, and whether the finish and cancel buttons take presses. Every frame.
    void UpdateTimeLimitText(const SearchData* data);
    /// The page of the chosen info tab for the search manager's selected search.
    void UpdateSearchInfoTab();
    void OnClickSearchInfoTab(Ref<SceneObject> button);
    /// The commander of a drop icon, or null.
    const UnitIcon* GetPushButtonCardIcon(const Ref<SceneObject>& button) const;
    /// The gear of a drop icon, or null.
    std::shared_ptr<GearData> GetPushButtonGearData(const Ref<SceneObject>& button) const;

protected:
    void Start() override;

private:
    void updateLabel(const SearchData* data);
    void updateButtonDisp(const SearchData* data);
    /// Fills the icons in order, making copies of the first one under `grid` for the cards beyond them.
    void FillIcons(const std::vector<SearchDropCard>& cards, std::vector<Ref<UnitIcon>>& icons,
                   const Ref<SceneObject>& grid);
    void FillGear(const std::vector<SearchDropGear>& gear);
    void FillSearchDrops(const SearchData& data);
    void FillBattleDrops(const SearchData& data);
    void ShowTabs();

    Ref<Label> m_LabelEmpty;
    Ref<SceneObject> m_SearchDetail;
    Ref<Label> m_SearchTimeRange;
    Ref<Label> m_RewardExpRange;
    Ref<Label> m_RewardDeckExpRange;
    Ref<Label> m_LabelSearchInfo;
    Ref<Label> m_DetailExp;
    Ref<Label> m_DetailDeckExp;
    Ref<Label> m_LabelSearchExplain;
    Ref<Label> m_TimeLimitText;
    Ref<SceneObject> m_StartedButton;
    Ref<Button> m_ButtonStarted;
    Ref<SceneObject> m_ControlButtons;
    Ref<Button> m_ButtonFinish;
    Ref<Button> m_ButtonCancel;
    Ref<SceneObject> m_SearchInfoTab;
    std::vector<Ref<Sprite>> m_SpriteSearchInfoTabBG;
    std::vector<Ref<Label>> m_LabelSearchInfoTab;
    Ref<SceneObject> m_SearchDropRoot;
    Ref<SceneObject> m_SearchInfoRoot;
    Ref<SceneObject> m_SearchExplainRoot;
    Ref<UIDraggablePanel> m_DraggablePanel;
    Ref<Label> m_LabelDropEmpty;
    /// The grid of what the search itself brings: its commanders, then its gear.
    Ref<SceneObject> m_SearchDropDataIconRoot;
    std::vector<Ref<UnitIcon>> m_SearchBushoIcons;
    std::vector<Ref<GearIcon>> m_SearchGearIcons;
    Ref<SceneObject> m_BattleDropRoot;
    Ref<SceneObject> m_BattleDropLabel;
    Ref<SceneObject> m_BattleDropDataIconRoot;
    std::vector<Ref<UnitIcon>> m_SearchBattleBushoIcons;
    eSearchInfoType m_SearchInfoType = eSearchInfoType::Drops;
};

}  // namespace tw
