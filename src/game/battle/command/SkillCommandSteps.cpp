// The skill command: choosing one of the unit's two skills, aiming it at a cell of its range or at the unit itself,
// taking the aim back, and deciding it. A skill whose points are not yet gathered shows the turns still missing.
#include <fmt/format.h>

#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_commands.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {

namespace {

/// Where the banner that asks for a skill's target hangs, and where its empty last line would go.
constexpr Vector3 kBannerAt{0, 195, 0};
constexpr float kBannerEndX = -15;
/// The banner's one line needs a scroll of little more than half its full height. The view brings the candidates
/// to the middle of the board, the caster often a cell or two above them, and a full scroll over the top of the
/// board would hide their figures and their names.
constexpr float kBannerScale = 0.6f;

/// How far the ground round the candidates of a skill laid around a unit to pick is dimmed.
constexpr float kPickDim = 0.5f;

/// A whole-field area, whose id the skill's kind of target completes.
constexpr int kSkillAllRange = 500;
bool IsWholeField(int areaID) {
    return areaID >= 500 && areaID <= 599;
}
/// An area laid around one unit that the player picks.
bool IsChosenTarget(int areaID) {
    return areaID >= 1000 && areaID <= 1099;
}

/// A skill whose only effect is to scout: it changes no status, no tolerance and cancels nothing.
bool OnlyScouts(const BattleSkillParam::Element& skill) {
    using namespace BattleSkillParam;
    return GetCnt_StatusChange(skill, false, eStatusChangeType::ScoutArea) == 0 &&
           GetCnt_ChangeToleranceSkill(skill) == 0 && GetCnt_ChangeCancelSkill(skill) == 0;
}

/// The cell amid the units on which the skill works, or none without any.
std::optional<GridCell> MeanCellOfTargets(const Battle& battle, const BattleUnit& user,
                                          const BattleSkillParam::Element& skill) {
    const std::vector<GridCell> cells = battle.GetPos_TargetUnits(user, skill);
    if (cells.empty()) return std::nullopt;
    glm::vec2 sum{0};
    for (GridCell cell : cells) sum += glm::vec2(cell);
    return GridCell(glm::round(sum / static_cast<float>(cells.size())));
}

/// The skill window's title: the skill's name and level.
std::string Title(const BattleSkillParam::Element& skill) {
    return fmt::format("{} Lv.{}", skill.m_Name, skill.m_Lv);
}

/// The button of a skill's slot in the row of commands.
BattleMainManager::eCommandButton SkillButton(int slot) {
    return slot == 0 ? BattleMainManager::eCommandButton::Skill : BattleMainManager::eCommandButton::Skill2;
}

void OpenSkillWindow(BattleMainManager& mgr, int slot, const BattleSkillParam::Element& skill, int range) {
    // A skill that must be aimed has no act button until a cell is chosen.
    mgr.DispSkillInfoWindow(slot, Title(skill), skill.m_Explanation, range > 0 ? -1 : 0);
}

}  // namespace

// ---- The skill window of the command list

void BattleMainManager::DispSkillInfoWindow(int slot, const std::string& name, const std::string& text, int actTurn,
                                            bool offerBack) {
    if (!m_SkillInfoWindow) return;
    if (m_root) m_root->SetActive(true);
    m_SkillInfoWindow->SetActive(true);
    PlaceSkillInfoWindow(slot);
    if (m_SkillInfoName) m_SkillInfoName->SetText(name);
    if (m_SkillInfoText) m_SkillInfoText->SetText(text);
    if (m_SkillInfoTurn) {
        m_SkillInfoTurn->Object()->SetActive(actTurn > 0);
        m_SkillInfoTurn->SetText(fmt::format("あと{}ターン", actTurn));
    }
    if (m_SkillInfoAct) m_SkillInfoAct->Object()->SetActive(actTurn == 0);
    if (m_SkillInfoBack) m_SkillInfoBack->Object()->SetActive(offerBack);
}

void BattleMainManager::ShowSkillTargetPrompt(const std::vector<BattleUnit*>& shown) {
    BattleSkillStage::Make()->ShowOnly(shown, true, false, nullptr);
    m_skillTargetPrompt = true;
    ScrollDirectionController* banner = ScrollDirectionController::Instance.Get();
    if (!banner) return;
    banner->SetForwardText("", ScrollDirectionController::FORWARDTEXT_STANDARD_POS_X);
    banner->SetMiddleText(GameMessage::Get(Msg::BattleSkillChooseTarget),
                          ScrollDirectionController::MIDDLETEXT_STANDARD_POS_X, {});
    banner->SetEndText("", kBannerEndX);
    banner->SetTextState(ScrollDirectionController::eTextState::eNone);
    banner->SetPos(kBannerAt);
    banner->Begin(true, false, clsCommonDefine::UiFrontGame);
    banner->Object()->SetLocalScale({kBannerScale, kBannerScale, 1});
}

