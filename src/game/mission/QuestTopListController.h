// The mission list of the castle hub: the missions under way and cleared in the first two tabs (normal and
// limited-period), those waiting for their post in the third, with badges of what the lord can act on and a filter by
// category. A started mission opens its detail, from which the lord can jump to where it is worked on; a cleared one
// is confirmed with the server and its reward taken from here; a rewarded one can be posted about for gacha points.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/NavigatorWindow.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/Emission.h"
#include "game/mission/QuestTopDispData.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class CastleBadgeController;
class Label;
class MissionFilterWindow;
class QuestTopCellController;
class QuestTopDetailWindow;
class TwitterAccess;
struct FriendPointReply;
struct LevelReply;
struct RDHMissionGetreward;
struct RDHMissionGet_Challenge_List;

class QuestTopListController : public CastleMenuListController {
    COMPONENT(QuestTopListController, CastleMenuListController);

public:
    enum class eState {
        eLoadTexture = 0,
        eWaitGetChallengeList = 1,
        eErrorGetChallengeList = 2,
        eMain = 3,
        eDetail = 4,
        eCompleteDetail = 5,
        eWaitMissionClear = 6,
        eErrorMissionClear = 7,
        eWaitMissionGetReward = 8,
        eErrorMissionGetReward = 9,
        eErrorGotReward = 10,
        eWaitGageMove = 11,
        eWaitSetAutoFavorites = 12,
        eErrorSetAutoFavorites = 13,
        eWaitCardGetDirection = 14,
        eConfirm = 16,
        eTweet = 17,
        eWaitTweet = 18,
        eReward = 20,
        eWaitMissionPost = 21,
        eDispRewardGachaP = 22,
        eInitNewBuidingScroll = 23,
        eWaitNewBuildingScrollOpen = 24,
        eDispNewBuilding = 25,
        eWaitNewBuildingScrollClose = 26,
        eSelectFilterType = 27,
        eWaitLoadEventChara = 29,
        eWaitLoadConfirmEventChara = 30,
        eWaitLoadTweetConfirmEventChara = 31,
        eWaitLoadEventCharaIconMenu = 32,
        eWaitLoadEventCharaIcon = 33,
        eWaitLoadBGEffectAsset = 34,
    };
    /// What the hub does next: the screen where the chosen mission is worked on.
    enum class eAnswer {
        eNone = 0,
        eJumpShop = 1,
        eJumpBattleTable = 2,
        eJumpRaidTable = 3,
        eJumpGPS = 4,
        eJumpFriendSearch = 5,
        eJumpFriendList = 6,
        eJumpSearchTable = 7,
        eJumpOther = 8,
    };

    static constexpr int CELLNUM = 8;
    static constexpr int CELLHEIGHT = 142;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 250;
    static constexpr Vector4 CLIPRANGE{0, 0, 902, 490};
    /// The first cell's place, from the top middle of the list.
    static constexpr Vector2 FIRST_CELL{0, -76};
    /// The list's arrows show from so many missions; as the page opens without characters' icons to load, from fewer.
    static constexpr int ARROW_MIN_SHOWN = 6;
    static constexpr int ARROW_MIN_SHOWN_AT_OPENING = 5;
    /// The condition of the missions that are fulfilled by searching.
    static constexpr int kSearchCondition = 701;

    /// The missions of a tab in display order, the badge counts over both first tabs, the display records of the
    /// started missions of the tab, and whether a listed mission rewards a building, a background or an effect.
    struct Listing {
        std::vector<int> ids;
        int normal = 0;
        int special = 0;
        std::map<int, QuestTopDispData> records;
        bool existRewardBuilding = false;
    };
    static Listing CreateMissionList(const MissionManager& missions, eTabState tab, MissionManager::eCategory filter);

    /// The screen that a jump from the detail window's row leads to, by the mission's condition.
    static eAnswer JumpOf(int condition, const std::vector<int>& cpuBattles);

