/*
 * Runs a check-in as a state machine: Disp sets the first state, and UpdateMain calls the step of
 * the current one. The path leads from reading the position through the area request, the player's
 * confirmation and the check-in request to the pages for a speciality, a building, the rewards and
 * an optional post. Server calls leave the machine waiting until their callback sets the next
 * state. The check-in's reply stays in m_RDHLocationCheckIn for the later pages, and its gains are
 * stored before they are shown. Most endings pass through eWaitEnd, while Abort stops at once.
 */
#include "game/castle/location/LocationManager.h"

#include <fmt/format.h>

#include <cmath>

#include "base/Text.h"
#include "game/castle/location/LocationInfoWindow.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/social/TwitterAccess.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/location.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using Navi = CastleCharaWindowController;
using Info = LocationInfoWindow;

constexpr const char* kWindowTitle = "UI_main_text_030";
constexpr const char* kServiceOff = "GPSが無効になっています。\n端末の設定を変更してください。";
constexpr const char* kServiceOffInTutorial = "GPSが無効になっています。";
constexpr const char* kPostReward = "{0}ガチャPを手に入れました。";
constexpr float kRetryWait = 2;
constexpr float kMetresPerKilometre = 1000;

UserDataManager& User() {
    return UserDataManager::Instance();
}
LocationSaveManager& Visits() {
    return User().GetLocationManager();
}

std::string AreaName(int areaNumber) {
    const auto row = AreaParam::GetByiArea(areaNumber);
    // An area number without a row gives an empty name, which leaves the label blank.
    return row ? row->m_Name : std::string();
}

/// The speciality that a reply brought, as every award reads it: the first id, neither 0 nor -1.
bool BroughtSpeciality(const RDHLocationCheckin& reply) {
    // The empty test must come first, as the id is read by index. Ids of {12, 0} count as a
    // speciality, {0, 12} do not.
    return !reply.specialityIds.empty() && reply.specialityIds[0] != -1 && reply.specialityIds[0] != 0;
}

}  // namespace

DEFINE_COMPONENT(LocationManager) {
    BINDS(m_InfoWindow, m_EstateDisp, m_Twitter, m_TouchBlocker);
}

// The step is looked up on each update, so a step or callback changes the flow just by writing
// m_State. States without a case, such as eWaitLocationGetArea, eWaitLocationCheckIn and
// eWaitSetAutoFavorites, go to StepNothing, and the server callbacks move them on. A new state
// that has work to do needs its case here.
LocationManager::StateHandler LocationManager::HandlerOf(eState state) {
    using L = LocationManager;
    switch (state) {
        case eState::eInitialize: return &L::StepInitialize;
        case eState::eWaitGPS: return &L::StepWaitGPS;
        case eState::eConfirm: return &L::StepConfirm;
        case eState::eErrorSetAutoFavorites: return &L::StepErrorSetAutoFavorites;
        case eState::eWaitLoadTexture: return &L::StepWaitLoadTexture;
        case eState::eInitSPItem: return &L::StepInitSPItem;
        case eState::eSPItem: return &L::StepSPItem;
        case eState::eInitBuilding: return &L::StepInitBuilding;
        case eState::eBuilding: return &L::StepBuilding;
        case eState::eInitReward: return &L::StepInitReward;
        case eState::eRewardConfirm: return &L::StepRewardConfirm;
        case eState::eRewardDispAnim: return &L::StepRewardDispAnim;
        case eState::eTweetConfirm: return &L::StepTweetConfirm;
        case eState::eTweetSelect: return &L::StepTweetSelect;
        case eState::eWaitTwitter: return &L::StepWaitTwitter;
        case eState::eGachaP: return &L::StepGachaP;
        case eState::eErrorGPSDisabled:
        case eState::eErrorGPSInitialize:
        case eState::eErrorGPSSearching: return &L::StepErrorGPSDisabled;
        case eState::eErrorGPSAndroid: return &L::StepErrorGPSAndroid;
        case eState::eConfirmRetryGPS: return &L::StepConfirmRetryGPS;
        case eState::eWaitEnd: return &L::StepWaitEnd;
        default: return &L::StepNothing;
    }
}

// ---- The town's calls

void LocationManager::Setup() {
    // Comes before m_CharaWindow is replaced below, so that Abort still closes the window that the
    // old run was using.
    Abort();
    if (m_InfoWindow) {
        m_InfoWindow->SetButtonOKEnabled(false);
        m_InfoWindow->SetButtonCloseEnabled(false);
    }
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_waitCnt = 0;
    m_bSkipGPSTutorial = false;
    m_CharaWindow = Navi::Instance;
}

// Sets just the state; StepInitialize fills the page and starts the reading on a following
// UpdateMain.
void LocationManager::Disp() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eInitialize;
}

