#include "game/title/TutorialMainManager.h"

#include <algorithm>

#include "base/Random.h"
#include "game/api/GachaApi.h"
#include "game/api/PlayerApi.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/master/TownRecord.h"
#include "game/title/CharaMessage.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/title/TitleNameInputWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/title/TutorialPurse.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr int kEnd = static_cast<int>(TutorialMainManager::eState::eEnd);
static_assert(kEnd == TutorialFlow::END_STATE);
static_assert(static_cast<int>(TutorialMainManager::eState::eInputInfo_061_TutorialClearMission) ==
              TutorialFlow::CLEAR_MISSION_STATE);
constexpr int kABDownloading = static_cast<int>(TutorialMainManager::eState::eABDownloading);
constexpr int kChapter02End = static_cast<int>(TutorialMainManager::eState::eChapter02_END);
constexpr int kChapter03End = static_cast<int>(TutorialMainManager::eState::eChapter03_END);
constexpr int kLastStep = 271;
/// The element of cpuBattleClear that the first tutorial battle sets.
constexpr int kTutorialBattleClear = TutorialFlow::BATTLE_CLEAR_FLAG;
constexpr eBgmIdx kTutorialMusic{4};
constexpr float kMusicFade = 1;
constexpr eBgmIdx kDayMusic{2};
constexpr eBgmIdx kNightMusic{3};
/// The last step during which the town's storehouse panel stays hidden at a start.
constexpr int kLastHiddenStorehouse = 98;
/// The search chapter's step, which leaves the shared dimmer to the search screen.
constexpr int kSearchChapter = 260;
/// The overlay's pictures, shipped with the client, and the render order of their materials.
constexpr const char* kMaskAtlas = "Texture/Tutorial/maskTex";
constexpr int kMaskRenderOrder = 5000;
/// A pause longer than this moves the run's start a day back, which sends the player to the title at its end.
constexpr TimeSpan kLongPause = TimeSpan::FromMinutes(5);

Ref<TutorialMainManager> s_InstanceRevive;

bool In(int value, int low, int high) {
    return value >= low && value <= high;
}

/// The progress field of the chapter that a run started from `start` belongs to.
int& ChapterField(PlayerDataManager& player, int start) {
    if (In(start, 71, 83)) return player.gpsTutorialState;
    if (In(start, 102, 116)) return player.friendCastleTutorialState;
    if (start == 125) return player.enpowerTutorialState;
    if (In(start, 130, 137)) return player.newCastleTutorialState;
    if (In(start, 257, 258)) return player.specialBushoTutorialState;
    if (start == 259) return player.warehouseTutorialState;
    if (start == 260) return player.searchTutorialState;
    return player.tutorialState;
}

bool IsTutorialBattleCleared(const PlayerDataManager& player) {
    return static_cast<int>(player.cpuBattleClear.size()) > kTutorialBattleClear &&
           player.cpuBattleClear[kTutorialBattleClear];
}

void SaveUser() {
    LocalSaveDataManager::Instance().Save(0);
}

/// The common shape of the chapter tests: at or past `finished` the chapter is over; untouched it starts at `first`.
bool StartChapter(int& field, int finished, int first) {
    if (TutorialMainManager::Instance()) return false;
    if (field >= finished) {
        field = kEnd;
        return false;
    }
    if (field == 0) field = first;
    return true;
}

}  // namespace

DEFINE_COMPONENT(TutorialMainManager) {
    SETTINGS(isStartTutorial);
    BINDS(m_Hroot, m_Froot, m_BGroot, m_MaskBG, m_CircleTween, m_BG, m_UIBarriers, m_BarrierFront, m_BarrierHi, m_Arrow,
          m_SubArrow, m_alphaBlackEffect, m_BlackFade, m_BigGG, m_NameInputWindow, m_PrefSelectWindow,
          m_CorpsSelectWindow, m_UnitIconGroup, m_UnitIconGrid, m_UnitIconBG, m_UnitIconCaption, m_UnitIcons);
    HANDLERS(onClickBarrierHi);
}

