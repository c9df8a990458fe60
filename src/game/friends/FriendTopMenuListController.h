// The ally menu of the castle's hub window: the ally table, the applications, the search, the letters received and
// sent, the rankings, the community and the likes received, with counts of what is new on three of them.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "game/ui/CastleMenuListController.h"

namespace tw {

class CastleBadgeController;
class Label;

class FriendTopMenuListController : public CastleMenuListController {
    COMPONENT(FriendTopMenuListController, CastleMenuListController);

public:
    enum class eState { eMain, eWaitInputID, eWaitLoadAnim };
    enum class eAnswerState {
        eList,
        eApplication,
        eSearch,
        eMailReceive,
        eMailSendList,
        eRanking,
        eLobby,
        eIineHistory,
        eVisitFriend,
        eMax
    };

    static constexpr int CELLNUM = 8;
    static constexpr int CELLHEIGHT = 96;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = -250;
    static constexpr Vector4 CLIPRANGE{0, 0, 902, 492};
    static constexpr Vector2 FIRST_CELL{0, 190};
    static constexpr std::array<eAnswerState, CELLNUM> ANSWER_ARRAY{
        eAnswerState::eList,         eAnswerState::eApplication, eAnswerState::eSearch, eAnswerState::eMailReceive,
        eAnswerState::eMailSendList, eAnswerState::eRanking,     eAnswerState::eLobby,  eAnswerState::eIineHistory};

    int GetAnswer() override { return static_cast<int>(std::exchange(m_AnswerState, eAnswerState::eMax)); }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    void AfterOnEnable() override { UpdateBadge(); }

    using CastleMenuListController::UpdateCell;
    void UpdateCell() override;
    void UpdateBadge();
    /// The count on the badge of a button: unseen allies, applications received, unread letters.
    static int BadgeCount(int index);

    void OnClickButton(Ref<SceneObject> button);
    const std::vector<Ref<SceneObject>>& GetButtonArray() const { return m_ButtonArray; }

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterDelete() override { m_State = eState::eMain; }

private:
    eState m_State = eState::eMain;
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Label>> m_LabelButtonInfoArray;
    std::vector<Ref<CastleBadgeController>> m_BadgeArray;
    eAnswerState m_AnswerState = eAnswerState::eMax;
};

}  // namespace tw