// Ends the run gently: StepWaitEnd holds the touch blocker until the windows have closed. A reply
// still on its way then meets another state: CallbackGetArea drops it, and CallbackCheckIn keeps
// its gains without showing them.
void LocationManager::Hide() {
    if (const Ref<GPSManager> reader = GPSManager::instance()) reader->StopGPS();
    m_State = eState::eWaitEnd;
    if (m_InfoWindow) m_InfoWindow->Close();
}

// Ends the run without StepWaitEnd, so it takes back here what the steps put up: windows, message,
// blackboard, touch blocker and busy display. An idle manager returns at the top and leaves these
// alone.
void LocationManager::Abort() {
    if (m_State == eState::eIdle) return;
    if (const Ref<GPSManager> reader = GPSManager::instance()) reader->StopGPS();
    CloseInfoWindow();
    if (m_CharaWindow && m_CharaWindow->GetWindowState() != Navi::eWindowState::eClose) m_CharaWindow->HideImmidiate();
    m_Message.Withdraw();
    // ConfirmWindow is one global instance, so it is closed only when this manager's retry
    // question is up. The test needs the old state, which is one reason why m_State goes to eIdle
    // last.
    if (m_State == eState::eConfirmRetryGPS && ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen())
        ConfirmWindow::Instance->CloseImmediate();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Clear();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    kit::ShowBusy(false);
    m_CurrentSpecialtyIndex = 0;
    m_waitCnt = 0;
    m_State = eState::eIdle;
}

void LocationManager::UpdateMain() {
    if (m_State == eState::eIdle) return;
    // No step runs during the wait, and the update in which it reaches 0 still returns. With a
    // wait of 2 and a delta of 0.5, four updates pass and the fifth runs the step.
    if (m_waitCnt > 0) {
        m_waitCnt = std::max(0.0f, m_waitCnt - Time::Delta());
        return;
    }
    // A range test on the enum: moving a state into or out of the span from eInitialize to
    // eConfirm changes whether the count-down runs in it.
    if (m_State >= eState::eInitialize && m_State <= eState::eConfirm) UpdateCountDown();
    (this->*HandlerOf(m_State))();
}

// ---- The count-down to the next check-in

std::string LocationManager::CountDownText(TimeSpan left) {
    // Fractions are cut and negative times held at 0. 125.9 seconds become 125 and read 2分5秒;
    // there is no hour part, so 3725 seconds read 62分5秒.
    const int64_t seconds = std::max<int64_t>(0, static_cast<int64_t>(left.TotalSeconds()));
    return fmt::format("次回の登録までの時間:{}分{}秒", seconds / 60, seconds % 60);
}

void LocationManager::UpdateCountDown() {
    if (!m_InfoWindow) return;
    // KeepCheckIn stores the time of the last check-in from LocalClock too, so both times come
    // from the same clock.
    const TimeSpan elapsed = LocalClock::GetNowTime() - Visits().GetLastTransTime();
    const TimeSpan interval = clsCommonDefine::GPS_CHECKIN_INTERVAL;
    const Ref<Label> label = m_InfoWindow->GetTimeText();
    // OK is decided anew on each call. With an interval of 30 minutes, say, 28 minutes and 20
    // seconds elapsed show 1分40秒 and block OK; from 30 minutes on the label is hidden and OK is
    // open.
    if (elapsed.TotalMinutes() >= interval.TotalMinutes()) {
        if (label) label->Object()->SetActive(false);
        m_InfoWindow->SetButtonOKEnabled(true);
        return;
    }
    if (label) label->Object()->SetActive(true);
    m_InfoWindow->SetButtonOKEnabled(false);
    m_InfoWindow->SetTime(CountDownText(interval - elapsed));
}

// ---- Reading the position

void LocationManager::StepInitialize() {
    const int lastArea = Visits().GetLastAreaID();
    // -1 stands for no earlier check-in, and the label is then left blank.
    m_InfoWindow->SetLastLocation(lastArea == -1 ? std::string() : AreaName(lastArea));
    Object()->SetActive(true);
    m_InfoWindow->SetButtonOKEnabled(false);
    m_InfoWindow->SetButtonCloseEnabled(false);
    m_InfoWindow->SetDispState(Info::eDispState::eLocation);
    m_InfoWindow->SetSubTitle("位置情報");
    m_InfoWindow->SetDistance("---- km");
    m_InfoWindow->SetCurrentLocation("");
    m_InfoWindow->SetButtonTextureName(SPRITE_NAME_BUTTON_TEXT_CHECKIN);
    // The window is filled but not opened here. CallbackGetArea opens it once the area is known,
    // or StepWaitGPS opens it for the help page.
    m_InfoWindow->SetLocationLoadingObjActive(true);
    kit::ShowBusy(true);
    if (const Ref<GPSManager> reader = GPSManager::instance()) reader->StartGPS();
    m_State = eState::eWaitGPS;
}