// The running tutorial is the core's: a return to the title that ends it there ends it here too.
Ref<TutorialMainManager> TutorialMainManager::Instance() {
    return TutorialFlow::Instance.As<TutorialMainManager>();
}

bool TutorialMainManager::AdvanceFrom(eState step) {
    const Ref<TutorialMainManager> tutorial = Instance();
    if (!tutorial || tutorial->GetStep() != step) return false;
    tutorial->gotoNextState();
    return true;
}

bool TutorialMainManager::AdvanceFrom(std::initializer_list<eState> steps) {
    const Ref<TutorialMainManager> tutorial = Instance();
    if (!tutorial || std::ranges::find(steps, tutorial->GetStep()) == steps.end()) return false;
    tutorial->gotoNextState();
    return true;
}

const std::string& TutorialMainManager::STATIC_CONSUMMATED_CITY() {
    static const std::string city = TownRecord::ShowcaseTown().Encode();
    return city;
}

Ref<TutorialMainManager> TutorialMainManager::Revived() {
    return s_InstanceRevive;
}

void TutorialMainManager::EndTutorial() {
    TutorialFlow::EndTutorial();
}

void TutorialMainManager::RestartTutorial() {
    TutorialFlow::Instance = s_InstanceRevive;
}

void TutorialMainManager::Awake() {
    s_InstanceRevive = this;
    // The screens take a set Instance for a running tutorial, so a run begins only once one is due: when the title
    // finds that the main tutorial must run, when a chapter starts, or when the scene asks for a fresh start.
    if (isStartTutorial) RestartTutorial();
    m_bRetryAPI = false;
    m_bDispScope = false;
    HideOverlay();
    Object()->SetActive(false);
}

bool TutorialMainManager::IsStartGPSTutorial() {
    return StartChapter(PlayerData().gpsTutorialState, 76, 71);
}

bool TutorialMainManager::IsStartFriendCastleTutorial() {
    return StartChapter(PlayerData().friendCastleTutorialState, 116, 102);
}

bool TutorialMainManager::IsStartNewCastleTutorial() {
    return StartChapter(PlayerData().newCastleTutorialState, 137, 130);
}

bool TutorialMainManager::IsStartMakeJointlyTutorial() {
    return StartChapter(PlayerData().makeJointlyTutorialState, 56, 261);
}

bool TutorialMainManager::IsStartEnpowerTutorial() {
    if (Instance()) return false;
    int& field = PlayerData().enpowerTutorialState;
    field = field < 126 ? 125 : kEnd;
    return field == 125;
}

bool TutorialMainManager::IsStartWarehouseTutorial() {
    if (Instance()) return false;
    int& field = PlayerData().warehouseTutorialState;
    field = field < kEnd ? 259 : kEnd;
    return field == 259;
}

bool TutorialMainManager::IsStartSearchTutorial() {
    if (Instance()) return false;
    int& field = PlayerData().searchTutorialState;
    field = field < kEnd ? 260 : kEnd;
    return field == 260;
}

bool TutorialMainManager::IsStartSpecialBushoTutorial(const std::vector<int>& cardID) {
    if (Instance()) return false;
    int& field = PlayerData().specialBushoTutorialState;
    if (field >= 258) {
        field = kEnd;
        return false;
    }
    const std::vector<int> special = EarnedSpecialCommanders();
    const bool found =
        std::ranges::any_of(cardID, [&](int card) { return std::ranges::find(special, card) != special.end(); });
    if (found && field == 0) field = 257;
    return found;
}

bool TutorialMainManager::IsStartNextChapter() {
    if (Instance()) return false;
    PlayerDataManager& player = PlayerData();
    if (!In(player.tutorialState, kChapter02End, kChapter03End)) return false;
    if (In(player.tutorialState, 214, 217) || IsTutorialBattleCleared(player)) {
        player.tutorialState = kEnd;
        SaveUser();
        return false;
    }
    return true;
}

