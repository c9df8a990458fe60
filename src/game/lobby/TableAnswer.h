// What a table of battles answers the castle as the player leaves it.
#pragma once

namespace tw {

/// The battle table and the raid table are left the same ways; only the battle table opens the rankings.
enum class TableAnswer {
    eNone = 0,
    eReturn = 1,
    eClose = 2,
    eSortie = 3,
    eFriendInfo = 4,
    eInvite = 5,
    eBattle = 6,
    eMemberInfo = 7,
    eRankingTop = 8
};

/// The castle state that an answer leads to; SubSceneScreen::MOVE_NONE for none.
int TableMoveOf(TableAnswer answer);

}  // namespace tw
