#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

namespace RDHTypes {
struct BattleRegulation;
}

class BattleUnit;
class Button;
class CommonPullTabController;
class Label;
class LogWindow;
class PlayerListWindow;
class Sprite;
class TextInput;
class UIDraggablePanel;
class UITweener;

/// One line of the battle log: a coloured label that remembers who wrote it.
class LogItem : public Component {
    COMPONENT(LogItem, Component);

public:
    enum class eType { System, East, West, Comment, Damage, Skill, Died, Revive };
    static constexpr std::array<Color, 8> COLORS{Color::FromBytes(255, 255, 255), Color::FromBytes(255, 36, 36),
                                                 Color::FromBytes(0, 204, 255),   Color::FromBytes(234, 255, 0),
                                                 Color::FromBytes(255, 104, 102), Color::FromBytes(52, 188, 77),
                                                 Color::FromBytes(128, 128, 128), Color::FromBytes(255, 128, 255)};

    Ref<Label> m_label;

    /// Drags and taps on the line go to the log window; a kind outside the table keeps the label's colour.
    void Set(const Ref<LogWindow>& parent, int type, int userID, int deckID, const std::string& text);
    bool Exists(int userID, int deckID, const std::string& text) const;
    /// The label's printed height.
    float height() const;
    int userID() const { return m_userID; }
    int deckID() const { return m_deckID; }
    int type() const { return m_type; }
    const std::string& text() const;

private:
    int m_userID = 0, m_deckID = 0;
    int m_type = 0;
};

/// One turn's page of the log: a panel that scrolls up and down, with its lines in the order they came.
class LogPage : public Component {
    COMPONENT(LogPage, Component);

public:
    enum class eChangeDirection { Left, Right };
    static constexpr int TWGRP_CONTENTS_CHANGE_L_GRP = 10;
    static constexpr int TWGRP_CONTENTS_CHANGE_R_GRP = 11;
    /// Where the first line of a page stands: higher in a united siege's taller drawer.
    static constexpr float FIRST_LINE_Y = 118;
    static constexpr float FIRST_LINE_Y_SIEGE = 144;
    /// A united siege's page reaches down over the place that the comment leaves: centre and size.
    static constexpr Vector4 SIEGE_PAGE_CLIP{0, 5, 420, 320};

    Ref<SceneObject> m_root;
    Ref<UIDraggablePanel> m_DraggablePanel;
    Ref<SceneObject> m_itemTemplate;

    void Init(const Ref<LogWindow>& parent);
    int count() const { return static_cast<int>(m_logs.size()); }
    bool IsAddLog(int userID, int deckID, const std::string& text) const;
    void Log(int type, int userID, int deckID, const std::string& text, bool checkSameMes);
    void Disp(eChangeDirection dir);
    void Hide(eChangeDirection dir);
    void HideImmediate();
    void TweenEnd();
    bool IsTopEnd() const;
    bool IsBottomEnd() const;
    bool disp() const { return m_disp; }
    const std::vector<Ref<LogItem>>& logs() const { return m_logs; }

private:
    std::vector<Ref<LogItem>> m_logs;
    Ref<LogWindow> m_parentWindow;
    bool m_disp = false;
};

/// The drawer that holds the battle log, a page for each turn with page flipping, and the battle's information.
/// The battle writes every log line through it.
class LogWindow : public Component {
    COMPONENT(LogWindow, Component);

public:
    enum class eState { eBattleInfo, eLog, eUnitList };
    static constexpr int TWGRP_BUTTON_GRP = 5;
    static constexpr float BATTLEINFO_TEXT_MAX_WIDTH = 450;
    /// The two columns of the rewards under the battle's information.
    static constexpr std::array<float, 2> REWARD_COLUMNS{-208, 2};
    /// The pull-tab's height in a united siege, and elsewhere.
    static constexpr float SIEGE_TAB_Y = -96, TAB_Y = 0;
    /// How far a drag across a page must go to turn it.
    static constexpr float FLICK_DISTANCE = 100;

    Ref<SceneObject> m_root;
    Ref<SceneObject> m_pageTemplate;
    Ref<SceneObject> m_logContents;
    Ref<SceneObject> m_buttonNext, m_buttonPrev;
    Ref<SceneObject> m_spriteUp, m_spriteDown;
    Ref<Label> m_labelTurn, m_textlabelTurn;
    Ref<SceneObject> m_buttonLog, m_buttonInfo;
    Ref<SceneObject> m_battleInfoRoot;
    Ref<Label> m_labelBattleInfo;
    Ref<UIDraggablePanel> m_battleInfoPanel;
    /// The view tabs' plates and captions: the tab of the view shown stands out.
    Ref<Sprite> m_spriteBtnlog, m_spriteBtnInfo;
    Ref<Label> m_labelBtnlog, m_labelBtnInfo;
    /// The player's comment: its row, under the log where comments are heard or on a united siege's waiting bar,
    /// its field and its send button.
    Ref<SceneObject> m_inputRoot;
    Ref<TextInput> m_input;
    Ref<Button> m_buttonEnter;
    /// Where a united siege's layout puts the player list's parts: the three side tabs and the log's own tab, the
    /// lists, and the side's count.
    std::vector<Ref<SceneObject>> m_siegeTabPlaces;
    Ref<SceneObject> m_siegeListPlace, m_siegeSquadPlace;
    /// The drawer's pull-tab.
    Ref<SceneObject> m_tab;
    /// Behind the open drawer, it takes the touches that would reach the board.
    Ref<SceneObject> m_touchBlocker;
    /// What the battle gives, under its information: gems, coin, rice, battle points and a commander's card.
    Ref<Label> m_rewardTitle;
    std::vector<Ref<SceneObject>> m_rewardItems;
    std::vector<Ref<Label>> m_rewardLabels;

