// What the tutorial's battle lesson points at on the battle screen, and the board that it holds still while it speaks.
#include <algorithm>

#include "engine/SceneObject.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

/// A centred cell stands in the middle of the screen.
constexpr float kCentre = 0.5f;

// Gives the object back only while it is active in the tree, so callers get the same empty
// reference for a control that is hidden and for one that does not exist.
Ref<SceneObject> Shown(const Ref<SceneObject>& object) {
    return object && object->IsActiveInTree() ? object : Ref<SceneObject>();
}

// A name that is not found under the parent reaches Shown as an empty reference and comes back
// empty, so no separate check is needed here.
Ref<SceneObject> ShownChild(const Ref<SceneObject>& parent, std::string_view name) {
    return parent ? Shown(parent->FindRecursive(name)) : Ref<SceneObject>();
}

}  // namespace

std::vector<BattleUnit*> BattleMainManager::LessonPlayerUnits() const {
    return GetPlayerUnit();
}

std::vector<BattleUnit*> BattleMainManager::LessonEnemyUnits() const {
    // The enemy is whichever corps is not the player's own: West looks up East, and any other
    // value looks up West.
    const auto& list = m_battle->units.EastOrWestList(
        m_ownCorps == BattleUtil::eCorps::West ? BattleUtil::eCorps::East : BattleUtil::eCorps::West);
    std::vector<BattleUnit*> enemies(list.begin(), list.end());
    // Orders the enemies by user; being stable, the sort leaves the units of one user in the order
    // of the corps list.
    std::ranges::stable_sort(enemies, {}, &BattleUnit::userID);
    return enemies;
}

// Without a grid manager the result is a default vector, not a place on the board.
Vector3 BattleMainManager::LessonCellWorld(GridCell cell) const {
    if (!m_GridManager) return {};
    // The board places a cell by its corner; its middle is half a cell further on.
    return UIRoot::ScreenToWorld(m_GridManager->GridPosToScreenPos(cell + GridCell(0.5f)));
}

// Prefers where the figure stands on the screen, and falls back on the middle of the unit's grid
// cell when it has no figure.
Vector3 BattleMainManager::LessonUnitWorld(const BattleUnit& unit) const {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    return figure ? figure->Object()->Position() : LessonCellWorld(unit.GetGridPos());
}

// The move is a queued step, not done on return; LessonIsCentering tells when the queue has run
// out.
void BattleMainManager::LessonCenterOn(GridCell cell, float seconds) {
    PushProc(m_turnCount, MakeGridFocus(cell, kCentre, kCentre, seconds));
}

// True while any step is pending, not only the focus pushed by LessonCenterOn.
bool BattleMainManager::LessonIsCentering() const {
    return !isEndProc();
}

Ref<SceneObject> BattleMainManager::LessonControl(eLessonControl control) const {
    switch (control) {
        case eLessonControl::ThreeWayMark: return Shown(m_3wayDLMark);
        case eLessonControl::AttackCommand: return ShownChild(m_rootCommandList, "ButtonAttack");
        case eLessonControl::SkillCommand: return ShownChild(m_rootCommandList, "ButtonSkill");
        case eLessonControl::DecideCommand: return ShownChild(m_DecideCancelCommandList, "ButtonDecide");
        case eLessonControl::AutoButton: return m_buttonAuto ? Shown(m_buttonAuto->Object()) : Ref<SceneObject>();
        case eLessonControl::SkillUse: return m_SkillInfoAct ? Shown(m_SkillInfoAct->Object()) : Ref<SceneObject>();
        case eLessonControl::ResultNext:
            return BattleResultWindow::Instance ? ShownChild(BattleResultWindow::Instance->Object(), "ButtonNext")
                                                : Ref<SceneObject>();
    }
    // Reached only by a value that no case names; it counts as a control that is not shown.
    return {};
}

bool BattleMainManager::LessonIsIdle() const {
    return isEndProc();
}

bool BattleMainManager::LessonIsOwnTurn() const {
    const bool turn = m_mode == eMode::EastTurn || m_mode == eMode::WestTurn;
    // The turn modes cover both corps, so the side is checked too; a replay or a step still
    // playing also means that the player cannot act yet.
    return turn && m_battle->isMyTurn() && replayMode == eReplayMode::None && isEndProc();
}

bool BattleMainManager::LessonIsPaused() const {
    return pauseProc();
}

void BattleMainManager::LessonResume() {
    m_steps.pauseProc(false);
}

void BattleMainManager::LessonSetBoardDrag(bool enabled) {
    // Kept before the panel check, so the hold is remembered even when there is no panel to
    // switch.
    m_lessonHoldsBoard = !enabled;
    if (!m_bgPanel) return;
    if (const Ref<UIDraggablePanel> drag = m_bgPanel->Object()->GetComponent<UIDraggablePanel>())
        drag->SetEnabled(enabled);
}

void BattleMainManager::LessonSetNoClipAdjust(bool noAdjust) {
    SetNoClipAdjust(noAdjust);
}

void BattleMainManager::LessonSetAutoClip(bool enabled) {
    SetAutoClipSetting(enabled);
}

void BattleMainManager::LessonSetUnitToPick(const BattleUnit* unit) {
    // The pointer is only borrowed. LessonTouched compares it with the units now on the board and
    // reads the unit found there, so one that has left the lists is never read through it.
    m_lessonPick = unit;
}

// Returns the unit that a touch counts for. The cell is rewritten only when the touch is
// redirected to the lesson's unit; on every other path both stay as they came.
BattleUnit* BattleMainManager::LessonTouched(BattleUnit* touched, GridCell& cell) const {
    using eAction = TutorialFlow::eBattleAction;
    const bool aiming = m_state == eState::WaitAttackTargetSelection || m_state == eState::WaitAttackDecision;
    if (m_state != eState::Main && !aiming) return touched;
    // The circle holds the lesson's unit and what stands beside it, and the barriers keep every touch inside it: a
    // touch on a neighbour that has closed in, or on the cell where the arrow points, means the circled unit.
    if (!m_lessonPick || !TutorialFlow::IsRunningBattleStep()) return touched;
    // The same touch is a different action by state: choosing a target while aiming, selecting a
    // unit in the main state. The lesson must allow that one.
    if (!TutorialFlow::BattleAllows(aiming ? eAction::AttackTarget : eAction::SelectUnit)) return touched;
    // Both sides are searched, as the lesson may point at an own unit or at an enemy.
    for (const std::vector<BattleUnit*>& side : {GetPlayerUnit(), LessonEnemyUnits()}) {
        const auto found = std::ranges::find(side, m_lessonPick);
        if (found == side.end()) continue;
        cell = (*found)->GetGridPos();
        return *found;
    }
    return touched;
}

int BattleMainManager::LessonResultState() const {
    const BattleResultWindow* window = BattleResultWindow::Instance.Get();
    // A window that is still opening or closing counts as none, so -1 means that there is no
    // result page to point at yet.
    if (!window || window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return -1;
    return static_cast<int>(window->dispState());
}

}  // namespace tw