bool TutorialMainManager::IsEndMainTutorial() {
    return TutorialFlow::IsMainTutorialOver(PlayerData().tutorialState);
}

void TutorialMainManager::KickTutorialProgress() {
    const PlayerDataManager& player = PlayerData();
    GameServer::Player::Tutorial_Progress(nullptr,
                                          {.flag1 = player.tutorialState,
                                           .flag3 = player.warehouseTutorialState,
                                           .flag2 = player.gpsTutorialState,
                                           .flag7 = player.specialBushoTutorialState,
                                           .flag6 = player.enpowerTutorialState,
                                           .flag4 = player.friendCastleTutorialState,
                                           .flag8 = player.searchTutorialState,
                                           .flag5 = player.newCastleTutorialState},
                                          GameServer::eRetry::None);
}

void TutorialMainManager::KickEndBattle() {
    if (!m_bSkipBattle) KickTutorialProgress();
    m_bSkipBattle = false;
}

bool TutorialMainManager::IsEndTutorial() const {
    const int state = GetState();
    if (In(startState, 71, 83) || In(startState, 102, 116) || startState == 125 || In(startState, 130, 137))
        return state == kEnd;
    return state == kChapter02End || state == kChapter03End || state == kABDownloading || state == kEnd;
}

void TutorialMainManager::Setup() {
    m_Mode = eMode::Idle;
    m_State = eState::eLoad;
    m_bSkipBattle = false;
    waitCnt = 0;
    unrockBuilding = false;
    m_bNotGetSpeciality = false;
    m_bSetArrow = false;
    m_bScopeAdjust = false;
    m_charaMesIndex = 10010;
    if (m_UnitIconGroup) m_UnitIconGroup->SetActive(false);
    // The zoom starts from where the town stands.
    if (TownScreen::Instance) m_targetScale = m_currentScale = TownScreen::Instance->GetZoom();
    m_velocityScale = 0;
    m_bDispScope = false;
    HideOverlay();
    if (m_alphaBlackEffect) {
        if (const Ref<TweenAlpha> fade = m_alphaBlackEffect->Object()->GetComponent<TweenAlpha>())
            fade->ForceReset(true);
    }
    // The overlay's pictures are loaded only while a tutorial runs.
    if (DynamicAssetMaker::Instance && m_MaskAtlasTicket == 0) {
        m_MaskAtlasTicket =
            DynamicAssetMaker::Instance->CreateAtlas(kMaskAtlas, 0,
                                                     {.loadType = AtlasDynamicMaker::eLoadType::RSWithTXT,
                                                      .order = kMaskRenderOrder,
                                                      .shader = AtlasDynamicMaker::eShader::ZOff});
        mbLoadingMaskAtlas = true;
    }
    m_ResumeTime = LocalClock::GetNowTime();
    m_newPref = -1;
}

void TutorialMainManager::SetCurrency(int zeni, int kome, int ryo) {
    PlayerDataManager& player = PlayerData();
    TutorialPurse::Show(player, zeni, kome);
    player.ryo = ryo;
    m_bReplacedRyo = true;
}

