// The mission list of the castle hub: the missions under way and cleared in the first two tabs (normal and
// limited-period), those waiting for their post in the third, with badges of what the lord can act on. A cleared
// mission is confirmed with the server and its reward taken from here.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/mission/MissionManager.h"
#include "game/ui/CastleMenuListController.h"

namespace tw {

class CastleBadgeController;
class Label;
struct LevelReply;
struct RDHMissionGetreward;
struct RDHMissionGet_Challenge_List;

/// One mission of the list: its name, what it asks, and where it stands.
class QuestTopCellController : public Component {
    COMPONENT(QuestTopCellController, Component);

public:
    void SetMission(int missionID, int successState);
    int GetMissionID() const { return m_MissionID; }

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelState;
    Ref<SceneObject> m_ObjectState;
    Ref<SceneObject> m_ObjectClear;
    int m_MissionID = -1;
};

class QuestTopListController : public CastleMenuListController {
    COMPONENT(QuestTopListController, CastleMenuListController);

public:
    enum class eState {
        eWaitGetChallengeList = 1,
        eErrorGetChallengeList = 2,
        eMain = 3,
        eCompleteDetail = 5,
        eWaitMissionClear = 6,
        eErrorMissionClear = 7,
        eWaitMissionGetReward = 8,
        eErrorMissionGetReward = 9,
        eErrorGotReward = 10,
        eWaitSetAutoFavorites = 12,
        eErrorSetAutoFavorites = 13,
        eConfirm = 16,
        eReward = 20,
    };
    enum class eAnswer { eNone = 0 };

    static constexpr int CELLNUM = 8;
    static constexpr int CELLHEIGHT = 142;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 250;
    static constexpr Vector4 CLIPRANGE{0, 0, 902, 490};
    /// The first cell's place, from the top middle of the list.
    static constexpr Vector2 FIRST_CELL{0, -76};
    static constexpr int ARROW_MIN_SHOWN = 6;

    /// The missions of a tab in display order, and the badge counts over both first tabs.
    struct Listing {
        std::vector<int> ids;
        int normal = 0;
        int special = 0;
    };
    static Listing CreateMissionList(const MissionManager& missions, eTabState tab, MissionManager::eCategory filter);

    int GetAnswer() override { return static_cast<int>(std::exchange(m_Answer, eAnswer::eNone)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    void OnChangeTab(eTabState tab) override;
    eState GetPageState() const { return m_State; }
    const std::vector<int>& GetMissionIDList() const { return m_MissionIDList; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void OnClickButton(Ref<SceneObject> button);

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    void BuildList();
    void ShowList();
    void KickGetChallengeList();
    void CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply);
    void AskForReward();
    void KickMissionClear();
    void KickMissionGetReward();
    void CallbackMissionClear(LevelReply& reply);
    void CallbackMissionGetReward(RDHMissionGetreward& reply);
    void KickFavorites();
    void OpenRetry(const std::string& text, eState errorState);
    void OpenMessage(const std::string& text, eState state);
    void UpdateConfirm();
    void UpdateRetry();
    void UpdateMessage();
    void BackToMain(bool rebuild);

    std::vector<Ref<QuestTopCellController>> m_ButtonArray;
    Ref<CastleBadgeController> m_BadgeYellow;
    Ref<CastleBadgeController> m_BadgePink;
    Ref<SceneObject> m_TouchBlocker;
    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    std::vector<int> m_MissionIDList;
    int m_SelectedMissionID = -1;
    MissionManager::eCategory m_FilterType = MissionManager::eCategory::eAll;
};

ENUM_NAMES(QuestTopListController::eState, eWaitGetChallengeList, eErrorGetChallengeList, eMain, eCompleteDetail,
           eWaitMissionClear, eErrorMissionClear, eWaitMissionGetReward, eErrorMissionGetReward, eErrorGotReward,
           eWaitSetAutoFavorites, eErrorSetAutoFavorites, eConfirm, eReward);

}  // namespace tw
