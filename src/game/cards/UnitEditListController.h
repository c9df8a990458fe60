#pragma once

#include <optional>

#include "engine/anim/Curve.h"
#include "game/cards/UnitEditListSort.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class ListArrowController;
class Panel;
class UnitEditIconListButtonController;

/// The scrolling list of the player's commanders that every card screen shares: the deck editor, the enhancement,
/// sale and roster screens, the town-lord selection and the gacha result. Its data state, from the layout, says which
/// screen it serves. It orders its cards with UnitEditListSort, lays the two family keys out in titled clan sections,
/// and shows the cards that the filters hold back as empty slots at the end, followed by empty slots up to the
/// capacity. Each cell is marked by the screen's rules (greyed with a state text, the sortie background), which read
/// the arrays the screen hands over and, through UnitEditListHost, what the screen says of itself. The roster also
/// picks cards in ranges (a temporary and a decided selection) while the list scrolls by itself near the screen's top
/// and bottom.
class UnitEditListController : public ListControlerLight {
    COMPONENT(UnitEditListController, ListControlerLight);

public:
    using eSortState = UnitEditListSort::eSortState;
    using FilterData = UnitEditListSort::FilterData;
    using SortComparer = UnitEditListSort::SortComparer;

    enum class eDataState { eCardEnpower, eCardTable, eUnitEdit, eLordSelect, eGetCardTable };
    /// Always eIcon: set-up sets it and nothing sets eText.
    enum class eDispState { eIcon, eText };

    /// An entry of the roster's multi-selection; it holds its own copy of the card.
    struct SelectInfoData {
        SelectInfoData(CardPtr card, bool select) : cardData(std::move(card)), isSelect(select) {}
        CardPtr cardData;
        bool isSelect = false;
    };

    static constexpr const char* SORTIE_TEXT = "出撃";
    static constexpr const char* ENPOWERBASE_TEXT = "ベース";
    static constexpr const char* ENPOWERMATERIAL_TEXT = "素材";
    static constexpr const char* AROUSALMATERIAL_TEXT = "覚醒素材";
    static constexpr const char* SALE_TEXT = "選択中";
    static constexpr const char* LORD_TEXT = "内政官";
    static constexpr const char* SEARCH_TEXT = "探索中";
    static constexpr const char* FAVORITE_TEXT = "保護中";
    static constexpr const char* HALF_AROUSAL_TEXT = "覚醒途中";
    /// The counter of a friend's decks, whose owner's cards are not counted.
    static constexpr const char* FRIEND_COUNTER_TEXT = "---/---";
    static constexpr int TUTORIAL_CARD = 1000001;
    static constexpr int LEVEL_30 = 30;

    // ---- Set-up and data ----

    /// Loads the sort captions, gives the filters their first values after construction or Delete (every rarity and
    /// job shown), sets the list up for its screen and works out the areas of automatic scrolling.
    void SetUp(eSortState sortState);
    /// Sets the list up: with `bFriend` it keeps its cards (an ally's decks) and counts nothing; otherwise it clears
    /// the limit-break flags and lists the owned cards for its screen. Then prepares every cell and sorts.
    void SetUp(bool bFriend, eSortState sortState);
    /// Lists exactly these cards, as the gacha result and the sale tabs do.
    void SetCardList(std::vector<CardPtr> cards);
    /// Lists the owned cards that the screen takes, followed by empty slots up to the capacity, and updates the
    /// counter: red while the player holds more cards than the capacity.
    void CreateCardList();
    /// A screen's scroll arrows beside the list show once the lord holds more commanders than it shows unscrolled.
    static void ShowScrollArrows(const Ref<ListArrowController>& arrows);
    /// Orders, filters, lays out and refreshes every cell.
    void Sort(eSortState state, int sortType);
    /// Lays the cells out for the current order, in clan sections under a family key.
    void SetupRoop();
    /// Refreshes every cell.
    void UpdateCard() { UpdateCell(); }
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    /// Draws the marks of every cell again.
    void UpdateSelectedDisp();
    /// Every cell back to the layout's look; the next SetUp gives the filters their first values again.
    void Delete();

