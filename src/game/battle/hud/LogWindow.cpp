/*
 * Keeps the battle's log by turn and shows it in a pull-out drawer, shared with the battle's
 * information or, in a united siege, the unit lists. Text enters through Log(), which finds or
 * makes the turn's LogPage; the page hangs a LogItem under its last line. DispPage() slides that
 * page in or, while the window is hidden, stores the request for DispOn(). ChangeState() decides
 * which view fills the drawer, and Update() polls the drawer's place and the scroll ends.
 * InitUnitedSiege() rearranges the parts once; from then on a set m_playerListWindow marks the
 * siege layout.
 */
#include "game/battle/hud/LogWindow.h"

#include "game/battle/hud/BattleReadyPanel.h"

#include <algorithm>

#include "base/Number.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleReadyPanel.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/DrawerTouches.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/cards/CardUtil.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/CitySkillParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/CommonPullTabController.h"
#include "game/ui/PartShown.h"
#include "messages/battle_hud.h"
#include "widgets/Button.h"
#include "widgets/DragEventListener.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};

/// A panel's content reaches past its clip at the top, or at the bottom.
struct Ends {
    // True means that the content ends inside the clip on that side, so nothing is hidden there
    // and Update() wants no arrow. Both start true, so a view that cannot be measured shows no
    // arrows.
    bool top = true, bottom = true;
};

Ends EndsOf(const Ref<UIDraggablePanel>& draggable) {
    if (!draggable) return {};
    const Ref<Panel> panel = draggable->Object()->GetComponent<Panel>();
    // A panel that does not scroll vertically counts as being at both ends.
    if (!panel || std::abs(draggable->scale.y) < 1e-3f) return {};
    const Vector4 clip = panel->ClipRange();
    // A clip height of 0 is taken as a half height of 640. With a centre of 0 and a height of 400
    // the edges are 200 and -200: content reaching up to 180 is at its top end, content reaching
    // up to 250 is not.
    const float half = clip.w == 0 ? 640.0f : clip.w / 2;
    const Rect bounds = draggable->Bounds();
    return {bounds.Max().y <= clip.y + half, bounds.Min().y >= clip.y - half};
}

}  // namespace

DEFINE_COMPONENT(LogItem) {
    BINDS(m_label);
}

DEFINE_COMPONENT(LogPage) {
    BINDS(m_root, m_DraggablePanel, m_itemTemplate);
    HANDLERS(TweenEnd);
}

DEFINE_COMPONENT(LogWindow) {
    BINDS(m_root, m_pageTemplate, m_logContents, m_buttonNext, m_buttonPrev, m_labelTurn);
    SETTINGS(m_spriteUp, m_spriteDown, m_textlabelTurn, m_buttonLog, m_buttonInfo, m_battleInfoRoot, m_labelBattleInfo,
             m_battleInfoPanel, m_spriteBtnlog, m_spriteBtnInfo, m_labelBtnlog, m_labelBtnInfo, m_inputRoot, m_input,
             m_buttonEnter, m_tab, m_rewardTitle, m_rewardItems, m_rewardLabels, m_siegeTabPlaces, m_siegeListPlace,
             m_siegeSquadPlace, m_touchBlocker);
    HANDLERS(OnClickNext, OnClickPrev, OnClickLog, OnClickInfo, OnClickTab, OnDragTab, OnClickEnter,
             OnDragPanelHorizontal, OnReleaseDragPanel, ButtonUpTweenEnd, ButtonDownTweenEnd);
}

// ---- A line

void LogItem::Set(const Ref<LogWindow>& parent, int type, int userID, int deckID, const std::string& text) {
    Object()->SetLocalPosition({0, 0, 0});
    Object()->SetLocalScale({1, 1, 1});
    // The line is a clone of a template, so its senders are pointed at the window here; drags that
    // start on the text then reach the window's handlers.
    for (const Ref<MessageSender>& sender : Object()->GetComponents<MessageSender>()) {
        if (parent) sender->target = parent->Object();
    }
    m_userID = userID;
    m_deckID = deckID;
    m_type = type;
    // Other players' words are text, never markup.
    m_label->SetPlainText(text);
    // A type outside the table leaves the label in the template's colour.
    if (type >= 0 && type < static_cast<int>(COLORS.size())) m_label->SetColor(COLORS[type]);
}

bool LogItem::Exists(int userID, int deckID, const std::string& text) const {
    return m_userID == userID && m_deckID == deckID && m_label->Text() == text;
}

float LogItem::height() const {
    return m_label->PrintedSize().y;
}

const std::string& LogItem::text() const {
    return m_label->Text();
}

// ---- A page

void LogPage::Init(const Ref<LogWindow>& parent) {
    // Runs when a page is made and again from InitUnitedSiege(), because pages made before the
    // siege layout was set up still have the ordinary clip. Running it twice does no harm: it just
    // sets the same values again.
    Object()->SetLocalPosition({0, 0, 0});
    Object()->SetLocalScale({1, 1, 1});
    m_parentWindow = parent;
    if (parent && parent->unitedSiegeLayout() && m_DraggablePanel) {
        if (const Ref<Panel> clip = m_DraggablePanel->Object()->GetComponent<Panel>())
            clip->SetClipRange(SIEGE_PAGE_CLIP);
    }
    if (const Ref<SceneObject> contents = Object()->FindRecursive("DraggableContents")) {
        for (const Ref<MessageSender>& sender : contents->GetComponents<MessageSender>())
            sender->target = parent->Object();
    }
}

