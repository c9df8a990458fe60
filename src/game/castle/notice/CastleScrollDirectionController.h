// The town's notices: after things happen to the lord, the hanging scroll unrolls over the dimmed town with a title,
// and the navigator tells the details, one notice after another, until nothing is left to tell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/api/MissionApi.h"
#include "game/api/records/Player.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/search/SearchManager.h"
#include "game/master/Emission.h"
#include "game/ui/ConfirmWindowLight.h"
#include "game/ui/ScrollDirectionController.h"

namespace tw {

class CastleCharaWindowController;
class CastleEventChara;
class CastleGridFlicker;
class CastleLoginBonusWindow;
class LevelUpRewardWindow;
class MissionManager;
class ParticleSystem;
class TwitterAccess;
struct LevelRow;
struct MissionRow;

/// Decides which notice is due, plays it step by step, changes the player's data that it reports (level rewards,
/// mission rewards, dummy battle rewards), and tells the town screen when the whole chain is over. The town screen
/// calls Setup once, then, whenever it is idle and isRemainDirection is true, UpdateMain every frame until GetAnswer
/// gives eEnd. Between notices the machine goes from one end straight to the next notice's first state, so that the
/// town sees one eEnd for a whole chain.
class CastleScrollDirectionController : public Component {
    COMPONENT(CastleScrollDirectionController, Component);

public:
    // The tutorial reads some of these numbers, so none of them moves.
    enum class eState {
        eIdle,
        eInitLevelDirection,
        eWaitLevelUpParamForward,
        eDispLevelUpParam,
        eWaitLevelUpParamEnd,
        eWaitLevelUpItemForward,
        eDispLevelUpItem,
        eWaitLevelUpItemEnd,
        eInitNotifiedLevelUpSpecialBonusDirection,
        eWaitNotifiedLevelUpSpecialBonusForward,
        eDispNotifiedLevelUpSpecialBonus,
        eWaitNotifiedLevelUpSpecialBonusEnd,
        eInitClearMissionDirection,
        eWaitClearMissionLoadEventChara,
        eWaitClearMissionForward,
        eDispClearMissionMessage,
        eDispClearMissionGetRewardConfirm,
        eWaitMissionClear,
        eErrorMissionClear,
        eWaitMissionGetReward,
        eErrorMissionGetReward,
        eErrorGotReward,
        eWaitSetAutoFavorites,
        eErrorSetAutoFavorites,
        eWaitMissionCardGetDirection,
        eWaitClearMIssionMoveGage,
        eDispClearMissionContributionConfirm,
        eDispClearMissionContributionSelect,
        eWaitClearMissionTwitter,
        eWaitClearMissionFacebook,
        eWaitClearMissionPost,
        eDispClearMissionPostRewardGachaP,
        eWaitClearMissionEnd,
        eInitClearMissionOpenBuilding,
        eWaitClearMissionOpenBuildingForward,
        eDispClearMissionOpenBuilding,
        eWaitClearMissionOpenBuildingClose,
        eWaitLoadEventChara,
        eInitNewEventMissionDirection,
        eWaitNewEventMissionForward,
        eDispNewEventMission,
        eWaitNewEventMissionEnd,
        eInitNewMissionDirection,
        eWaitNewMissionForward,
        eDispNewMission,
        eWaitNewMissionEnd,
        eInitLoginBonusDirection,
        eWaitLoginBonusDirectionForward,
        eDispLoginBonusItem,
        eWaitLoginBonusDirectionEnd,
        eInitLoginSpecialityInfo,
        eDispLoginSpecialityInfo,
        eWaitLoginSpecialityEnd,
        eInitLoginDummyRewardInfo,
        eDispLoginDummyRewardInfo,
        eWaitLoginDummyRewardEnd,
        eInitLoginGachaPInfo,
        eDispLoginGachaPInfo,
        eWaitLoginGachaPInfoEnd,
        eInitLoginLordInfo,
        eDispLoginLordInfo,
        eWaitLoginLordInfoEnd,
        eInitSpecialtyDirection,
        eWaitSpecialtyDirection,
        eInitFriendOpenBuildingDirection,
        eWaitFriendOpenBuildingDirection,
        eInitFriendCloseBuildingDirection,
        eWaitFriendCloseBuildingDirection,
        eInitLevelUpCard,
        eWaitLevelUpCardForward,
        eDispLevelUpCard,
        eWaitLevelUpCardEnd,
        eInitSearchAnnounce,
        eWaitSearchAnnounce,
        eDispSearchAnnounce,
        eWaitSearchAnnounceEnd,
        eInitNewSearchDirection,
        eWaitNewSearchForward,
        eDispNewSearch,
        eWaitNewSearchEnd,
        eMissionTimeOver,
        eInitOpenRaidMulti,
        eWaitOpenRaidMultiForward,
        eDispOpenRaidMulti,
        eDispOpenRaidMultiConfrim,
        eWaitOpenRaidMulti,
        eWaitOpenRaidMultiWebView,
        eInitNotifiedBuildSpecialBonusDirection,
        eWaitNotifiedBuildSpecialBonusForward,
        eDispNotifiedBuildSpecialBonus,
        eWaitNotifiedBuildSpecialBonusEnd,
        eMax
    };

