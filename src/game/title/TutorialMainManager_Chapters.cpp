// The chapters that feature screens start after the main tutorial: each explains its screen once and ends by storing
// eEnd in its own progress field, so it is not offered again.
#include <algorithm>
#include <array>
#include <string_view>

#include "base/Lists.h"
#include "base/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/core/SoundManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/CardParam.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_special_busho.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialSupport.h"
#include "game/title/tutorial/GuideLayout.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Sprite.h"
#include "widgets/TouchArea.h"

namespace tw {
namespace {

constexpr eBgmIdx kEnpowerMusic{4};
/// Frames that the enhancement chapter waits for its screen to be asked for.
constexpr int kEnpowerWait = 30;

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
    if (const Ref<TouchArea> area = ComponentOf<TouchArea>(no)) area->SetTouchable(usable);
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
        if (!town || town->GetTownStateNumber() != tutorial::kTownMain) return;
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

Ref<TutorialMainManager> TutorialMainManager::StartChapterRun(int storedState, const std::vector<int>* drawn) {
    RestartTutorial();
    const Ref<TutorialMainManager> tutorial = Instance();
    if (!tutorial) return tutorial;
    tutorial->startState = storedState;
    tutorial->Setup();
    tutorial->Object()->SetActive(true);
    clsUiRenderSupport::DispOn(tutorial->Object());
    if (drawn) tutorial->SetUnitIcon(*drawn);
    tutorial->StartProc();
    return tutorial;
}

bool TutorialMainManager::StartSpecialBushoChapter(const std::vector<int>& drawn) {
    if (!IsStartSpecialBushoTutorial(drawn)) return false;
    return static_cast<bool>(StartChapterRun(PlayerData().specialBushoTutorialState, &drawn));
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

// ---- The check-in: the navigator leads the lord through his first check-in and what it brings

namespace {

// The check-in's states that the steps wait for, as LocationManager numbers them.
constexpr int kCheckInConfirm = 4;
constexpr int kCheckInSpeciality = 10;
constexpr int kCheckInBuilding = 12;
constexpr int kCheckInReward = 14;
constexpr int kCheckInPost = 16;

using Part = TownScreen::CheckInPart;
/// The button of the check-in's information window, which the question and the speciality are answered with.
constexpr std::string_view kInfoWindowButton = "ButtonOK";

/// What a step of the check-in points at, once the check-in has come to its state. The information window's steps
/// circle its button, where their shift down from the window leads; the navigator's buttons are circled where they are.
struct CheckInTarget {
    TutorialMainManager::eState step;
    int checkInState;
    Part part;
    bool shifted;
};
constexpr CheckInTarget kCheckInTargets[] = {
    {TutorialMainManager::eState::eGPS_03_DispWindow, kCheckInConfirm, Part::eInfoWindow, true},
    {TutorialMainManager::eState::eGPS_05_GetSpecial, kCheckInSpeciality, Part::eInfoWindow, true},
    {TutorialMainManager::eState::eGPS_051_GetBuilding, kCheckInBuilding, Part::eNaviClose, false},
    {TutorialMainManager::eState::eGPS_052_GetReward, kCheckInReward, Part::eNaviRight, false},
    {TutorialMainManager::eState::eGPS_053_TouchConfirm, kCheckInPost, Part::eNaviLeft, false},
};

Ref<SceneObject> CheckInPart(Part part) {
    const Ref<TownScreen> town = TownScreen::Instance;
    return town ? town->GetCheckInPart(part) : Ref<SceneObject>();
}

}  // namespace

void TutorialMainManager::EnterGPS01() {
    SayDimmed(10300, m_bGGAppearEffect);
    HideCircleScope(false);
}

// The town opens the check-in as its location button would.
void TutorialMainManager::ProcGPS02() {
    if (!isInitializeInProc) return;
    isInitializeInProc = false;
    if (TownScreen::Instance) TownScreen::Instance->OpenLocationWindow();
    gotoNextState();
}

void TutorialMainManager::ProcGPSPointAtPart() {
    const auto target = std::ranges::find(kCheckInTargets, m_State, &CheckInTarget::step);
    if (target == std::end(kCheckInTargets)) return;
    const Ref<TownScreen> town = TownScreen::Instance;
    const bool reached = town && town->GetCheckInStateNumber() == target->checkInState;
    // Only the post's refusal leads on: its other way stays greyed, also while the window brings its buttons in.
    if (reached && m_State == eState::eGPS_053_TouchConfirm)
        SetObjectColor(CheckInPart(Part::eNaviRight), Color::Grey());
    if (!isInitializeInProc) return;
    if (!reached) {
        // The question's window must stay answerable while the position is read.
        if (m_State == eState::eGPS_03_DispWindow) WaitCallAPIProc();
        return;
    }
    const Ref<SceneObject> control = CheckInPart(target->part);
    if (!control) return;
    if (!target->shifted) {
        PointAt(control);
    } else if (const Ref<SceneObject> button = control->FindRecursive(kInfoWindowButton)) {
        // The step's shift leads from the window's middle down onto its button, which is circled where it stands
        // once the window has opened: from the shifted place the arrow stood below the button.
        const auto* window = control->GetComponent<CommonWindowController>().Get();
        if (window && window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
        PointAt(button);
    } else {
        PointAt(control->Position());
    }
    m_bDispScope = false;
    if (m_State == eState::eGPS_03_DispWindow && CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
}

void TutorialMainManager::ProcGPS031() {
    WaitCallAPIProc();
    if (CharaMessageProc(false)) StopTutorial();
}

void TutorialMainManager::ProcGPSWaitCheckIn() {
    WaitCallAPIProc();
}

void TutorialMainManager::EnterGPSWait10() {
    Wait(10);
}

void TutorialMainManager::EnterGPS06() {
    SetObjectColor(CheckInPart(Part::eNaviRight), Color::White());
    Wait(10);
}

// A building that the speciality opened has its own last line.
void TutorialMainManager::ProcGPS06() {
    if (!isInitializeInProc) return;
    isInitializeInProc = false;
    if (unrockBuilding) m_State = eState::eGPS_061_Explanation;
    unrockBuilding = false;
    gotoNextState();
}

void TutorialMainManager::EnterGPSExplanation() {
    const bool building = m_State == eState::eGPS_07_Explanation;
    SayDimmed(building ? 10320 : m_bNotGetSpeciality ? 10340 : 10330, false);
    HideCircleScope(false);
}

void TutorialMainManager::ProcGPSEnd() {
    if (!CharaMessageProc(false)) return;
    EndChapter();
    EnableBGPanel();
}

void TutorialMainManager::SkipGPSState(bool bEnd) {
    m_State = bEnd ? eState::eGPS_07_Explanation : eState::eGPS_031_Explanation;
    SetPlayerDataState();
    Say(10310, false);
    HideCircleScope(false);
}

void TutorialMainManager::SkipToGetGPSRewardState() {
    m_bNotGetSpeciality = true;
    m_State = eState::eGPS_051_GetBuilding;
    gotoNextState();
}

// ---- The visit to an ally's town: from the ally list's balloon into his town

namespace {

/// The ally list's balloon and its first button, which takes the lord to the ally's town.
constexpr std::string_view kAllyBalloon = "FriendTable/BalloonSpace/FriendBalloon";
constexpr std::array<std::string_view, 3> kAllyBalloonNames{"FriendTable", "BalloonSpace", "FriendBalloon"};
constexpr std::string_view kAllyVisitButton = "Buttons/Button1";

CommonWindowController* AllyBalloon() {
    const Ref<SceneObject> balloon = World::Find(kAllyBalloon);
    return ComponentOf<CommonWindowController>(balloon).Get();
}

/// Whether `object` stands at the end of the balloon's path, in whichever scene.
bool IsOnAllyBalloonPath(const SceneObject& object) {
    const SceneObject* at = &object;
    for (auto name = kAllyBalloonNames.rbegin(); name != kAllyBalloonNames.rend(); ++name) {
        if (!at || at->Name() != *name) return false;
        const Ref<SceneObject> parent = at->Parent();
        at = parent.Get();
    }
    return true;
}

int CountAllyBalloons() {
    const auto& all = SceneObject::Top().GetChildrenRecursive();
    return static_cast<int>(
        std::ranges::count_if(all, [](const Ref<SceneObject>& o) { return IsOnAllyBalloonPath(*o); }));
}

/// Whether an object takes part in the frame, and if not, which switch keeps it out: its own, or an ancestor's.
std::string ActivityOf(const SceneObject& object) {
    if (object.IsActiveInTree()) return "active";
    if (!object.IsActive()) return "switched off";
    Ref<SceneObject> parent = object.Parent();
    while (parent && parent->IsActive()) parent = parent->Parent();
    return parent ? "inactive under " + parent->Path() : "inactive";
}

/// What the visit step sees of the balloon it waits on: the object that the path finds, whether it takes part in the
/// frame, and its window's state. Only the balloon's opening ends the wait, and the wait once lasted for ever in play
/// with a mouse, every touch blocked, so each change of this is logged.
std::string AllyBalloonSight() {
    const Ref<SceneObject> object = World::Find(kAllyBalloon);
    if (!object) return fmt::format("no object at {}", kAllyBalloon);
    const Ref<CommonWindowController> window = object->GetComponent<CommonWindowController>();
    const std::string_view state =
        window ? NamesOf(window->GetWindowState()).NameOf(static_cast<int>(window->GetWindowState())) : "no window";
    return fmt::format("{}, {}, window {}", object->Path(), ActivityOf(*object), state);
}

}  // namespace

void TutorialMainManager::LogAllyBalloonSight() {
    std::string sight = AllyBalloonSight();
    if (sight == m_allyBalloonSight) return;
    // The path takes the first of several objects that answer to it; the count walks the whole world, so only here.
    Log::Info("The visit lesson waits on the ally's balloon: {}; {} on that path", sight, CountAllyBalloons());
    m_allyBalloonSight = std::move(sight);
}

void TutorialMainManager::EnterFriendCastle00() {
    // With the balloon's lines below, this tells a wait on the navigator's last line from a wait on the balloon.
    Log::Info("The visit lesson begins: the navigator tells of visits before the ally's balloon opens");
    SayDimmed(10400, m_bGGAppearEffect);
    HideCircleScope(false);
}

// The list placed its balloon at the touched ally and left it closed for the navigator's lines.
void TutorialMainManager::EnterFriendCastle03() {
    m_allyBalloonSight.clear();
    LogAllyBalloonSight();
    if (CommonWindowController* balloon = AllyBalloon()) balloon->Open();
    Wait(15);
}

void TutorialMainManager::ProcFriendCastle03() {
    using eWindowState = CommonWindowController::eWindowState;
    LogAllyBalloonSight();
    CommonWindowController* balloon = AllyBalloon();
    if (!balloon) return;
    // The step waits on the balloon's visit alone. A balloon that the list did not have ready when the navigator
    // ended, or that it closed again meanwhile, would leave every touch blocked: it is opened again and pointed at.
    if (balloon->GetWindowState() == eWindowState::eClose) {
        balloon->Open();
        isInitializeInProc = true;
    }
    if (!isInitializeInProc || balloon->GetWindowState() != eWindowState::eOpen) return;
    PointAt(balloon->Object()->FindRecursive(kAllyVisitButton));
}

void TutorialMainManager::ProcFriendCastle04() {
    if (isInitializeInProc) {
        WaitCallAPIProc();
        if (!CoverGone()) return;
        isInitializeInProc = false;
        return SayDimmed(10410, false);
    }
    ProcEndChapterOnMessage();
}

// ---- The joint building: a building raised with an ally, from his choice to its place in the town

namespace {

constexpr int kShopCommerce = 2;
constexpr const char* kPartnerQuestion = "一緒に建築する\n相手を選んでください。";
constexpr const char* kPartnerQuestionTitle = "共同建築";
constexpr const char* kQuestionSprite = "UI_main_text_030";
// The partner list's sort controls and the list window's ways out, which wait while the partner is chosen.
constexpr std::string_view kPartnerWaysOut[] = {"FriendTable/SortBar", "CastleListWindow/Window/ButtonBack",
                                                "CastleListWindow/Window/ButtonClose"};

/// Greys or whitens the partner list's sort controls and the list window's ways out, and takes or gives back their
/// touches.
void SetPartnerWaysOut(bool usable) {
    for (const std::string_view path : kPartnerWaysOut) {
        const Ref<SceneObject> control = World::Find(path);
        if (!control) continue;
        TutorialMainManager::SetObjectColor(control, usable ? Color::White() : Color::Grey());
        for (const Ref<TouchArea>& area : control->GetComponentsInChildren<TouchArea>()) area->SetTouchable(usable);
    }
}

bool TownIn(int state) {
    return TownScreen::Instance && TownScreen::Instance->GetTownStateNumber() == state;
}

}  // namespace

void TutorialMainManager::EnterMakeJointly00() {
    Wait(10);
}

// The chapter's shop steps are passed over: its first line leads straight to the choice of a partner.
void TutorialMainManager::ProcMakeJointly00() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        if (CommonBlackBoardController::Instance)
            CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiFrontGame);
        return Say(10350, m_bGGAppearEffect);
    }
    if (!CharaMessageProc(false)) return;
    m_bGGAppearEffect = false;
    m_State = eState::eMakeJointly_03_TouchGoldMine;
    gotoNextState();
}

void TutorialMainManager::EnterMakeJointly01() {
    if (TownScreen::Instance) PointAt(TownScreen::Instance->FindHudControl("ButtonShop"));
}

void TutorialMainManager::ProcMakeJointlyPointAtList() {
    if (!isInitializeInProc || !TownScreen::Instance) return;
    const bool commerce = m_State == eState::eMakeJointly_03_TouchGoldMine;
    const bool ready = commerce ? TownScreen::Instance->GetListStateNumber() == kShopCommerce && CoverGone()
                                : TownIn(tutorial::kTownList);
    if (ready) PointAtHubButton();
}

void TutorialMainManager::EnterMakeJointly04() {
    if (ConfirmWindow* confirm = ConfirmWindow::Instance.Get()) {
        confirm->SetText(kPartnerQuestion);
        confirm->SetSubTitle(kPartnerQuestionTitle);
        confirm->SetYesButtonText(YesNoWindow::eButtonText::eYes);
        confirm->SetNoButtonText(YesNoWindow::eButtonText::eNo);
        confirm->Open(kQuestionSprite);
    }
    Wait(15);
}

void TutorialMainManager::ProcMakeJointly04() {
    if (isInitializeInProc && ConfirmOpen()) {
        isInitializeInProc = false;
        HideCircleScope(false);
    }
}

void TutorialMainManager::ProcMakeJointlyStop() {
    if (CharaMessageProc(false)) StopTutorial();
}

void TutorialMainManager::EnterMakeJointly05() {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (ConfirmWindow::Instance) SetObjectColor(ConfirmWindow::Instance->NoButton(), Color::White());
    Wait(10);
}

void TutorialMainManager::ProcMakeJointly05() {
    if (!isInitializeInProc) return;
    WaitCallAPIProc();
    if (!CoverGone()) return;
    isInitializeInProc = false;
    SetPartnerWaysOut(false);
    HideCircleScope(false);
}

void TutorialMainManager::ProcMakeJointly06() {
    if (!isInitializeInProc) return;
    CommonWindowController* balloon = PartnerBalloon();
    if (!balloon || balloon->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    PointAt(balloon->Object()->FindRecursive(kAllyVisitButton));
    SetPartnerWaysOut(true);
}

void TutorialMainManager::EnterMakeJointly07() {
    EnableBGPanel();
    Wait(20);
}

void TutorialMainManager::ProcMakeJointly07() {
    if (!isInitializeInProc || !TownIn(tutorial::kTownBuildPosSelect)) return;
    isInitializeInProc = false;
    HideCircleScope(false);
}

void TutorialMainManager::EnterMakeJointly08() {
    if (TownScreen::Instance) TownScreen::Instance->RefreshCurrency();
    Wait(10);
}

void TutorialMainManager::ProcMakeJointly08() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        SayDimmed(10370, false);
        SetFrontBarrier(false);
        return;
    }
    if (CharaMessageProc(false)) EndMakeJointly();
}

// The chapter's progress ran in the main tutorial's field; its end goes into its own, which no later start offers
// again, and the run ends there rather than going on into a step that does not exist.
void TutorialMainManager::EndMakeJointly() {
    m_State = eState::eEnd;
    PlayerData().makeJointlyTutorialState = static_cast<int>(eState::eEnd);
    LocalSaveDataManager::Instance().Save(0);
    KickTutorialProgress();
}

void TutorialMainManager::StopMakeJointlyState_SelectPartner() {
    m_State = eState::eMakeJointly_041_Explanation;
    PlayerData().makeJointlyTutorialState = GetState();
    LocalSaveDataManager::Instance().Save(0);
    Say(10360, false);
    HideCircleScope(false);
}

void TutorialMainManager::StopMakeJointlyState_BuildBuilding() {
    m_State = eState::eMakeJointly_071_Explanation;
    PlayerData().makeJointlyTutorialState = GetState();
    LocalSaveDataManager::Instance().Save(0);
    DispBlackEffect();
    Say(10390, false);
    HideCircleScope(false);
}

CommonWindowController* TutorialMainManager::PartnerBalloon() {
    return AllyBalloon();
}

using M = TutorialMainManager;
using S = TutorialMainManager::eState;
// clang-format off
constexpr TutorialMainManager::StepRow TutorialMainManager::kChapterSteps[] = {
    {S::eSpecialBusho_00_Explanation, &M::EnterSpecialBusho00, &M::ProcSpecialBusho00},
    {S::eSpecialBusho_01_Explanation, &M::EnterSpecialBusho01, &M::ProcSpecialBusho01},
    {S::eGPS_00_OpenReport,      &M::EnterGoOn,          nullptr},
    {S::eGPS_01_Explanation,     &M::EnterGPS01,         &M::ProcMessageEndClearEffect},
    {S::eGPS_02_TouchGPS,        &M::EnterWaitProc30,    &M::ProcGPS02},
    {S::eGPS_03_DispWindow,      &M::EnterWaitProc15,    &M::ProcGPSPointAtPart},
    {S::eGPS_031_Explanation,    nullptr,                &M::ProcGPS031},
    {S::eGPS_04_GetZeni,         &M::EnterWaitProc15,    &M::ProcGPSWaitCheckIn},
    {S::eGPS_05_GetSpecial,      &M::EnterWaitProc15,    &M::ProcGPSPointAtPart},
    {S::eGPS_051_GetBuilding,    &M::EnterGPSWait10,     &M::ProcGPSPointAtPart},
    {S::eGPS_052_GetReward,      &M::EnterGPSWait10,     &M::ProcGPSPointAtPart},
    {S::eGPS_053_TouchConfirm,   &M::EnterGPSWait10,     &M::ProcGPSPointAtPart},
    {S::eGPS_06_LevelUp,         &M::EnterGPS06,         &M::ProcGPS06},
    {S::eGPS_061_Explanation,    &M::EnterGPSExplanation, &M::ProcGPSEnd},
    {S::eGPS_07_Explanation,     &M::EnterGPSExplanation, &M::ProcGPSEnd},
    {S::eMakeJointly_00_Explanation, &M::EnterMakeJointly00, &M::ProcMakeJointly00},
    {S::eMakeJointly_01_TouchShop, &M::EnterMakeJointly01,   nullptr},
    {S::eMakeJointly_02_TouchCommerce, &M::EnterWaitProc0,   &M::ProcMakeJointlyPointAtList},
    {S::eMakeJointly_03_TouchGoldMine, &M::EnterWaitProc0,   &M::ProcMakeJointlyPointAtList},
    {S::eMakeJointly_04_TouchYes, &M::EnterMakeJointly04,    &M::ProcMakeJointly04},
    {S::eMakeJointly_041_Explanation, nullptr,               &M::ProcMakeJointlyStop},
    {S::eMakeJointly_05_TouchPartner, &M::EnterMakeJointly05, &M::ProcMakeJointly05},
    {S::eMakeJointly_06_TouchSelect, &M::EnterGPSWait10,     &M::ProcMakeJointly06},
    {S::eMakeJointly_07_TouchDecision, &M::EnterMakeJointly07, &M::ProcMakeJointly07},
    {S::eMakeJointly_071_Explanation, nullptr,               &M::ProcMakeJointlyStop},
    {S::eMakeJointly_08_Explanation, &M::EnterMakeJointly08, &M::ProcMakeJointly08},
    {S::eFriendCastle_00_Explanation, &M::EnterFriendCastle00, &M::ProcMessageEndClearEffect},
    {S::eFriendCastle_01_TouchFriendIcon, &M::EnterGoOn,     nullptr},
    {S::eFriendCastle_011_TouchFriendList, &M::EnterGoOn,    nullptr},
    {S::eFriendCastle_02_TouchFriend, &M::EnterGoOn,         nullptr},
    {S::eFriendCastle_03_TouchGoOnTrip, &M::EnterFriendCastle03, &M::ProcFriendCastle03},
    {S::eFriendCastle_04_Explanation, &M::EnterWaitProc15,   &M::ProcFriendCastle04},
};
// clang-format on

const TutorialMainManager::StepRow* TutorialMainManager::ChapterRowOf(eState state) {
    const auto found = std::ranges::find(kChapterSteps, state, &StepRow::state);
    return found == std::end(kChapterSteps) ? nullptr : found;
}

}  // namespace tw