// Looks through the whole page, not just its last line: the same words from the same unit count as
// a repeat however many lines lie between. Empty text is refused as well.
bool LogPage::IsAddLog(int userID, int deckID, const std::string& text) const {
    if (text.empty()) return false;
    return std::ranges::none_of(m_logs, [&](const Ref<LogItem>& line) { return line->Exists(userID, deckID, text); });
}

void LogPage::Log(int type, int userID, int deckID, const std::string& text, bool checkSameMes) {
    if (text.empty()) return;
    // Tested before the template is cloned, so a refused line leaves no object behind.
    if (checkSameMes && !IsAddLog(userID, deckID, text)) return;
    const Ref<SceneObject> copy = m_itemTemplate->Clone(m_root);
    copy->SetActive(true);
    const Ref<LogItem> line = copy->GetComponent<LogItem>();
    // The text has to be set before the next line is logged, since that line's place is measured
    // from this one's printed height.
    line->Set(m_parentWindow, type, userID, deckID, text);
    DragPanelContents::Of(copy)->draggablePanel = m_DraggablePanel;
    const Vector3 templatePos = m_itemTemplate->LocalPosition();
    if (m_logs.empty()) {
        const float y = BattleEntryInfo::isUnitedSiege() ? FIRST_LINE_Y_SIEGE : FIRST_LINE_Y;
        copy->SetLocalPosition({templatePos.x, y, templatePos.z});
    } else {
        // Each line stands under the last, as far down as the last one's text reaches.
        const Ref<LogItem>& last = m_logs.back();
        const Vector3 lastPos = last->Object()->LocalPosition();
        // A last line at y 100 whose text prints 48 high puts the new one at y 52, so wrapped text
        // pushes the following lines down by its full height.
        copy->SetLocalPosition({lastPos.x, lastPos.y - last->height(), lastPos.z});
    }
    m_logs.push_back(line);
}

void LogPage::Disp(eChangeDirection dir) {
    // Asking again for a page that is already shown must not restart its slide; every logged line
    // leads here through DispPage().
    if (m_disp) return;
    m_disp = true;
    Object()->SetActive(true);
    // For one direction the arriving page and the leaving page take opposite groups: with Left
    // this one uses R and Hide() uses L, with Right the other way round. Changing one method
    // without the other would break the pair.
    const int group = dir == eChangeDirection::Left ? TWGRP_CONTENTS_CHANGE_R_GRP : TWGRP_CONTENTS_CHANGE_L_GRP;
    ResetTween(Object(), false, group);
    PlayTween(Object(), false, group);
}

void LogPage::Hide(eChangeDirection dir) {
    if (!m_disp) return;
    m_disp = false;
    // Dragging stops as the page starts to leave and comes back in TweenEnd(), once a page has
    // finished sliding in.
    if (m_DraggablePanel) m_DraggablePanel->SetEnabled(false);
    // A page that is not active in the tree is switched off at once, without waiting for a slide
    // and its TweenEnd().
    if (!Object()->IsActiveInTree()) {
        Object()->SetActive(false);
        return;
    }
    const int group = dir == eChangeDirection::Right ? TWGRP_CONTENTS_CHANGE_R_GRP : TWGRP_CONTENTS_CHANGE_L_GRP;
    ResetTween(Object(), true, group);
    PlayTween(Object(), true, group);
}

void LogPage::HideImmediate() {
    Object()->SetActive(false);
}

void LogPage::TweenEnd() {
    // Both slides end here. Disp() and Hide() set m_disp before their tweens start, so it tells
    // whether the page has just arrived or just left.
    if (!m_disp) {
        Object()->SetActive(false);
        return;
    }
    if (m_DraggablePanel) {
        m_DraggablePanel->SetEnabled(true);
        // Content that leaves one of the clip's edges uncovered is brought back within the bounds;
        // a page scrolled somewhere in its middle keeps its place.
        if (IsTopEnd() || IsBottomEnd()) m_DraggablePanel->RestrictWithinBounds(false);
    }
}

bool LogPage::IsTopEnd() const {
    return EndsOf(m_DraggablePanel).top;
}

bool LogPage::IsBottomEnd() const {
    return EndsOf(m_DraggablePanel).bottom;
}

// ---- The window

void LogWindow::Awake() {
    m_pagesRoot = Object()->FindRecursive("root/Contents");
    // Without a separate root in the scene the pages hang directly under the log's contents.
    if (!m_pagesRoot) m_pagesRoot = m_logContents;
    m_pullTabCtrl = Object()->GetComponent<CommonPullTabController>();
    UpdateCommentRow();
}

