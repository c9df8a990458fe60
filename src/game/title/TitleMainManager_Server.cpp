// The title's requests and their replies: sign-up, the four requests of a login, the transfer from another device,
// the repair of gear decks and of a pending limited challenge, and the completion of pending purchases.
#include <utility>

#include "base/Json.h"
#include "base/Text.h"
#include "game/api/CommanderApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MissionApi.h"
#include "game/api/SearchApi.h"
#include "game/api/ShopApi.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/Version.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/social/fennoryManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/GlobalParam.h"
#include "game/master/MissionParam.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/net/eResultExtension.h"
#include "game/title/TitleDispController.h"
#include "game/title/TitleFlowSupport.h"
#include "game/title/TitleMainManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialPurse.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/ScreenKit.h"
#include "messages/common.h"
#include "platform/Crypto.h"
#include "widgets/Label.h"

namespace tw {

namespace {

using eState = TitleMainManager::eState;

constexpr const char* kSignupFailedText = "通信エラーが発生しました。\nリトライします。";
/// A device that holds a player whom the server does not know: the server's records were lost or replaced.
constexpr const char* kPlayerNotFoundText =
    "サーバーにこの城主の記録が\n見つかりませんでした。\nお手数ですが、サポートまで\nご連絡ください。";
constexpr const char* kMovedText =
    "端末移行されています。\nゲームを再開したい場合は\nアプリを再インストール後、\nフェノリー連携を行ってください。";
constexpr const char* kLinkFailedText = "フェノリー連携出来ませんでした";
constexpr const char* kLinkedText = "フェノリー連携を行いました。";
constexpr const char* kTransferDoneText = "データの引き継ぎ処理が\n完了しました。";

void LoadingOff() {
    LoadingIndicater::Instance->Deactivate();
}

LoginBody LoginFromDevice() {
    const SystemDataManager& device = title::DeviceRecord();
    return {.uuid = device.uuid,
            .accessToken = device.accessToken,
            .pushRegistrationId = device.pushRegistrationId,
            .fennoryId = device.fennoryID};
}

/// Whether the saved text is something the user data can be rebuilt from: a JSON object with members.
bool IsReadableSave(const std::string& data) {
    if (data.empty()) return false;
    try {
        return !JsonMapper::ReadMembers(data).empty();
    } catch (const std::exception&) {
        return false;
    }
}

/// Adds the day's login bonus to the lord's own coin and rice and tells the missions of them; `serverTime` is the
/// login's, which the next login tells the server.
void KeepLoginBonus(const RDHTypes::LoginBonus& bonus, DateTime serverTime, PlayerDataManager& player) {
    TutorialPurse::AddOwn(player, bonus.zeni, bonus.food);
    UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(bonus.zeni, bonus.food);
    player.loginBonusToShow = std::make_shared<RDHTypes::LoginBonus>(bonus);
    ++player.specialityIncomeDays;
    player.loginBonusKeptAt = serverTime;
}

PlayerSetAllBody SetAllFromUserData() {
    UserDataManager& user = UserDataManager::Instance();
    const PlayerDataManager& player = PlayerData();
    PlayerSetAllBody body{.selectedTownCd = player.selectedTownID + 1,
                          .gender = player.gender,
                          .zeni = static_cast<int>(TutorialPurse::OwnZeni(player)),
                          .food = static_cast<int>(TutorialPurse::OwnKome(player)),
                          .location = player.pref};
    for (const auto& stored : user.GetBuildingStoreManager().GetAll()) body.bldgStorage.push_back(stored.buildingId);
    for (int slot = 0; slot < user.GetCastleDataManagerCount(); ++slot) {
        // A slot holds a town once it has buildings. A new device's town is still empty at its first login, and
        // sent as it is it would wipe out the town that the server made for the new lord.
        const bool hasTown = user.HasCastleData(slot) && !user.GetCastleDataManager(slot).GetBuildingList().empty();
        if (!hasTown) {
            body.town.emplace_back();
            continue;
        }
        RDHTypes::TownData town = user.GetCastleDataManager(slot).ExportTownData();
        town.townCd = slot + 1;
        body.town.emplace_back(std::move(town));
    }
    return body;
}

}  // namespace

// ---- The version check ----

void TitleMainManager::KickCheckVersion() {
    GameServer::App::Check_Version(Bind(this, &TitleMainManager::CallbackCheckVersion),
                                   {.appVersion = Version::CurrentVersion,
                                    .platform = static_cast<GameServer::eDevicePlatform>(title::kDevicePlatform)},
                                   GameServer::eRetry::None);
}

void TitleMainManager::CallbackCheckVersion(RDHAppCheck_Version& reply) {
    using GameServer::eResult;
    LoadingOff();
    const auto fail = [this] {
        OpenCommonErrorWindow();
        GameServer::ClearAllRequest();
        Blocker(true);
        m_State = eState::eErrorVirsionCheck;
    };
    if (reply.IsErrorHappened()) return fail();
    m_titleABVer = reply.titleAbver;
    if (!reply.termsOfServices.empty()) {
        m_tosVer = reply.termsOfServicesver;
        m_tosLabel->SetText(Text::Replace(reply.termsOfServices, "<br>", "\n"));
    }
    switch (reply.resultCode) {
        case eResult::SUCCESS:
            title::DeviceRecord().assetNumber = reply.abVer;
            Blocker(false);
            m_TitleDispController->UpdateVersionText();
            return;
        case eResult::OUTDATED:
            Version::IsOutdated = true;
            Show(title::kOutdatedText);
            Blocker(true);
            GameServer::ClearAllRequest();
            m_State = eState::eJumpAppStore;
            return;
        case eResult::APPLYING:
            Version::IsApplying = true;
            Blocker(false);
            return;
        case eResult::TERMS_OF_SERVICE:
            Show(eResultExtension::ToMessageString(eResult::TERMS_OF_SERVICE));
            GameServer::ClearAllRequest();
            m_State = eState::eErrorTermsOfService;
            return;
        default: return fail();
    }
}

// ---- Sign-up ----

void TitleMainManager::InitializeSignupParam() {
    const SystemDataManager& device = title::DeviceRecord();
    m_SignupParam = {.accessToken = device.accessToken,
                     .location = -1,
                     .devicePlatform = static_cast<GameServer::eDevicePlatform>(title::kDevicePlatform),
                     .uuid = Crypto::NewGuid(),
                     .fennoryId = device.fennoryID,
                     .pushRegistrationId = device.pushRegistrationId,
                     .gender = GameServer::eGender::Male};
}

void TitleMainManager::KickPlayerSignup() {
    GameServer::Player::Signup(Bind(this, &TitleMainManager::CallbackPlayerSignUp), m_SignupParam,
                               GameServer::eRetry::None);
}

void TitleMainManager::CallbackPlayerSignUp(RDHPlayerSignup& reply) {
    if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::SUCCESS) {
        PlayerData().pref = m_SignupParam.location;
        SystemDataManager& device = title::DeviceRecord();
        device.uuid = m_SignupParam.uuid;
        device.playerID = reply.playerId;
        device.invitationId = m_SignupParam.invitationId;
        device.fennoryProcess = false;
        m_bLinkedInThisRun = false;
        LocalSaveDataManager::Instance().SaveSystemWithBackup();
        KickPlayerLogin();
        m_State = eState::eWaitPlayerLogin;
        if (const auto tutorial = TutorialMainManager::Revived()) tutorial->checkTutorialState();
        return;
    }
    LoadingOff();
    if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::PLAYER_ALREADY_EXISTS)
        return openTransferMessage();
    Show(kSignupFailedText);
    m_State = eState::eErrorPlayerSignup;
}

