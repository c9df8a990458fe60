// The battle screen's own buttons that change what is shown or how fast it plays: the fast-forward that the board
// becomes while a turn plays, the touch that skips a pause, the view button that hides the controls step by step, and
// the update button, which asks for the turn's information again and then refills its gauge before it may be used
// again.
#include <algorithm>

#include "engine/Time.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/ReinforceSteps.h"
#include "game/battle/playback/TalkStep.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/net/GameServer.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

using eHidden = BattleHiddenUI;

// Only the last mode of the view button changes its picture; the steps before it, which hide
// single things, keep this one.
constexpr const char* kViewShown = "UI_main_home_00";
constexpr const char* kViewHidden = "UI_main_home_01";

/// Each kind of step that a released fast-forward finishes at once, in the order in which they are tried.
bool SkipOne(ProcessBase& process) {
    // The comma operator runs Skip and then yields true, so the first type that matches ends the
    // search. A step of any other kind gives false and plays on.
    if (auto* step = dynamic_cast<PROC_WholeMapViewing*>(&process)) return step->Skip(), true;
    if (auto* step = dynamic_cast<PROC_WholeRecovery*>(&process)) return step->Skip(), true;
    if (auto* step = dynamic_cast<PROC_DeadAnime*>(&process)) return step->Skip(), true;
    if (auto* step = dynamic_cast<PROC_AttackToTarget*>(&process)) return step->Skip(), true;
    if (auto* step = dynamic_cast<PROC_ReflectAttack*>(&process)) return step->Skip(), true;
    if (auto* step = dynamic_cast<PROC_UseSkill*>(&process)) return step->Skip(), true;
    return false;
}

}  // namespace

// ---- Fast-forward

void BattleMainManager::OnPressFF() {
    if (m_bPressFF) return;
    // The flag must be set before SkipUnitMove, which in the fog calls back into this method while
    // a figure is walking; the check above then ends that second call at once instead of
    // recursing.
    m_bPressFF = true;
    // While a request is being worked on, the press is only remembered and no walk is touched.
    if (!GameServer::IsCalcRequest()) SkipUnitMove();
}

// Cuts short both the walks and the steps that SkipOne knows, whereas a press touches the walks
// alone. The flag is cleared first, so in the fog SkipUnitMove can set it again: if a figure is
// still walking on the player's own turn, fast-forward stays on after the finger is lifted, until
// a later release finds nothing walking.
void BattleMainManager::OnReleaseFF() {
    if (!m_bPressFF) return;
    m_bPressFF = false;
    if (GameServer::IsCalcRequest()) return;
    SkipUnitMove();
    SkipCurrentProc();
}

// Gives true only when at least one figure's walk was really ended. The fog branch gives false
// even if it has just switched fast-forward on.
bool BattleMainManager::SkipUnitMove() {
    // In the fog a walk on the player's own turn may still meet a hidden enemy: it is hurried, never cut short.
    if (replayMode == eReplayMode::None && m_battle->isMyTurn() && m_battle->HasFogOfWar()) {
        const auto moving = [](const BattleUnit* unit) {
            const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit);
            return figure && figure->IsMoving();
        };
        if (std::ranges::any_of(m_battle->units.unitList(), moving)) OnPressFF();
        return false;
    }
    bool skipped = false;
    const bool siege = m_battle->isUnitedSiege();
    const int acting = m_siegeFlow ? m_siegeFlow->activeUid() : 0;
    for (BattleUnit* unit : m_battle->units.unitList()) {
        // In a united siege, a unit whose noMoveCnt is 0 is passed over unless it is the active
        // one. With acting 7, unit 9 walks on if its count is 0 but is cut short if its count is
        // 2. With acting 0, as when there is no siege flow, nobody is passed over.
        if (siege && unit->noMoveCnt == 0 && acting != 0 && unit->serialID != acting) continue;
        const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit);
        if (figure && figure->SkipMoving()) skipped = true;
    }
    // The reinforcement step has walks of its own to end, but it is told so only if a figure was
    // cut short above, and only if it stands first in the current step.
    if (skipped && !IsProcEnded()) {
        if (const StepQueue::Step* step = m_steps.CurrentStep(); step && !step->empty()) {
            if (auto* reinforce = dynamic_cast<PROC_AddReinforce*>(step->front().get())) reinforce->SkipMoving();
        }
    }
    return skipped;
}

void BattleMainManager::OnClickBattleTalkSkip() {
    const StepQueue::Step* step = m_steps.CurrentStep();
    if (IsProcEnded() || !step) return;
    // The loop runs over a copy, so it stays valid if a skipped talk changes the queue. Each talk
    // in the step gets the click.
    for (const ProcessPtr& process : StepQueue::Step(*step)) {
        if (auto* talk = dynamic_cast<PROC_Talk*>(process.get())) talk->OnClickBattleTalkSkip();
    }
}