Ref<LogPage> LogWindow::PageOf(int turn) {
    // Turns count from 1 and pages from 0; turn 0, before the battle's first turn, shares page 0
    // with turn 1.
    const int index = std::max(turn - 1, 0);
    // Fills every gap up to the wanted page, so that a page's index stays tied to its turn: asking
    // for turn 3 with no pages yet makes Page1, Page2 and Page3. The new pages stay inactive until
    // DispPage() picks one.
    while (static_cast<int>(m_pages.size()) <= index) {
        const Ref<SceneObject> copy = m_pageTemplate->Clone(m_pagesRoot);
        copy->SetName("Page" + FormatNumber(static_cast<int>(m_pages.size()) + 1));
        copy->SetActive(false);
        const Ref<LogPage> page = copy->GetComponent<LogPage>();
        page->Init(Ref<LogWindow>(this));
        m_pages.push_back(page);
    }
    return m_pages[index];
}

void LogWindow::Log(int turn, int type, const std::string& text) {
    // A line that belongs to no unit goes in under the ids 0 and 0, and a repeat of it within the
    // same turn is dropped.
    PageOf(turn)->Log(type, 0, 0, text, true);
    m_preTalkUserID = 0;
    // With several pages DispPage() shows nothing while m_pageNo is negative, as it is after
    // Delete(), so the first line has to lift it to 0.
    if (m_pageNo < 0) m_pageNo = 0;
    DispPage(std::max(turn - 1, 0));
}

void LogWindow::Log(int turn, int type, const BattleUnit& unit, const std::string& text, bool checkSameLog) {
    PageOf(turn)->Log(type, unit.userID, unit.deckID, text, checkSameLog);
    m_preTalkUserID = unit.userID;
    if (m_pageNo < 0) m_pageNo = 0;
    DispPage(std::max(turn - 1, 0));
}

bool LogWindow::IsAddLog(int turn, const BattleUnit& unit, const std::string& text) {
    // Lets one line of the player's own through even if the page already holds the same words. The
    // flag is used up by this, so the next line is tested like the others.
    if (m_isSendConnecting && unit.isSelf) {
        m_isSendConnecting = false;
        return true;
    }
    return PageOf(turn)->IsAddLog(unit.userID, unit.deckID, text);
}

int LogWindow::LogCount(int turn) const {
    // Asking for a count must not make pages, so this checks the range itself instead of going
    // through PageOf().
    if (turn < 1 || turn > static_cast<int>(m_pages.size())) return 0;
    return m_pages[turn - 1]->count();
}

void LogWindow::DispPage(int newPageNo) {
    if (!m_root->IsActiveInTree()) {
        // A hidden window slides nothing; it keeps just the latest request. The page of the
        // request before it is switched off, so that it does not stand beside the new one when the
        // window comes back.
        if (newPageNo == m_dispRequest) return;
        if (m_dispRequest >= 0 && m_dispRequest < static_cast<int>(m_pages.size())) {
            m_pages[m_dispRequest]->HideImmediate();
        }
        m_dispRequest = newPageNo;
        return;
    }
    const int pages = static_cast<int>(m_pages.size());
    // Callers may ask for a page past either end. With three pages, 5 becomes 2; -1 gives index 0,
    // while `clamped` stays -1 and so hides the button to the previous page.
    const int clamped = newPageNo >= pages ? pages - 1 : newPageNo;
    const int index = std::max(clamped, 0);
    // The other views hide these buttons in ChangeState(), and a line logged meanwhile must not
    // bring them back.
    if (m_State == eState::eLog) {
        PartShown::Show(m_buttonNext, index < pages - 1);
        PartShown::Show(m_buttonPrev, clamped > 0);
    }
    // With no pages at all the label still reads 1/1.
    m_labelTurn->SetText(FormatNumber(index + 1) + "/" + FormatNumber(std::max(pages, 1)));
    if (pages == 0) return;
    if (pages == 1) {
        m_pages[0]->Disp(LogPage::eChangeDirection::Left);
        m_pageNo = 0;
        return;
    }
    if (m_pageNo < 0) return;
    const auto dir = index < m_pageNo ? LogPage::eChangeDirection::Right : LogPage::eChangeDirection::Left;
    // Disp() returns at once for a page already marked as shown, so its object is switched on here
    // in case something else had switched it off.
    m_pages[index]->Object()->SetActive(true);
    m_pages[index]->Disp(dir);
    // A new line on the page in view arrives with the same index, and then no page has to leave.
    if (index != m_pageNo) {
        if (m_pageNo < pages) m_pages[m_pageNo]->Hide(dir);
        m_pageNo = index;
    }
}

void LogWindow::UpdateInfo() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // A united siege's drawer, which holds the lists, shows them in place of the battle's information.
    ChangeState(m_playerListWindow ? eState::eUnitList : eState::eBattleInfo, battle ? battle->turnCount() : 0);
}

void LogWindow::Delete() {
    for (const Ref<LogPage>& page : m_pages) {
        if (page) page->Object()->Destroy();
    }
    m_pages.clear();
    m_pageNo = -1;
    // With the list already empty this touches no page: it sets the label back to 1/1, or, in a
    // hidden window, drops a request for a page that no longer exists.
    DispPage(-1);
}