// ---- Login ----

void TitleMainManager::KickPlayerLogin() {
    using GameServer::eRetry;
    LoginBody login = LoginFromDevice();
    // The player's data of the login that brought it may never have reached the server.
    login.keptBonusAt = PlayerData().loginBonusKeptAt;
    GameServer::Player::Login(Bind(this, &TitleMainManager::CallbackPlayerLogin), login, eRetry::None);
    UserDataManager& user = UserDataManager::Instance();
    GameServer::Player::Save(Bind(this, &TitleMainManager::CallbackPlayerSaveOrSetAll),
                             {.data = user.ExportJson(false)}, eRetry::None);
    user.GetBuildingLockManager().LoadFromBuildCoundData();
    GameServer::Player::Set_All(Bind(this, &TitleMainManager::CallbackPlayerSaveOrSetAll), SetAllFromUserData(),
                                eRetry::None);
    GameServer::Player::Get_All(Bind(this, &TitleMainManager::CallbackPlayerGetAll), eRetry::None);
}

void TitleMainManager::NetworkErrorAndStop() {
    OpenCommonErrorWindow();
    GameServer::ClearAllRequest();
    m_State = eState::eError;
}

void TitleMainManager::CallbackPlayerLogin(RDHPlayerLogin& reply) {
    using GameServer::eResult;
    if (reply.IsErrorHappened()) return NetworkErrorAndStop();
    switch (reply.resultCode) {
        case eResult::SUCCESS: break;
        case eResult::PLAYER_NOT_FOUND:
            kit::Dim(kDimmerLayer);
            Show(kPlayerNotFoundText);
            m_State = eState::eErrorPlayerNotFound;
            GameServer::ClearAllRequest();
            return;
        case eResult::INVALID_ACCESS_TOKEN:
            LoadingOff();
            GameServer::ClearAllRequest();
            Show(kMovedText);
            ErrorWindow::Instance->SetButtonVisible(false);
            m_State = eState::eErrorInvalidAccessToken;
            return;
        case eResult::PLAYER_BANNED:
            Show(eResultExtension::ToMessageString(reply.resultCode));
            m_State = eState::eError;
            GameServer::ClearAllRequest();
            return;
        default: return NetworkErrorAndStop();
    }
    PlayerDataManager& player = PlayerData();
    const bool isNewBonus = reply.loginBonus != nullptr;
    GlobalData& session = GlobalData::GetInstance();
    session.SetPlayerLogin(reply);
    // A login without a bonus shows the one that an earlier login brought, until the town has shown it.
    if (!isNewBonus) session.playerLogin()->loginBonus = player.loginBonusToShow;
    KWwww::Instance().SetSessionID(reply.sessionId);
    const float difference = LocalClock::SetServerTime(KWwww::Instance().lastAccessTime());
    const bool isClockRight = std::abs(difference) <= SERVER_TIME_DIFFERENCE_LIMIT;
    if (!isClockRight) {
        kit::Dim(kDimmerLayer);
        Show(GameMessage::Get(Msg::ErrorIncorrectTime));
        m_State = eState::eError;
        GameServer::ClearAllRequest();
    }
    LocalClock::ResetCheckingTimeDifference();
    // A login stopped here sends no save after its answer, and the server offers the bonus again at the next one.
    const bool isKept = isNewBonus && isClockRight;
    if (isKept) KeepLoginBonus(*reply.loginBonus, reply.serverTime, player);
    if (!player.notifiedBuildSpecialBonus && GlobalParam::buildBonusCastleLv() > 0 &&
        GlobalParam::buildBonusCastleLv() < player.level)
        player.notifiedBuildSpecialBonus = true;
    if (!player.notifiedLevelupSpecialBonus && GlobalParam::castleLevelUpBonus() > 0 &&
        player.level >= GlobalParam::castleLevelUpBonus())
        player.notifiedLevelupSpecialBonus = true;
    session.mailUnReadNum = reply.mailCount;
    // Once the device's save has followed this answer, the server offers the bonus no second time: the purse keeps it
    // from now on, with the bonus for the town to show and the specialities' income that the player's data is yet to
    // pay, so that a game that dies before either does not lose them.
    if (isKept) LocalSaveDataManager::Instance().Save(0);
}

