/*
 * Runs the battle's turn list and the restart of the playback from a chosen turn. Opening the
 * window rebuilds the rows from the turn histories and compares their number with the opening
 * before, which decides whether the playback restarts behind a cover, restarts at once or is left
 * alone. A restart normally goes through `Change`, which starts the cover; `UpdateMain` then polls
 * the battle manager's fade, restarts the playback once the screen is covered, and lifts the cover
 * before it enters the main state. There it copies the manager's pause flag each frame and moves
 * the selection along with the live turn. `m_turn` and `m_preCount` outlive a closing, while the
 * rows do not.
 */
#include "game/battle/hud/ReplayWindow.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/PartShown.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// How long the cover may take before the busy sign joins it.
constexpr float kBusyAfter = 0.5f;
/// The list scrolls when the marked row comes this close to its foot.
constexpr float kFollowMargin = 60;
/// In a local raid the bar of the acting lords fills the foot of the screen, with the lord's portrait, his name and
/// his time at its left end, where the way back stands in other battles: there it stands this much higher, over the
/// bar, so that it hides none of them.
constexpr float kOverActingBar = 126;

BattleMainManager* MainManager() {
    return BattleMainManager::Instance().Get();
}

// Compares exactly, without a tolerance, which works because the rows are given the same colour
// constants that they are compared with.
bool IsColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// "東軍  ターン" or "西軍  ターン" with the turn; the newest turn of a battle still running is still being decided.
std::string TurnText(bool east, int turn, bool thinking) {
    const std::string side = east ? "東軍" : "西軍";
    return thinking ? side + "  思考中" : side + "  ターン" + std::to_string(turn);
}

// True once each tween of the group is disabled at factor 1. A tween that still runs, or that
// rests anywhere else, gives false, and so does a null object; an object without a tween of the
// group counts as arrived.
bool AtTweenEnd(const Ref<SceneObject>& object, int group) {
    if (!object) return false;
    for (const Ref<UITweener>& tween : object->GetComponents<UITweener>()) {
        if (tween->tweenGroup != group) continue;
        if (tween->IsEnabled() || tween->TweenFactor() != 1) return false;
    }
    return true;
}

}  // namespace

DEFINE_COMPONENT(ReplayItem) {
    BINDS(m_label);
}

void ReplayItem::Set(int rowTurn, const std::string& label, Color color) {
    Object()->SetLocalPosition({0, 0, 0});
    Object()->SetLocalScale({1, 1, 1});
    turn = rowTurn;
    if (m_label) {
        m_label->SetText(label);
        m_label->SetColor(color);
    }
    m_bThinking = !IsColor(color, DEF_COLOR);
}

void ReplayItem::SetColor(Color color) {
    if (!m_label) return;
    // A row still being decided turns white into its own colour, so the reset of all rows in
    // `Change` does not lose the mark. The selection colour passes through unchanged.
    m_label->SetColor(m_bThinking && IsColor(color, DEF_COLOR) ? NEW_COLOR : color);
}

std::string ReplayItem::text() const {
    return m_label ? m_label->Text() : std::string();
}

Color ReplayItem::color() const {
    return m_label ? m_label->GetColor() : DEF_COLOR;
}

DEFINE_COMPONENT(ReplayWindow) {
    BINDS(m_itemTemplate, m_itemRoot, m_root, m_ContentsRoot, m_ReturnBattleButton, m_BottomButtons, m_spriteReturn,
          m_spritePlay, m_spriteCurrent, m_buttonNext, m_buttonPrev, m_DraggablePanel);
    SETTINGS(m_LeftAnchor);
    HANDLERS(OnClickPlay, OnClickNext, OnClickPrev, OnClickItem, OnClickReturnToBattle);
}

// A zero `m_turn` makes `JustOpen` begin at turn 1, and a zero `m_preCount` makes `BeforeOpen`
// skip the comparison with the opening before, so counts of one battle are not held against
// another's.
void ReplayWindow::Init() {
    m_turn = 0;
    m_preCount = 0;
}

Ref<ReplayItem> ReplayWindow::ItemOfTurn(int t) const {
    for (const Ref<ReplayItem>& item : m_list) {
        if (item && item->turn == t) return item;
    }
    return nullptr;
}