void LogWindow::Open() {
    if (m_pullTabCtrl) m_pullTabCtrl->Open();
    CheckComment();
}

void LogWindow::Close(bool force) {
    if (m_pullTabCtrl) m_pullTabCtrl->Close(force);
}

void LogWindow::CloseImmediate() {
    // A request still waiting is forgotten, so the next DispOn() does not bring up a page asked
    // for before the closing.
    m_dispRequest = -1;
    if (m_pullTabCtrl) m_pullTabCtrl->CloseImmediate();
}

void LogWindow::DispOn() {
    // The root has to be active first, or DispPage() would merely store the request again.
    m_root->SetActive(true);
    if (m_dispRequest >= 0) {
        const int request = m_dispRequest;
        // Cleared before the call, not after it: if a parent is still inactive, DispPage() stores
        // the request anew and it must survive.
        m_dispRequest = -1;
        DispPage(request);
    }
}

void LogWindow::DispOff() {
    m_root->SetActive(false);
}

bool LogWindow::IsDisp() const {
    return m_root && m_root->IsActive();
}

void LogWindow::PlaceTab(bool unitedSiege) {
    if (!m_tab) return;
    const Vector3 at = m_tab->LocalPosition();
    m_tab->SetLocalPosition({at.x, unitedSiege ? SIEGE_TAB_Y : TAB_Y, at.z});
}

namespace {

/// Moves a part to where `place` stands, as large as `place` makes it. Its controls still speak to the windows that
/// they spoke to, which they would otherwise look for among their new parents.
void MoveTo(const Ref<SceneObject>& part, const Ref<SceneObject>& place) {
    if (!part || !place) return;
    // Inactive controls are searched too, since a part may be moved while some of its buttons are
    // hidden.
    for (const Ref<MessageSender>& sender : part->GetComponentsInChildren<MessageSender>(Search::IncludeInactive))
        sender->PinTarget();
    part->SetParent(place);
    part->SetLocalPosition({0, 0, part->LocalPosition().z});
}

}  // namespace

void LogWindow::InitUnitedSiege(const Ref<PlayerListWindow>& list) {
    // The scene is made again for each battle, so the layout is set up once and never taken back.
    if (m_playerListWindow || !list) return;
    // Set before the steps below, which depend on it: PlaceSiegeSideTabs() would return without
    // doing anything, and MatchSideTabHeight() reads the list's tabs through it.
    m_playerListWindow = list;
    PlaceSiegeSideTabs(std::nullopt);
    MatchSideTabHeight();
    PartShown::Show(m_buttonInfo, false);
    MoveTo(list->m_ObjArrows, m_siegeListPlace);
    MoveTo(list->m_ObjSquadNum, m_siegeSquadPlace);
    // The comment goes to the waiting units' bar, where it is at hand all through the siege.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && battle->waitPlayerController()) MoveTo(m_inputRoot, battle->waitPlayerController()->m_commentPlace);
    // The list's own drawer is parked out of sight; its lists show here.
    list->Park();
    // Pages that already hold lines are set up again for the siege's layout; their lines are kept.
    for (const Ref<LogPage>& page : m_pages) page->Init(Ref<LogWindow>(this));
    UpdateCommentRow();
}

void LogWindow::PlaceSiegeSideTabs(std::optional<int> soleSide) {
    // May be called again once the sides are known: without `soleSide` both sides' tabs are shown,
    // and with it the hidden one is skipped. For `soleSide` 0 the tab at index 1 goes, and side 0,
    // the garrison and the log take places 0, 1 and 2.
    if (!m_playerListWindow) return;
    // East, West and the garrison in that order, then the log. A siege that gave places to one side alone has no
    // other side to list: its tab goes, and the tabs after it close up.
    std::vector<Ref<SceneObject>> tabs;
    const std::vector<Ref<SceneObject>>& sides = m_playerListWindow->m_CorpsButton;
    for (size_t i = 0; i < sides.size(); ++i) {
        const bool empty = soleSide && i < 2 && static_cast<int>(i) != *soleSide;
        if (i < 2) PartShown::Show(sides[i], !empty);
        if (!empty) tabs.push_back(sides[i]);
    }
    tabs.push_back(m_buttonLog);
    // Stops at the shorter of the two lists, so a tab without a place in the scene stays where it
    // is.
    for (size_t i = 0; i < tabs.size() && i < m_siegeTabPlaces.size(); ++i) MoveTo(tabs[i], m_siegeTabPlaces[i]);
}

void LogWindow::MatchSideTabHeight() {
    // The log's tab ends the row of the sides' tabs: as tall as they are, its caption and its touch raised with it.
    const std::vector<Ref<Sprite>>& sides = m_playerListWindow->m_CorpsButtonBG;
    if (sides.empty() || !sides[0] || !m_spriteBtnlog) return;
    const float height = sides[0]->Size().y;
    m_spriteBtnlog->SetSize({m_spriteBtnlog->Size().x, height});
    if (m_labelBtnlog) {
        const Vector3 at = m_labelBtnlog->Object()->LocalPosition();
        // A height of 40 puts the caption at 18 and the middle of the touch area at 20, so the
        // touch area spans 0 to 40, growing upwards from the tab's foot.
        m_labelBtnlog->Object()->SetLocalPosition({at.x, height / 2 - 2, at.z});
    }
    if (const Ref<BoxCollider> touch = m_buttonLog ? m_buttonLog->GetComponent<BoxCollider>() : nullptr) {
        touch->SetSize({touch->Size().x, height, touch->Size().z});
        touch->SetCenter({touch->Center().x, height / 2, touch->Center().z});
    }
}