void TitleMainManager::CallbackPlayerSaveOrSetAll(RDHBase& reply) {
    if (title::Failed(reply)) NetworkErrorAndStop();
}

namespace {

void PaySpecialityIncome(PlayerDataManager& player, UserDataManager& user) {
    // The owned specialities earn once a day, with the day's first login, which brings the login bonus; the town's
    // notice then tells the lord what they earned. The tutorial's purse is its own until the tutorial gives it back.
    const int days = std::exchange(player.specialityIncomeDays, 0);
    if (days < 1) return;
    const LocationSaveManager& location = user.GetLocationManager();
    const int ryo = location.CalcGrossSpecialityRyo() * days;
    const int kome = location.CalcGrossSpecialityKome() * days;
    if (!TutorialPurse::IsHeld(player) && (ryo > 0 || kome > 0)) {
        player.AddZeni(ryo);
        player.AddKome(kome);
        user.GetMissionManager().OnGetKomeZeni(ryo, kome);
    }
    // Written at once, as other rewards are, so that a game that dies before its quit does not lose it.
    LocalSaveDataManager::Instance().Save(0);
}

}  // namespace

void TitleMainManager::CallbackPlayerGetAll(RDHPlayerGet_All& reply) {
    if (title::Failed(reply)) return NetworkErrorAndStop();
    GlobalData& session = GlobalData::GetInstance();
    PlayerDataManager& player = PlayerData();
    const int64_t shownZeni = player.zeni;
    const int64_t shownKome = player.kome;
    player.ImportPlayerData(reply.player);
    TutorialPurse::TakeServerFigures(player, shownZeni, shownKome);
    // The device that the lord was taken over from told him of each level as he reached it, maybe after it last
    // handed his data to the server: the server's level counts as told. The mark is kept with the device's record, so
    // that a game that stops before this first login takes them as told all the same.
    if (SystemDataManager& device = title::DeviceRecord(); device.levelsToldElsewhere) {
        UserDataManager::Instance().TakeReachedLevelsAsTold();
        LocalSaveDataManager::Instance().Save(0);
        device.levelsToldElsewhere = false;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    session.playerGet = std::make_shared<RDHTypes::Player>(reply.player);
    title::DeviceRecord().invitationId = reply.player.invitationId;
    session.presentList = reply.presents;
    session.treasureBoxList = reply.treasures;
    CardManager& cards = OwnedCards();
    cards.Clear();
    cards.Import(reply.commanders);

    CardDecks& decks = player.unitDataArray;
    if (decks.empty()) decks.emplace_back();
    if (player.selectedUnitID < 0 || player.selectedUnitID >= static_cast<int>(decks.size())) player.selectedUnitID = 0;
    auto& selected = decks[player.selectedUnitID];
    if (selected.empty() && !reply.commanders.empty())
        selected = {std::make_shared<CardData>(reply.commanders.front())};
    // The decks share the owned card objects.
    for (auto& deck : decks) {
        for (auto& card : deck) {
            if (card && card->managementID > 0) card = cards.GetCardDataByManageId(card->managementID);
        }
    }
    // The lock section repairs first, from the location section's list as the device had it.
    UserDataManager& user = UserDataManager::Instance();
    user.GetBuildingLockManager().CorrectGotSpeciality(reply.specialityIds);
    user.GetLocationManager().CorrectGotSpeciality(reply.specialityIds);
    // The allies' specialities count as known in the collection.
    user.GetLocationManager().SetupFriendSpecialityList(reply);
    PaySpecialityIncome(player, user);
    session.friendList.clear();
    session.friendList.assign(reply.friendships.begin(), reply.friendships.end());
    session.merchantGetList = reply.merchant;
    session.battleRecord = reply.battlerecord;
    session.singleBattleRecord = reply.singlebattlerecord;
}

// ---- Purchases, gear and the limited challenge ----

void TitleMainManager::KickShopList() {
    // The desktop store finishes each purchase while it is made, so no purchase waits for the reply's product ids.
    GameServer::Shop::Get_List(nullptr, GameServer::eRetry::DialogRetry);
}

bool TitleMainManager::IsPurchasing() const {
    // The desktop store finishes every purchase while it is made, so none is ever pending at the title.
    return false;
}

void TitleMainManager::KickSetDecks(std::vector<RDHTypes::Deck> decks) {
    LoadingIndicater::Instance->Activate(true);
    DecksBody body;
    for (auto& deck : decks) body.decks.emplace_back(std::move(deck));
    GameServer::Commander::Setdecks(Bind(this, &TitleMainManager::CallbackSetDecks), body, GameServer::eRetry::None);
    m_State = eState::eSetGearRequest;
}

void TitleMainManager::CallbackSetDecks(RDHBase& reply) {
    LoadingOff();
    if (title::Failed(reply)) {
        // A refused repair is not sent again at once: the press of the error window repeats the gear check.
        OpenCommonErrorWindow();
        m_bGearFailed = true;
        return;
    }
    m_State = eState::eStartGearRequest;
}

namespace {

/// Takes the gear off every deck that `flags` marks, in the gear manager's own decks; returns the decks that exist.
std::vector<RDHTypes::Deck> RemoveGear(const std::vector<bool>& flags) {
    std::vector<RDHTypes::Deck> result;
    auto& decks = OwnedGear().GetDeckArray();
    for (size_t i = 0; i < decks.size(); ++i) {
        if (!decks[i]) continue;
        if (i < flags.size() && flags[i]) decks[i]->gear_manageid = 0;
        result.push_back(*decks[i]);
    }
    return result;
}

}  // namespace

std::vector<RDHTypes::Deck> TitleMainManager::createRemoveInvalidEquipGearDecks() {
    return RemoveGear(UserDataManager::Instance().IsInvalidEquipGears());
}

std::vector<RDHTypes::Deck> TitleMainManager::createRemoveEmptyUnitEquipGearDecks() {
    return RemoveGear(UserDataManager::Instance().IsEmptyUnitEquipGears());
}

bool TitleMainManager::HasPendingChallenge() const {
    return UserDataManager::Instance().GetMissionManager().m_ChallengeMissionData.m_Id >= 1;
}

void TitleMainManager::KickDecreaseChallengeNum() {
    const MissionChallengeDataStructure& pending =
        UserDataManager::Instance().GetMissionManager().m_ChallengeMissionData;
    Loading(true);
    GameServer::Mission::Decrease_Challenge_Num(
        Bind(this, &TitleMainManager::CallbackDecreaseChallengeNum),
        {.missionId = pending.m_Id, .endAt = pending.m_EndAt.ToString("yyyy-MM-dd HH:mm:ss")},
        GameServer::eRetry::None);
    m_State = eState::eWaitRestChallengeMissionData;
}

void TitleMainManager::CallbackDecreaseChallengeNum(RDHMissionDecrease_Challenge_Num& reply) {
    Loading(false);
    const bool spent = !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::CHALLENG_NUM_SHORTAGE;
    if (!spent && (reply.IsErrorHappened() || reply.resultCode != GameServer::eResult::SUCCESS)) {
        Show(kConnectionErrorText);
        m_State = eState::eErrorChallengeMissionData;
        return;
    }
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    // A mission that the table no longer has keeps no count, but its pending attempt is still cleared.
    if (const MissionManager::Record mission =
            missions.GetLimitChallengeMissionData(missions.m_ChallengeMissionData.m_Id)) {
        mission->SetData(static_cast<int>(MissionParam::eColumn::e_LimitChallengeNum), spent ? 0 : reply.challengeNum);
    }
    missions.m_ChallengeMissionData = {};
    LocalSaveDataManager::Instance().Save(0);
    m_State = eState::eWaitLoadAnim;
}

// ---- The transfer from another device ----

void TitleMainManager::FennoryLogin(bool relink) {
    fennoryManager::Instance->login(Bind(this, [this, relink] { OnFennoryAnswer(relink); }));
}

void TitleMainManager::OnFennoryAnswer(bool relink) {
    const std::string token = fennoryManager::Instance->getAccessToken().value_or("");
    if (token.empty()) {
        Show(kLinkFailedText);
        kit::Dim(kDimmerLayer);
        m_State = relink ? eState::eErrorReinputFennory : eState::eErrorFennory;
    } else {
        m_TitleDispController->SetDispState(TitleDispController::eDispState::eIdle);
        SystemDataManager& device = title::DeviceRecord();
        device.accessToken = token;
        device.fennoryID = fennoryManager::Instance->getUserId().value_or("");
        device.fennoryProcess = true;
        m_bLinkedInThisRun = true;
        LocalSaveDataManager::Instance().SaveSystem();
        Show(kLinkedText);
        m_State = relink ? eState::eCompleteReimputFennory : eState::eCompleteFennory;
    }
    if (!relink) Blocker(true);
}

void TitleMainManager::openTransferMessage() {
    Show(GameMessage::Get(Msg::CautionSaveDataTransition));
    m_State = eState::eStartTransferMessage;
}

void TitleMainManager::openConfirmTransfer() {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetSubTitle("引き継ぎ確認");
    confirm.SetText(Msg::ConfirmSaveDataTransition);
    confirm.SetYesButtonText(YesNoWindow::eButtonText::eYes);
    confirm.SetNoButtonText(YesNoWindow::eButtonText::eNo);
    confirm.Open("UI_main_text_030");
    Uncover();
    m_State = eState::eConfirmTransfer;
}

void TitleMainManager::endTransferMessage() {
    title::DeviceRecord().fennoryProcess = false;
    title::DeviceRecord().levelsToldElsewhere = true;
    m_bLinkedInThisRun = false;
    LocalSaveDataManager::Instance().SaveBoth();
    LoadingOff();
    Show(kTransferDoneText);
    GlobalData::GetInstance().dataTransfer = true;
    m_State = eState::eEndTransferMessage;
}

void TitleMainManager::FailTransferStep(void (TitleMainManager::*kick)()) {
    LoadingOff();
    OpenCommonErrorWindow();
    m_RetryTransfer = kick;
}

void TitleMainManager::KickPlayerLoginForTransfer() {
    GameServer::Player::Login(Bind(this,
                                   [this](RDHPlayerLogin& reply) {
                                       if (reply.IsErrorHappened())
                                           return FailTransferStep(&TitleMainManager::KickPlayerLoginForTransfer);
                                       if (!reply.Succeeded()) {
                                           // A refused login starts the title again; fennoryProcess stays, so the tap
                                           // offers it again.
                                           LoadingOff();
                                           return NetworkErrorAndStop();
                                       }
                                       title::DeviceRecord().playerID = reply.playerId;
                                       title::DeviceRecord().limitCache = true;
                                       CommonAssetBundle::setMaximumAvailableDiskSpace();
                                       GlobalData::GetInstance().SetPlayerLogin(reply);
                                       KWwww::Instance().SetSessionID(reply.sessionId);
                                       KickPlayerLoad();
                                   }),
                              LoginFromDevice(), GameServer::eRetry::None);
}

void TitleMainManager::KickPlayerLoad() {
    GameServer::Player::Load(Bind(this, &TitleMainManager::CallbackPlayerLoad), GameServer::eRetry::None);
}

void TitleMainManager::CallbackPlayerLoad(RDHPlayerLoad& reply) {
    // The device's save is replaced only by a copy that reads: empty or broken data would leave the player with
    // nothing, so it counts as a failed reply.
    if (title::Failed(reply) || !IsReadableSave(reply.data)) return FailTransferStep(&TitleMainManager::KickPlayerLoad);
    // A town still standing would show, and save, the buildings of the data that is being replaced.
    if (TownScreen::Instance) TownScreen::Instance->OnApplicationQuitForCommonManage();
    BattleEntryInfo::Clear(false, false);
    if (!LocalSaveDataManager::Instance().ImportTransferredData(reply.data, 0))
        return FailTransferStep(&TitleMainManager::KickPlayerLoad);
    PlayerDataManager& player = PlayerData();
    player.battleRegulation = {};
    player.battleRegulation_vsCPU = {};
    player.battleRegulation_raid = {};
    player.battleRegulation_siege = {};
    BattleEntryInfo::LoadFromPlayerData();
    KickMissionGetList();
}

void TitleMainManager::KickMissionGetList() {
    GameServer::Mission::Getlist(Bind(this,
                                      [this](RDHMissionGetlist& reply) {
                                          if (title::Failed(reply))
                                              return FailTransferStep(&TitleMainManager::KickMissionGetList);
                                          UserDataManager& user = UserDataManager::Instance();
                                          user.GetMissionManager().CorrectSuccessState(reply);
                                          user.GetBuildingLockManager().CorrectMissionClear(reply);
                                          user.GetBGManager().CorrectMissionClear(reply);
                                          KickSearchGetList();
                                      }),
                                 {.limit = 0, .offset = 0}, GameServer::eRetry::None);
}

void TitleMainManager::KickSearchGetList() {
    GameServer::Search::Get_Histories(Bind(this,
                                           [this](RDHSearchGet_Histories& reply) {
                                               if (title::Failed(reply))
                                                   return FailTransferStep(&TitleMainManager::KickSearchGetList);
                                               UserDataManager& user = UserDataManager::Instance();
                                               user.GetSearchManager().CorrectSuccessState(reply);
                                               user.GetBuildingLockManager().CorrectSearchClear(reply);
                                               user.GetBGManager().CorrectSearchClear(reply);
                                               user.GetSearchManager().CreateSearchDataList();
                                               user.GetSearchManager().ResetAddedSearchFlg();
                                               KickGetDeck();
                                           }),
                                      GameServer::eRetry::None);
}

namespace {

/// The card of a deck that the transfer brings. The device's copy may lack commanders drawn since it was last sent, and
/// an empty card would drop them from the deck: such a member keeps its management id, and the login's card list,
/// which holds every commander, puts the card itself in its place.
CardPtr DeckMember(int managementID) {
    if (CardPtr card = OwnedCards().GetCardDataByManageId(managementID)) return card;
    CardPtr member = CardData::Empty();
    member->managementID = managementID;
    return member;
}

}  // namespace

void TitleMainManager::KickGetDeck() {
    GameServer::Commander::Getdeck(Bind(this,
                                        [this](RDHCommanderGetdeck& reply) {
                                            if (title::Failed(reply))
                                                return FailTransferStep(&TitleMainManager::KickGetDeck);
                                            PlayerDataManager& player = PlayerData();
                                            const int slots = GlobalData::GetInstance().GetDeckCardNum();
                                            CardDecks decks(reply.decks.size());
                                            SavedDecks saved(reply.decks.size());
                                            for (size_t i = 0; i < reply.decks.size(); ++i) {
                                                decks[i].resize(slots);
                                                saved[i].resize(slots);
                                                const auto& deck = reply.decks[i];
                                                for (int j = 0; j < slots; ++j) {
                                                    if (deck && j >= static_cast<int>(deck->manageIds.size())) continue;
                                                    decks[i][j] =
                                                        deck ? DeckMember(deck->manageIds[j]) : CardData::Empty();
                                                    saved[i][j] = *decks[i][j];
                                                }
                                            }
                                            player.unitDataArray = std::move(decks);
                                            player.playerDataUnitDataArray() = std::move(saved);
                                            KickGetRecords();
                                        }),
                                   GameServer::eRetry::None);
}

void TitleMainManager::KickGetRecords() {
    GameServer::Location::Getrecords(Bind(this,
                                          [this](RDHLocationGetrecords& reply) {
                                              if (title::Failed(reply))
                                                  return FailTransferStep(&TitleMainManager::KickGetRecords);
                                              UserDataManager::Instance().GetLocationManager().SetupGoneAreas(reply);
                                              endTransferMessage();
                                          }),
                                     {.playerId = GlobalData::GetInstance().playerLogin()->playerId},
                                     GameServer::eRetry::None);
}

}  // namespace tw
