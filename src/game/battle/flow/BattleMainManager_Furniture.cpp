// What the battle screen arranges around the grid: its button groups, the update and auto buttons, and the music.
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleReadyPanel.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"

#include "game/battle/view/BattleGridManager.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/ui/ScrollDirectionController.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"

#include "widgets/UITweener.h"

namespace tw {
namespace {

// Slides the control groups around the board in and out as the battle changes state, picks the
// music, and shows or hides the units before the start. For the button groups, PlayTween with true
// sends a group away and with false brings it in. What may be seen hangs on shared state:
// isFinished, watchingMode, m_mode and the kind of battle in BattleEntryInfo. HideTurnUI is the
// main path and hands the auto switch, the update button and the bottom row to helpers that test
// that state themselves. SetUnitDisp_waitStartBattle is undone by EndUnitDisp_waitStartBattle.
bool IsShown(const Ref<SceneObject>& object) {
    return object && object->IsActiveInTree();
}

void Activate(const Ref<SceneObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

// Later rules overwrite earlier ones: the computer's number, then the siege, then the single
// battle. A fight against the computer with number 4 gives 4, the same fight as a united siege
// gives 10, and as a single battle 12.
int BattleMainManager::BattleMusic(bool fighting, bool vsCPU, bool unitedSiege, bool single, int cpuNumber) {
    // The table's numbers 6 and 7 name each other's music.
    int id = fighting ? 10 : 6;
    if (vsCPU) {
        if (fighting) {
            // Numbers up to 1 fall back to the ordinary fighting music, so 0 gives 10 while 3
            // gives 3.
            id = cpuNumber <= 1 ? 10 : cpuNumber == 6 ? 7 : cpuNumber == 7 ? 6 : cpuNumber;
        } else {
            id = cpuNumber <= 1 ? 6 : cpuNumber == 6 ? 7 : cpuNumber;
        }
    }
    if (unitedSiege) id = fighting ? 10 : 11;
    if (single) id = 12;
    return id;
}

void BattleMainManager::PlayBGM() {
    if (!SoundManager::Instance) return;
    // Replaying a stored turn in one of these three modes counts as fighting, just like watching
    // the enemy act.
    const bool fighting = m_mode == eMode::PlayingEnemyAction || replayMode == eReplayMode::Normal ||
                          replayMode == eReplayMode::Continuation || replayMode == eReplayMode::Current;
    const bool vsCPU = BattleEntryInfo::vsCPU();
    // BattleMusic reads this number only in a battle against the computer; elsewhere it has no
    // effect.
    const int number = fighting ? BattleEntryInfo::playBGMnumber : BattleEntryInfo::settingBGMnumber;
    const int id = BattleMusic(fighting, vsCPU, BattleEntryInfo::isUnitedSiege(), BattleEntryInfo::isSingle(), number);
    SoundManager::Instance->PlayBgm(static_cast<eBgmIdx>(id), 1, 1, 0.1f);
}

void BattleMainManager::StopBGM() {
    if (SoundManager::Instance) SoundManager::Instance->StopBgm(3);
}

void BattleMainManager::DisableAutoButton() {
    if (m_buttonAuto) m_buttonAuto->SetAvailable(false);
}

void BattleMainManager::EnableAutoButton() {
    if (m_buttonAuto) m_buttonAuto->SetAvailable(true);
}

// Returns true when the group stays on screen for a player whose units act automatically against
// the computer. HideTurnUI then must not slide it out, or the switch that turns automatic play off
// would go with it.
bool BattleMainManager::KeepAutoSwitchAtHand() {
    const bool automatic = m_enablePlayerAI && !isFinished && BattleEntryInfo::vsCPU() &&
                           !BattleEntryInfo::isUnitedSiege() && IsShown(m_rightButtons3);
    if (!automatic) return false;
    if (m_buttonNext) m_buttonNext->Object()->SetActive(false);
    for (const Ref<Button>& button : m_buttonReplay) button->SetAvailable(false);
    PlayTween(m_rightButtons3, false, TWGRP_R_Buttons3);
    return true;
}

void BattleMainManager::HideTurnUI(bool isHideStatus, bool isDispOffLogWindow, bool isHideBottomButtons) {
    if (m_logWindow) {
        m_logWindow->Close(false);
        if (isDispOffLogWindow) m_logWindow->DispOff();
    }
    if (m_playerListWindow) {
        m_playerListWindow->Close(false);
        if (isDispOffLogWindow) m_playerListWindow->DispOff();
    }
    // The helper is asked only while the group is shown, and it has already played the group in
    // when it returns true.
    if (IsShown(m_rightButtons3) && !KeepAutoSwitchAtHand()) PlayTween(m_rightButtons3, true, TWGRP_R_Buttons3);
    // These two groups leave together, and only from the second turn on; on turn 1 they are left
    // as they are.
    if (IsShown(m_leftButtons2) && isHideStatus && m_turnCount > 1) {
        PlayTween(m_leftButtons2, true, TWGRP_L_Buttons2);
        PlayTween(m_rightButtons4, true, TWGRP_R_Buttons4);
    }
    if (IsShown(m_rightButtons)) PlayTween(m_rightButtons, true, TWGRP_R_Buttons);
    if (!watchingMode && m_buttonUpdate) m_buttonUpdate->SetActive(false);
    // A watcher of a running battle keeps the controls; once the battle is finished, a watcher is
    // treated like a player.
    if (!watchingMode || isFinished) {
        PlayTween(m_leftButtons, true, TWGRP_L_Buttons);
        PlayTween(m_leftButtons3, true, TWGRP_L_Buttons3);
        HideUpdateButton();
    } else {
        // The left groups come back while the player's first unit lives.
        const BattleUnitManager::List own = m_battle->units.GetUnitList(m_battle->settings.playerID);
        // The list may be empty or its first entry null, so both are tested before the unit is
        // asked whether it is dead.
        if (!own.empty() && own.front() && !own.front()->isDead()) {
            PlayTween(m_leftButtons, false, TWGRP_L_Buttons);
            PlayTween(m_leftButtons3, false, TWGRP_L_Buttons3);
        }
        DispUpdateButton();
    }
    PlayTween(m_rightButtons2, true, TWGRP_R_Buttons2);
    if (isHideBottomButtons) {
        const bool bannerShown = ScrollDirectionController::Instance && ScrollDirectionController::Instance->IsDisp();
        // Against the computer the row goes regardless; in other battles a scroll banner on
        // display keeps it in place.
        if (BattleEntryInfo::vsCPU() || !bannerShown) HideBottomButtons();
    }
    // When the status is to stay, the bar is played in again only if its local y is above 0 and no
    // part of the UI is hidden by choice.
    if (isHideStatus) {
        SetBattleStatusDisp(false);
    } else if (m_battleStatus && m_battleStatus->Object()->LocalPosition().y > 0 &&
               hiddenUIMode == ehiddenUIType::None) {
        SetBattleStatusDisp(true);
    }
}

// True sets the screen for the wait before the start, false puts the turn's controls back and
// returns early.
void BattleMainManager::SetDispNotStartedYet(bool flg) {
    if (m_rightButtons2) m_rightButtons2->SetActive(flg);
    if (!flg) {
        PlayTween(m_rightButtons, false, TWGRP_R_Buttons);
        if (m_aimWindow) m_aimWindow->Object()->SetActive(true);
        Activate(m_leftButtons);
        Activate(m_leftButtons3);
        PlayTween(m_leftButtons, false, TWGRP_L_Buttons);
        PlayTween(m_leftButtons3, false, TWGRP_L_Buttons3);
        DispUpdateButton();
        return;
    }
    PlayTween(m_rightButtons, true, TWGRP_R_Buttons);
    if (!BattleEntryInfo::vsCPU() && m_aimWindow) m_aimWindow->Object()->SetActive(false);
    // With nothing of the stored turn to play, nothing else opens the curtain over the board.
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    // Without a current slot the turn is -1, which the range test below rejects.
    const int turn = slot ? slot->localTurn : -1;
    const BattleEntryInfo::Turns& histories = turnHistories();
    // Only an existing turn with an empty action list counts. With three stored turns, localTurn 2
    // is looked up, while 3 is out of range and gives false, as does a null entry.
    const bool nothingToPlay =
        turn >= 0 && turn < std::ssize(histories) && histories[turn] && histories[turn]->actions.empty();
    if (!watchingMode && (isFinished || nothingToPlay)) PushProc(turnCount(), std::make_shared<PROC_FadeIn>());
    if (BattleEntryInfo::isUnitedSiege()) HideReadyPanel();
}

void BattleMainManager::DispNotStartedYet() {
    if (m_animEffectManager) {
        // A handle of 0 means the effect is not running, so calling this again does not start a
        // second one.
        if (m_battleWatingTimeEffHandler == 0)
            m_battleWatingTimeEffHandler = m_animEffectManager->ActivateBattleWaitingTimeEffect();
        if (m_battleNotStartedYetEffHandler == 0)
            m_battleNotStartedYetEffHandler = m_animEffectManager->ActivateBattleNotStartedYetEffect();
    }
    if (!BattleEntryInfo::isUnitedSiege() || !BattleReadyPanel::Instance) return;
    BattleReadyPanel::Instance->Show(true);
    if (m_logWindow) m_logWindow->UpdateCommentRow();
}

void BattleMainManager::HideReadyPanel() {
    const Ref<BattleReadyPanel>& ready = BattleReadyPanel::Instance;
    if (!ready || !ready->IsShown()) return;
    ready->Show(false);
    // Without a log window to take it over, the written text stays in the panel, since Clear is
    // not reached.
    if (!m_logWindow) return;
    // What was written and not sent goes on in the bar's field.
    if (!ready->Text().empty()) m_logWindow->SetInputText(ready->Text());
    // Clearing must come after the hand-over above, or the text would be lost.
    ready->Clear();
    m_logWindow->UpdateCommentRow();
}

// Before the start only the player's own corps is seen on the board, and the icons of normal units
// on both sides are made transparent. Other unit types are left alone.
void BattleMainManager::SetUnitDisp_waitStartBattle() {
    for (BattleUnit* unit : m_battle->units.unitList()) {
        if (!unit || unit->UnitType != eUnitType::Normal) continue;
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit))
            figure->Object()->SetActive(unit->corps == m_ownCorps);
        if (m_iconManager) m_iconManager->SetAlpha(*unit, 0);
    }
}

void BattleMainManager::EndUnitDisp_waitStartBattle() {
    for (BattleUnit* unit : m_battle->units.unitList()) {
        // Dead units are skipped so that their figures are not switched on again.
        if (!unit || unit->UnitType != eUnitType::Normal || unit->isDead()) continue;
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->Object()->SetActive(true);
    }
    // The fallen keep theirs hidden.
    if (m_iconManager) m_iconManager->SetAllUnitIconAlpha(1);
}

// The status windows, the current unit and target, the figures and the icons are let go before the
// units themselves, so that none of them is left referring to a deleted unit.
void BattleMainManager::DeleteUnits() {
    HideUnitStatus();
    HideTargetUnitStatus();
    SetCurrentUnit(nullptr);
    SetCurrentTargetUnit(nullptr);
    BattleUnitObject::DeleteAll();
    BattleBuildingUnitObject::DeleteAll();
    if (const Ref<BattleUnitIconManager> icons = GetIconManager()) icons->Clear();
    m_battle->units.Delete();
    m_battle->unitPos.clear();
}

void BattleMainManager::HideBottomButtons() {
    // A united siege is left out here, so callers such as HideTurnUI need not test for it.
    if (BattleEntryInfo::isUnitedSiege() || !IsShown(m_bottomButtons)) return;
    PlayTween(m_bottomButtons, true, TWGRP_D_Buttons);
}

void BattleMainManager::HideUpdateButton() {
    Activate(m_BLeftButtons);
    PlayTween(m_BLeftButtons, true, TWGRP_ButtomL_Button);
}

void BattleMainManager::DispUpdateButton() {
    if (isFinished || BattleEntryInfo::vsCPU() || BattleEntryInfo::isSingle()) return;
    // A player gets the button only in the east's or west's turn, a watcher in any mode.
    if (!watchingMode && m_mode != eMode::EastTurn && m_mode != eMode::WestTurn) return;
    Activate(m_BLeftButtons);
    PlayTween(m_BLeftButtons, false, TWGRP_ButtomL_Button);
}

void BattleMainManager::ChangeAutoButtonState(bool value) {
    if (m_spriteAutoText) m_spriteAutoText->SetSpriteName(value ? "UI_battle_ui_005" : "UI_battle_ui_006");
    // A raid has no automatic play of its own, so what it opens with is not the lord's choice to keep.
    if (!BattleEntryInfo::vsCPU() || TutorialFlow::Instance || IsLocalRaid()) return;
    // The setting changes in memory at once, while the save is handed to PushCallback. Its lambda
    // captures nothing, so it does not depend on this object.
    LocalSaveDataManager::GetSystemData().AI_ON_inCPU = value;
    PushCallback([] { LocalSaveDataManager::Instance().SaveSystem(); });
}

void BattleMainManager::SetAutoClipSetting(bool flg) {
    // What a presentation switches off is the board's own dragging, never the panel that holds and clips the board:
    // without it the board's buildings and icons would be ranked by their own depths among the screen's controls and
    // stand over them.
    if (m_bgPanel) {
        if (const Ref<UIDraggablePanel> drag = m_bgPanel->Object()->GetComponent<UIDraggablePanel>())
            drag->SetEnabled(flg);
    }
    // The grid's flag has the opposite sense: true here means the grid does adjust its clipping.
    if (m_GridManager) m_GridManager->SetNoClipAdjust(!flg);
}

void BattleMainManager::DispOn() {
    Activate(m_root);
}

// Carries the shake from the tweens' own objects over to the board's panel, along one axis: y when
// m_QuakeTweenPitch is set, otherwise x.
void BattleMainManager::UpdateCameraQuake() {
    if (!m_bgPanel) return;
    for (const Ref<TweenPosition>& quake : m_QuakeTween) {
        if (!quake || !quake->IsEnabled()) continue;
        // The position is read anew for each tween and one axis replaced, not added to. A panel at
        // (40, 10, 0) with a shaken y of -5 moves to (40, -5, 0); if several tweens run, the last
        // one decides.
        Vector3 at = m_bgPanel->Object()->LocalPosition();
        const Vector3 shaken = quake->Object()->LocalPosition();
        (m_QuakeTweenPitch ? at.y : at.x) = m_QuakeTweenPitch ? shaken.y : shaken.x;
        m_bgPanel->Object()->SetLocalPosition(at);
    }
}

}  // namespace tw
