// The build command: after its move a unit may raise a tower on the cell where it stands, where the map has ground for
// towers. The tower to be is shown first; decided, the act goes out like any other, and once it is taken the tower
// stands under construction there.
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/master/GameMessage.h"
#include "game/rules/turn/TurnResolver.h"
#include "messages/battle_commands.h"

namespace tw {

// ---- The tower to be

void BattleMainManager::DispBuildRange() {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit || !m_ObjectBuilder || m_buildingObject) return;
    const Ref<SceneObject> object = m_ObjectBuilder->CreateObject(0);
    m_buildingObject = ComponentOf<BattleBuildingObject>(object);
    if (!m_buildingObject) return;
    if (m_MapChipManager) object->SetParent(m_MapChipManager->Object());
    RDHTypes::TowerData tower = TurnResolver::TowerBegunBy(*unit, unit->GetGridPos());
    tower.buildRemain = -1;
    m_buildingObject->Build(tower);
    m_buildingObject->PreBuild();
    CallUpMembers(*unit);
}

void BattleMainManager::HideBuildRange(bool regist) {
    if (!m_buildingObject) return;
    const Ref<BattleBuildingObject> preview = m_buildingObject;
    m_buildingObject = nullptr;
    BattleUnit* unit = GetCurrentUnit();
    preview->UpdateMapChip(false);
    preview->Object()->Destroy();
    // The preview is never the grid's: the standing tower is made as the turn's records make one.
    if (regist && unit) BuildTower(m_turnCount, unit, TurnResolver::TowerBegunBy(*unit, unit->GetGridPos()));
}

// ---- The steps

void PROC_OnClickBuild::Init() {
    BattleMainManager& mgr = Manager();
    mgr.DispBuildRange();
    mgr.DispDecideCancelCommand();
    mgr.HideRootCommandList();
    mgr.HideSkillInfoWindow();
}

void PROC_OnClickCancelBuild::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideBuildRange();
    mgr.HideDecideCancelCommand();
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
}

PROC_OnClickDecideBuild::PROC_OnClickDecideBuild(BattleUnit* unit) : m_unit(HandleOf(unit)) {}

void PROC_OnClickDecideBuild::Init() {
    Manager().HideDecideCancelCommand();
    const auto unit = m_unit.lock();
    if (!unit) return Abort();
    const glm::ivec2 cell = unit->GetGridPos();
    unit->currentAction->act = std::make_shared<RDHTypes::ActData>(
        RDHTypes::ActData{.y = cell.y, .act = GameServer::eAct::Tower, .x = cell.x});
    ActSender::Send(ActSender::eKind::Build, *unit);
}

void PROC_OnClickDecideBuild::Abort() {
    ProcessBase::Abort();
    BattleMainManager& mgr = Manager();
    if (const auto unit = m_unit.lock()) ActSender::Unwind(mgr, *unit);
}

// ---- The button

void BattleMainManager::OnClickBuild() {
    BattleUnit* unit = GetCurrentUnit();
    if (!IsRootCommandListShown() || m_state != eState::WaitAfterMove || !unit || !isEndProc()) return;
    // The row offers the build only where it may be made; a tower that went up since is still refused in words.
    if (!CanBuildHere(*unit)) {
        HideRootCommandList();
        PushProc(turnCount(), std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleCannotBuild)));
        PushProc_AfterMove();
        return;
    }
    PushProc(turnCount(), std::make_shared<PROC_StateChange>(eState::WaitBuildDecision));
    PushProc(turnCount(), MakeGridFocus(unit->GetGridPos()));
    PushProc(turnCount(), std::make_shared<PROC_OnClickBuild>());
}

}  // namespace tw