namespace {
// The gems that reaching the levels above `from` up to `to` gives.
int GemsOfLevels(int from, int to) {
    int gems = 0;
    for (int level = from + 1; level <= to; ++level) {
        if (const auto row = LevelParam::Get(level)) gems += row->reward_ryo;
    }
    return gems;
}

// The mission that the tutorial clears.
constexpr int kFirstMission = 1;
// The stored states from the first draw to the mission reward, whose entries put the purse as the run left it.
constexpr int kFirstDraw = 17;
constexpr int kLastMissionReward = 94;
// The purse before the farm, and what the first collection brings.
constexpr int kCoinBeforeFarm = 1500;
constexpr int kCollectedCoin = 200;
constexpr int kCollectedRice = 200;

// The coin left once the farm is built and extended. A run resumed after that point must hold what the unbroken run
// holds there, which the town's own prices decide: 300 with a farm that costs 1200 to build and extend.
int CoinAfterFarm() {
    int coin = kCoinBeforeFarm;
    for (const int farm : {TutorialMainManager::STATIC_EID_FOOD, TutorialMainManager::STATIC_EID_FOOD + 1}) {
        if (const auto row = BuildingParam::Get(farm)) coin -= row->m_Cost;
    }
    return coin;
}
}  // namespace

void TutorialMainManager::EnterMissionReward() {
    PlayerDataManager& player = PlayerData();
    if (const auto first = MissionParam::Get(kFirstMission)) {
        TutorialPurse::Show(player, first->m_RewardZeni + CoinAfterFarm() + kCollectedCoin,
                            first->m_RewardRice + kCollectedRice);
    }
    player.ryo = INIT_RYO - 515;
    m_bReplacedRyo = true;
}

void TutorialMainManager::ClearBattleStore() {
    BattleEntryInfo::Clear(true, false);
    BattleEntryInfo::StoreToPlayerData();
    SaveUser();
}

int TutorialMainManager::Begin(int step, bool effect, bool music) {
    m_bGGAppearEffect = effect;
    if (music && SoundManager::Instance) SoundManager::Instance->PlayBgm(kTutorialMusic, 1, 1, kMusicFade);
    return step;
}

int TutorialMainManager::ChooseEntry(int stored) {
    struct Row {
        int low, high, step, zeni, kome, ryo;  // ryo < 0 leaves the currency alone
        bool effect, music;
    };
    // The rows with a plain entry; the others are handled below.
    static constexpr Row kRows[] = {
        {0, 8, 1, 1500, 0, INIT_RYO, false, false}, {9, 16, 9, 1500, 0, INIT_RYO, true, true},
        {55, 57, 261, 0, 0, -1, true, true},        {261, 271, 261, 0, 0, -1, true, true},
        {71, 83, 71, 0, 0, -1, true, true},         {102, 108, 102, 0, 0, -1, true, true},
        {125, 125, 125, 0, 0, -1, true, true},      {130, 137, 130, 0, 0, -1, true, true},
        {257, 258, 257, 0, 0, -1, true, true},      {259, 259, 259, 0, 0, -1, true, true},
        {260, 260, 260, 0, 0, -1, true, true},
    };
    for (const Row& row : kRows) {
        if (!In(stored, row.low, row.high)) continue;
        if (row.ryo >= 0) SetCurrency(row.zeni, row.kome, row.ryo);
        return Begin(row.step, row.effect, row.music);
    }
    return In(stored, kFirstDraw, kLastMissionReward) ? ChooseEntryWithPurse(stored) : ChooseEntryAroundBattle(stored);
}

int TutorialMainManager::ChooseEntryWithPurse(int stored) {
    if (stored == kFirstDraw) {
        const bool drawn = OwnedCards().GetCardNum() >= 2;
        SetCurrency(1500, 0, drawn ? INIT_RYO - 500 : INIT_RYO);
        return Begin(drawn ? 18 : 9, true, true);
    }
    if (In(stored, 18, 43)) {
        SetCurrency(1500, 0, INIT_RYO - 500);
        CastleDataManager& town = UserDataManager::Instance().GetSelectedCastleDataManager();
        if (stored >= 28) town.ClearBuilding();
        return Begin(stored >= 28 || town.loadManageID != 0 ? 28 : 18, true, true);
    }
    if (In(stored, 58, 61)) {
        SetCurrency(CoinAfterFarm(), 0, INIT_RYO - 515);
        return Begin(58, true, true);
    }
    if (In(stored, 62, 66)) {
        SetCurrency(CoinAfterFarm() + kCollectedCoin, kCollectedRice, INIT_RYO - 515);
        return Begin(62, false, true);
    }
    if (In(stored, 44, 45) || In(stored, 85, kLastMissionReward) || (In(stored, 67, 70) && !m_bRetryAPI)) {
        EnterMissionReward();
        return Begin(85, true, true);
    }
    if (In(stored, 67, 70)) {
        SetCurrency(CoinAfterFarm() + kCollectedCoin, kCollectedRice, INIT_RYO - 515);
        m_bRetryAPI = false;
        return Begin(62, false, true);
    }
    return 0;
}

