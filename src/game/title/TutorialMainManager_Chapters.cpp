// The chapters that feature screens start after the main tutorial: each explains its screen once and ends by storing
// eEnd in its own progress field, so it is not offered again.
#include <algorithm>

#include "base/Lists.h"
#include "engine/SceneObject.h"
#include "game/core/SoundManager.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/CardParam.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_special_busho.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/TouchArea.h"

namespace tw {
namespace {

constexpr eBgmIdx kEnpowerMusic{4};
/// Frames that the enhancement chapter waits for its screen to be asked for.
constexpr int kEnpowerWait = 30;
// The town's main state, as CastleTownState numbers it.
constexpr int kTownMain = 15;

bool CoverGone() {
    const LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    return !cover || cover->IsEndFadeOut();
}

}  // namespace

void TutorialMainManager::EndChapter() {
    m_bGGAppearEffect = false;
    m_State = eState::eEnd;
    SetPlayerDataState();
    KickTutorialProgress();
}

void TutorialMainManager::EnterExplainChapter() {
    const int line = m_State == eState::eWareHouse_00_Explanation ? 10720 : 10730;
    SayDimmed(line, true);
    HideCircleScope(false);
}

void TutorialMainManager::ProcEndChapterOnMessage() {
    if (!CharaMessageProc(false)) return;
    EndChapter();
}

void TutorialMainManager::ProcSearch00() {
    if (!CharaMessageProc(false)) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    EndChapter();
}

// The enhancement screen is asked for by the list that started the chapter; the line waits for it to be shown.
void TutorialMainManager::EnterUnitEnpower04() {
    Wait(kEnpowerWait);
}

void TutorialMainManager::ProcUnitEnpower04() {
    if (isInitializeInProc) {
        if (!CoverGone()) return;
        isInitializeInProc = false;
        if (SoundManager::Instance) SoundManager::Instance->PlayBgm(kEnpowerMusic, 1, 1, 1);
        return SayDimmed(10630, true);
    }
    ProcEndChapterOnMessage();
}

}  // namespace tw

// ---- The new town: the town selection's list, the miniature and the move

namespace tw {
namespace {

Ref<TownSelectScreen> TownSelect() {
    return SubSceneScreen::Find(TownSelectScreen::SCENE_NAME).As<TownSelectScreen>();
}

Ref<SceneObject> TownSelectControl(Ref<SceneObject> (TownSelectScreen::*control)() const) {
    const Ref<TownSelectScreen> screen = TownSelect();
    return screen ? ((*screen).*control)() : Ref<SceneObject>();
}

bool ConfirmOpen() {
    const ConfirmWindow* window = ConfirmWindow::Instance.Get();
    return window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen;
}

void SetConfirmNoUsable(bool usable) {
    if (!ConfirmWindow::Instance) return;
    const Ref<SceneObject>& no = ConfirmWindow::Instance->NoButton();
    TutorialMainManager::SetObjectColor(no, usable ? Color::White() : Color::Grey());
    if (const Ref<TouchArea> area = no ? no->GetComponent<TouchArea>() : Ref<TouchArea>()) area->SetTouchable(usable);
}

}  // namespace

void TutorialMainManager::EnterCastleSelectExplanation() {
    const bool first = m_State == eState::eCastleSelect_00_Explanation;
    const int line = first ? 10450 : m_State == eState::eCastleSelect_02_Explanation ? 10460 : 10470;
    SayDimmed(line, first);
    HideCircleScope(false);
}

void TutorialMainManager::EnterCastleSelect01() {
    PointAt(TownSelectControl(&TownSelectScreen::TutorialTownIcon));
}

void TutorialMainManager::EnterCastleSelect03() {
    PointAt(TownSelectControl(&TownSelectScreen::PreviewBackground));
}

void TutorialMainManager::EnterCastleSelect05() {
    PointAt(TownSelectControl(&TownSelectScreen::MoveButtonControl));
}

void TutorialMainManager::EnterCastleSelect06() {
    Wait(0);
}

// The move's question may only be answered yes.
void TutorialMainManager::ProcCastleSelect06() {
    SetConfirmNoUsable(false);
    if (!isInitializeInProc || !ConfirmOpen()) return;
    PointAt(ConfirmWindow::Instance->YesButton());
    m_bDispScope = false;
}

void TutorialMainManager::EnterCastleSelect07() {
    SetConfirmNoUsable(true);
    Wait(5);
}

void TutorialMainManager::ProcCastleSelect07() {
    if (isInitializeInProc) {
        WaitCallAPIProc();
        const Ref<TownScreen> town = TownScreen::Instance;
        if (!town || town->GetTownStateNumber() != kTownMain) return;
        isInitializeInProc = false;
        return SayDimmed(10480, false);
    }
    ProcEndChapterOnMessage();
}

}  // namespace tw

// ---- The special commanders: a drawn commander whom a started mission's battle against the computer favours