bool LogWindow::isOpened() const {
    // Read from the drawer's position, so it counts as open from the first step to the right of 0,
    // while it is still sliding or being dragged.
    return m_root->LocalPosition().x > 0;
}

void LogWindow::SetTab(const Ref<Sprite>& plate, const Ref<Label>& caption, bool selected, Color captionColor) {
    if (plate) plate->SetSpriteName(selected ? "UI_main_window_menu_tab05" : "UI_main_window_menu_tab04");
    if (caption) caption->SetColor(captionColor);
}

void LogWindow::ChangeState(eState state, int turn) {
    using PartShown::Show;
    // Set first; the rest moves parts in and out for the new state, and the comment row at the end
    // is worked out from it.
    m_State = state;
    if (state == eState::eBattleInfo) {
        // Noted before the loop hides them, for the log to bring back. UpdateArrow() acts only
        // when the wanted state changes, so it would not restore an arrow that was merely switched
        // off here.
        m_arrowDisp = {m_spriteUp && m_spriteUp->IsActive(), m_spriteDown && m_spriteDown->IsActive()};
        for (const Ref<SceneObject>& object : {m_logContents, m_buttonNext, m_buttonPrev, m_spriteUp, m_spriteDown}) {
            Show(object, false);
        }
        if (m_labelTurn) Show(m_labelTurn->Object(), false);
        if (m_textlabelTurn) Show(m_textlabelTurn->Object(), false);
        Show(m_battleInfoRoot, true);
        if (turn != m_turn || m_labelBattleInfo->Text().empty()) SetBattleInfo(turn);
        SetTab(m_spriteBtnlog, m_labelBtnlog, false, kWhite);
        SetTab(m_spriteBtnInfo, m_labelBtnInfo, true, kYellow);
        // Where no comment is heard the log holds only what the board shows, so the information is all there is.
        Show(m_buttonLog, CommentsHeard());
    } else if (state == eState::eLog) {
        // Pages that were shown come back as they were; the others stay out of sight.
        if (m_playerListWindow) {
            for (const Ref<LogPage>& page : m_pages) page->Object()->SetActive(page->disp());
        }
        for (const Ref<SceneObject>& object : {m_logContents, m_buttonNext, m_buttonPrev}) Show(object, true);
        if (m_spriteUp && m_arrowDisp[0]) m_spriteUp->SetActive(true);
        if (m_spriteDown && m_arrowDisp[1]) m_spriteDown->SetActive(true);
        m_arrowDisp = {};
        if (m_labelTurn) Show(m_labelTurn->Object(), true);
        if (m_textlabelTurn) Show(m_textlabelTurn->Object(), true);
        Show(m_battleInfoRoot, false);
        SetTab(m_spriteBtnlog, m_labelBtnlog, true, kYellow);
        SetTab(m_spriteBtnInfo, m_labelBtnInfo, false, kWhite);
        if (m_playerListWindow) {
            // No side is chosen while the log is read.
            m_playerListWindow->CloseList();
            m_playerListWindow->Init();
            m_playerListWindow->SetUnitNum(m_playerListWindow->mode(), 0);
            Show(m_playerListWindow->m_ObjArrows, false);
            Show(m_playerListWindow->m_ObjSquadNum, false);
        }
    } else {
        // Only the objects go; each page keeps its own shown mark, by which the log's branch finds
        // the one to bring back.
        for (const Ref<LogPage>& page : m_pages) page->Object()->SetActive(false);
        Show(m_logContents, true);
        if (m_playerListWindow) {
            Show(m_playerListWindow->m_ObjArrows, true);
            Show(m_playerListWindow->m_ObjSquadNum, true);
        }
        for (const Ref<SceneObject>& object : {m_buttonNext, m_buttonPrev}) Show(object, false);
        if (m_labelTurn) Show(m_labelTurn->Object(), false);
        if (m_textlabelTurn) Show(m_textlabelTurn->Object(), false);
        m_arrowDisp = {m_spriteUp && m_spriteUp->IsActive(), m_spriteDown && m_spriteDown->IsActive()};
        Show(m_spriteUp, false);
        Show(m_spriteDown, false);
        Show(m_battleInfoRoot, false);
        // The log's tab stands back for the side that is listed, its caption still bright.
        SetTab(m_spriteBtnlog, m_labelBtnlog, false, kYellow);
    }
    m_turn = turn;
    UpdateCommentRow();
}

bool LogWindow::CommentsHeard() {
    // Nobody hears a comment against the computer, nor in a one-to-one battle with its chat turned off.
    return !BattleEntryInfo::vsCPU() &&
           (!BattleEntryInfo::isSingle() || LocalSaveDataManager::GetSystemData().singleChatOn);
}