    int GetAnswer() override { return static_cast<int>(std::exchange(m_Answer, eAnswer::eNone)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    /// Only the list at rest changes its tab: a change while the navigator read a mission brought the list back to
    /// rest under it, and nothing answered the navigator's buttons any more.
    bool TakesTabChange() override { return m_State == eState::eMain; }
    /// Not while a mission's question, reward, post or detail speaks through the navigator, or waits on the server
    /// for it: the navigator is the page's to answer and to put away.
    bool IsClosable() override;
    void OnChangeTab(eTabState tab) override;
    eState GetPageState() const { return m_State; }
    const std::vector<Ref<QuestTopCellController>>& GetButtonArray() const { return m_ButtonArray; }
    /// The icons of backgrounds and town effects for the cells' rewards; none until they have come in.
    std::shared_ptr<Atlas> GetBGEffectAtlas() const { return m_AtlasBGEffect; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void OnClickButton(Ref<SceneObject> button);
    void OnClickFilterButton();

protected:
    void Awake() override;
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    void BuildList();
    void ShowList(int arrowsFrom = ARROW_MIN_SHOWN);
    void UpdateLoadTexture();
    void KickGetChallengeList();
    void CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply);
    void OpenDetail();
    void UpdateCompleteDetail();
    void UpdateDetail();
    void Jump(int condition);
    void ReturnFromJump();
    /// The navigator's lesson on searching, which the first search jump gives in its place; false when it is not due.
    bool StartSearchLesson();
    void UpdateSelectFilterType();
    // The clear, the reward and the post, told by the navigator's window.
    void AskForReward();
    void AskForPost();
    void UpdateConfirm();
    void KickMissionClear();
    void KickMissionGetReward();
    void CallbackMissionClear(LevelReply& reply);
    void CallbackMissionGetReward(RDHMissionGetreward& reply);
    void TakeReward(const RDHMissionGetreward& reply);
    void ShowRewardGauge();
    void KickFavorites();
    void UpdateWaitCardGetDirection();
    void UpdateWaitGageMove();
    void UpdateReward();
    void UpdateTweet();
    void UpdateWaitTweet();
    void KickMissionPost();
    void CallbackMissionPost(FriendPointReply& reply);
    void UpdateRewardMessage();
    void UpdateInitNewBuildingScroll();
    void UpdateWaitNewBuildingScrollOpen();
    void UpdateDispNewBuilding();
    void UpdateWaitNewBuildingScrollClose();
    /// Back to the list, built again.
    void EndFlow();
    /// Lays the navigator's window out for the selected mission.
    void Navi(NavigatorWindow::eDispState layout);
    void OpenRetry(const std::string& text, eState errorState);
    void OpenMessage(const std::string& text, eState state);
    void UpdateRetry();
    void UpdateMessage();
    void BackToMain(bool rebuild);
    // The event characters who present some missions in the navigator's place.
    /// The characters of the listed missions, in list order; an id may repeat.
    std::vector<int> EventCharaIds() const;
    /// The character of a mission whose row names one now, or 0.
    static int EventCharaOf(int missionId);
    /// Asks for the icons of the listed missions' characters and waits for them in `wait`; false when none is named.
    bool LoadEventCharaIcons(bool reload, eState wait);
    void UpdateWaitLoadEventCharaIcon();
    /// The icon of a mission's character for its cell, or none.
    std::shared_ptr<Atlas> EventIconOf(int missionId) const;
    /// Asks for the selected mission's character with a face and waits for it in `wait`; false when it has none.
    bool LoadEventChara(eEmission face, eState wait);
    void UpdateWaitLoadEventChara();
    void ReleaseEventChara();
    void OpenNaviDetail();
    /// Builds the list for the tab and filter, then shows it once the characters' icons are in.
    void RebuildAndShow();
    /// Asks for the icons of backgrounds and town effects; only from the list at rest.
    void StartLoadBGEffectIcon();
    void UpdateWaitLoadBGEffectAsset();

    std::vector<Ref<QuestTopCellController>> m_ButtonArray;
    Ref<CastleBadgeController> m_BadgeYellow;
    Ref<CastleBadgeController> m_BadgePink;
    Ref<SceneObject> m_TouchBlocker;
    Ref<QuestTopDetailWindow> m_DetailWindow;
    Ref<MissionFilterWindow> m_FilterWindow;
    Ref<Label> m_FilterLabel;
    /// Told when the tab and the filter leave nothing to list.
    Ref<Label> m_LabelEmpty;
    Ref<TwitterAccess> m_TwitterAccess;
    Ref<NavigatorWindow> m_CharaWindow;
    /// The list's own message in the shared error window.
    ErrorMessage m_Message;
    ScreenModal m_Modal;
    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    /// The last jump, kept past the hub's reading of it so that the list can be put back as it stood once the lord
    /// returns; and where the list stood when he jumped.
    eAnswer m_JumpState = eAnswer::eNone;
    float m_JumpScrollValue = 0;
    /// The page has been set up again since the jump: the lord is back on it.
    bool m_bSetupSinceJump = false;
    std::vector<int> m_MissionIDList;
    std::map<int, QuestTopDispData> m_MissionDataDictionary;
    bool m_ExistRewardBuilding = false;
    /// The question from which the post input was opened.
    eState m_OldState = eState::eMain;
    /// The last reward opened a building, a background or a town effect, as these lists hold.
    bool m_bOpenBuilding = false;
    /// A retry was asked for; the request goes out once the question has closed.
    bool m_bRetrying = false;
    std::vector<int> m_BuildingIDList, m_BGIDList, m_EffectIDList;
    int m_SelectedMissionID = -1;
    /// The gems that the clear of the mission being taken paid for a level gained, which its gauge counts.
    int m_LevelGems = 0;
    /// The selected mission's character wears the navigator's window.
    bool m_bEventCharaLoaded = false;
    /// The characters whose icons the store holds for the cells.
    std::vector<int> m_EventIconIds;
    std::shared_ptr<Atlas> m_AtlasBGEffect;
    AssetTicket m_BGEffectIconHandle = kNoTicket;
    MissionManager::eCategory m_FilterType = MissionManager::eCategory::eAll;
};

ENUM_NAMES(QuestTopListController::eState, eLoadTexture, eWaitGetChallengeList, eErrorGetChallengeList, eMain,
           eCompleteDetail, eWaitMissionClear, eErrorMissionClear, eWaitMissionGetReward, eErrorMissionGetReward,
           eErrorGotReward, eWaitGageMove, eWaitSetAutoFavorites, eErrorSetAutoFavorites, eWaitCardGetDirection,
           eConfirm, eTweet, eWaitTweet, eReward, eWaitMissionPost, eDispRewardGachaP, eInitNewBuidingScroll,
           eWaitNewBuildingScrollOpen, eDispNewBuilding, eWaitNewBuildingScrollClose, eSelectFilterType,
           eWaitLoadEventChara, eWaitLoadConfirmEventChara, eWaitLoadTweetConfirmEventChara,
           eWaitLoadEventCharaIconMenu, eWaitLoadEventCharaIcon, eWaitLoadBGEffectAsset);
ENUM_NAMES(QuestTopListController::eAnswer, eNone, eJumpShop, eJumpBattleTable, eJumpRaidTable, eJumpGPS,
           eJumpFriendSearch, eJumpFriendList, eJumpSearchTable, eJumpOther);

}  // namespace tw