void BattleMainManager::ShowTalkSkipButton(bool shown) {
    if (!m_buttonSkipBTalk) return;
    m_buttonSkipBTalk->Object()->SetActive(shown);
    // A button that is shown again can be pressed, even if it was disabled before it was hidden.
    if (shown) EnableTalkSkipButton(true);
}

void BattleMainManager::EnableTalkSkipButton(bool enabled) {
    // The button is touched only when its state really changes, so repeated calls with the same
    // value do nothing.
    if (m_buttonSkipBTalk && m_buttonSkipBTalk->IsAvailable() != enabled) m_buttonSkipBTalk->SetAvailable(enabled);
}

void BattleMainManager::SkipCurrentProc() {
    const StepQueue::Step* step = m_steps.CurrentStep();
    if (!step) return;
    // A copy: a finished step may change the queue.
    for (const ProcessPtr& process : StepQueue::Step(*step)) SkipOne(*process);
}

// Returns whether the current step holds a unit's walk. The barrier and the badges follow that
// answer: with a walk, the barrier goes and the badges are opaque; without one, also when there is
// no current step, the barrier comes up and the badges fade out.
bool BattleMainManager::StopPlayUnitMoveProc(bool pause) {
    bool found = false;
    if (const StepQueue::Step* step = m_steps.CurrentStep()) {
        for (const ProcessPtr& process : StepQueue::Step(*step)) {
            auto* move = dynamic_cast<PROC_MoveUnit*>(process.get());
            if (!move) continue;
            found = true;
            pause ? move->Resume() : move->ResumePlay();
        }
    }
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (found) {
        if (m_BGBarrierFF) m_BGBarrierFF->SetActive(false);
        if (icons) {
            for (const BattleUnit* unit : m_battle->units.unitList()) icons->SetAlpha(*unit, 1);
        }
    } else {
        if (m_BGBarrierFF) m_BGBarrierFF->SetActive(true);
        // A watcher in continuationWatch keeps the badges as they are.
        if (icons && !(watchingMode && continuationWatch)) {
            for (const BattleUnit* unit : m_battle->units.unitList()) icons->SetAlpha(*unit, 0);
        }
    }
    return found;
}

// The touch is noted in every battle; the rest is for a united siege, where units with a noMoveCnt
// other than 0 and the background steps can move beside the main queue.
void BattleMainManager::OnClickBarrierHi() {
    m_WaitSkipTouch = true;
    if (!m_battle->isUnitedSiege()) return;
    for (BattleUnit* unit : m_battle->units.unitList()) {
        if (unit->noMoveCnt == 0) continue;
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->SkipMoving();
    }
    if (IsProcBackgroundEnded()) return;
    const int index = m_steps.currentProcIndexBackground();
    const auto& background = m_steps.procListBackground();
    // The index may point outside the list, in which case there is no background step to skip.
    if (index < 0 || index >= std::ssize(background)) return;
    for (const ProcessPtr& process : StepQueue::Step(background[index])) {
        if (auto* reinforce = dynamic_cast<PROC_Reinforce_US*>(process.get())) reinforce->Skip();
    }
}

// ---- The view button

void BattleMainManager::OnClickView() {
    int next = static_cast<int>(hiddenUIMode) + 1;
    // Against the computer no other player's units are on the player's side.
    if (m_battle->settings.vsCPU && hiddenUIMode == eHidden::EnemyIcon) next = static_cast<int>(eHidden::All);
    // The modes run in a ring. Against the computer, a press at EnemyIcon goes straight to All,
    // and the next one passes the end and returns to None.
    if (next > static_cast<int>(eHidden::All)) next = static_cast<int>(eHidden::None);
    hiddenUIMode = static_cast<eHidden>(next);
    if (m_spriteView) m_spriteView->SetSpriteName(hiddenUIMode == eHidden::All ? kViewHidden : kViewShown);
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    const auto shrink = [&](bool ownSide) {
        if (!icons) return;
        for (BattleUnit* unit : m_battle->units.unitList()) {
            // For shrink(false), a unit of the own corps gives true != false and is passed over,
            // while an enemy gives false != false and is shrunk. The player's own units keep their
            // badges in both calls.
            if (unit->isSelf || (unit->corps == m_ownCorps) != ownSide) continue;
            // The badge is scaled to nothing rather than deactivated; ShowAllUI sets the scale
            // back to 1. Until then each mode adds to what the earlier ones hid.
            if (const Ref<BattleUnitIcon> icon = icons->Get(unit)) icon->Object()->SetLocalScale({0, 0, 1});
        }
    };
    switch (hiddenUIMode) {
        case eHidden::ThreeWayDL:
            if (m_3wayDLMark) {
                if (!BattleEntryInfo::isUnitedSiege()) m_3wayDLMark->SetActive(true);
                // The direction flag of this mark is the reverse of the button groups': false here
                // and true in ShowAllUI.
                PlayTween(m_3wayDLMark, false, TWGRP_3wayDLMark);
            }
            break;
        case eHidden::EnemyIcon: shrink(false); break;
        case eHidden::PlayerIcon: shrink(true); break;
        case eHidden::All:
            if (m_logWindow) m_logWindow->DispOff();
            if (m_playerListWindow) m_playerListWindow->DispOff();
            if (m_rightButtons && m_rightButtons->IsActive()) PlayTween(m_rightButtons, true, TWGRP_R_Buttons);
            if (m_rightButtons3 && m_rightButtons3->IsActive()) PlayTween(m_rightButtons3, true, TWGRP_R_Buttons3);
            PlayTween(m_leftButtons, true, TWGRP_L_Buttons);
            PlayTween(m_leftButtons3, true, TWGRP_L_Buttons3);
            HideBottomButtons();
            SetBattleStatusDisp(false);
            HideUpdateButton();
            break;
        case eHidden::None: ShowAllUI(); break;
    }
}