    // The arrays that the marks read. The list keeps them as given; nothing is redrawn until the next refresh.
    void SetSortieCardArray(std::vector<CardPtr> cards) { m_SortieCardArray = std::move(cards); }
    void SetEnpowerMaterialCardArray(std::optional<std::vector<CardPtr>> cards) {
        m_EnpowerMaterialCardArray = std::move(cards);
    }
    void SetSaleCardArray(std::vector<CardPtr> cards) { m_SaleCardArray = std::move(cards); }
    void SetLordCardArray(std::vector<CardPtr> cards) { m_LordCardArray = std::move(cards); }
    void SetSearchCardArray(std::vector<CardPtr> cards) { m_SearchCardArray = std::move(cards); }
    /// The enhancement screen's base card, with the flags that follow from it and the screen's page. True when the
    /// list was built again (a flag changed): then the materials are forgotten.
    bool SetEnpowerBaseCard(CardPtr card);
    /// Greys favourites with "保護中".
    void SetFavoriteDisable(bool flag) { m_bFavoriteDisable = flag; }
    /// Greys every cell, as over a deck that is away.
    void SetDisableAll(bool disable) { m_bDisableAll = disable; }

    UnitEditListSort& Order() { return m_Sort; }
    const UnitEditListSort& Order() const { return m_Sort; }
    std::array<bool, UnitEditListSort::eFilterRarityMax> GetFilterRarityState() const {
        return m_Sort.GetFilterRarityState();
    }
    std::array<bool, UnitEditListSort::eFilterJobMax> GetFilterJobState() const { return m_Sort.GetFilterJobState(); }
    void SetFilterRarityState(const std::array<bool, UnitEditListSort::eFilterRarityMax>& flags) {
        m_Sort.SetFilterRarityState(flags);
    }
    void SetFilterJobState(const std::array<bool, UnitEditListSort::eFilterJobMax>& flags) {
        m_Sort.SetFilterJobState(flags);
    }
    const std::vector<FilterData>& GetFilterData() const { return m_Sort.GetFilterData(); }
    /// A copy of the listed cards in display order.
    std::vector<CardPtr> GetCardDataArray() const { return m_Sort.GetCardList(); }
    eSortState GetSortState() const { return m_Sort.GetSortState(); }
    int GetSortType() const { return m_Sort.GetSortType(); }
    eDispState GetDispState() const { return m_DispState; }
    eDataState GetDataState() const { return m_DataState; }
    void SetDataState(eDataState state) { m_DataState = state; }
    /// The number of data positions shown: cards and empty slots.
    int GetButtonNum() const { return m_Sort.GetButtonNum(); }
    bool isLimitBreak() const { return m_bLimitbreak; }
    bool isPremiumLimitBreak() const { return m_bPremiumLimitBreak; }
    bool isSPremiumLimitBreak() const { return m_bSPremiumLimitBreak; }
    bool isArousal() const { return m_bArousal; }
    const std::vector<Ref<UnitEditIconListButtonController>>& currentDispButtonArray() const {
        return m_CurrentDispButtonArray;
    }

    // ---- Touches ----

    /// The card of a touched cell; null for an empty slot or an object that is no cell of this list.
    CardPtr GetPushedButtonData(const Ref<SceneObject>& button) const;
    /// The cell whose object is `button`, or null.
    Ref<UnitEditIconListButtonController> GetPushedButtonController(const Ref<SceneObject>& button) const;
    /// The place of a cell in the ring of cells; -1 for an object that is no cell of this list.
    int CellIndexOf(const Ref<SceneObject>& cell) const;
    /// Whether a touched cell may be picked: it shows a card and is not greyed.
    bool IsCellActive(const Ref<SceneObject>& cell) const;
    /// Whether a card stands in one of the decks handed over.
    bool IsSortie(const CardPtr& card) const;
    /// Ends the panel's drag as if the finger were lifted, when a drag turns into dragging an icon.
    void ForceDragEnd();
    Ref<Panel> GetPanel() const;
    void BackupScroll();
    void ResumeScroll();
    void ResetScroll();
    /// Bound to the scroll bar: the list follows the bar, with its clan titles.
    void OnClickScrollBarSpriteBack();
    void OnDragScrollBarSpriteForward();
    /// One frame of automatic scrolling: with `accel`, a touch in the top or bottom quarter of the screen speeds the
    /// list up along the speed curve; otherwise it slows down again. The list stops at its ends.
    void ScrollToWhile(bool accel);
    float GetScrollSpeed() const { return m_ScrollValue; }