void LogWindow::UpdateCommentRow() {
    // Worked out at the moment of the call. A change of the chat setting or of the ready panel
    // shows only when this runs again.
    if (!m_inputRoot) return;
    const bool heard = CommentsHeard();
    // On a united siege's waiting bar the field is at hand but while the ready panel stands; elsewhere it stands
    // under the log.
    const bool ready = BattleReadyPanel::Instance && BattleReadyPanel::Instance->IsShown();
    m_inputRoot->SetActive(heard && (m_playerListWindow ? !ready : m_State == eState::eLog));
}

void LogWindow::CheckComment() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const std::vector<BattleUnit*> units = battle ? battle->GetPlayerUnit() : std::vector<BattleUnit*>{};
    // The field is open while the first of the player units is the player's own. No battle, an
    // empty list or a null first entry closes it. Outside a united siege neither outcome changes
    // anything.
    if (!units.empty() && units.front() && units.front()->isSelf) {
        EnableComment();
    } else {
        DisableComment();
    }
}

void LogWindow::EnableComment() {
    if (m_playerListWindow) SetCommentEnabled(true);
}

void LogWindow::DisableComment() {
    if (m_playerListWindow) SetCommentEnabled(false);
}

void LogWindow::SetCommentEnabled(bool enabled) {
    if (m_input) {
        // The field gives up its focus before it stops taking touches, so that the player is not
        // left typing into a closed field.
        if (!enabled) m_input->SetSelected(false);
        m_input->SetTouchable(enabled);
    }
    if (m_buttonEnter) m_buttonEnter->SetAvailable(enabled);
}

void LogWindow::ClearInputArea() {
    // Drops the focus and leaves the text. In a united siege the field stands on the waiting bar,
    // apart from the drawer, and is left alone.
    if (m_playerListWindow || !m_input) return;
    m_input->SetSelected(false);
}

void LogWindow::SetInputText(const std::string& text) {
    if (m_input) m_input->SetText(text);
}

void LogWindow::OnClickEnter() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // Until the battle begins the word is written in the ready panel.
    const Ref<BattleReadyPanel>& ready = BattleReadyPanel::Instance;
    const bool beforeStart = battle && battle->mode() == BattleMode::BattleNotStartedYet && ready;
    // A copy, so that clearing the fields below does not lose the words before they are sent.
    const std::string text = beforeStart ? ready->Text() : m_input ? m_input->Text() : std::string();
    // An empty field sends nothing and keeps its focus.
    if (text.empty()) return;
    if (beforeStart) ready->Clear();
    if (m_input) {
        m_input->SetText("");
        m_input->SetSelected(false);
    }
    if (battle) battle->SendComment(text);
    CheckComment();
}

void LogWindow::OnClickLog() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // The state has to change before DispPage(), which sets the page buttons only in the log's
    // state. ChangeState() shows both buttons, and DispPage() then hides the one that leads
    // nowhere.
    ChangeState(eState::eLog, battle ? battle->turnCount() : 0);
    CheckComment();
    DispPage(m_pageNo);
}

void LogWindow::OnClickInfo() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    ChangeState(eState::eBattleInfo, battle ? battle->turnCount() : 0);
}

void LogWindow::OnClickTab() {
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->SetDispLogPlayerList(true);
    CheckComment();
    // Switches the view before the list opens, so the log's pages and arrows are already out of
    // its way. OnDragTab() prepares the same things when the drawer is pulled instead of tapped.
    UpdateInfo();
    if (m_playerListWindow) m_playerListWindow->OpenList();
}

void LogWindow::OnDragTab() {
    // Once for each drag: the views are set up as the drawer starts to move.
    if (m_pullTabCtrl && m_pullTabCtrl->dragging) return;
    CheckComment();
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->SetDispLogPlayerList(true);
    UpdateInfo();
    if (m_playerListWindow) m_playerListWindow->OpenList();
}

void LogWindow::OnDragPanelHorizontal() {
    // Touch ids above 0 are passed over, so a second finger cannot turn the page; m_flicked keeps
    // a long drag from turning page after page.
    if (UICamera::CurrentTouchID() > 0 || m_flicked) return;
    const UITouch* touch = UICamera::CurrentTouch();
    if (!touch) return;
    if (touch->totalDelta.x > FLICK_DISTANCE) {
        // A pull to the right goes back a page. On the first page this asks for -1, which
        // DispPage() turns into page 0 again.
        DispPage(m_pageNo - 1);
        m_flicked = true;
    } else if (touch->totalDelta.x < -FLICK_DISTANCE) {
        DispPage(m_pageNo + 1);
        m_flicked = true;
    }
}

void LogWindow::UpdateArrow(const Ref<SceneObject>& arrow, bool& shown, bool wanted) {
    if (!arrow || shown == wanted) return;
    shown = wanted;
    // Switched on even when the arrow is to go, so that it can be seen fading; the tween's end
    // handler switches it off. `shown` is already updated by then and tells the handler which way
    // the tween ran.
    arrow->SetActive(true);
    PlayTween(arrow, wanted, TWGRP_BUTTON_GRP);
}