void LocationManager::StepWaitGPS() {
    const Ref<GPSManager> reader = GPSManager::instance();
    if (!reader) return EndAfterFailure();
    if (reader->IsLoading()) return;
    switch (reader->GetState()) {
        case GPSManager::eState::eIdle:
            // Both server calls send this stored position, so the check-in goes out with the one
            // whose area the player was shown.
            m_LocationInfo = reader->GetLocation();
            KickGetArea();
            // CallbackGetArea takes a reply in this state alone, so the request relies on its
            // reply coming after this step.
            m_State = eState::eWaitLocationGetArea;
            return;
        case GPSManager::eState::eDisabledByUser:
            kit::ShowBusy(false);
            if (IsTutorial()) {
                // Remembered until the message is dismissed; StepErrorGPSDisabled then skips the
                // tutorial's check-in.
                m_bSkipGPSTutorial = true;
                // The error window must take its touch.
                if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance())
                    tutorial->HideCircleScope(false);
                if (m_InfoWindow) m_InfoWindow->CloseImmediate();
                OpenError(kServiceOffInTutorial);
            } else {
                OpenError(kServiceOff);
            }
            m_State = eState::eErrorGPSDisabled;
            return;
        // A time-out and the other failed readings end here. Outside the tutorial the help page is
        // shown; in the tutorial the player is asked whether to try again, and a time-out changes
        // just the first sentence.
        default: {
            kit::ShowBusy(false);
            if (!IsTutorial()) {
                m_InfoWindow->SetDispState(Info::eDispState::eHelp);
                m_InfoWindow->SetSubTitle("位置取得失敗");
                m_InfoWindow->Open();
                m_InfoWindow->SetButtonCloseEnabled(false);
                m_State = eState::eErrorGPSAndroid;
                return;
            }
            m_InfoWindow->CloseImmediate();
            const bool timedOut = reader->GetState() == GPSManager::eState::eTimeOut;
            if (ConfirmWindow::Instance) {
                ConfirmWindow::Instance->SetSubTitle("確認");
                ConfirmWindow::Instance->SetText(
                    std::string(timedOut ? "タイムアウトが発生しました。\n" : "位置情報の取得に失敗しました。\n") +
                    "再度通信を行いますか？");
                ConfirmWindow::Instance->SetButtonText("はい", "いいえ");
                ConfirmWindow::Instance->Open(kWindowTitle);
            }
            if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
                tutorial->HideCircleScope(false);
                tutorial->DisableArrow();
            }
            m_State = eState::eConfirmRetryGPS;
            return;
        }
    }
}

void LocationManager::StepConfirm() {
    switch (kit::AnswerOnceOpen(m_InfoWindow, &Info::GetAnswor)) {
        case Info::eAnsworState::eClose:
            m_InfoWindow->SetButtonCloseEnabled(false);
            m_InfoWindow->Close();
            m_State = eState::eWaitEnd;
            if (IsTutorial()) SkipTutorialCheckIn(false);
            return;
        case Info::eAnsworState::eOK:
            // The state leaves eConfirm in this same step, so a second press cannot send a second
            // check-in. The window closes while the request is out and opens again if the reply
            // brings a speciality.
            KickCheckIn();
            m_State = eState::eWaitLocationCheckIn;
            kit::ShowBusy(true);
            m_InfoWindow->SetButtonOKEnabled(false);
            m_InfoWindow->SetButtonCloseEnabled(false);
            m_InfoWindow->Close();
            if (IsTutorial()) TutorialMainManager::Instance()->SkipNextState();
            return;
        case Info::eAnsworState::eNone: return;
    }
}

void LocationManager::StepErrorGPSDisabled() {
    if (!ErrorPressed()) return;
    m_State = eState::eWaitEnd;
    // StepWaitGPS has already closed the window on this path, so the tutorial's check-in is
    // skipped and the step returns without CloseInfoWindow.
    if (IsTutorial() && m_bSkipGPSTutorial) {
        SkipTutorialCheckIn(false);
        m_bSkipGPSTutorial = false;
        return;
    }
    CloseInfoWindow();
}

void LocationManager::StepErrorGPSAndroid() {
    if (kit::AnswerOnceOpen(m_InfoWindow, &Info::GetAnswor) != Info::eAnsworState::eOK) return;
    m_InfoWindow->Close();
    m_State = eState::eWaitEnd;
}

void LocationManager::StepConfirmRetryGPS() {
    if (!ConfirmWindow::Instance) return;
    const ConfirmWindow::eAnswer answer = ConfirmWindow::Instance->GetAnswer();
    if (answer == ConfirmWindow::eAnswer::eNo) {
        ConfirmWindow::Instance->Close();
        // Goes straight to eIdle and not through StepWaitEnd, so the touch blocker has to be
        // released here.
        m_State = eState::eIdle;
        if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
        if (IsTutorial()) TutorialMainManager::Instance()->SkipGPSState(false);
    } else if (answer == ConfirmWindow::eAnswer::eYes) {
        ConfirmWindow::Instance->Close();
        // UpdateMain counts this down before it runs eInitialize, so the whole reading starts
        // again after the pause, with the busy display already on.
        m_waitCnt = kRetryWait;
        kit::ShowBusy(true);
        m_State = eState::eInitialize;
    }
}