    enum class eAnswer {
        eNone,
        eEnd,                  ///< All notices are over.
        eUpdatePlayerState,    ///< Currencies or the level changed; the chain goes on.
        eOpenRaidMultiWebView  ///< The player asked for the raid help page; the notices are over.
    };

    /// Lines to a page of a paged notice.
    static constexpr int PAGE_LINES = 7;
    static constexpr float BANNER_WIDTH = 200;
    static constexpr float MISSION_BANNER_WIDTH = 270;
    /// Higher than the navigator window's top, so that the mission's name on the scroll stays in sight over it.
    static constexpr Vector3 BANNER_POS{0, 235, 0};
    static constexpr Vector3 LOGIN_BANNER_POS{0, 135, 0};
    /// Where the three texts of the banner stand unless a notice says otherwise.
    static constexpr float FORWARD_X = -355;
    static constexpr float MIDDLE_X = -190;
    static constexpr float END_X = -15;
    /// The lord level from which the united sieges are announced.
    static constexpr int RAID_OPEN_LEVEL = 30;

    /// The component of the castle scene.
    static inline Ref<CastleScrollDirectionController> Instance;

    /// Once, when the town is set up: the navigator window and the flicker of the newly opened cells.
    void Setup(float gridSize);
    /// One step of the state machine.
    void UpdateMain();
    /// Chooses the next due notice and sets its first state; false when nothing is due.
    bool isRemainDirection();
    void BeginLoginBonusDirection() { m_State = eState::eInitLoginBonusDirection; }
    /// Sets the one-time notice of the build bonus when it is due and nothing else plays.
    void BeginNotifiedBuildSpecialBonusDirection();
    /// The answer since the last read, which the read clears.
    eAnswer GetAnswer() { return std::exchange(m_Anser, eAnswer::eNone); }
    eState state() const { return m_State; }
    /// Marks the united sieges as open to the lord and tells the server; its reply is not waited for.
    void WtbUnlockRequest();
    void DestroyForReturnTitle();

    // ---- The texts of the notices, which depend on tables only

    /// Pages of PAGE_LINES lines, joined by line breaks unless `joined` is false (then each line brings its own);
    /// the closing text goes onto the last page. No lines give no pages.
    static std::vector<std::string> MakePages(const std::vector<std::string>& lines, const std::string& closing,
                                              bool joined = true);
    /// What a new level brings, line by line; `bonusLevel` is the level up to which coins and rice are not told.
    static std::string LevelUpText(const LevelRow& before, const LevelRow& after, int newLevel, int bonusLevel);
    /// The lines of the login information notices, or empty when there is nothing to tell.
    static std::string DummyRewardText(const RDHTypes::SocialBonus& bonus);
    static std::string GachaPointText(const RDHTypes::SocialBonus& bonus);
    static std::string LordLevelUpText(const std::vector<RDHTypes::LvupCommanders>& commanders);
    static std::string SpecialityText(int64_t ryo, int64_t kome);
    /// The line of a commander whose level rose on an expedition, with its own line break.
    static std::string SearchLevelUpLine(int cardID, int previousLevel, int nextLevel);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Step = void (CastleScrollDirectionController::*)();
    using eTextState = ScrollDirectionController::eTextState;
    static const Step kSteps[];