int TutorialMainManager::ChooseEntryAroundBattle(int stored) {
    if (In(stored, 95, 97)) return kABDownloading;
    if (In(stored, 138, 213) && !IsTutorialBattleCleared(PlayerData())) {
        ClearBattleStore();
        return Begin(139, true, true);
    }
    if (In(stored, 138, 216) || stored == 218) return kChapter03End;
    return 0;
}

void TutorialMainManager::StartProc() {
    m_Mode = eMode::Proc;
    const int stored = GetPlayerDataState();
    m_InitialRyo = PlayerData().ryo;
    m_InitialLevel = PlayerData().level;
    m_bReplacedRyo = false;
    tutorialStartTime = LocalClock::GetNowTime();
    if (SoundManager::Instance) SoundManager::Instance->StopBgm(kMusicFade);
    m_bGGAppearEffect = false;
    if (stored <= kLastStep) {
        if (const int step = ChooseEntry(stored); step != 0) m_State = static_cast<eState>(step);
    }
    m_State = static_cast<eState>(GetState() - 1);
    gotoNextState();
    m_bHidStorehouse = false;
    if (const Ref<TownScreen> town = TownScreen::Instance) {
        town->RefreshCurrency();
        m_bHidStorehouse = GetState() <= kLastHiddenStorehouse;
        if (m_bHidStorehouse) town->SetStorehouseShown(false);
    }
    DisableBGPanel();
}

void TutorialMainManager::UpdateMain() {
    UpdateStep();
    YieldFrontBarrierToAnswers();
}

void TutorialMainManager::UpdateStep() {
    if (waitCnt >= 1) {
        --waitCnt;
        return;
    }
    switch (m_Mode) {
        case eMode::Scaling: return Scaling();
        case eMode::Scope: return Scope();
        case eMode::Proc:
            if (mbLoadingMaskAtlas) return UpdateMaskAtlas();
            if (In(GetState(), 1, kLastStep)) RunProc();
            return;
        case eMode::Idle: return;
    }
}

void TutorialMainManager::Delete() {
    // A run torn down to start again keeps its purse; the lord's own comes back only once the run is over.
    const bool over = IsEndTutorial();
    EnableBGPanel();
    HideCircleScope(false);
    if (m_MaskAtlasTicket != 0 && DynamicAssetMaker::Instance)
        DynamicAssetMaker::Instance->DestroyAsset(m_MaskAtlasTicket);
    m_MaskAtlasTicket = 0;
    mbLoadingMaskAtlas = false;
    DeleteCherryBlossomsEffect();
    checkTutorial = false;
    isStartTutorial = false;
    Object()->SetActive(false);
    if (m_alphaBlackEffect) m_alphaBlackEffect->Object()->SetActive(false);
    if (CharaMessage::Instance && CharaMessage::Instance->isOpen()) CharaMessage::Instance->ForceClose();
    // The search chapter leaves the shared dimmer to the search screen, which opened it.
    if (startState != kSearchChapter && CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Hide();
    startState = 0;
    if (TownScreen::Instance) {
        if (SoundManager::Instance) {
            SoundManager::Instance->StopBgm(kMusicFade);
            const bool day = LocalClock::GetDayState() == LocalClock::eDayState::eDay;
            SoundManager::Instance->PlayBgm(day ? kDayMusic : kNightMusic, 1, 1, kMusicFade);
        }
    }
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetNoButtonText(YesNoWindow::eButtonText::eNo);
        SetObjectColor(ConfirmWindow::Instance->NoButton(), Color::White());
    }
    // Only a run that put its own amount in place gives the real one back: chapters leave the paid currency alone,
    // and undoing it would take back gems earned or spent during them. The levels that the run's missions brought
    // paid their gems into the real purse meanwhile, as the notice of each level told.
    const bool gaveBackPurse = over && TutorialPurse::IsHeld(PlayerData());
    if (gaveBackPurse) TutorialPurse::GiveBack(PlayerData());
    if (m_bReplacedRyo) PlayerData().ryo = m_InitialRyo + GemsOfLevels(m_InitialLevel, PlayerData().level);
    // The town's purse shows the real amounts from now on, not the run's until something else refreshes it.
    if ((m_bReplacedRyo || gaveBackPurse) && TownScreen::Instance) TownScreen::Instance->RefreshCurrency();
    m_bReplacedRyo = false;
}

