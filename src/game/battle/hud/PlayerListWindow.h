#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "game/battle/hud/PlayerListSort.h"
#include "game/ui/ListControlerLight.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class BattleDamageGageController;
class BattleUnit;
class BattleUnitManager;
class CommonPullTabController;
class Label;
class Sprite;
class UITweener;
class UnitEditSortSelectController;
class UnitIcon;

/// One row of the player list: the unit's lord, face, parameters, soldiers, skills and what it did this turn. A tap
/// picks the unit on the board; a long touch opens its detail.
class PlayerListCellController : public Component {
    COMPONENT(PlayerListCellController, Component);

public:
    /// Where the skill block stands with one skill and with two.
    static constexpr float SKILL_TAG_POS_00 = -50;
    static constexpr float SKILL_TAG_POS_01 = -40;

    Ref<UnitIcon> m_unitIcon;
    Ref<Sprite> m_spriteBG;
    Ref<Label> m_labelName, m_labelGageValue, m_labelAttack, m_labelDefence, m_labelIntelli, m_labelAgl;
    /// The caption of the agility, shown with it.
    Ref<Label> m_spriteAgl;
    Ref<BattleDamageGageController> m_gageCtrl;
    Ref<SceneObject> m_objSkill;
    std::vector<Ref<Label>> m_SkillName, m_SkillTag;
    Ref<Label> m_labelUserLv, m_labelActioned, m_labelFP;
    /// The caption of the fierce points, shown with them.
    Ref<Label> m_spriteFP;

    void UpdateData(BattleUnit& unit);
    BattleUnit* unit() const;
    void OnClickCell();
    void OnLongTouchListButton();

private:
    /// The name, the row's colour and the unit's figures.
    void ShowNameAndFigures(const BattleUnit& unit);
    void ShowSoldiers(const BattleUnit& unit);
    void ShowFace(const BattleUnit& unit);
    void ShowSkills(const BattleUnit& unit);
    void SetActionLabel(const BattleUnit& unit);
    void SetActionLabel_UnitedSiege(const BattleUnit& unit);
    /// The unit may be picked from its row: it stands on the board where the player can see it.
    bool Pickable() const;

    std::weak_ptr<BattleUnit> m_unit;
};

/// The rows of one side of the player list: six cells that scroll over any number of units, in the order of its
/// sort key.
class PlayerListController : public ListControlerLight {
    COMPONENT(PlayerListController, ListControlerLight);

public:
    using eSortState = PlayerListSort::eSortState;
    static constexpr float ICON_LONG_TOUCH_SEC = 1.5f;
    /// Lists of at most this many units do not scroll.
    static constexpr int NO_SCROLL_LIST_NUM = 3;
    static constexpr int CELLNUM = 6;
    static constexpr int CELLHEIGHT = 134;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 132;
    static constexpr Vector4 CLIPRANGE{0, 0, 480, 504};

    std::vector<Ref<PlayerListCellController>> m_ButtonArray;

    /// The units listed: one of the unit manager's own side lists, which sorting reorders in place, or a list of
    /// the window's own.
    void SetUnitList(std::vector<BattleUnit*>* list) { m_unitList = list; }
    void Setup();
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void Disp();
    void Hide();
    void HideImmediate();
    void Sort(eSortState state);
    const char* GetSortTypeLabel() const { return PlayerListSort::GetSortTypeLabel(m_sortState); }
    eSortState sortState() const { return m_sortState; }
    int listCount() const { return m_unitList ? static_cast<int>(m_unitList->size()) : 0; }
    bool disp() const { return m_disp; }
    /// The cell that shows the unit, if it is in view.
    Ref<PlayerListCellController> CellOf(const BattleUnit& unit) const;

protected:
    void Awake() override;

private:
    std::vector<BattleUnit*>* m_unitList = nullptr;
    eSortState m_sortState = eSortState::Invalid;
    int m_unitcnt = 0;
    bool m_disp = false;
};

/// The second drawer of the battle screen, on its right edge: the battle's units by side, with side tabs, a count,
/// a sort key and, in a real-time turn, how many units of the acting side have acted.
class PlayerListWindow : public Component {
    COMPONENT(PlayerListWindow, Component);

public:
    enum class eMode { EastList, WestList, EnemyList, Max };
    static constexpr Vector2 TAB_POS_ACTIVE{0, -1};
    static constexpr Vector2 TAB_POS_NOACTIVE{0, 0};
    static constexpr const char* TABSPRITENAME_REALTIME = "UI_battle_log_04";
    static constexpr const char* TABSPRITENAME_NOREALTIME = "UI_battle_log_02";
    static constexpr const char* FRAMESPRITENAME_RT_EAST = "UI_battle_log_05_r";
    static constexpr const char* FRAMESPRITENAME_RT_WEST = "UI_battle_log_05_b";