void BattleMainManager::EndSkillTargetPrompt() {
    if (!m_skillTargetPrompt) return;
    m_skillTargetPrompt = false;
    BattleSkillStage::Make()->DispAllUnit();
    SetColorToAreaMapChip(1);
    if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get())
        banner->IsDisp() ? banner->PauseOff() : banner->EndImmediate();
}

void BattleMainManager::OnClickSkillInfoButton() {
    if (m_state != eState::WaitSkillDetail || !isEndProc() || !GetCurrentUnit()) return;
    PushProc_AfterMove();
}

void BattleMainManager::HideSkillInfoWindow() {
    if (m_SkillInfoWindow) m_SkillInfoWindow->SetActive(false);
}

bool BattleMainManager::IsSkillInfoWindowShown() const {
    return m_SkillInfoWindow && m_SkillInfoWindow->IsActive();
}

void BattleMainManager::SetSkillActButton(bool enabled) {
    if (m_SkillInfoAct) m_SkillInfoAct->SetAvailable(enabled);
}

// ---- The buttons

bool BattleMainManager::CloseSkillView(bool lessonKeepsIt) {
    // The chosen skill's button stands beside its window while the skill is read or aimed: a touch on it closes the
    // window and goes back to the commands.
    if (!IsSkillInfoWindowShown()) return false;
    if (!lessonKeepsIt) PushProc_AfterMove();
    return true;
}

void BattleMainManager::OnClickSkill() {
    if (!IsRootCommandListShown() || IsSkillButtonMoving() || m_state == eState::WaitMoveDecision || !isEndProc())
        return;
    // The lesson keeps the player at the skill that it teaches.
    if (CloseSkillView(TutorialFlow::IsRunningBattleStep())) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::SkillCommand)) return;
    // A skill that zooms first tells the lesson once its area shows: the act it points at next acts only then.
    if (onClickSelectSkill(0, true)) return TutorialFlow::BattleTook(TutorialFlow::eBattleAction::SkillCommand);
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::SkillCommand);
}

void BattleMainManager::OnClickSkill2() {
    if (!IsRootCommandListShown() || m_state == eState::WaitMoveDecision || !isEndProc()) return;
    if (CloseSkillView(false)) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Other)) return;
    onClickSelectSkill(1, false);
}

bool BattleMainManager::onClickSelectSkill(int slot, bool lessonStep) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit || m_state != eState::WaitAfterMove) return false;
    const BattleSkillParam::Ptr skill = unit->GetBattleSkill(slot);
    if (!skill || unit->skillpoint < skill->m_SkillPoint) {
        PushProc(turnCount(), std::make_shared<PROC_OnClickNoSkillGeneral>(slot, skill));
        return false;
    }
    // Scouting is worth nothing where no fog hides the enemy, unless the skill does something else as well.
    if (skill->m_ScoutArea != 0 && !m_battle->HasFogOfWar() && OnlyScouts(*skill)) {
        HideRootCommandList();
        PushProc(turnCount(),
                 std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleText_ErrorDialog_UseSAInDay)));
        PushProc_AfterMove();
        return false;
    }
    const eState state = unit->skillRange(*skill) < 1 ? eState::WaitSkillDecision : eState::WaitSkillSelect;
    PushProc(turnCount(), std::make_shared<PROC_StateChange>(state));
    PushProc(turnCount(), MakeGridFocus(unit->GetGridPos()));
    const auto step = std::make_shared<PROC_OnClickSkillGeneral>(slot, skill);
    const bool reports = lessonStep && step->ZoomsBeforeArea();
    if (reports) step->ReportLessonStepWhenShown();
    PushProc(turnCount(), step);
    return reports;
}

void BattleMainManager::OnClickSkillActButton() {
    BattleUnit* unit = GetCurrentUnit();
    if (!isEndProc() || m_state != eState::WaitSkillDecision || !unit || !unit->battleSkillParam) return;
    if (!IsExistMapChipOverride() || (m_SkillInfoAct && !m_SkillInfoAct->IsAvailable())) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::SkillUse)) return;
    PushProc(turnCount(), std::make_shared<PROC_StateChange>(eState::WaitSkill));
    PushProc(turnCount(), MakeGridFocus(unit->GetGridPos()));
    PushProc(turnCount(), std::make_shared<PROC_OnClickSkillDecision>());
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::SkillUse);
}

// ---- PROC_OnClickNoSkillGeneral

