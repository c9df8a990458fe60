/*
 * Runs a menu whose buttons, captions, badges and answers are matched by index alone, so their
 * orders must agree. A click stores the answer that belongs to the button, and GetAnswer hands it
 * out once and puts eMax back. Badge numbers are counted afresh from the session data whenever
 * UpdateBadge runs.
 */
#include "game/friends/FriendTopMenuListController.h"
#include "game/master/GameMessage.h"

#include <algorithm>

#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/friends.h"
#include "platform/services/Community.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// What each entry leads to, beside the name that its button shows.
constexpr std::array<GameMessage::eID, FriendTopMenuListController::CELLNUM> kExplanations{
    Msg::InfoFriendTable,           Msg::InfoFriendApplication, Msg::InfoFriendSearch, Msg::InfoFriendMailReceive,
    Msg::InfoFriendMailSendHistory, Msg::InfoFriendRanking,     Msg::InfoFriendLobi,   Msg::InfoFriendIineHistory};
// An upper limit for what a badge shows: 250 unread letters read as 99.
constexpr int kBadgeMost = 99;

}  // namespace

DEFINE_COMPONENT(FriendTopMenuListController) {
    BINDS(m_ButtonArray, m_LabelButtonInfoArray, m_BadgeArray);
    HANDLERS(OnClickButton);
}

void FriendTopMenuListController::AfterSetup(CastleList::eState state) {
    if (state != CastleList::eState::eFriendTop) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    SetupRoop(static_cast<int>(m_ButtonArray.size()), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE,
              ScrollType::eVertical);
    // Drops an answer left from an earlier visit, which would otherwise be taken as a fresh click.
    m_AnswerState = eAnswerState::eMax;
    UpdateCell();
    m_State = eState::eMain;
    if (m_ArrowController) m_ArrowController->Disp();
    // The cover is lifted only once its fade-in has ended.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
    UpdateBadge();
}

void FriendTopMenuListController::UpdateCell() {
    // Bounded by both arrays, so a scene with fewer labels gets just the captions it has room for.
    for (size_t i = 0; i < m_LabelButtonInfoArray.size() && i < kExplanations.size(); ++i) {
        m_LabelButtonInfoArray[i]->SetText(GameMessage::Get(kExplanations[i]));
    }
}

// The cases are indices into ANSWER_ARRAY: 0 the ally list, 1 the applications, 3 the received
// letters. Another index gives 0.
int FriendTopMenuListController::BadgeCount(int index) {
    const GlobalData& session = GlobalData::GetInstance();
    const auto count = [&](auto test) {
        // Rows may be null; those are passed over before the test reads them.
        return static_cast<int>(std::ranges::count_if(
            session.friendList, [&](const GlobalData::FriendPtr& row) { return row && test(*row); }));
    };
    switch (index) {
        case 0:
            return count([](const RDHTypes::Friendship& row) {
                // An accepted ally counts as new until the player data knows the id as an old
                // friend.
                return row.state == GameServer::eFriendState::Accepted && !PlayerData().IsOldFriend(row.playerId);
            });
        case 1:
            return count(
                [](const RDHTypes::Friendship& row) { return row.state == GameServer::eFriendState::Proposed; });
        case 3: return session.mailUnReadNum;
        default: return 0;
    }
}

void FriendTopMenuListController::UpdateBadge() {
    for (size_t i = 0; i < m_BadgeArray.size(); ++i) {
        m_BadgeArray[i]->SetNum(std::clamp(BadgeCount(static_cast<int>(i)), 0, kBadgeMost), true);
    }
}

void FriendTopMenuListController::OnClickButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain) return;
    const auto found = std::ranges::find(m_ButtonArray, button);
    // An object that is not among the bound buttons changes nothing.
    if (found == m_ButtonArray.end()) return;
    const eAnswerState answer = ANSWER_ARRAY[static_cast<size_t>(found - m_ButtonArray.begin())];
    // The community opens over the game; the hub stays where it is.
    if (answer == eAnswerState::eLobby) return Community::StartChat();
    m_AnswerState = answer;
}

}  // namespace tw
