#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/api/LocationApi.h"
#include "game/core/screens/TownScreen.h"
#include "game/location/GPSManager.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class CastleCharaWindowController;
class CastleEstateDispController;
class LocationInfoWindow;
class TwitterAccess;

/// The check-in, which runs inside the town screen: read the position, ask the server for its area, show where the
/// player is and since when he may check in again, check in on his word, keep the visit, show the speciality and the
/// building that it opened, count the rewards up in the navigator's window, and offer to post about it.
///
/// The town calls Setup with its own set-up, Disp to start a check-in and UpdateMain every frame of its location
/// state, and goes back to its main state once GetState reads eIdle.
class LocationManager : public Component {
    COMPONENT(LocationManager, Component);

public:
    enum class eState {
        eIdle = 0,
        eInitialize = 1,
        eWaitGPS = 2,
        eWaitLocationGetArea = 3,
        eConfirm = 4,
        eWaitLocationCheckIn = 5,
        eWaitSetAutoFavorites = 6,
        eErrorSetAutoFavorites = 7,
        eWaitLoadTexture = 8,
        eInitSPItem = 9,
        eSPItem = 10,
        eInitBuilding = 11,
        eBuilding = 12,
        eInitReward = 13,
        eRewardConfirm = 14,
        eRewardDispAnim = 15,
        eTweetConfirm = 16,
        eTweetSelect = 17,
        eWaitTwitter = 18,
        eWaitFacebook = 19,
        eWaitLocationPost = 20,
        eGachaP = 21,
        eErrorGPSDisabled = 22,
        eErrorGPSInitialize = 23,
        eErrorGPSSearching = 24,
        eErrorGPSAndroid = 25,
        eConfirmRetryGPS = 26,
        eConfirmNoRetryGPS = 27,
        eErrorRetryGPS = 28,
        eWaitEnd = 29,
        eEnd = 30,
    };

    static constexpr const char* SPRITE_NAME_BUTTON_TEXT_CHECKIN = "UI_main_text_120";
    static constexpr const char* SPRITE_NAME_BUTTON_TEXT_CONFIRM = "UI_main_text_112";

    void Setup();
    void Disp();
    void UpdateMain();
    eState GetState() const { return m_State; }
    /// Stops a reading and ends the check-in.
    void Hide();
    /// Ends a check-in at once, for a town that goes while one runs: its window, the navigator's window that it
    /// opened, its dimmer and its blocker all go, since they stand outside the town and nothing would end them once
    /// the town no longer runs. What a check-in already sent still comes in and is kept; nothing more is shown.
    void Abort();
    /// What the tutorial's check-in chapter points at; empty while that window is not there.
    Ref<SceneObject> TutorialPart(TownScreen::CheckInPart part) const;

    /// The count-down's text with this much left.
    static std::string CountDownText(TimeSpan left);
    /// The post text of a check-in.
    static std::string TweetText(const RDHLocationCheckin& reply);

private:
    using StateHandler = void (LocationManager::*)();
    static StateHandler HandlerOf(eState state);

    void UpdateCountDown();
    void StepInitialize();
    void StepWaitGPS();
    void StepConfirm();
    void StepErrorSetAutoFavorites();
    void StepWaitLoadTexture();
    void StepInitSPItem();
    void StepSPItem();
    void StepInitBuilding();
    void StepBuilding();
    void StepInitReward();
    void StepRewardConfirm();
    void StepRewardDispAnim();
    void StepTweetConfirm();
    void StepTweetSelect();
    void StepWaitTwitter();
    void StepGachaP();
    void StepErrorGPSDisabled();
    void StepErrorGPSAndroid();
    void StepConfirmRetryGPS();
    void StepWaitEnd();
    void StepNothing() {}

    void KickGetArea();
    void CallbackGetArea(RDHLocationGet_Area& reply);
    void KickCheckIn();
    void CallbackCheckIn(RDHLocationCheckin& reply);
    /// Keeps the check-in on the device and hands out what it brought.
    void ApplyCheckIn(const RDHLocationCheckin& reply);
    /// The visit, the gains and the missions of a check-in, kept on the device; true when it brought a speciality.
    bool KeepCheckIn(const RDHLocationCheckin& reply);
    /// The coins, gacha points, commander and gear that a check-in brought, kept with what the purse held before.
    void KeepCheckInGains(const RDHLocationCheckin& reply);
    /// The coins and rice of a speciality's first find; one that the table does not know gives none.
    void AddSpecialityBonus(int specialityID);
    void KickPost();
    void CallbackPost(FriendPointReply& reply);
    void KickFavorites(std::function<void()> onSuccess);
    void PrepareReward();
    void OpenError(const std::string& text);
    /// True once, when the message of OpenError has been dismissed.
    bool ErrorPressed();
    void CloseInfoWindow();
    void EndAfterFailure();
    bool IsTutorial() const;
    /// A check-in that cannot serve the tutorial: the dimmer goes and the tutorial passes its check-in over, to the
    /// chapter's end when `toEnd`.
    void SkipTutorialCheckIn(bool toEnd);
    /// The server refused the check-in because the last one was too recent.
    static bool IsTooSoon(const RDHBase& reply);
    /// The navigator's window is open, and its answer is read (and cleared) at the same look.
    bool NaviAnswered(int answer);

    eState m_State = eState::eIdle;
    Ref<LocationInfoWindow> m_InfoWindow;
    Ref<CastleEstateDispController> m_EstateDisp;
    Ref<TwitterAccess> m_Twitter;
    Ref<SceneObject> m_TouchBlocker;
    ErrorMessage m_Message;
    Ref<CastleCharaWindowController> m_CharaWindow;
    GPSManager::LocationParam m_LocationInfo;
    std::optional<RDHLocationCheckin> m_RDHLocationCheckIn;
    int m_CurrentSpecialtyIndex = 0;
    float m_waitCnt = 0;
    bool m_bSkipGPSTutorial = false;
    int64_t m_OldZeniNum = 0;
    int m_OldGachaP = 0;
    std::function<void()> m_CallbackSuccessCommanderFavorites;
};

ENUM_NAMES(LocationManager::eState, eIdle, eInitialize, eWaitGPS, eWaitLocationGetArea, eConfirm, eWaitLocationCheckIn,
           eWaitSetAutoFavorites, eErrorSetAutoFavorites, eWaitLoadTexture, eInitSPItem, eSPItem, eInitBuilding,
           eBuilding, eInitReward, eRewardConfirm, eRewardDispAnim, eTweetConfirm, eTweetSelect, eWaitTwitter,
           eWaitFacebook, eWaitLocationPost, eGachaP, eErrorGPSDisabled, eErrorGPSInitialize, eErrorGPSSearching,
           eErrorGPSAndroid, eConfirmRetryGPS, eConfirmNoRetryGPS, eErrorRetryGPS, eWaitEnd, eEnd);

}  // namespace tw
