// The steps of the tutorial's second part between the lesson's offer and its battle: the lord puts his first
// commander into a deck, picks the lesson's battle from the battle table, chooses the deck and a helper on the sortie
// selection, and the helper's yes starts the battle.
#include <algorithm>
#include <span>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/title/CharaMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialSupport.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/ScreenFit.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using TutorialStep = TutorialMainManager::eState;

constexpr int kListLayer = static_cast<int>(clsCommonDefine::UiLowGame);

// The helper list, which the castle's list window shows over the town, and the helper's detail window over it.
constexpr std::string_view kListWindow = "CastleBuildingWindows/Windows/CastleListWindow";
constexpr std::string_view kHelperSortControls[] = {"FriendTable/SortBar/HelperInfo/ButtonHelperInfo",
                                                    "FriendTable/SortBar/Filter/ButtonFilter"};
constexpr std::string_view kListWindowExits[] = {"ButtonBack", "ButtonClose"};
constexpr std::string_view kHelperDetail = "SquadDetail/SquadDetailPanel/UnitDetailWindow";
constexpr std::string_view kDetailNo = "Content/Answers/ButtonNo";
constexpr std::string_view kDetailDecide = "Content/Answers/ButtonDecide";
constexpr std::string_view kDetailYes = "Content/Answers/ButtonYes";

/// The screens whose controls the steps point at. No circle shows when the deck editor has no icon of the first
/// commander, and the release of any icon still ends the step.
struct PointedStep {
    TutorialStep state;
    std::string_view scene;
};
constexpr PointedStep kPointed[] = {
    {TutorialStep::eUnitEdit_04_TouchBusho, DeckEditor::SCENE_NAME},
    {TutorialStep::eUnitEdit_041_TouchBusho, DeckEditor::SCENE_NAME},
    {TutorialStep::eUnitEdit_05_TouchReturn, DeckEditor::SCENE_NAME},
    {TutorialStep::eBattleTable_04_TouchList, BattleTableScreen::SCENE_NAME},
    {TutorialStep::eBattleTable_05_TouchCorps, BattleTableScreen::SCENE_NAME},
    {TutorialStep::eBUnitSelect_01_TouchUnit, SortieSelection::SCENE_NAME},
    {TutorialStep::eBUnitSelect_02_TouchDecision, SortieSelection::SCENE_NAME},
};

/// The lines that the explaining steps say once the screen that they wait in has come in.
struct ExplainedStep {
    TutorialStep state;
    int line;
};
constexpr ExplainedStep kExplained[] = {
    {TutorialStep::eUnitEdit_03_Explanation, 10510},
    {TutorialStep::eBattleTable_03_Explanation, 10530},
    {TutorialStep::eBUnitSelect_00_Explanation, 10540},
};

/// The control that the step points at on the screen of that scene; empty while the screen or the control is not up.
Ref<SceneObject> ScreenControl(std::string_view scene, TutorialStep step) {
    const Ref<SubSceneScreen> screen = SubSceneScreen::Find(scene);
    return screen ? screen->TutorialControl(static_cast<int>(step)) : Ref<SceneObject>();
}

Ref<SceneObject> Below(std::string_view root, std::string_view path) {
    const Ref<SceneObject> found = World::Find(root);
    return found ? found->FindRecursive(path) : Ref<SceneObject>();
}

void SetTouches(const Ref<SceneObject>& control, bool enabled) {
    if (!control) return;
    for (const Ref<BoxCollider>& collider : control->GetComponentsInChildren<BoxCollider>(Search::IncludeInactive))
        collider->SetEnabled(enabled);
}

/// The battle table's list, which the step that points into it holds still and raises over the dimmer.
void HoldBattleTableList(bool held) {
    const Ref<SceneObject> first =
        ScreenControl(BattleTableScreen::SCENE_NAME, TutorialStep::eBattleTable_04_TouchList);
    const Ref<UIDraggablePanel> panel = first ? first->GetComponentInParent<UIDraggablePanel>() : nullptr;
    if (!panel) return;
    panel->SetEnabled(!held);
    panel->Object()->SetLayerRecursively(held ? tutorial::kHighLayer : kListLayer);
}

}  // namespace

// ---- Shared by the steps