// ---- The area and the check-in

void LocationManager::KickGetArea() {
    GameServer::Location::Get_Area(
        [self = Ref<LocationManager>(this)](RDHLocationGet_Area& reply) {
            // The handler keeps a Ref and tests it before use, because the reply comes later, when
            // the manager may be gone.
            if (self) self->CallbackGetArea(reply);
        },
        {.lat = m_LocationInfo.lat, .lng = m_LocationInfo.lng}, GameServer::eRetry::DialogCancel);
}

void LocationManager::CallbackGetArea(RDHLocationGet_Area& reply) {
    // A check-in that was ended meanwhile asked for nothing that must be kept.
    if (m_State != eState::eWaitLocationGetArea) return;
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        // IsTooSoon becomes the toEnd argument: true when the server refused because of the
        // interval, false for other failures.
        if (IsTutorial()) SkipTutorialCheckIn(IsTooSoon(reply));
        return EndAfterFailure();
    }
    m_InfoWindow->Open();
    m_InfoWindow->SetLocationLoadingObjActive(false);
    m_InfoWindow->SetCurrentLocation(reply.areaName);
    m_InfoWindow->SetDispNew(!Visits().IsGoneArea(static_cast<AreaParam::eID>(reply.areaId)));
    // The movement is in metres: 12345 reads 12.3km. Without an earlier area the "---- km" from
    // StepInitialize stays.
    if (Visits().GetLastAreaID() != -1)
        m_InfoWindow->SetDistance(fmt::format("{:.1f}km", static_cast<float>(reply.movement) / kMetresPerKilometre));
    // Not the last word: in eConfirm UpdateCountDown runs before StepConfirm and turns OK off
    // again while the interval lasts.
    m_InfoWindow->SetButtonOKEnabled(true);
    m_InfoWindow->SetButtonCloseEnabled(true);
    m_State = eState::eConfirm;
}

void LocationManager::KickCheckIn() {
    GameServer::Location::Checkin(
        [self = Ref<LocationManager>(this)](RDHLocationCheckin& reply) {
            if (self) self->CallbackCheckIn(reply);
        },
        {.lat = m_LocationInfo.lat, .lng = m_LocationInfo.lng}, GameServer::eRetry::DialogCancel);
}

void LocationManager::CallbackCheckIn(RDHLocationCheckin& reply) {
    // The speciality, reward and post steps read the reply from this member after the callback has
    // returned.
    m_RDHLocationCheckIn = reply;
    if (m_State != eState::eWaitLocationCheckIn) {
        // Ended while the check-in was on its way: what it brought is kept, and nothing is shown.
        if (!reply.IsErrorHappened() && reply.Succeeded()) KeepCheckIn(reply);
        return;
    }
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        kit::ShowBusy(false);
        if (IsTutorial()) SkipTutorialCheckIn(IsTooSoon(reply));
        return EndAfterFailure();
    }
    ApplyCheckIn(reply);
}

// Writes the result of a check-in into the local data and returns whether a speciality came. It
// shows nothing, so CallbackCheckIn can use it by itself for a run that was ended meanwhile.
bool LocationManager::KeepCheckIn(const RDHLocationCheckin& reply) {
    Visits().AddAreaID(reply.areaCode, true);
    Visits().SetLastAreaID(reply.areaCode);
    Visits().SetTransTime(LocalClock::GetNowTime());
    GlobalData& session = GlobalData::GetInstance();
    // Read before the total is overwritten, because the missions are told the distance added:
    // 12000 before and 15500 in the reply report 3500. Without playerGet the earlier total counts
    // as 0.
    const int previousMovement = session.playerGet ? session.playerGet->totalMovement : 0;
    if (session.playerGet) session.playerGet->totalMovement = reply.totalMovement;

    // Must come before AddSpecialityBonus: this call sets m_OldZeniNum afresh, and the bonus is
    // then added to it.
    KeepCheckInGains(reply);
    MissionManager& missions = User().GetMissionManager();
    const bool speciality = BroughtSpeciality(reply);
    if (speciality) {
        // Every id is recorded and passed to the building locks, but the bonus below is given for
        // the first id alone.
        for (const int id : reply.specialityIds) {
            Visits().AddSpecialityID(id);
            User().GetBuildingLockManager().OnGetSpecialty(id);
        }
        AddSpecialityBonus(reply.specialityIds[0]);
        // The mission and search lists are made again after the new ids are in, so that they can
        // take them into account.
        missions.CreateMissionList();
        User().GetSearchManager().CreateSearchDataList();
    }
    missions.OnUseLocation(reply.totalMovement - previousMovement);
    // Saving comes last, so that the visit, the gains and the mission progress are in place when
    // it runs.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveBoth();
    return speciality;
}