// Prepares the panel before it shows and leaves its verdict in `m_addTurn` and `m_noUpdate`, which
// `JustOpen` acts on and then clears.
void ReplayWindow::BeforeOpen() {
    using PartShown::Show;
    BattleMainManager* mgr = MainManager();
    if (!mgr) return;
    Show(m_ReturnBattleButton, !mgr->battle().settings.vsCPU || m_minimumMode);
    const bool watching = mgr->watchingMode;
    if (m_spritePlay) m_spritePlay->SetSpriteName(watching ? SPRITE_PAUSE : SPRITE_PLAY);
    if (m_spriteReturn) m_spriteReturn->SetSpriteName(watching ? SPRITE_RETURN_TO_CASTLE : SPRITE_RETURN_TO_BATTLE);
    m_pause = watching;
    // Kept until the first fade-in ends, where it makes `UpdateMain` call `Pause(true)`. Setting
    // `m_pause` alone would not stop the manager's steps.
    m_procPauseForWatchingMode = watching;
    // The small form leaves here, before the rows and `m_preCount` are touched, so the next whole
    // panel still compares itself with the last whole one.
    if (m_minimumMode) {
        Show(m_ReturnBattleButton, true);
        OpenReturnBattleButton();
        Show(m_BottomButtons, false);
        Show(m_ContentsRoot, false);
        return;
    }
    Show(m_BottomButtons, true);
    Show(m_ContentsRoot, true);
    // The small form put the list aside; the whole panel has it back.
    if (m_LeftAnchor && m_LeftAnchor->LocalPosition().x != 0) {
        const Vector3 at = m_LeftAnchor->LocalPosition();
        m_LeftAnchor->SetLocalPosition({0, at.y, at.z});
    }
    for (const Ref<ReplayItem>& item : m_list) {
        if (item) item->Object()->Destroy();
    }
    m_list.clear();
    // A turn without a history has no row: rows are found by their turn, never by their place in the list.
    const int last = mgr->maxTurn();
    const auto& histories = mgr->battle().turnHistories;
    // Bounded by the history list as well as by the last turn: with last turn 5 and four entries
    // (0 to 3), the rows are turns 1 to 3. Entry 0 gets no row.
    for (int t = 1; t <= last && t < std::ssize(histories); ++t) {
        if (!histories[t] || !m_itemTemplate || !m_itemRoot) continue;
        const Ref<SceneObject> copy = m_itemTemplate->Clone(m_itemRoot);
        copy->SetActive(true);
        const Ref<ReplayItem> item = copy->GetComponent<ReplayItem>();
        if (!item) continue;
        const bool east = mgr->battle().GetTurnCorps(t) == BattleUtil::eCorps::East;
        const bool thinking = t == last && !mgr->isFinished;
        item->Set(t, TurnText(east, t, thinking), thinking ? ReplayItem::NEW_COLOR : ReplayItem::DEF_COLOR);
        // Has to follow `Set`, which puts the row at the origin. The place comes from the turn, so
        // turn 3 stands at 2 * -44 = -88 even if turn 2 has no row, and the marker's formula in
        // `MarkTurn` stays in step.
        copy->SetLocalPosition({0, (t - 1) * HEIGHT + Y_OFFS, 0});
        m_list.push_back(item);
    }
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
    m_addTurn = false;
    m_noUpdate = false;
    const int count = static_cast<int>(m_list.size());
    // With 5 rows last time and turn 5 selected, 7 rows now set `m_addTurn`, and turn 5 restarts
    // without the cover. Again 5 rows set `m_noUpdate`, and nothing restarts. With turn 3 selected
    // and 7 rows now, neither is set, and turn 3 restarts behind the cover.
    if (m_preCount > 0) {
        if (m_preCount == m_turn && count > m_preCount) {
            m_addTurn = true;
            m_stateCnt = 0;
            m_preCount = count;
            return;
        }
        if (count == m_preCount) m_noUpdate = true;
    }
    m_stateCnt = 0;
    m_preCount = count;
}

void ReplayWindow::JustOpen() {
    Object()->SetLocalScale({1, 1, 1});
    if (!m_minimumMode && !m_noUpdate) {
        Change(m_turn == 0 ? 1 : m_turn);
    } else if (!m_list.empty()) {
        if (const Ref<ReplayItem> item = ItemOfTurn(m_turn)) item->SetColor(ReplayItem::CUR_COLOR);
    }
    // Cleared after `Change` has read it; left set, a later tap on the selected turn would skip
    // the cover too.
    m_addTurn = false;
    m_noUpdate = false;
    if (m_DraggablePanel) m_DraggablePanel->Press(false);
}

void ReplayWindow::JustClose() {
    for (const Ref<ReplayItem>& item : m_list) {
        if (item) item->Object()->Destroy();
    }
    m_list.clear();
    // The small form lasts for one opening, so it has to be asked for again before the next.
    m_minimumMode = false;
}

