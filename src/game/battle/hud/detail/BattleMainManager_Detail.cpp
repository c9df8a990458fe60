// The battle screen's side of the windows that read out one unit: the skill record window and the squad detail window.
#include <array>
#include <utility>

#include "game/battle/command/CommandSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/hud/detail/BattleUnitDetailSide.h"
#include "game/battle/hud/detail/SkillRecordWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/gear/GearWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Label.h"

namespace tw {
namespace {

// Rewraps the value and colour of the battle's status text in the window's own type, which Values
// has to return.
UnitDetailWindow::Shown Shown(const BattleStatusText::Shown& shown) {
    return {shown.value, shown.color};
}

// Keeps no state of its own: each answer looks up the running battle again, so one object can
// serve any number of battles. Without a battle there are no settings, the details may be shown,
// and going back or closing does nothing.
class DetailSide final : public UnitDetailWindow::BattleSide {
public:
    const BattleSettings* settings() const override {
        const Ref<BattleMainManager> battle = BattleMainManager::Instance();
        // The settings belong to the battle, so the pointer holds only as long as that battle
        // does.
        return battle ? &battle->battle().settings : nullptr;
    }

    std::array<UnitDetailWindow::Shown, 4> Values(const BattleUnit& unit, bool asEntered) const override {
        using namespace BattleStatusText;
        // The order is attack, defence, intelligence, agility. With `asEntered` the first two are
        // computed from the unit's raw value, a zero change and its special effect at index 1 or
        // 2, while the last two read the same either way.
        return {asEntered ? Shown(AfterFactor(unit.attack, 0, unit.specialUnitEff[1])) : Shown(Attack(unit)),
                asEntered ? Shown(AfterFactor(unit.defence, 0, unit.specialUnitEff[2])) : Shown(Defence(unit)),
                Shown(Intelligence(unit)), Shown(Agility(unit))};
    }

    bool IsDispCommanderDetail() const override {
        const Ref<BattleMainManager> battle = BattleMainManager::Instance();
        return !battle || battle->IsDispCommanderDetail();
    }

    // Leads back to whatever the window was opened over, by the first case that fits: a paused
    // replay, a finished battle's result, or the live board. The replay is tested first, so a
    // paused replay returns to its player list even when `isFinished` is set.
    void Back(UnitDetailWindow& window) override {
        const Ref<BattleMainManager> battle = BattleMainManager::Instance();
        if (!battle) return;
        const auto hideDimmer = [] {
            if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        };
        if (battle->replayMode == BattleReplayMode::Normal && battle->replayWindow() &&
            battle->replayWindow()->pause()) {
            hideDimmer();
            if (battle->playerListWindow()) battle->playerListWindow()->DispOn();
        } else if (battle->isFinished) {
            // Unlike the other two cases, this one leaves the dimmer alone. The callback may be
            // empty, hence the test before the call.
            if (window.backToResult()) window.backToResult()();
        } else {
            hideDimmer();
            battle->CallbackCloseUnitDetailWindow();
            const BattleState state = battle->state();
            // OnClickInfo sets this flag and OnClickUnitStatus clears it. A window opened from the
            // command list goes back through the queued steps; one opened from the status window
            // restores the controls that suit the current state.
            if (battle->m_WaitCallByCommand) {
                battle->PushProc_AfterMove();
            } else if (state == BattleState::WaitTentativeMove) {
                // A tentative move needs only its bottom buttons again, not the whole turn UI.
                battle->DispBottomButtons();
            } else if (state != BattleState::WaitCommand && state != BattleState::WaitAttackTargetSelection &&
                       state != BattleState::WaitAttackDecision && state != BattleState::WaitSkillSelect &&
                       state != BattleState::WaitSkillDecision) {
                // Reached in the states not named above; in those five, nothing more is brought
                // back here.
                battle->DispTurnUI();
            }
        }
    }