void LogWindow::ButtonUpTweenEnd() {
    // The tween that brings the arrow in ends here too, so the flag decides whether it may be
    // switched off.
    if (!m_dispButtonUp && m_spriteUp) m_spriteUp->SetActive(false);
}

void LogWindow::ButtonDownTweenEnd() {
    if (!m_dispButtonDown && m_spriteDown) m_spriteDown->SetActive(false);
}

void LogWindow::UpdateOpened() {
    const bool opened = isOpened();
    // Polling the position catches every way the drawer can move, be it a tap, a drag or
    // CloseImmediate(), and DrawerOpened() runs once for each change.
    if (opened == m_wasOpened) return;
    m_wasOpened = opened;
    // Only a siege's drawer, which lists the units, lets go of the chosen one.
    DrawerOpened(m_touchBlocker, opened, static_cast<bool>(m_playerListWindow));
}

void LogWindow::Update() {
    UpdateOpened();
    // The lists bring their own arrows; the log's stay hidden over them.
    if (m_State == eState::eUnitList) return;
    // Without a page to measure both ends stay true, and arrows that were shown go out.
    Ends ends;
    if (m_State == eState::eBattleInfo) {
        ends = EndsOf(m_battleInfoPanel);
    } else if (!m_pages.empty() && m_pageNo >= 0 && m_pageNo < static_cast<int>(m_pages.size())) {
        ends = {m_pages[m_pageNo]->IsTopEnd(), m_pages[m_pageNo]->IsBottomEnd()};
    }
    if (m_State == eState::eBattleInfo && !m_battleInfoRoot) return;
    UpdateArrow(m_spriteUp, m_dispButtonUp, !ends.top);
    UpdateArrow(m_spriteDown, m_dispButtonDown, !ends.bottom);
}

// ---- The battle's information

std::string LogWindow::BattleInfoText(int turn, float dashes) const {
    const auto regulation = BattleEntryInfo::regulation();
    if (!regulation) return "";
    const bool vsCPU = BattleEntryInfo::vsCPU();
    std::string text;
    // Fractions are cut off and a negative count means none: 7.8 gives seven dashes on each side,
    // while -2 leaves the bare name.
    const std::string rules(std::max(Truncate(dashes), 0), '-');
    text += rules.empty() ? regulation->name : rules + " " + regulation->name + " " + rules;
    text += "\n\n";
    if (!vsCPU) {
        text += std::string("■合戦ルール　") +
                (regulation->rule == GameServer::eBattleRule::Occupy ? "陣取り戦" : "全滅戦") + "\n";
    }
    text += "■勝利条件　　";
    text += BattleAimWindow::RuleText(*regulation);
    text += "\n";
    if (!vsCPU) {
        // An unset level of 0 is read as 1, and this is written into the regulation itself, not a
        // copy. Limits of 1 and 1 then print as no condition, 5 and 5 as one level, 5 and 20 as a
        // range.
        if (regulation->lv_min == 0) regulation->lv_min = 1;
        if (regulation->lv_max == 0) regulation->lv_max = 1;
        if (regulation->lv_min == 1 && regulation->lv_max == 1) {
            text += "■参加条件　　なし";
        } else if (regulation->lv_min == regulation->lv_max) {
            text += "■参加条件　　城主レベル " + FormatNumber(regulation->lv_min);
        } else {
            text += "■参加条件　　城主レベル " + FormatNumber(regulation->lv_min) + " ~ " +
                    FormatNumber(regulation->lv_max);
        }
        text += "\n■合戦規模　　西軍 " + FormatNumber(regulation->west_unit_max) + " vs 東軍 " +
                FormatNumber(regulation->east_unit_max) + "\n";
        // The hour is not padded but the minute is, and the turn's length is turned from seconds
        // into minutes: hour 9, minute 5 and a `turn_time` of 180 print as 9:05 and 3分.
        text += "■合戦時間　　" + FormatNumber(regulation->battle_start_date.Hour()) + ":" +
                FormatNumber(regulation->battle_start_date.Minute(), "00") + " ~  1 ターン " +
                FormatNumber(regulation->turn_time / 60) + "分\n";
    }
    text += "■合戦説明\n　" + regulation->description + "\n";
    text += BattleAimWindow::SpecialConditionsText(*regulation);
    // The colour tag is not closed in this text, so it holds for all the lines after it. It needs
    // the label's markup to be on, which SetBattleInfo() sees to.
    text += "\n[ffe400]■現在の行動勢力　　";
    text += BattleEntryInfo::GetTurnSide(turn) == static_cast<int>(GameServer::eSide::East) ? "東軍" : "西軍";
    text += "\n■現在のターン　　　" + FormatNumber(turn) + " / " + FormatNumber(regulation->turn_max) + " ターン目\n";
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // Gives the living units over all units of a side: ten units with three dead print as 7 / 10.
    const auto counts = [&](const BattleUnitManager::List& units) {
        const auto living = std::ranges::count_if(units, [](const BattleUnit* unit) { return !unit->isDead(); });
        return FormatNumber(static_cast<int>(living)) + " / " + FormatNumber(static_cast<int>(units.size()));
    };
    if (battle) {
        text += "■残存部隊数　　　　西軍 " + counts(battle->battle().units.westUnitList()) + "\n";
        text += "　　　　　　　　　　東軍 " + counts(battle->battle().units.eastUnitList()) + "\n";
    }
    return text;
}