void TutorialMainManager::ProcExplainAfterCover() {
    WaitCallAPIProc();
    if (isInitializeInProc) {
        if (!LoadAnimManager::Uncovered()) return;
        isInitializeInProc = false;
        const auto step = std::ranges::find(kExplained, m_State, &ExplainedStep::state);
        return SayDimmed(step == std::end(kExplained) ? 0 : step->line, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::ProcPointAtScreenControl() {
    if (!isInitializeInProc) return;
    const auto step = std::ranges::find(kPointed, m_State, &PointedStep::state);
    if (step == std::end(kPointed)) return;
    // The battle table's list is pointed at by its touch area alone: the list itself shows through the dimmer.
    if (PointAtWhenStill(ScreenControl(step->scene, m_State)) && m_State == eState::eBattleTable_04_TouchList)
        m_bDispScope = false;
}

void TutorialMainManager::ProcPointAtHubButtonScaled() {
    if (!isInitializeInProc) return;
    // The hub list's buttons widen with the screen, and the circle with them.
    PointAtHubButton(HorizontalScaleAdjuster::CalcScale(false, 1, 0));
}

// ---- The deck

void TutorialMainManager::EnterUnitEdit01() {
    SayDimmed(10504, false);
    HideCircleScope(false);
}

void TutorialMainManager::ProcUnitEdit01() {
    if (!CharaMessageProc(false)) return;
    if (TownScreen::Instance) TownScreen::Instance->OpenBattleTop();
    gotoNextState();
}

// ---- The battle table

void TutorialMainManager::EnterBattleTable00() {
    SayDimmed(10520, false);
    HideCircleScope(false);
}

void TutorialMainManager::ProcBattleTable00() {
    if (!CharaMessageProc(false)) return;
    // The town's battle button is passed over: the battle top list is still open.
    m_State = eState::eBattleTable_01_TouchBattle;
    gotoNextState();
}

void TutorialMainManager::EnterBattleTable04() {
    HoldBattleTableList(true);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    Wait(0);
}

void TutorialMainManager::EnterBattleTable05() {
    HoldBattleTableList(false);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    Wait(0);
}

// ---- The sortie and the helper

void TutorialMainManager::ProcGoOnNextFrame() {
    gotoNextState();
}

void TutorialMainManager::LockHelperListControls(bool locked) {
    const Color tint = locked ? Color::Grey() : Color::White();
    using Paths = std::span<const std::string_view>;
    for (const Paths paths : {Paths(kHelperSortControls), Paths(kListWindowExits)}) {
        for (std::string_view path : paths) {
            const Ref<SceneObject> control = Below(kListWindow, path);
            SetObjectColor(control, tint);
            SetTouches(control, !locked);
        }
    }
}

void TutorialMainManager::EnterHelperSelect00() {
    if (ConfirmWindow::Instance) SetObjectColor(ConfirmWindow::Instance->NoButton(), Color::White());
    Wait(10);
}

void TutorialMainManager::ProcHelperSelect00() {
    WaitCallAPIProc();
    if (isInitializeInProc) {
        if (!LoadAnimManager::Uncovered()) return;
        isInitializeInProc = false;
        LockHelperListControls(true);
        return SayDimmed(10513, false);
    }
    if (!CharaMessageProc(false)) return;
    HideCircleScope(false);
    gotoNextState();
}

void TutorialMainManager::ProcHelperSelect02() {
    // Any helper of the list may be chosen: the list is left open to touches.
    HideCircleScope(false);
}

void TutorialMainManager::WhitenHelperDetailAnswers() {
    SetObjectColor(Below(kHelperDetail, kDetailNo), Color::White());
    SetObjectColor(Below(kHelperDetail, kDetailDecide), Color::White());
}

void TutorialMainManager::EnterHelperSelect03() {
    Wait(5);
}

void TutorialMainManager::ProcHelperSelect03() {
    if (!isInitializeInProc) return;
    // The detail window fills its buttons as it opens: they are greyed until the circle settles on its yes.
    SetObjectColor(Below(kHelperDetail, kDetailNo), Color::Grey());
    SetObjectColor(Below(kHelperDetail, kDetailDecide), Color::Grey());
    if (!PointAtWhenStill(Below(kHelperDetail, kDetailYes))) return;
    m_bDispScope = false;
    LockHelperListControls(false);
}

}  // namespace tw