    void Closing() override {
        // Lowers the barrier that DispUnitDetailWindow raised, whatever the replay mode.
        if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->DisableCommandBarrier();
    }
};

}  // namespace

UnitDetailWindow::BattleSide& BattleUnitDetailSide() {
    // Built on the first call and kept until the program ends, so the reference handed to
    // UpdateInfo does not dangle when a battle goes.
    static DetailSide side;
    return side;
}

// The tests run from the strongest to the weakest: a finished battle allows the details at once, a
// replay only while a normal one is paused, and a live battle only in a side's turn or in Replay
// mode, subject to the blank time below.
bool BattleMainManager::IsDispCommanderDetail() const {
    if (isFinished) return true;
    if (replayMode != eReplayMode::None) {
        if (replayMode != eReplayMode::Normal) return false;
        return m_replayWindow && m_replayWindow->pause();
    }
    if (m_mode == eMode::TurnChange) return false;
    if (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn && m_mode != eMode::Replay) return false;
    // Without a status window the time counts as not blank. Against other players a blank time
    // forbids the details unless `m_waitRealtimeChangeTurn` is set; against the computer it makes
    // no difference.
    const bool blank = m_battleStatus && m_battleStatus->IsDispBlankTime();
    return BattleEntryInfo::vsCPU() || !blank || m_waitRealtimeChangeTurn;
}

void BattleMainManager::HideSkillRecordWindow() {
    const Ref<SkillRecordWindow> window = SkillRecordWindow::Instance;
    // A closed window has nothing to wait for; an opening one is tried again once it stands open.
    if (!window || window->GetWindowState() == CommonWindowController::eWindowState::eClose) return;
    if (!window->Hide()) m_waitWindowOpen = 1;
}

// Calls are not counted: one DisableCommandBarrier undoes any number of these, so nested users
// must not rely on pairs.
void BattleMainManager::EnableCommandBarrier() {
    if (m_BGBarrierCommand) m_BGBarrierCommand->SetActive(true);
}

void BattleMainManager::DisableCommandBarrier() {
    if (m_BGBarrierCommand) m_BGBarrierCommand->SetActive(false);
}

// Returns whether the window was opened. Every refusal comes before the first change to the board,
// so after false a caller has only its own preparations to undo: OnClickInfo lowers its barrier,
// OnClickUnitStatus has not hidden anything yet.
bool BattleMainManager::DispUnitDetailWindow(BattleUnit& unit, bool isCallByTouchUnit) {
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    // Only a fully closed window is taken; one that is still opening or closing refuses as well.
    if (!window || window->GetWindowState() != CommonWindowController::eWindowState::eClose) return false;
    // A button of a live battle against other players is refused in the turn's last second and while the turn
    // changes; a touch on the unit is not.
    if (!isFinished && !BattleEntryInfo::vsCPU() && !pauseProc() && !isCallByTouchUnit && m_battleStatus) {
        // The printed label is compared rather than a timer, so the refusal matches the "1" that
        // the player sees.
        const bool lastSecond = m_battleStatus->m_labelTime && m_battleStatus->m_labelTime->Text() == "1";
        if (lastSecond || (m_battleStatus->IsDispBlankTime() && !m_waitRealtimeChangeTurn)) return false;
    }
    // A replay gets no barrier, except when it is watched with `continuationWatch` set.
    if (replayMode == eReplayMode::None || (watchingMode && continuationWatch)) EnableCommandBarrier();
    window->Object()->SetActive(true);
    // The window is filled before it opens, and with the shared battle side, through which its
    // back button later returns here.
    window->UpdateInfo(unit, false, BattleUnitDetailSide());
    window->Open();
    if (m_logWindow) m_logWindow->DispOff();
    // The player list's tab comes back with the board, as it stood.
    window->restorePlayerList =
        m_playerListWindow && m_playerListWindow->m_root && m_playerListWindow->m_root->IsActive();
    // Comes after the tab's state was noted above, since hiding the list first could spoil that
    // note.
    if (m_playerListWindow) m_playerListWindow->DispOff();
    return true;
}

void BattleMainManager::HideUnitDetailWindow() {
    // Done before the early return, so the barrier of a live battle goes down even when no window
    // is shown.
    if (replayMode == eReplayMode::None) DisableCommandBarrier();
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    if (!window || !window->disp()) return;
    window->Close();
    // Closed by the battle rather than by its back button, it takes its dimmer with it.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

void BattleMainManager::HideGearWindow() {
    const Ref<GearWindow>& window = GearWindow::Instance;
    if (!window) return;
    // The state decides both how the window closes and whether the dim goes too: the first two
    // cases return and leave the dim, the last two break and reach the Hide below.
    switch (window->GetWindowState()) {
        case CommonWindowController::eWindowState::eClose: return;
        // Whoever closes it has taken its dim already.
        case CommonWindowController::eWindowState::eClosing: window->CloseImmediate(); return;
        case CommonWindowController::eWindowState::eOpen: window->Close(); break;
        // In any state left over the window is closed at once, without Close.
        default: window->CloseImmediate(); break;
    }
    // Closed by the battle rather than by its buttons, it takes the dim that was shown with it.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

// Floats a text over the current unit's figure for each change that `sc` makes to the skill's
// range or area. The ids are collected so that HideMessageHandle can take the texts down early.
void BattleMainManager::DispSkillMessage(const BattleSkillParam::Element* elem, const RDHTypes::StatusChange& sc) {
    BattleUnit* unit = GetCurrentUnit();
    if (!elem || !unit || !m_animEffectManager) return;
    const int area = elem->m_AreaID;
    // Skills with a range below 1 and those with an area ID of 500 to 599 or 1000 to 1099 get no
    // text, whatever `sc` holds: 599 stops here, 600 goes on.
    if (elem->m_SkillRange < 1 || (area >= 500 && area <= 599) || (area >= 1000 && area <= 1099)) return;
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit);
    if (!figure) return;
    using Move = BattleUnitMessage::eMoveType;
    // The sign picks text, colour and direction together. Zero would count as a reduction, so both
    // calls below rule it out first.
    const auto show = [&](int change, const char* wider, const char* narrower, float delay) {
        const bool up = change > 0;
        const int id = m_animEffectManager->ActivateUnitMessageEffect(
            figure->Object()->Position(), {}, up ? wider : narrower,
            up ? BattleStatusText::LABELCOLOR_UP : BattleStatusText::LABELCOLOR_DOWN, delay, true, {0, 0, 0}, nullptr,
            clsCommonDefine::UiHeightGame, up ? Move::FromUnder_ToUp : Move::FromUp_ToUnder, false, 1,
            UITweener::Style::Once, 1, 1, true);
        // Only a positive id is kept for HideMessageHandle.
        if (id > 0) m_MessageHandler.push_back(id);
    };
    // With a range change of 1 and an area change of -1, "射程拡大中！" starts with delay 0 and "範囲縮小中！"
    // with delay 1.5; the area change alone would start with 0.
    if (sc.skill_range != 0) show(sc.skill_range, "射程拡大中！", "射程縮小中！", 0);
    // After the range's text, when there is one.
    if (sc.skill_area != 0) show(sc.skill_area, "範囲拡大中！", "範囲縮小中！", sc.skill_range != 0 ? 1.5f : 0);
}

void BattleMainManager::HideMessageHandle() {
    if (m_animEffectManager) {
        for (const int id : m_MessageHandler) m_animEffectManager->Deactivate(id);
    }
    // Emptied even without an effect manager, so that a later call does not go over the same ids
    // again.
    m_MessageHandler.clear();
}

void BattleMainManager::CallbackCloseUnitDetailWindow() {
    // In a united siege the log stays hidden.
    if (!BattleEntryInfo::isUnitedSiege() && m_logWindow) m_logWindow->DispOn();
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    // Reading the flag also clears it, so one opening brings the player list back at most once.
    const bool restore = window && std::exchange(window->restorePlayerList, false);
    // A normal replay shows the list again even if it was hidden when the window opened.
    if ((replayMode == eReplayMode::Normal || restore) && m_playerListWindow) m_playerListWindow->DispOn();
}

void BattleMainManager::OnClickInfo() {
    BattleUnit* unit = GetCurrentUnit();
    if (!IsRootCommandListShown() || !unit || !isEndProc()) return;
    // WaitUnitInfo is the state queued below, so a second click while the window is up does
    // nothing.
    if (m_state == eState::WaitUnitInfo || m_state == eState::WaitMoveDecision) return;
    m_WaitCallByCommand = true;
    // Raised at the click, not when the window opens, because the queued steps have to run first.
    if (replayMode == eReplayMode::None) EnableCommandBarrier();
    // The order matters: the state changes, the view moves to the unit's cell, and only then does
    // the callback open the window.
    PushProc(turnCount(), std::make_shared<PROC_StateChange>(eState::WaitUnitInfo));
    PushProc(turnCount(), std::make_shared<PROC_GridFocusing>(unit->GetGridPos(), 0.5f, 0.25f, 0.25f));
    PushProc(turnCount(), std::make_shared<PROC_Callback>(
                              [this] {
                                  // Asked again, since the callback runs later than the click and
                                  // the current unit may be another or none by then.
                                  BattleUnit* shown = GetCurrentUnit();
                                  HideSkillInfoWindow();
                                  HideRootCommandList();
                                  // The dimmer rises only over a window that opens.
                                  if (!shown || !DispUnitDetailWindow(*shown, false)) {
                                      // Undoes the barrier raised at the click; PushProc_AfterMove
                                      // then leads on from the command list hidden above.
                                      DisableCommandBarrier();
                                      PushProc_AfterMove();
                                      return;
                                  }
                                  if (CommonBlackBoardController::Instance) {
                                      CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
                                  }
                              },
                              "OnClickUnitInfo"));
}

// Opens the details from a unit's status window, directly instead of through queued steps.
void BattleMainManager::OnClickUnitStatus(BattleUnitStatusWindow& window) {
    BattleUnit* unit = window.unit();
    if (!unit || window.tweening() || window.dispCommonDetail()) return;
    if (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn && m_mode != eMode::Replay) return;
    // A replay must be a normal one and paused; a live battle must have left the Main state.
    if (replayMode != eReplayMode::None) {
        if (replayMode != eReplayMode::Normal || !m_replayWindow || !m_replayWindow->pause()) return;
    } else if (m_state == eState::Main) {
        return;
    }
    // The window is asked first, so that a refusal leaves the board as it stood.
    if (!DispUnitDetailWindow(*unit, false)) return;
    // Tells Back to restore the controls by state, as no command list led here.
    m_WaitCallByCommand = false;
    HideTurnUI(false, true, true);
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    }
}

}  // namespace tw