    // ---- Shared steps
    Ref<ScrollDirectionController> Banner() const;
    /// Texts, title picture and place of the banner; the middle text keeps the default colour.
    void SetBanner(const std::string& forward, float forwardX, const std::string& middle, const std::string& end,
                   float endX, eTextState kind, Vector3 pos = BANNER_POS);
    /// Pause on, width 200, layer 19.
    void BeginBanner();
    void NaviText(const std::string& text, eEmission emission, bool bEvent = false);
    /// When the banner has paused: the message layout, shown on layer 17.
    void StepForward(eState next);
    /// When the player taps the paused banner (or closes the window where `closeCounts`), the window goes and the
    /// banner rolls up.
    void StepDisp(eState next, bool closeCounts);
    /// The same with pages: each tap shows the next page; after the last one the window goes and the banner rolls.
    void StepDispPaged(eState next, bool bEvent);
    /// Whether the banner and the window are both done.
    bool IsEnded();
    /// The next notice, or the end of the chain.
    void NextOrFinish();
    /// Takes the missions just added, to be told next: an event character's after he has loaded.
    eState TakeNewMissions(MissionManager& missions);
    /// The opening of the searches, told once, or else the routes just added; nothing while neither is new.
    std::optional<eState> TakeSearchNews(SearchManager& searches);
    /// Ends the chain; `blockTutorial` also stops touches under a running tutorial until its next step.
    void Finish(eAnswer answer = eAnswer::eEnd, bool blockTutorial = true);
    void StartPages(const std::vector<std::string>& lines, const std::string& closing, bool joined = true);
    void PlayPaperSnow();
    void StopPaperSnow();
    void PlaySe(int se);
    bool IsNaviOpen() const;
    /// The pictures of event characters, which the castle mode keeps; null outside it.
    static CastleEventChara* EventChara();
    bool IsNaviClose() const;
    void CreateBuildingIDList();
    /// The second banner that announces opened buildings; `withIcons` loads the icons of backgrounds and effects.
    void BeginOpenedBanner(bool withIcons);

    // ---- Level up and the special bonuses
    void StepInitLevelDirection();
    void StepWaitLevelUpParamForward() { StepForward(eState::eDispLevelUpParam); }
    void StepDispLevelUpParam() { StepDisp(eState::eWaitLevelUpParamEnd, false); }
    void StepWaitLevelUpParamEnd();
    void StepWaitLevelUpItemForward();
    void StepDispLevelUpItem() { StepDisp(eState::eWaitLevelUpItemEnd, true); }
    void StepWaitLevelUpItemEnd();
    void StepInitNotifiedLevelUpSpecialBonus();
    void StepWaitNotifiedLevelUpSpecialBonusForward() { StepForward(eState::eDispNotifiedLevelUpSpecialBonus); }
    void StepDispNotifiedLevelUpSpecialBonus();
    void StepWaitSpecialBonusEnd();
    void StepInitNotifiedBuildSpecialBonus();
    void StepWaitNotifiedBuildSpecialBonusForward() { StepForward(eState::eDispNotifiedBuildSpecialBonus); }
    void StepDispNotifiedBuildSpecialBonus();
    void FinishLevelNotice();

    // ---- Mission clear
    void StepInitClearMissionDirection();
    void StepWaitClearMissionLoadEventChara();
    void PlayMissionBanner();
    void StepWaitClearMissionForward();
    void StepDispClearMissionMessage();
    void StepDispClearMissionGetRewardConfirm();
    void StepErrorMissionRetry();
    void StepErrorGotReward();
    void StepErrorSetAutoFavorites();
    void StepWaitMissionCardGetDirection();
    void StepWaitClearMissionMoveGage();
    void StepDispClearMissionContributionConfirm();
    void StepDispClearMissionContributionSelect();
    void StepWaitClearMissionTwitter();
    void StepDispClearMissionPostRewardGachaP();
    void StepWaitClearMissionEnd();
    void StepInitClearMissionOpenBuilding();
    void StepWaitClearMissionOpenBuildingForward();
    void StepDispClearMissionOpenBuilding();
    void StepWaitClearMissionOpenBuildingClose();
    void StepMissionTimeOver();
    void OpenTimeOver();
    void MissionEnd();
    void AdvanceTutorialOutsideClear();
    void KickMissionClear();
    void KickMissionGetReward();
    void KickMissionPost();
    void KickCommanderFavorites();
    void CallbackMissionClear(RDHBase& reply);
    void CallbackMissionGetReward(RDHMissionGetreward& reply);
    void CallbackMissionPost(FriendPointReply& reply);
    void CallbackCommanderFavorites(RDHBase& reply);
    void TakeReward(const RDHMissionGetreward& reply);
    void OpenRetry(const std::string& text, eState errorState);
    /// While a shared window asks the player something, the navigator is out of sight and the banner lets touches
    /// through; both come back after it.
    void LetErrorThrough(bool through);
    void ShowRewardGauge();