void ReplayWindow::Change(int t) {
    BattleMainManager* mgr = MainManager();
    if (!mgr) return;
    // The upper bound is at least 1 because `std::clamp` needs ordered bounds even when the battle
    // has no turn yet. A step back from turn 1 asks for 0 and gets 1.
    t = std::clamp(t, 1, std::max(1, mgr->maxTurn()));
    if (m_addTurn && t == m_turn) {
        // The player stayed on the last turn and new turns came: they play at once, without the cover.
        kit::ShowBusy(true);
        mgr->RestartReplay(t);
        FadeIn();
        DispOn();
    } else {
        FadeOut();
    }
    // May come after `FadeOut`, which merely starts the cover: `RestartPlayback` reads `m_turn` in
    // a later `UpdateMain`.
    m_turn = t;
    mgr->SetAutoClipSetting(true);
    // Turn `t` begins with the estates as the turn before left them; for turn 1 that is 0.
    mgr->ShowEstateAfterTurn(t - 1);
    // All rows are reset before `MarkTurn` colours the chosen one; the other way round the reset
    // would wipe out the mark.
    for (const Ref<ReplayItem>& item : m_list) {
        if (item) item->SetColor(ReplayItem::DEF_COLOR);
    }
    MarkTurn(t);
}

// Moves the marker and sets the step buttons even if the turn has no row. For turn 3 the marker
// stands at 2 * -44 - 5 = -93.
void ReplayWindow::MarkTurn(int t) {
    if (const Ref<ReplayItem> item = ItemOfTurn(t)) item->SetColor(ReplayItem::CUR_COLOR);
    if (m_buttonPrev) m_buttonPrev->SetAvailable(t != 1);
    if (m_buttonNext) m_buttonNext->SetAvailable(t != LastRowTurn());
    if (m_spriteCurrent) {
        const Vector3 at = m_spriteCurrent->LocalPosition();
        m_spriteCurrent->SetLocalPosition({at.x, (t - 1) * HEIGHT + MARKER_Y_OFFS, at.z});
    }
}

int ReplayWindow::LastRowTurn() const {
    // The last row's turn: rows are missing only for turns without a history.
    return m_list.empty() ? 0 : m_list.back()->turn;
}

void ReplayWindow::FadeOut() {
    // Choosing another turn while the cover is closing starts the wait for the busy sign afresh.
    m_stateCnt = 0;
    m_mode = eMode::FadeOut;
    if (BattleMainManager* mgr = MainManager()) mgr->FadeOut();
}

void ReplayWindow::FadeIn() {
    m_mode = eMode::FadeIn;
    if (BattleMainManager* mgr = MainManager()) mgr->FadeIn();
}

// The board is set back while the cover still hides it, and only then does the fade-in begin. The
// busy sign stays until that fade has ended.
void ReplayWindow::RestartPlayback() {
    BattleMainManager* mgr = MainManager();
    if (!mgr) return;
    mgr->RestartReplay(m_turn);
    FadeIn();
    DispOn();
}

void ReplayWindow::UpdateMain() {
    using PartShown::Show;
    BattleMainManager* mgr = MainManager();
    if (!mgr || m_WindowState == eWindowState::eClose) return;
    if (m_minimumMode) {
        // Moves the list one screen width to the left, once, since x is no longer 0 afterwards.
        // `BeforeOpen` brings it back for the whole panel.
        if (m_LeftAnchor && m_LeftAnchor->LocalPosition().x == 0) {
            const Vector3 at = m_LeftAnchor->LocalPosition();
            m_LeftAnchor->SetLocalPosition({-static_cast<float>(Screen::Width()), at.y, 0});
        }
        return;
    }
    switch (m_mode) {
        case eMode::FadeOut:
            m_stateCnt += Time::Delta();
            // A cover that closes within half a second goes on to the restart without the busy
            // sign.
            if (m_stateCnt > kBusyAfter) kit::ShowBusy(true);
            if (mgr->IsFinishedFade()) RestartPlayback();
            break;
        case eMode::FadeIn:
            if (!mgr->IsFinishedFade()) break;
            // The play button's sprite carries the pause over a jump: a player who was paused when
            // he chose a turn is paused again at its start. Otherwise the watcher's flag decides,
            // and it is used up by the next line.
            Pause(m_spritePlay && m_spritePlay->SpriteName() == SPRITE_PAUSE ? true : m_procPauseForWatchingMode);
            m_procPauseForWatchingMode = false;
            // A watcher starts paused, which the pause above does not change: his update button comes with it.
            if (mgr->watchingMode) m_pause ? mgr->DispUpdateButton() : mgr->HideUpdateButton();
            kit::ShowBusy(false);
            m_mode = eMode::Main;
            break;
        case eMode::Main: {
            UpdateButton();
            FollowLiveTurn();
            const bool covered = mgr->IsPlayUseSkillProc() || (CommonBlackBoardController::Instance &&
                                                               CommonBlackBoardController::Instance->isDisplayed());
            // The three parts are hidden together, so the list's active flag alone tells below
            // whether they have to be brought back.
            if (covered) {
                Show(m_ReturnBattleButton, false);
                Show(m_ContentsRoot, false);
                Show(m_BottomButtons, false);
            } else if (m_ContentsRoot && !m_ContentsRoot->IsActive()) {
                Show(m_ReturnBattleButton, true);
                Show(m_ContentsRoot, true);
                Show(m_BottomButtons, true);
            }
            break;
        }
        case eMode::Close: break;
    }
}