PROC_OnClickNoSkillGeneral::PROC_OnClickNoSkillGeneral(int slot, BattleSkillParam::Ptr skill) {
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!skill) {
        mgr.DispSkillInfoWindow(slot, "", GameMessage::Get(Msg::BattleNoSkill), -1, true);
    } else {
        const int missing = unit ? skill->m_SkillPoint - unit->skillpoint : -1;
        mgr.DispSkillInfoWindow(slot, skill->m_Name, skill->m_Explanation, missing > 0 ? missing : -1, true);
    }
    mgr.HideRootCommandList(SkillButton(slot));
    if (unit) mgr.DispSkillMessage(skill.get(), unit->GetStatusChange());
}

// ---- PROC_OnClickSkillGeneral

PROC_OnClickSkillGeneral::PROC_OnClickSkillGeneral(int slot, BattleSkillParam::Ptr skill)
    : m_skill(std::move(skill)), m_state(BattleState::WaitSkillSelect) {
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    m_unit = HandleOf(unit);
    mgr.HideRootCommandList(SkillButton(slot));
    if (!unit || !m_skill) {
        m_finished = true;
        return;
    }
    mgr.DispSkillMessage(m_skill.get(), unit->GetStatusChange());
    unit->battleSkillParam = m_skill;
    unit->battleSkillIndex = slot;
    m_skillRange = unit->skillRange(*m_skill);
    m_areaID = unit->skillAreaID(*m_skill);
    m_state = m_skillRange < 1 ? BattleState::WaitSkillDecision : BattleState::WaitSkillSelect;
    OpenSkillWindow(mgr, slot, *m_skill, m_skillRange);
    GridCell focus = unit->GetGridPos();
    if (IsWholeField(m_areaID) || IsChosenTarget(m_areaID)) {
        mgr.HideMovableArea();
        // The view goes amid the units on which the skill works; with none there is nothing to aim at.
        const std::optional<GridCell> amid = MeanCellOfTargets(mgr.battle(), *unit, *m_skill);
        if (!amid) {
            m_finished = true;
            return;
        }
        focus = *amid;
    }
    if (IsWholeField(m_areaID)) {
        m_areaID = kSkillAllRange + static_cast<int>(m_skill->m_TargetType);
        unit->skillTargetPos = unit->GetGridPos();
        mgr.SetSkillActButton(true);
    } else if (IsChosenTarget(m_areaID)) {
        // The candidates are the units that a whole-field area of the skill's kind of target would take in.
        mgr.SetSkillArea(kSkillAllRange + static_cast<int>(m_skill->m_TargetType), unit->GetGridPos(), m_skill, -1,
                         nullptr, false);
        // The ground dims round them while one is picked.
        mgr.SetColorToAreaMapChip(kPickDim);
        std::vector<BattleUnit*> shown{unit};
        if (mgr.m_SkillAreaArray) {
            mgr.m_SkillAreaArray->ForEachCell([&](GridCell cell) {
                BattleUnit* candidate = mgr.battle().units.GetUnitByGridPos(cell);
                if (mgr.m_SkillAreaArray->Covers(cell) && candidate &&
                    std::ranges::find(shown, candidate) == shown.end())
                    shown.push_back(candidate);
            });
        }
        mgr.ShowSkillTargetPrompt(shown);
        mgr.SetSkillActButton(false);
    } else {
        if (m_skillRange < 1) unit->skillTargetPos = unit->GetGridPos();
        mgr.SetSkillActButton(true);
    }
    m_focusPos = focus;
    m_focusProc = MakeGridFocus(focus, 0.5f, 0.4f, 0.25f);
}

void PROC_OnClickSkillGeneral::ExecLocal() {
    if (m_finished || !RunInner(m_focusProc)) return;
    BattleMainManager& mgr = Manager();
    const auto unit = m_unit.lock();
    if (!unit) {
        m_finished = true;
        return;
    }
    // A skill with a reach first shows the cells it may be aimed at, also one laid around a unit to pick.
    if (m_skillRange >= 1) {
        m_finished = true;
        return mgr.DispSkillRange(*m_skill, m_skillRange, m_areaID);
    }
    // One without a reach shows what it takes in: the view draws back over the field for a skill on every unit of a
    // kind, or comes to its usual scale around the unit for one laid around him, and the area follows.
    const Ref<BattleBGZoomController>& zoom = BattleBGZoomController::Instance;
    if (!m_zooming && zoom) {
        m_zooming = true;
        constexpr float kSeconds = 0.5f;
        if (IsWholeField(m_areaID) || IsChosenTarget(m_areaID)) {
            constexpr float kWholeField = 0.4f;
            zoom->SetUpValue(kWholeField, kSeconds, m_focusPos);
        } else {
            zoom->SetUpValue(1, kSeconds, *unit);
        }
    }
    if (zoom && zoom->GetState() != BattleBGZoomController::eState::Idle) return;
    m_finished = true;
    if (IsChosenTarget(m_areaID))
        mgr.DispSkillArea();
    else
        mgr.DispSkillArea(m_areaID, unit->GetGridPos(), m_skill);
    if (m_reportsLessonStep) TutorialFlow::BattleDid(TutorialFlow::eBattleAction::SkillCommand);
}