    // ---- Missions and searches added, commanders levelled up, searches opened
    void StepWaitLoadEventChara();
    void StepInitNewEventMission();
    void StepWaitNewEventMissionForward() { StepForward(eState::eDispNewEventMission); }
    void StepDispNewEventMission() { StepDispPaged(eState::eWaitNewEventMissionEnd, m_bEventPages); }
    void StepWaitNewEventMissionEnd();
    void StepInitNewMission();
    void StepWaitNewMissionForward() { StepForward(eState::eDispNewMission); }
    void StepDispNewMission() { StepDispPaged(eState::eWaitNewMissionEnd, false); }
    void StepWaitPlainEnd();
    void StepInitLevelUpCard();
    void StepWaitLevelUpCardForward();
    void StepDispLevelUpCard();
    void StepWaitLevelUpCardEnd();
    void StepInitSearchAnnounce();
    void StepWaitSearchAnnounce() { StepForward(eState::eDispSearchAnnounce); }
    void StepDispSearchAnnounce() { StepDisp(eState::eWaitSearchAnnounceEnd, false); }
    void StepWaitSearchAnnounceEnd();
    void StepInitNewSearch();
    void StepWaitNewSearchForward() { StepForward(eState::eDispNewSearch); }
    void StepDispNewSearch() { StepDispPaged(eState::eWaitNewSearchEnd, false); }
    void StepWaitNewSearchEnd();

    // ---- Login bonus and the login information
    void StepInitLoginBonusDirection();
    void StepWaitLoginBonusDirectionForward();
    void StepDispLoginBonusItem();
    void StepWaitLoginBonusDirectionEnd();
    /// A navigator message without a banner, with the close button.
    void OpenInfo(const std::string& text, eState disp);
    void StepDispInfo(eState end);
    void StepDispLoginSpecialityInfo() { StepDispInfo(eState::eWaitLoginSpecialityEnd); }
    void StepDispLoginDummyRewardInfo() { StepDispInfo(eState::eWaitLoginDummyRewardEnd); }
    void StepDispLoginGachaPInfo() { StepDispInfo(eState::eWaitLoginGachaPInfoEnd); }
    void StepDispLoginLordInfo() { StepDispInfo(eState::eWaitLoginLordInfoEnd); }
    void StepInitLoginSpecialityInfo();
    void StepWaitLoginSpecialityEnd();
    void StepInitLoginDummyRewardInfo();
    void StepWaitLoginDummyRewardEnd();
    void StepInitLoginGachaPInfo();
    void StepWaitLoginGachaPInfoEnd();
    void StepInitLoginLordInfo();
    void StepWaitLoginLordInfoEnd();
    /// After the dummy battles: the gacha points, the commanders or the end.
    void GachaPointTest();
    void FinishLogin();

    // ---- The building windows and the raids
    void OpenRewardWindow(std::vector<int>& list, int dispState, eState next);
    void StepInitSpecialtyDirection();
    void StepInitFriendOpenBuildingDirection();
    void StepInitFriendCloseBuildingDirection();
    void StepWaitRewardWindow();
    void StepInitOpenRaidMulti();
    void StepWaitOpenRaidMultiForward();
    void StepDispOpenRaidMulti();
    void StepDispOpenRaidMultiConfrim();
    void StepWaitOpenRaidMulti();
    void StepWaitOpenRaidMultiWebView();

    Ref<LevelUpRewardWindow> m_LevelupRewardWindow;
    Ref<CastleLoginBonusWindow> m_LoginBonusWindow;
    Ref<CastleCharaWindowController> m_CharaWindow;
    /// The flow's own message in the shared error window.
    ErrorMessage m_Message;
    Ref<CastleGridFlicker> m_GridFlicker;
    Ref<TwitterAccess> m_TwitterAccess;
    Ref<SceneObject> m_EffectObject;
    Ref<ParticleSystem> m_EffectPaperSnow;

    eState m_State = eState::eIdle;
    eAnswer m_Anser = eAnswer::eNone;
    std::vector<int> m_BuildingIDList;
    std::vector<int> m_BuildingIDListOfSpeciality;
    std::vector<int> m_BGIDList;
    std::vector<int> m_EffectIDList;
    std::vector<int> m_AddedMissionIDArray;
    std::vector<int> m_AddedSearchIDArray;
    std::vector<std::string> m_StringList;
    int m_CurrentIndex = 0;
    bool m_bEventPages = false;
    std::vector<SearchManager::LevelupCard> m_LevelupCardList;
    int m_CleardMIssionID = -1;
    /// The gems that the clear of the mission being taken paid for a level gained, which its gauge counts.
    int m_LevelGems = 0;
    ConfirmWindowLight m_Dialog;
    int m_EventCharaId = 0;
    /// Whether the question of the raid help page has stood for a frame.
    bool m_bRaidQuestionAsked = false;
};

}  // namespace tw
