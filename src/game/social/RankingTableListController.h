// The ranking table of the castle's hub window: up to a hundred players of one ranking, or the lord's own row alone,
// with the action balloon of a tapped row (visit the town, show the commander, send or withdraw an ally request).
// The hub fetches the rows and pushes them in before Setup; this page sends only the ally requests.
#pragma once

#include <utility>
#include <vector>

#include "game/api/records/Social.h"
#include "game/friends/BalloonRowLift.h"
#include "game/friends/FriendTableBalloonController.h"
#include "game/social/RankingTableCellController.h"
#include "game/social/RankingTopMenuListController.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Label;
struct RDHBase;

class RankingTableListController : public CastleMenuListController {
    COMPONENT(RankingTableListController, CastleMenuListController);

public:
    using eKind = RankingTopMenuListController::eAnswerState;
    enum class eState { eMain, eErrorDataEmpty, eWaitFriendPropose, eWaitFriendWithDraw, eWaitLoadAnim, eErrorFriend };
    enum class eAnswer { eNone, eBack, eGetTopRanking, eGetOwnRanking, eVisit, eCommanderDetail };

    static constexpr int CELLNUM = 7;
    static constexpr int CELLHEIGHT = 96;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = 120;
    static constexpr Vector4 CLIPRANGE{0, 0, 902, 492};
    static constexpr Vector2 FIRST_CELL{0, -52};
    /// The arrows show from this many rows on.
    static constexpr int ARROW_MIN_SHOWN = 6;

    // What the hub pushes in after a ranking reply. Each keeps, in reply order, the rows whose score counts.
    void SetRankingDataArray(const std::vector<RDHTypes::LikeRanking>& rows);
    void SetRankingDataArray(const std::vector<RDHTypes::VisitorRanking>& rows);
    void SetRankingDataArray(const std::vector<RDHTypes::MovementRanking>& rows);
    void SetRankingDataArray(const std::vector<RDHTypes::SpecialityRanking>& rows);
    void SetRankingDataArray(const std::vector<RDHTypes::consecutiveBattleTurnRanking>& rows);
    void SetRankingDataArrayBattleKills(const std::vector<RDHTypes::BattleListRanking>& rows);
    void SetRankingDataArrayBattleActivePoint(const std::vector<RDHTypes::BattleListRanking>& rows);
    void SetRankingDataArray(const std::vector<RDHTypes::SingleBattleRanking>& rows);
    /// The lord's own row: his first deck's leader, his castle level and name, with this place and score.
    void SetOwnRankingState(int rank, int value);
    /// Back to the whole list.
    void InitState();

    int GetAnswer() override { return static_cast<int>(std::exchange(m_Answer, eAnswer::eNone)); }
    bool IsReturnTitleEnable() override;
    eState GetPageState() const { return m_State; }
    eKind GetRankingState() const { return m_RankingState; }
    const std::vector<RankingData>& GetRankingData() const { return m_RankingDataArray; }
    const std::vector<float>& GetRankValues() const { return m_RankValue; }
    const RankingData& GetOwnRankData() const { return m_OwnRankData; }

    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

    void OnClickButton(Ref<SceneObject> cell);
    void OnLongTouchIcon(Ref<SceneObject> icon);
    void OnClickChangeStateButton();
    void OnReleaseButton() {}

protected:
    void Awake() override;
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    template <class Row, class Score>
    void Keep(const std::vector<Row>& rows, eKind kind, Score score);
    void LayOutRing(int rows);
    void SetupTable();
    void ShowArrows(bool shown);
    int DataIndexOf(const SceneObject* cellObject) const;
    const RankingData* SelectedRow() const;
    void ShowDetail(const RankingData& row);
    void UpdateMain();
    void ReactToBalloon(FriendTableBalloonController::eAnswer answer);
    void SendRelation(eState wait);
    void CallBackFriendPropose(RDHBase& reply);
    void CallBackFriendWithDraw(RDHBase& reply);
    void ProcessFriendAPIError(RDHBase& reply);
    void RefreshEmptyLabel();

    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    eAnswer m_NextAnswer = eAnswer::eNone;
    eKind m_RankingState = eKind::eList;
    bool m_bTopRanking = true;
    int m_SelectedDataIndex = -1;

    std::vector<RankingData> m_RankingDataArray;
    std::vector<float> m_RankValue;
    /// Indices into m_RankingDataArray of the rows shown in the whole-list view.
    std::vector<int> m_RankingDispList;
    RankingData m_OwnRankData;
    float m_OwnRankValue = 0;
    std::vector<int> m_spList;

    std::vector<Ref<RankingTableCellController>> m_ButtonArray;
    Ref<Label> m_LabelEmpty;
    Ref<SceneObject> m_ChangeStateButton;
    Ref<Label> m_ChangeStateLabel;
    Ref<FriendTableBalloonController> m_Balloon;
    /// A row low in the list is lifted beside the balloon's first button, or 盟友申請 would stand beside it.
    BalloonRowLift m_RowLift;
    Ref<SceneObject> m_TouchBlocker;
    ScreenModal m_Modal;
};

ENUM_NAMES(RankingTableListController::eState, eMain, eErrorDataEmpty, eWaitFriendPropose, eWaitFriendWithDraw,
           eWaitLoadAnim, eErrorFriend);

}  // namespace tw