    // ---- The roster's multi-selection ----

    /// The temporary selection starts as a copy of the decided one.
    void StartSelect();
    /// Selects (or with `enable` false, unselects) the cards from `startIndex` to `endIndex`, both included.
    void SelectTemporary(int startIndex, int endIndex, bool enable);
    /// Undoes what the current gesture did: entries that the decided selection lacks go, the others take its state.
    void RevertSelectTemporary();
    /// The decided selection becomes the selected entries of the temporary one, which is emptied.
    void SelectDecide();
    const std::vector<SelectInfoData>& GetSelectInfoDataList() const { return m_SelectInfoDataList; }
    int GetSelectInfoDataCount() const { return static_cast<int>(m_SelectInfoDataList.size()); }
    void ClearSelectInfoDataList() { m_SelectInfoDataList.clear(); }

protected:
    void Start() override;
    void Update() override;

private:
    void CollectCells();
    void ComputeScrollAreas();
    std::vector<CardPtr> TakeCards() const;
    void UpdateCounter(int owned, int capacity);
    /// The card that a cell shows: a copy at level 30 under the level-30 rule, except for material cards.
    CardPtr DisplayCard(const CardPtr& card) const;
    /// The marks of one cell.
    void UpdateSelectedDisp(int cellIndex, int dataIndex);
    /// The rules while the base card takes a premium limit break, and those of every other case.
    void MarkPremium(UnitEditIconListButtonController& cell, const CardPtr& card, bool outside) const;
    void MarkOthers(UnitEditIconListButtonController& cell, const CardPtr& card, bool outside) const;
    bool IsArousalMaterialBlocked(const CardPtr& card) const;
    bool IsMaterialChosen() const;
    bool IsRosterTicked(const CardPtr& card) const;
    void RebuildForEnpower();

    static bool isNullOrEmpty(const std::optional<std::vector<CardPtr>>& cards);
    static bool Holds(const std::vector<CardPtr>& cards, const CardPtr& card);

    UnitEditListSort m_Sort;
    bool m_InitializeFilter = false;
    eDispState m_DispState = eDispState::eIcon;
    eDataState m_DataState = eDataState::eUnitEdit;
    std::vector<CardPtr> m_SortieCardArray;
    CardPtr m_EnpowerBaseCard;
    std::optional<std::vector<CardPtr>> m_EnpowerMaterialCardArray;
    std::vector<CardPtr> m_SaleCardArray;
    std::vector<CardPtr> m_LordCardArray;
    std::vector<CardPtr> m_SearchCardArray;
    std::vector<Ref<UnitEditIconListButtonController>> m_ButtonIconArray;
    std::vector<Ref<UnitEditIconListButtonController>> m_CurrentDispButtonArray;
    Ref<Label> m_LabelIconNum;
    std::optional<Color> m_LabelIconNumColor;
    bool m_bLimitbreak = false;
    bool m_bPremiumLimitBreak = false;
    bool m_bSPremiumLimitBreak = false;
    bool m_bArousal = false;
    bool m_bFavoriteDisable = false;
    bool m_bDisableAll = false;
    std::vector<SelectInfoData> m_SelectInfoDataTempList;
    std::vector<SelectInfoData> m_SelectInfoDataList;
    /// Top speed of automatic scrolling in units a frame, and the seconds to reach it or to stop.
    float m_MaxScrollValue = 40;
    float m_MaxScrollTime = 0.25f;
    /// How the speed grows over that time; a scene that sets none gets a steady rise, as a curve without keys would
    /// never move the list.
    Curve m_ScrollAnimCurve = Curve::Linear({{0, 0}, {1, 1}});
    float m_ScrollTime = 0;
    float m_ScrollValue = 0;
    int m_ScrollDirection = 1;
    Rect m_TopArea{};
    Rect m_BottomArea{};
    float m_cellWidth = 130;
    Vector2 m_origin{0, 0};
    /// The icons were not there at the last refresh.
    bool m_bWaitIcons = false;
};

ENUM_NAMES(UnitEditListController::eDataState, eCardEnpower, eCardTable, eUnitEdit, eLordSelect, eGetCardTable);

}  // namespace tw