void TutorialMainManager::gotoNextState() {
    if (GetState() < kEnd) m_State = static_cast<eState>(GetState() + 1);
    SetPlayerDataState();
    if (In(GetState(), 1, kLastStep)) RunEntry();
    if (m_State == eState::eEnd) {
        HideCircleScope(false);
        ClearBattleStore();
    }
}

void TutorialMainManager::GoToStep(eState step) {
    startState = 0;
    m_Mode = eMode::Proc;
    m_State = static_cast<eState>(static_cast<int>(step) - 1);
    gotoNextState();
}

void TutorialMainManager::SkipNextState() {
    if (GetState() < kEnd) m_State = static_cast<eState>(GetState() + 1);
    gotoNextState();
}

void TutorialMainManager::StopTutorial() {
    m_State = eState::eEnd;
    KickTutorialProgress();
}

void TutorialMainManager::checkTutorialState() {
    const int stored = PlayerData().tutorialState;
    checkTutorial = !(stored == kEnd || In(stored, kChapter02End, kChapter03End));
    if (checkTutorial) RestartTutorial();
    if (In(stored, kChapter02End + 1, kChapter03End - 1)) ClearBattleStore();
}

int TutorialMainManager::GetPlayerDataState() const {
    return ChapterField(PlayerData(), startState);
}

void TutorialMainManager::SetPlayerDataState() {
    ChapterField(PlayerData(), startState) = GetState();
    SaveUser();
}

void TutorialMainManager::AdjustRetryAPI() {
    const int state = GetState();
    m_bRetryAPI = state == 17 || In(state, 67, 70);
}

void TutorialMainManager::OnAppricationPauseProc(bool pause) {
    const DateTime now = LocalClock::GetNowTime();
    if (pause) {
        m_ResumeTime = now;
    } else if (now > m_ResumeTime + kLongPause) {
        tutorialStartTime = now - TimeSpan::FromDays(1);
    }
}

int TutorialMainManager::GetGachaID() {
    m_gacha_id[0] = DEFAULT_GACHA_ID;
    if (!m_RDHGachaFlyingget_List || m_RDHGachaFlyingget_List->items.empty()) return m_gacha_id[0];
    int sum = 0;
    for (const auto& [card, weight] : m_RDHGachaFlyingget_List->items) sum += weight;
    if (sum <= 0) return m_gacha_id[0];
    // The draw stops short of the sum, so that it always falls on a card of the list.
    const int draw = Random::Shared().Range(0, sum);
    int total = 0;
    for (const auto& [card, weight] : m_RDHGachaFlyingget_List->items) {
        if (weight == 0) continue;
        if (draw >= total && draw < total + weight) {
            m_gacha_id[0] = card;
            break;
        }
        total += weight;
    }
    return m_gacha_id[0];
}

}  // namespace tw