// What the check-in brought is kept before anything is shown, so that leaving the award pages loses nothing.
void LocationManager::ApplyCheckIn(const RDHLocationCheckin& reply) {
    const bool speciality = KeepCheckIn(reply);
    const CardManager& cards = User().GetCardManager();
    // Makes the callback for KickFavorites, which sets the given state once the server has
    // accepted the favourites.
    const auto next = [this](eState state) { return [this, state] { m_State = state; }; };
    if (speciality) {
        // Loading starts before the favourites request and need not wait for its reply. The busy
        // display stays on along this path until StepWaitLoadTexture finds the loader done.
        SpecialityAtlasLoader::GetInstance().Load();
        if (cards.NeedSetAutoFavorite()) {
            KickFavorites(next(eState::eWaitLoadTexture));
            m_State = eState::eWaitSetAutoFavorites;
        } else {
            m_State = eState::eWaitLoadTexture;
        }
    } else {
        kit::ShowBusy(false);
        if (m_InfoWindow) m_InfoWindow->Close();
        PrepareReward();
        if (m_CharaWindow) m_CharaWindow->Disp(clsCommonDefine::eLayer::UiFrontGame);
        if (cards.NeedSetAutoFavorite()) {
            KickFavorites(next(eState::eRewardConfirm));
            m_State = eState::eWaitSetAutoFavorites;
        } else {
            m_State = eState::eRewardConfirm;
        }
        if (IsTutorial()) TutorialMainManager::Instance()->SkipToGetGPSRewardState();
    }
}

void LocationManager::KeepCheckInGains(const RDHLocationCheckin& reply) {
    PlayerDataManager& player = PlayerData();
    // The old amounts are where the reward gauges start, so they are taken before the gains go in.
    m_OldZeniNum = player.zeni;
    m_OldGachaP = player.friendPoint;
    player.AddZeni(reply.zeni);
    // The reply's friendPoint is the new total and is assigned, while its zeni is a gain and is
    // added. With 100 points before, a reply of 150 leaves 150, not 250.
    player.friendPoint = reply.friendPoint;
    User().GetMissionManager().OnGetKomeZeni(reply.zeni, 0);
    CardManager& cards = User().GetCardManager();
    if (!reply.commanders.empty()) {
        // The collection and the automatic favourites are given the same card object, not two
        // copies.
        const auto card = std::make_shared<CardData>(reply.commanders.front());
        cards.Add(card);
        cards.AddAutoFavorite(card);
    }
    if (!reply.gears.empty()) User().GetGearManager().Add(std::make_shared<GearData>(reply.gears.front()));
}

void LocationManager::AddSpecialityBonus(int specialityID) {
    const auto row = SpecialityParam::Get(specialityID);
    if (!row) return;
    PlayerDataManager& player = PlayerData();
    // The bonus goes into the gauge's starting amount, so the animation shows just the zeni of the
    // reply. From 1000, with a bonus of 300 and 500 in the reply, the gauge runs from 1300 to
    // 1800. A trade_max of 1200 would hold the start at 1200.
    m_OldZeniNum += row->m_Commerce;
    if (const auto level = LevelParam::Get(player.level))
        m_OldZeniNum = std::min<int64_t>(m_OldZeniNum, level->trade_max);
    player.AddZeni(row->m_Commerce);
    player.AddKome(row->m_Rice);
    User().GetMissionManager().OnGetKomeZeni(row->m_Commerce, row->m_Rice);
}

void LocationManager::KickFavorites(std::function<void()> onSuccess) {
    // Kept in a member and not in the request, so that after a failure StepErrorSetAutoFavorites
    // can send again with the same callback.
    m_CallbackSuccessCommanderFavorites = std::move(onSuccess);
    User().GetCardManager().KickFavorites([self = Ref<LocationManager>(this)](RDHBase& reply) {
        if (!self) return;
        if (reply.IsErrorHappened() || !reply.Succeeded()) {
            if (self->m_TouchBlocker) self->m_TouchBlocker->SetActive(true);
            if (CommonBlackBoardController::Instance)
                CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
            self->OpenError(kConnectionErrorText);
            self->m_State = eState::eErrorSetAutoFavorites;
            return;
        }
        // The member is emptied before the call, so a stored callback runs at most once, and an
        // empty one is passed over.
        if (auto then = std::exchange(self->m_CallbackSuccessCommanderFavorites, {})) then();
    });
}

void LocationManager::StepErrorSetAutoFavorites() {
    if (!ErrorPressed()) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // KickFavorites takes its parameter by value, so the callback moves out of the member and back
    // into it. Another failure leads to this step again, and the player can retry as often as
    // needed.
    KickFavorites(std::move(m_CallbackSuccessCommanderFavorites));
    m_State = eState::eWaitSetAutoFavorites;
}