namespace tw {
namespace {

/// The missions whose battles against the computer give their special commanders.
constexpr int kSpecialBattleCondition = 601;
/// Icons in a row, their spacing, and where the grid and the board behind it stand for one row or for two.
constexpr int kIconsInRow = 5;
constexpr float kIconPitch = 128;
constexpr int kOneRowMost = 5;
constexpr float kGridY = 48;
constexpr Vector3 kTwoRowGrid{-256, 112, 0};
constexpr float kBoardMargin = 112;
constexpr float kBoardHeight = 240;
constexpr Vector3 kTwoRowBoard{720, 368, 1};
constexpr float kCaptionAboveBottom = 44;
constexpr std::string_view kShowCommander = "ShowCommander";

}  // namespace

std::vector<int> TutorialMainManager::EarnedSpecialCommanders() {
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    std::vector<int> commanders;
    for (const int id : MissionParam::GetKeys()) {
        const auto row = MissionParam::Get(id);
        if (!row || row->m_ConditionID != kSpecialBattleCondition || missions.GetSuccessState(id) <= 0) continue;
        for (const int battle : row->m_ClearCPUBattleIDList) {
            if (battle <= 0) continue;
            for (const cpu_special_busho::Ptr& special : cpu_special_busho::Get(battle))
                commanders.push_back(special->m_bushoID);
        }
    }
    return commanders;
}

bool TutorialMainManager::StartSpecialBushoChapter(const std::vector<int>& drawn) {
    if (!IsStartSpecialBushoTutorial(drawn)) return false;
    RestartTutorial();
    const Ref<TutorialMainManager> tutorial = Instance();
    if (!tutorial) return false;
    tutorial->Object()->SetActive(true);
    clsUiRenderSupport::DispOn(tutorial->Object());
    tutorial->startState = PlayerData().specialBushoTutorialState;
    tutorial->Setup();
    tutorial->SetUnitIcon(drawn);
    tutorial->StartProc();
    return true;
}

void TutorialMainManager::SetUnitIcon(const std::vector<int>& SPGetCardID) {
    const std::vector<int> earned = EarnedSpecialCommanders();
    m_SPGetCardID.clear();
    DispSPGetCardNum = 0;
    for (size_t i = 0; i < m_UnitIcons.size(); ++i) {
        if (m_UnitIcons[i]) m_UnitIcons[i]->SetActive(false);
        if (i >= SPGetCardID.size()) continue;
        const int card = SPGetCardID[i];
        if (Contains(m_SPGetCardID, card) || !CardParam::Get(card) || !Contains(earned, card)) continue;
        // Filled icons stay shown: each round hides only the icons after those filled so far.
        if (m_UnitIcons[DispSPGetCardNum]) m_UnitIcons[DispSPGetCardNum]->SetActive(true);
        m_SPGetCardID.push_back(card);
        ++DispSPGetCardNum;
    }
}

void TutorialMainManager::LayOutUnitIcons() {
    if (!m_UnitIconGroup) return;
    m_UnitIconGroup->SetActive(true);
    const int n = std::min(DispSPGetCardNum, SP_GET_CARD_MAX);
    const bool oneRow = n < kOneRowMost + 1;
    if (m_UnitIconGrid) m_UnitIconGrid->SetLocalPosition(oneRow ? Vector3{64 - 64.0f * n, kGridY, 0} : kTwoRowGrid);
    const Vector3 board = oneRow ? Vector3{kIconPitch * n + kBoardMargin, kBoardHeight, 1} : kTwoRowBoard;
    if (m_UnitIconBG) m_UnitIconBG->SetLocalScale(board);
    // The caption stands in the board's lower margin, below the last row.
    if (m_UnitIconCaption) m_UnitIconCaption->SetLocalPosition({0, kCaptionAboveBottom - board.y / 2, 0});
    for (int i = 0; i < SP_GET_CARD_MAX; ++i) {
        const Ref<SceneObject>& icon = m_UnitIcons[i];
        if (!icon) continue;
        icon->SetLocalPosition({kIconPitch * (i % kIconsInRow), -kIconPitch * (i / kIconsInRow), 0});
        // An icon takes its commander once it stands in the shown group, where messages reach it.
        if (i < std::ssize(m_SPGetCardID)) icon->SendMessage(kShowCommander, m_SPGetCardID[i]);
    }
}

void TutorialMainManager::EnterSpecialBusho00() {
    Wait(15);
}

void TutorialMainManager::ProcSpecialBusho00() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        return SayDimmed(10700, m_bGGAppearEffect);
    }
    ProcKeptMessageEnd();
}

void TutorialMainManager::EnterSpecialBusho01() {
    Wait(5);
}

void TutorialMainManager::ProcSpecialBusho01() {
    if (isInitializeInProc) {
        LayOutUnitIcons();
        isInitializeInProc = false;
        return SayDimmed(10710, false);
    }
    ProcEndChapterOnMessage();
}

using M = TutorialMainManager;
using S = TutorialMainManager::eState;
// clang-format off
constexpr TutorialMainManager::StepRow TutorialMainManager::kChapterSteps[] = {
    {S::eSpecialBusho_00_Explanation, &M::EnterSpecialBusho00, &M::ProcSpecialBusho00},
    {S::eSpecialBusho_01_Explanation, &M::EnterSpecialBusho01, &M::ProcSpecialBusho01},
};
// clang-format on

const TutorialMainManager::StepRow* TutorialMainManager::ChapterRowOf(eState state) {
    const auto found = std::ranges::find(kChapterSteps, state, &StepRow::state);
    return found == std::end(kChapterSteps) ? nullptr : found;
}

}  // namespace tw