    void Log(int turn, int type, const std::string& text);
    void Log(int turn, int type, const BattleUnit& unit, const std::string& text, bool checkSameLog);
    bool IsAddLog(int turn, const BattleUnit& unit, const std::string& text);
    int preTalkUserID() const { return m_preTalkUserID; }
    int LogCount(int turn) const;
    void DispPage(int newPageNo);
    void UpdateInfo();
    void Delete();
    void Open();
    void Close(bool force);
    void CloseImmediate();
    void DispOn();
    void DispOff();
    /// Whether the window stands on the screen (its root is active), pulled out or not.
    bool IsDisp() const;
    /// In a united siege the pull-tab stands lower, under the siege's column of buttons at the left.
    void PlaceTab(bool unitedSiege);
    /// A united siege's drawer: it takes the player list's side tabs and lists, which then show in its place, and
    /// the comment moves to the waiting units' bar, where it stays in view.
    void InitUnitedSiege(const Ref<PlayerListWindow>& list);
    /// Lays the siege's tabs out for its sides: with `soleSide` (0 East, 1 West) the siege gave places to that side
    /// alone, and the other side's tab, which would list nobody, is left out.
    void PlaceSiegeSideTabs(std::optional<int> soleSide);
    bool unitedSiegeLayout() const { return static_cast<bool>(m_playerListWindow); }
    /// The comment may be sent while the player's first unit is his own; only a united siege's field is ever
    /// closed.
    void CheckComment();
    void EnableComment();
    void DisableComment();
    /// At a change of turn, outside a united siege: the field lets go of the keyboard, keeping what was typed.
    void ClearInputArea();
    bool isOpened() const;
    int pageNo() const { return m_pageNo; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    eState state() const { return m_State; }
    /// Shows the comment row where the battle is heard: on a united siege's bar (not while the ready panel stands
    /// in its stead), elsewhere under the log.
    void UpdateCommentRow();
    /// Puts a comment still to be sent into the field.
    void SetInputText(const std::string& text);
    /// The player's own comment passes the test for repeats once after he has sent it.
    void SetSendConnecting() { m_isSendConnecting = true; }

    void OnClickNext() { DispPage(m_pageNo + 1); }
    void OnClickPrev() { DispPage(m_pageNo - 1); }
    void OnClickLog();
    void OnClickInfo();
    void OnClickTab();
    /// Hands the typed comment to the battle and empties the field; an empty field sends nothing.
    void OnClickEnter();
    void OnDragTab();
    void OnDragPanelHorizontal();
    void OnReleaseDragPanel() { m_flicked = false; }
    void ButtonUpTweenEnd();
    void ButtonDownTweenEnd();

    /// The battle's information as the information view shows it, for the regulation of the current battle.
    std::string BattleInfoText(int turn, float titleDashes) const;
    /// The information view's text for `turn`, with the battle's rewards under it.
    void SetBattleInfo(int turn);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<LogPage> PageOf(int turn);
    void ChangeState(eState state, int turn);
    void UpdateArrow(const Ref<SceneObject>& arrow, bool& shown, bool wanted);
    /// Lays the rewards out in two columns under the information text; the panel scrolls when they reach past it.
    void SetRewards(const RDHTypes::BattleRegulation& regulation);
    void SetTab(const Ref<Sprite>& plate, const Ref<Label>& caption, bool selected, Color captionColor);
    /// Whether this battle's players hear each other's comments, which the log is there to hold.
    static bool CommentsHeard();
    void MatchSideTabHeight();
    /// In a united siege, opening the drawer lets go of the chosen unit and closing it chooses one again.
    void UpdateOpened();
    void SetCommentEnabled(bool enabled);

    eState m_State = eState::eLog;
    std::vector<Ref<LogPage>> m_pages;
    Ref<SceneObject> m_pagesRoot;
    int m_dispRequest = -1;
    Ref<CommonPullTabController> m_pullTabCtrl;
    std::array<bool, 2> m_arrowDisp{};
    int m_turn = 0;
    int m_preTalkUserID = 0;
    bool m_isSendConnecting = false;
    Ref<PlayerListWindow> m_playerListWindow;
    bool m_wasOpened = false;
    int m_pageNo = -1;
    bool m_dispButtonUp = false, m_dispButtonDown = false;
    bool m_flicked = false;
};

}  // namespace tw