// ---- The speciality and its building

void LocationManager::StepWaitLoadTexture() {
    SpecialityAtlasLoader& atlases = SpecialityAtlasLoader::GetInstance();
    if (!atlases.IsEnd()) return;
    // StepInitSPItem asks the loader for an atlas, so they are created before the state moves on.
    atlases.CreateAtlas();
    kit::ShowBusy(false);
    m_State = eState::eInitSPItem;
}

void LocationManager::StepInitSPItem() {
    // This state is reached only after BroughtSpeciality held, so the reply is stored and its id
    // list is not empty.
    const RDHLocationCheckin& reply = *m_RDHLocationCheckIn;
    m_InfoWindow->SetDispState(Info::eDispState::eSPItem);
    m_InfoWindow->SetButtonOKEnabled(true);
    m_InfoWindow->SetButtonTextureName(SPRITE_NAME_BUTTON_TEXT_CONFIRM);
    m_InfoWindow->SetSubTitle("特産品獲得");
    // An unknown speciality still gets its page, without picture, name or bonus.
    const auto row = SpecialityParam::Get(reply.specialityIds.at(m_CurrentSpecialtyIndex));
    m_InfoWindow->SetItemTexture(row ? SpecialityAtlasLoader::GetInstance().GetAtlas(*row) : nullptr,
                                 row ? row->m_TextureName : std::string());
    m_InfoWindow->SetItemName(row ? row->m_Name : std::string());
    m_InfoWindow->SetItemExplain(row ? row->m_Explain : std::string());
    // With no row the window gets 0 and shows "----".
    m_InfoWindow->SetKomeNum(row ? row->m_Rice : 0);
    m_InfoWindow->SetZeniNum(row ? row->m_Commerce : 0);
    m_InfoWindow->SetGetText(reply.areaName + "の名産品\n「" + (row ? row->m_Name : std::string()) +
                             "」を手に入れました!!");
    m_InfoWindow->Open();
    if (IsTutorial()) TutorialMainManager::Instance()->gotoNextState();
    m_State = eState::eSPItem;
}

void LocationManager::StepSPItem() {
    if (m_InfoWindow->GetAnswor() != Info::eAnsworState::eOK) return;
    m_InfoWindow->Close();
    // The tutorial tells of the building that the speciality opened, or passes that step over.
    const Ref<TutorialMainManager> tutorial = IsTutorial() ? TutorialMainManager::Instance() : nullptr;
    // A newly opened building is told of first, and StepInitReward prepares the reward page after
    // it. Without one the page is prepared here, and the tutorial's step about the building is
    // passed over.
    if (!User().GetBuildingLockManager().GetNotNotifiedBuildingDataForSpeciality().empty()) {
        m_State = eState::eInitBuilding;
        if (tutorial) tutorial->gotoNextState();
        return;
    }
    PrepareReward();
    if (m_CharaWindow) m_CharaWindow->Disp(clsCommonDefine::eLayer::UiHeightGame);
    m_State = eState::eRewardConfirm;
    if (tutorial) tutorial->SkipNextState();
}

void LocationManager::StepInitBuilding() {
    const auto row = SpecialityParam::Get(m_RDHLocationCheckIn->specialityIds.at(m_CurrentSpecialtyIndex));
    // Static, so the list is still there after this step returns. Each run replaces it with one
    // id, or with -1 for an unknown speciality.
    static std::vector<int> shown;
    shown = {row ? row->m_BuildingID : -1};
    // Cleared once the building is about to be shown; otherwise StepSPItem would find it again at
    // the next speciality.
    User().GetBuildingLockManager().ClearNotNotifiedBuildingDataForSpeciality();
    if (m_CharaWindow) {
        m_CharaWindow->SetBuildingIDList(shown);
        m_CharaWindow->SetDispState(Navi::eDispState::eLocationBuilding, false);
        m_CharaWindow->Disp(clsCommonDefine::eLayer::UiHeightGame);
    }
    m_State = eState::eBuilding;
}

void LocationManager::StepBuilding() {
    SpecialityAtlasLoader::GetInstance().Release();
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    // The window is updated first, so the answer read here belongs to this update.
    if (NaviAnswered(static_cast<int>(Navi::eAnswer::eClose))) {
        m_State = eState::eInitReward;
        if (IsTutorial()) {
            const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
            tutorial->gotoNextState();
            tutorial->unrockBuilding = true;
        }
    }
}

// ---- The rewards and the post