void BattleMainManager::ShowAllUI() {
    const bool myTurn = m_battle->isMyTurn();
    if (m_logWindow) m_logWindow->DispOn();
    if (m_playerListWindow) m_playerListWindow->DispOn();
    if (m_buttonUpdate) m_buttonUpdate->Object()->SetActive(myTurn);
    if (!m_battle->settings.vsCPU && !BattleEntryInfo::isSingle()) DispUpdateButton();
    for (const Ref<SceneObject>& group : {m_leftButtons, m_leftButtons3}) {
        if (group) group->SetActive(true);
    }
    if (m_rightButtons && m_rightButtons->IsActive()) PlayTween(m_rightButtons, false, TWGRP_R_Buttons);
    const std::vector<BattleUnit*> own = GetPlayerUnit();
    // The empty check must come first, since front() on an empty list is undefined. Only the first
    // of the player's units is asked, and if it is dead the third right group is not brought back.
    const bool ownAlive = !own.empty() && own.front() && !own.front()->isDead();
    if (m_rightButtons3 && m_rightButtons3->IsActive() && ownAlive && (!BattleEntryInfo::isSingle() || myTurn))
        PlayTween(m_rightButtons3, false, TWGRP_R_Buttons3);
    PlayTween(m_leftButtons, false, TWGRP_L_Buttons);
    PlayTween(m_leftButtons3, false, TWGRP_L_Buttons3);
    // Outside battles against the computer, the bottom buttons stay away while the change of turn
    // is awaited.
    if (m_battle->settings.vsCPU || !m_waitRealtimeChangeTurn) DispBottomButtons();
    SetBattleStatusDisp(true);
    if (m_3wayDLMark) PlayTween(m_3wayDLMark, true, TWGRP_3wayDLMark);
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (!icons) return;
    for (BattleUnit* unit : m_battle->units.unitList()) {
        // OnClickView never shrinks the badges of the player's own units, so there is nothing to
        // restore.
        if (unit->isSelf) continue;
        // What the fog hides, and a hidden ambush, stay hidden.
        if (unit->corps != m_ownCorps && !m_battle->IsVisibleMap(unit->GetGridPos(), m_ownCorps)) continue;
        if (unit->corps != m_ownCorps && unit->GetStatusChange().incubation == 1) continue;
        const Ref<BattleUnitIcon> icon = icons->Get(unit);
        if (!icon) continue;
        icon->Object()->SetLocalScale({1, 1, 1});
        // A dead unit's badge gets its size back, but its transparency is left alone.
        if (!unit->isDead()) icons->SetAlpha(*unit, 1);
    }
}

// ---- The update button

void BattleMainManager::OnClickUpdate() {
    if (GameServer::IsCalcRequest() || m_mode == eMode::TurnChange || hiddenUIMode == eHidden::All) return;
    if (m_waitUpdateTime > 0) return;
    if (!watchingMode || isFinished) {
        // A player may ask only between steps and with no earlier request pending. A watcher,
        // handled below, may ask while steps play and is held back only by his own pending
        // request.
        if (m_confirmUpdate || !IsProcEnded()) return;
        m_updateMessageInGetTurnInfo = false;
        m_noGridFocusPlayer = true;
        m_confirmUpdate = true;
    } else {
        if (m_GetTurnHistoryWatching) return;
        m_confirmUpdate = m_GetTurnHistoryWatching = m_noGridFocusPlayer = true;
    }
    PushProc(std::make_shared<PROC_UnselectUnit>(true, false));
    GetTurnInfo();
    // The lock starts with the click, not with the server's answer.
    DisableUpdateButton(kUpdateLockSeconds);
}

void BattleMainManager::DisableUpdateButton(float time) {
    if (time <= 0) return;
    // The gauge empties and refills before the button may ask again.
    m_waitUpdateTime = time;
    if (m_buttonUpdate) m_buttonUpdate->SetAvailable(false);
    if (m_spriteUpdateGauge) m_spriteUpdateGauge->SetFillAmount(0);
}

}  // namespace tw
