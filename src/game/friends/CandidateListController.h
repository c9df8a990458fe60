// The list of the players whose squads may help when a battle against the computer is fought again: allies and
// other players the server offers, in recycled rows that sort by a key of the commander lists. A tap on a row shows
// that squad in the squad detail window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/api/records/Social.h"
#include "game/cards/detail/HelperUnitData.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class FriendTableCellController;
class ListArrowController;

class CandidateListController : public ListControlerLight {
    COMPONENT(CandidateListController, ListControlerLight);

public:
    using FriendPtr = std::shared_ptr<RDHTypes::Friendship>;

    /// Up to this many candidates the list stands still.
    static constexpr int NO_SCROLL_LIST_NUM = 5;
    static constexpr int CELLNUM = 7;
    static constexpr int CELLHEIGHT = 96;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 120;
    static constexpr Vector4 CLIPRANGE{0, -5, 868, 524};
    static constexpr Vector2 FIRST_CELL{0, -52};

    /// Takes the candidates in their order and counts each one's squad; no candidate is selected.
    void Setup(std::vector<FriendPtr> candidates);
    /// Orders the candidates by a sort state of the commander lists, largest first, ties by the player's level.
    void Sort(int state);
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void UpdateButtonArray() { UpdateCell(); }

    /// The candidate whose squad the detail window shows; null for none.
    FriendPtr GetSelectedFriendship() const;
    int sortState() const { return m_sortState; }
    const std::vector<FriendPtr>& candidates() const { return m_candidates; }

    /// Whether a tap may open a squad now (the window that holds the list stands at full size); and what hides and
    /// shows that window around the squad detail.
    std::function<bool()> canOpen;
    std::function<void(bool shown)> showHolder;

    /// A tap on a row: its squad in the squad detail window.
    void OnClickButton(Ref<SceneObject> cell);
    /// The squad detail window has closed: the window that holds the list comes back.
    void CallbackCloseUnitDetailWindow();

    /// The sort key of a candidate: the order's figure times a thousand, plus the player's level.
    static int64_t SortKey(const RDHTypes::Friendship& row, const HelperUnitData& figures, int state);

private:
    std::vector<Ref<FriendTableCellController>> m_ButtonArray;
    Ref<ListArrowController> m_ArrowController;
    int m_sortState = -1;
    std::vector<FriendPtr> m_candidates;
    std::vector<HelperUnitData> m_HelperUnitDataList;
    int m_SelectedDataIndex = -1;
};

}  // namespace tw