void LocationManager::PrepareReward() {
    if (!m_CharaWindow || !m_RDHLocationCheckIn) return;
    const RDHLocationCheckin& reply = *m_RDHLocationCheckIn;
    m_CharaWindow->SetLocationInfo(reply, TweetText(reply));
    // The zeni gauge runs from the old amount by the reply's gain, the point gauge from the old
    // total to the new one. The commander and the gear are null or pointers into
    // m_RDHLocationCheckIn, so that reply must stay unchanged for as long as the window may use
    // them.
    m_CharaWindow->SetUpLocationRewardGageAnimation(
        static_cast<int>(m_OldZeniNum), static_cast<int>(m_OldZeniNum + reply.zeni), m_OldGachaP, reply.friendPoint,
        reply.commanders.empty() ? nullptr : &reply.commanders.front(),
        reply.gears.empty() ? nullptr : &reply.gears.front(), 0, 0);
    m_CharaWindow->SetDispState(Navi::eDispState::eLocationRewardDisp, false);
}

void LocationManager::StepInitReward() {
    PrepareReward();
    m_State = eState::eRewardConfirm;
}

void LocationManager::StepRewardConfirm() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    // A press counts only in the window's open state, not while it is still on its way there.
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    if (m_CharaWindow->GetAnswer() != Navi::eAnswer::eGetReward) return;
    m_CharaWindow->SetDispState(Navi::eDispState::eLocationDispAnim, false);
    m_CharaWindow->BeginLocationRewardGageAnimation();
    // The gains have been in the player data since KeepCheckIn; the estate display takes them up
    // here, as the gauge starts to move.
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    m_State = eState::eRewardDispAnim;
    if (IsTutorial()) TutorialMainManager::Instance()->gotoNextState();
}

void LocationManager::StepRewardDispAnim() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    // The question about a post waits until the gauge has stopped.
    if (m_CharaWindow->IsPlayLocationRewardGageAnimation()) return;
    m_CharaWindow->SetDispState(Navi::eDispState::eLocationTweetConfirm, false);
    m_State = eState::eTweetConfirm;
}

// m_CharaWindow must be set, as StepBuilding makes sure before it calls.
bool LocationManager::NaviAnswered(int answer) {
    const Navi::eAnswer given = m_CharaWindow->GetAnswer();
    return m_CharaWindow->GetWindowState() == Navi::eWindowState::eOpen && static_cast<int>(given) == answer;
}

void LocationManager::StepTweetConfirm() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    const Navi::eAnswer given = m_CharaWindow->GetAnswer();
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    if (given == Navi::eAnswer::eTweet) {
        m_CharaWindow->SetDispState(Navi::eDispState::eLocationTweetSelect, false);
        m_State = eState::eTweetSelect;
    } else if (given == Navi::eAnswer::eCancelTweet) {
        // Without a post the run ends here; StepWaitEnd goes on updating the window until it
        // reports eClose.
        m_CharaWindow->Hide();
        m_State = eState::eWaitEnd;
        if (IsTutorial()) TutorialMainManager::Instance()->gotoNextState();
    }
}

void LocationManager::StepTweetSelect() {
    if (!m_CharaWindow) return;
    m_CharaWindow->UpdateMain();
    const Navi::eAnswer given = m_CharaWindow->GetAnswer();
    if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eOpen) return;
    if (given == Navi::eAnswer::eClose) {
        // Closing the selection leads back to the question and not to the end, so the player can
        // still decline there.
        m_CharaWindow->SetDispState(Navi::eDispState::eLocationTweetConfirm, false);
        m_State = eState::eTweetConfirm;
    } else if (given == Navi::eAnswer::eTweetTwitter && m_Twitter) {
        // The text is handed over before InitAndPost needs it. The window is hidden without a
        // change of page, so a failed post can bring the selection back with DispImmidiate.
        m_Twitter->SetPostText(m_CharaWindow->GetTweetText());
        m_State = eState::eWaitTwitter;
        m_CharaWindow->HideImmidiate();
        m_Twitter->InitAndPost();
    }
}

void LocationManager::StepWaitTwitter() {
    if (!m_Twitter) return;
    const TwitterAccess::eState posted = m_Twitter->GetState();
    if (posted == TwitterAccess::eState::eSuccess) {
        // The state stays eWaitTwitter until CallbackPost comes, so End has to take m_Twitter out
        // of eSuccess; otherwise the next update would send the request again.
        m_Twitter->End();
        KickPost();
    } else if (posted == TwitterAccess::eState::eError) {
        m_Twitter->End();
        m_State = eState::eTweetSelect;
        if (m_CharaWindow) m_CharaWindow->DispImmidiate();
    }
}

void LocationManager::KickPost() {
    kit::ShowBusy(true);
    GameServer::Location::Post(
        [self = Ref<LocationManager>(this)](FriendPointReply& reply) {
            if (self) self->CallbackPost(reply);
        },
        {.sns_otp = m_RDHLocationCheckIn ? m_RDHLocationCheckIn->sns_otp : std::string()},
        GameServer::eRetry::DialogRetryAll);
}