    Ref<SceneObject> m_root;
    Ref<Label> m_labelSquad, m_labelSquadNum;
    Ref<Sprite> m_spriteEastTitle, m_spriteWestTitle;
    Ref<UnitEditSortSelectController> m_SortSelectWindow;
    Ref<Label> m_labelSortType;
    Ref<Sprite> m_spriteTab;
    Ref<Sprite> m_spriteActionedFrame;
    std::vector<Ref<Label>> m_labelActioned;
    std::vector<Ref<SceneObject>> m_CorpsButton;
    std::vector<Ref<Sprite>> m_CorpsButtonBG;
    std::vector<Ref<PlayerListController>> m_ListControllerArray;
    /// The side's name and count, and the lists' frame with its arrows: a united siege shows them in its log drawer.
    Ref<SceneObject> m_ObjSquadNum, m_ObjArrows;
    /// Behind the open drawer, it takes the touches that would reach the board.
    Ref<SceneObject> m_touchBlocker;

    /// Fills and sorts the three lists and shows list `state`.
    void Setup(eMode state);
    /// The units on the board changed: the lists are filled again on the next frame.
    void RequestSetup() { m_setupRequested = true; }
    void Init();
    /// The tab is set up again at its next call.
    void InitTurn() { m_turn = 0; }
    void SetTabDisp(int turn);
    void UpdateActionedCnt(int cnt);
    void InclimentActionedNum();
    void UpdateList();
    void CloseList();
    void OpenList();
    void SetUnitNum(eMode state, int unitNum);
    void Open();
    void Close(bool force);
    void CloseImmediate();
    void DispOn();
    void DispOff();
    /// Whether the window stands on the screen (its root is active), pulled out or not.
    bool IsDisp() const;
    /// In a united siege the pull-tab stands higher, clear of the waiting units' bar along the foot of the screen.
    void PlaceTab(bool unitedSiege);
    /// After a forced reboot of a united siege the lists take the units made again, and each stands as its own
    /// flag says.
    void UpdateRebootForce();
    /// A united siege's log drawer shows the lists: this drawer and its tab are put out of sight for good.
    void Park();

    int actionedNum() const { return m_actionedNum; }
    /// The drawer is open, or the battle is a united siege, whose log drawer holds the lists.
    bool isOpen() const;
    /// The drawer stands out of its edge.
    bool isOpened() const;
    /// The rows can be seen: in this drawer, or in a united siege's log drawer.
    bool ListsInView() const;
    eMode mode() const { return m_mode; }
    PlayerListSort::eSortState sortState() const { return m_sortState; }
    const Ref<PlayerListController>& List(eMode mode) const { return m_ListControllerArray[static_cast<int>(mode)]; }

    void OnClickTab();
    void OnDragTab();
    void OnClickEast() { OnClickCorps(eMode::EastList); }
    void OnClickWest() { OnClickCorps(eMode::WestList); }
    void OnClickEnemy() { OnClickCorps(eMode::EnemyList); }
    void OnClickSortButton();

protected:
    void Awake() override;
    void Update() override;

private:
    /// Points the three lists at the sides' and the garrison's units as the battle has them now.
    void TakeUnitLists(const BattleUnitManager& units);
    void SetTabSpriteText(bool bEWDisp, bool dispEnemyList);
    void DispList(eMode state);
    void TouchTabProc();
    void OnClickCorps(eMode state);
    eMode OwnList() const;
    void UpdateSortWindow();
    void UpdateOpened();

    Ref<CommonPullTabController> m_pullTabCtrl;
    /// The East and West units in the list's order, which the sides' own lists follow; and the computer's
    /// commanders, buildings left out.
    std::array<std::vector<BattleUnit*>, 2> m_sideUnits;
    std::vector<BattleUnit*> m_enemyUnits;
    eMode m_mode = eMode::WestList;
    PlayerListSort::eSortState m_sortState = PlayerListSort::eSortState::Level;
    int m_turn = 0;
    int m_noDummyNum = 0;
    int m_actionedNum = 0;
    bool m_bInitTabLabel = false;
    bool m_bActionOpened = false;
    bool m_wasOpened = false;
    bool m_setupRequested = false;
    /// Seconds until the rows shown are refreshed again while the drawer is open.
    float m_refreshCnt = 0;
    /// The sort window over its dimmer.
    ScreenModal m_SortModal;
};

ENUM_NAMES(PlayerListWindow::eMode, EastList, WestList, EnemyList, Max);

}  // namespace tw