// Moves the selection without restarting anything, unlike `Change`. It uses the manager unchecked,
// so it relies on the null test that `UpdateMain` makes before calling it.
void ReplayWindow::FollowLiveTurn() {
    BattleMainManager* mgr = MainManager();
    const bool live = mgr->mode() == BattleMode::EastTurn || mgr->mode() == BattleMode::WestTurn;
    // The shown turn: during a replay the one being played again.
    const int shown = mgr->turnCount();
    if (m_turn == shown || !live) return;
    // Rows are made in `BeforeOpen` alone, so a turn that began after the opening has none, and
    // the selection stays where it is.
    if (LastRowTurn() < shown) return;
    if (m_turn > 0) {
        if (const Ref<ReplayItem> old = ItemOfTurn(m_turn)) old->SetColor(ReplayItem::DEF_COLOR);
    }
    m_turn = shown;
    MarkTurn(m_turn);
    if (!m_spriteCurrent || !m_DraggablePanel) return;
    // With the marker at -313 and the panel at 200, y is -313 + 200 - 60 = -173, so the list moves
    // up by 173 and the marker ends 60 above the zero line. The bounds check afterwards may pull
    // the list back to its content.
    const float y = m_spriteCurrent->LocalPosition().y + m_DraggablePanel->Object()->LocalPosition().y - kFollowMargin;
    if (y >= 0) return;
    m_DraggablePanel->MoveRelative({0, -y, 0});
    m_DraggablePanel->RestrictWithinBounds(false);
}

void ReplayWindow::ResetAllUnitColor(BattleMainManager& mgr) {
    for (BattleUnit* unit : mgr.battle().units.unitList()) {
        if (const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>())
            figure->ResetColor();
    }
}

// `m_pause` is not written here: `UpdateButton` copies it from the manager, whose flag is the one
// that counts.
void ReplayWindow::Pause(bool val) {
    BattleMainManager* mgr = MainManager();
    if (!mgr) return;
    // The playback goes on: a unit picked during the pause stops pulsing.
    if (!val) ResetAllUnitColor(*mgr);
    mgr->pauseProc(val);
    UpdateButton();
}

void ReplayWindow::UpdateButton() {
    BattleMainManager* mgr = MainManager();
    if (!mgr) return;
    // `UpdateMain` comes here every frame in the main state, so a pause set elsewhere reaches the
    // panel too. The work on icons, barrier and update button is done only when the flag has
    // changed.
    if (m_pause != mgr->pauseProc()) {
        m_pause = mgr->pauseProc();
        // While paused the icons show which unit is which; while the playback runs the board hurries it when held.
        const bool walking = mgr->StopPlayUnitMoveProc(m_pause);
        // While units walk or a skill plays, the icons and the barrier are left as they are.
        if (!walking && !mgr->IsPlayUseSkillProc()) {
            if (const Ref<BattleUnitIconManager> icons = mgr->GetIconManager()) {
                for (const BattleUnit* unit : mgr->battle().units.unitList())
                    icons->SetAlpha(*unit, m_pause ? 1.0f : 0.0f);
            }
            PartShown::Show(mgr->fastForwardBarrier(), !m_pause);
        }
        if (mgr->watchingMode) m_pause ? mgr->DispUpdateButton() : mgr->HideUpdateButton();
    }
    if (m_spritePlay) m_spritePlay->SetSpriteName(m_pause ? SPRITE_PAUSE : SPRITE_PLAY);
    if (m_buttonPrev) m_buttonPrev->SetAvailable(m_turn != 1);
    if (m_buttonNext) m_buttonNext->SetAvailable(m_turn != LastRowTurn());
}

bool ReplayWindow::MayJump() const {
    return !GameServer::IsCalcRequest() && m_WindowState == eWindowState::eOpen;
}

