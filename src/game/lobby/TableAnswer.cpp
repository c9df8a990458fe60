/*
 * Turns the answer with which a table is left into the lobby move that comes next, by one switch
 * that names each answer.
 */
#include "game/lobby/TableAnswer.h"

#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"

namespace tw {

int TableMoveOf(TableAnswer answer) {
    switch (answer) {
        case TableAnswer::eReturn: return LobbyMove::kList;
        case TableAnswer::eClose: return LobbyMove::kMain;
        case TableAnswer::eSortie: return LobbyMove::kSortie;
        case TableAnswer::eFriendInfo: return LobbyMove::kFriendList;
        case TableAnswer::eInvite: return LobbyMove::kInvite;
        case TableAnswer::eBattle: return LobbyMove::kBattle;
        case TableAnswer::eMemberInfo: return LobbyMove::kMemberList;
        case TableAnswer::eRankingTop: return LobbyMove::kRankingTop;
        // No answer leaves the switch and gets the same result as a value outside the enum.
        case TableAnswer::eNone: break;
    }
    return SubSceneScreen::MOVE_NONE;
}

}  // namespace tw