void LogWindow::SetBattleInfo(int turn) {
    const auto regulation = BattleEntryInfo::regulation();
    PartShown::Show(m_labelBattleInfo->Object(), true);
    float dashes = 0;
    if (regulation) {
        // The title fills the width with dashes on either side, as many as the name leaves room for.
        m_labelBattleInfo->SetPlainText(regulation->name);
        const float scale = m_labelBattleInfo->Size().x;
        const float width = m_labelBattleInfo->PrintedSize().x;
        // The count goes on each side of the name, not shared between the two. A name that prints
        // 240 wide at scale 20 under a limit of 600 would get 18 and 18. A name wider than the
        // limit gives a negative count, which BattleInfoText() takes as none.
        if (scale > 0) dashes = (BATTLEINFO_TEXT_MAX_WIDTH - width) / scale;
    }
    m_labelBattleInfo->SetMarkup(true);
    m_labelBattleInfo->SetText(BattleInfoText(turn, dashes));
    // Comes last because the rewards are placed under the text, by its final printed height.
    if (regulation) SetRewards(*regulation);
}

void LogWindow::SetRewards(const RDHTypes::BattleRegulation& regulation) {
    if (!m_rewardTitle) return;
    const Vector3 text = m_labelBattleInfo->Object()->LocalPosition();
    const float textScale = m_labelBattleInfo->Size().y;
    const Vector3 title = m_rewardTitle->Object()->LocalPosition();
    // The heading hangs directly under the text, however long that is. With the text at y 200,
    // printed 300 high at scale 20, the heading stands at -100 and the first row of rewards at
    // -140.
    m_rewardTitle->Object()->SetLocalPosition({title.x, text.y - m_labelBattleInfo->PrintedSize().y, title.z});
    float y = m_rewardTitle->Object()->LocalPosition().y - 2 * textScale;
    const CardParam::Ptr card = regulation.card_id >= 1000 ? CardParam::Get(regulation.card_id) : nullptr;
    // The order must match that of m_rewardItems and m_rewardLabels in the scene, since slots are
    // paired by index. An empty optional hides its slot; a card whose data is not found keeps its
    // slot with an empty text.
    const std::array<std::optional<std::string>, 5> amounts{
        regulation.ryo > 0 ? std::optional(FormatNumber(regulation.ryo)) : std::nullopt,
        regulation.zeni > 0 ? std::optional(FormatNumber(regulation.zeni)) : std::nullopt,
        regulation.kome > 0 ? std::optional(FormatNumber(regulation.kome)) : std::nullopt,
        regulation.battle_point > 0 ? std::optional(FormatNumber(regulation.battle_point)) : std::nullopt,
        regulation.card_id >= 1000
            ? std::optional(card ? card->m_Name + " " + CardUtil::RarityName(card->m_Rarity) : std::string())
            : std::nullopt,
    };
    int shown = 0;
    for (size_t slot = 0; slot < m_rewardItems.size() && slot < amounts.size(); ++slot) {
        const Ref<SceneObject>& item = m_rewardItems[slot];
        if (!item) continue;
        item->SetActive(amounts[slot].has_value());
        if (!amounts[slot]) continue;
        const Ref<Label> label = slot < m_rewardLabels.size() ? m_rewardLabels[slot] : nullptr;
        if (label) label->SetText(*amounts[slot]);
        // Two to a row, the left column first.
        item->SetLocalPosition({REWARD_COLUMNS[shown % 2], y, item->LocalPosition().z});
        // The row moves down only after its right column is filled. Hidden slots do not count in
        // `shown`, so the rewards close up: with the second one missing, the third takes the right
        // column of the first row.
        if (shown % 2 == 1) y -= 1.5f * (label ? label->Size().y : textScale);
        ++shown;
    }
    // A battle that gives nothing shows no heading for it either.
    m_rewardTitle->Object()->SetActive(shown > 0);
    // Rewards that reach under the clip's lower edge may be scrolled to; otherwise the panel stands still.
    if (!m_battleInfoPanel) return;
    const Ref<Panel> panel = m_battleInfoPanel->Object()->GetComponent<Panel>();
    const Vector4 clip = panel ? panel->ClipRange() : Vector4{};
    // A clip centred on 0 and 400 high ends at -200: with `y` at -140 the panel stands still, at
    // -230 it scrolls.
    const bool scrolls = panel && y < clip.y - clip.w / 2;
    m_battleInfoPanel->SetEnabled(scrolls);
    // A panel scrolled down for a longer text must not stay displaced once scrolling is off, as
    // the player could not bring it back.
    if (!scrolls) m_battleInfoPanel->ResetPosition();
}

}  // namespace tw