void ReplayWindow::OnClickPlay() {
    // Does not ask `MayJump`, so a pending calculation request does not hold back the pause; the
    // button bar must have finished sliding in, though.
    if (m_WindowState != eWindowState::eOpen || !AtTweenEnd(m_BottomButtons, TWGRP_BottomButton)) return;
    Pause(!m_pause);
}

void ReplayWindow::OnClickNext() {
    if (MayJump()) Change(m_turn + 1);
}

void ReplayWindow::OnClickPrev() {
    if (MayJump()) Change(m_turn - 1);
}

void ReplayWindow::OnClickItem(Ref<SceneObject> row) {
    if (!MayJump() || !row) return;
    // The touched object may lie inside the row, so the search goes up through its parents. The
    // turn comes from the row itself, since its index differs from it where a turn is missing.
    if (const Ref<ReplayItem> item = row->GetComponentInParent<ReplayItem>()) Change(item->turn);
}

void ReplayWindow::OnClickReturnToBattle() {
    BattleMainManager* mgr = MainManager();
    if (!MayJump() || !mgr) return;
    // The sprite set in `BeforeOpen` serves as the state here: a watcher's button shows the castle
    // face and leads there, and the window is not closed on that path.
    if (m_spriteReturn && m_spriteReturn->SpriteName() != SPRITE_RETURN_TO_BATTLE) return mgr->OnClickReturnToCastle();
    Close();
    mgr->ReturnToBattle();
}

// Runs after every restart of the playback, so the buttons slide in again with each jump.
void ReplayWindow::DispOn() {
    using PartShown::Show;
    Show(m_root, true);
    Show(m_ReturnBattleButton, true);
    Show(m_ContentsRoot, !m_minimumMode);
    Show(m_BottomButtons, !m_minimumMode);
    if (BattleMainManager* mgr = MainManager()) {
        const Ref<SceneObject> column = mgr->rightButtons2();
        Show(column, false);
        PlayTween(column, true, BattleMainManager::TWGRP_R_Buttons2);
    }
    OpenReturnBattleButton();
    if (m_minimumMode) return;
    OpenBottomButton();
    OpenContentsWindow();
}

void ReplayWindow::DispOff() {
    PartShown::Show(m_root, false);
}

void ReplayWindow::OpenReturnBattleButton() {
    // The slide's ends must be set before the reset and the play below, which start from them.
    PlaceReturnBattleButton();
    ResetTween(m_ReturnBattleButton, true, TWGRP_ReturnBattle);
    PlayTween(m_ReturnBattleButton, true, TWGRP_ReturnBattle);
}

void ReplayWindow::PlaceReturnBattleButton() {
    const Ref<TweenPosition> slide = ComponentOf<TweenPosition>(m_ReturnBattleButton);
    if (!slide) return;
    // The layout's heights are stored once and each lift is added to them, so lifts do not pile
    // up. From -100, a lift of 126 gives 26 at every opening with the bar, and -100 again without
    // it.
    if (!m_returnSlideY) m_returnSlideY = std::pair{slide->from.y, slide->to.y};
    const BattleMainManager* mgr = MainManager();
    // Only the small form, which plays the raid's acts as they come, leaves the bar standing; the whole panel has the
    // list of turns above the way back, where a lift would cover its last turns.
    const bool barShown = m_minimumMode && mgr && BattleMainManager::IsLocalRaid() && mgr->waitPlayerController() &&
                          mgr->waitPlayerController()->IsActiveInTree();
    const float lift = barShown ? kOverActingBar : 0;
    slide->from.y = m_returnSlideY->first + lift;
    slide->to.y = m_returnSlideY->second + lift;
}

void ReplayWindow::OpenBottomButton() {
    // Put back to its start first, so the bar slides in anew each time. `OnClickPlay` watches this
    // same tween group.
    ResetTween(m_BottomButtons, true, TWGRP_BottomButton);
    PlayTween(m_BottomButtons, true, TWGRP_BottomButton);
}

void ReplayWindow::OpenContentsWindow() {
    // Played without a reset, unlike the return button and the bottom bar.
    PlayTween(m_ContentsRoot, true, TWGRP_ContentsWindow);
}

void ReplayWindow::CloseReturnBattleButton() {
    PlayTween(m_ReturnBattleButton, false, TWGRP_ReturnBattle);
}

void ReplayWindow::CloseBottomButton() {
    PlayTween(m_BottomButtons, false, TWGRP_BottomButton);
}

void ReplayWindow::CloseContentsWindow() {
    PlayTween(m_ContentsRoot, false, TWGRP_ContentsWindow);
}

}  // namespace tw