void LocationManager::CallbackPost(FriendPointReply& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        // The window was hidden for the post, so it is shown again for StepTweetSelect to have
        // something to answer.
        m_State = eState::eTweetSelect;
        if (m_CharaWindow) m_CharaWindow->DispImmidiate();
        return;
    }
    // friendPoint is the new total, while gainedFriendPoint is the part named in the message: 10
    // reads 10ガチャPを手に入れました。
    PlayerData().friendPoint = reply.friendPoint;
    // StepWaitEnd holds while the window's state is not eClose, so the state is set here for the
    // window that was hidden at once.
    if (m_CharaWindow) m_CharaWindow->SetWindowStateClose();
    OpenError(Text::Format(kPostReward, reply.gainedFriendPoint));
    m_State = eState::eGachaP;
}

void LocationManager::StepGachaP() {
    if (!ErrorPressed()) return;
    m_State = eState::eWaitEnd;
}

// Picks the message by what the check-in brought: LocationTweet3 without a speciality,
// LocationTweet2 with one but no building, LocationTweet1 with both. Unknown rows give empty
// names, so a text is still made.
std::string LocationManager::TweetText(const RDHLocationCheckin& reply) {
    const auto area = AreaParam::GetByiArea(reply.areaCode);
    // -1 marks an unknown area. It fails the range test below, which keeps the index inside
    // PREF_NAME and gives an empty name instead.
    const int pref = area ? static_cast<int>(area->m_Pref) : -1;
    const std::string prefName =
        pref >= 0 && pref < static_cast<int>(AreaUtil::PREF_NAME.size()) ? AreaUtil::PREF_NAME[pref] : "";
    const float kilometres = static_cast<float>(reply.movement) / kMetresPerKilometre;
    if (!BroughtSpeciality(reply))
        return Text::Format(GameMessage::Get(Msg::LocationTweet3), kilometres, prefName, reply.areaName);
    const auto speciality = SpecialityParam::Get(reply.specialityIds[0]);
    const std::string name = speciality ? speciality->m_Name : std::string();
    if (reply.buildingIds.empty())
        return Text::Format(GameMessage::Get(Msg::LocationTweet2), kilometres, prefName, reply.areaName, name);
    const auto building = BuildingParam::Get(reply.buildingIds[0]);
    return Text::Format(GameMessage::Get(Msg::LocationTweet1), kilometres, prefName, reply.areaName, name,
                        building ? building->m_Name : std::string());
}

// ---- The end

void LocationManager::StepWaitEnd() {
    if (m_CharaWindow) {
        // Still updated here so that its closing can finish; without a character window just the
        // info window is waited for.
        m_CharaWindow->UpdateMain();
        if (m_CharaWindow->GetWindowState() != Navi::eWindowState::eClose) return;
    }
    if (m_InfoWindow && m_InfoWindow->isOpen()) return;
    m_CurrentSpecialtyIndex = 0;
    // Touch is given back only after both windows have closed.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eIdle;
}

// Closes the window at once but still goes through eWaitEnd, which waits for the character window
// and releases the touch blocker.
void LocationManager::EndAfterFailure() {
    CloseInfoWindow();
    m_State = eState::eWaitEnd;
}

void LocationManager::CloseInfoWindow() {
    if (m_InfoWindow && m_InfoWindow->isOpen()) m_InfoWindow->CloseImmediate();
}

// Also carries the post's reward message, not just errors. The state set afterwards polls
// ErrorPressed until the message is dismissed.
void LocationManager::OpenError(const std::string& text) {
    m_Message.Open(text, kWindowTitle);
}

bool LocationManager::ErrorPressed() {
    return m_Message.Dismissed();
}

// To be called only when IsTutorial holds, since the tutorial instance is used here without a
// test.
void LocationManager::SkipTutorialCheckIn(bool toEnd) {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    TutorialMainManager::Instance()->SkipGPSState(toEnd);
}

bool LocationManager::IsTooSoon(const RDHBase& reply) {
    // The result code is looked at only when no error happened, so a failed connection does not
    // count as too soon.
    return !reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::CHECKIN_INTERVAL;
}

Ref<SceneObject> LocationManager::TutorialPart(TownScreen::CheckInPart part) const {
    using Part = TownScreen::CheckInPart;
    if (part == Part::eInfoWindow) return ObjectOf(m_InfoWindow);
    if (!m_CharaWindow) return {};
    // The buttons are found by name, so renaming them in the layout would leave the tutorial
    // without its target. A part that is neither the window, eNaviClose nor eNaviLeft gives
    // ButtonRight.
    const char* name = part == Part::eNaviClose  ? "Frame/ButtonClose"
                       : part == Part::eNaviLeft ? "ButtonLeft"
                                                 : "ButtonRight";
    return m_CharaWindow->Object()->FindRecursive(name);
}

bool LocationManager::IsTutorial() const {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    // True also means that Instance() gave an object, and the steps rely on this when they call
    // the tutorial without a test of their own.
    return tutorial && tutorial->Object()->IsActiveInTree();
}

}  // namespace tw