void PROC_OnClickSkillGeneral::Abort() {
    ProcessBase::Abort();
    m_finished = true;
    BattleMainManager& mgr = Manager();
    mgr.HideSkillInfoWindow();
    mgr.HideSkillArea(true);
    mgr.EndSkillTargetPrompt();
    if (const auto unit = m_unit.lock()) CancelMoving(mgr, *unit);
}

// ---- PROC_OnClickSkillRange

PROC_OnClickSkillRange::PROC_OnClickSkillRange(int areaID, GridCell pos, BattleUnit* target)
    : m_areaID(areaID), m_pos(pos), m_target(HandleOf(target)) {
    if (BattleUnit* unit = Manager().GetCurrentUnit()) unit->skillTargetPos = pos;
}

void PROC_OnClickSkillRange::Init() {
    BattleMainManager& mgr = Manager();
    BattleUnit* unit = mgr.GetCurrentUnit();
    mgr.HideSkillRange();
    mgr.HideSkillInfoWindow();
    mgr.HideRootCommandList();
    if (!unit || !unit->battleSkillParam) return;
    if (m_pos != unit->GetGridPos()) PROC_SetDirection(unit, m_pos).Exec();
    mgr.DispSkillArea(m_areaID, m_pos, unit->battleSkillParam);
    mgr.DispDecideCancelCommand();
    const auto target = m_target.lock();
    if (m_areaID <= 1 && target && unit->battleSkillParam->DealsDamage()) {
        mgr.DispUnitStatus(unit, false, true);
        mgr.SetCurrentTargetUnit(target.get());
        mgr.DispTargetUnitStatus(target.get(), false);
    }
}

// ---- PROC_OnClickCancelSkill

void PROC_OnClickCancelSkill::Init() {
    BattleMainManager& mgr = Manager();
    mgr.HideSkillArea(true);
    mgr.HideDecideCancelCommand();
    mgr.HideUnitStatus();
    mgr.HideTargetUnitStatus();
    mgr.SetCurrentTargetUnit(nullptr);
    BattleUnit* unit = mgr.GetCurrentUnit();
    if (!unit || !unit->battleSkillParam) return;
    const int slot = unit->battleSkillIndex;
    OpenSkillWindow(mgr, slot, *unit->battleSkillParam, unit->skillRange(*unit->battleSkillParam));
    // The skill's button rises again beside its window, alone of the row.
    mgr.DispRootCommandList();
    mgr.HideRootCommandList(SkillButton(slot));
    mgr.DispSkillRange();
}

// ---- PROC_OnClickSkillDecision

PROC_OnClickSkillDecision::PROC_OnClickSkillDecision() {
    BattleUnit* unit = Manager().GetCurrentUnit();
    m_unit = HandleOf(unit);
    if (!unit) return;
    m_skillID = unit->GetBattleSkillID(unit->battleSkillIndex);
    m_cardID = unit->cardData.empty() ? unit->unitID : unit->cardData.front().cardID;
}

void PROC_OnClickSkillDecision::Init() {
    BattleMainManager& mgr = Manager();
    const auto unit = m_unit.lock();
    if (!unit || m_skillID < 0) return Abort();
    if (unit->GetStatusChange().seal_skill >= 1) {
        // A sealed skill is told and nothing is sent; the unit's commands come back.
        m_sealedMessage =
            std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleText_ErrorDialog_SealSkill));
        return;
    }
    mgr.HideSkillInfoWindow();
    mgr.HideSkillArea(true);
    mgr.HideDecideCancelCommand();
    mgr.EndSkillTargetPrompt();
    unit->RequestSkill(m_skillID, m_cardID, unit->skillTargetPos);
    m_finished = true;
    ActSender::Send(ActSender::eKind::Skill, *unit);
}

void PROC_OnClickSkillDecision::ExecLocal() {
    if (m_finished || !m_sealedMessage || !RunInner(m_sealedMessage)) return;
    m_finished = true;
    BattleMainManager& mgr = Manager();
    mgr.HideSkillInfoWindow();
    mgr.HideSkillArea(true);
    mgr.HideDecideCancelCommand();
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_WaitAfterMove>());
}

void PROC_OnClickSkillDecision::Abort() {
    ProcessBase::Abort();
    if (m_sealedMessage) m_sealedMessage->Abort();
    m_finished = true;
    BattleMainManager& mgr = Manager();
    if (const auto unit = m_unit.lock()) ActSender::Unwind(mgr, *unit);
}

}  // namespace tw
