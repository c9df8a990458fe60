// The tutorial's first battle is not resolved: its four turns are written out here, and the device answers each turn
// request with the written reply. The replies have the server's shape, so the battle screen plays them as any other.
#pragma once

#include "base/DateTime.h"
#include "game/api/BattleApi.h"

namespace tw {

class Battle;
class BattleUnit;

/// Builds the written replies from the units that the battle already has: their cells, soldiers, names and cards come
/// from them, and only the acts, the damage, the drops and the moves are fixed. It keeps no state: the reply depends
/// only on whether the battle is opening and on the turn asked for, and asking again builds it again from the units
/// as they stand. Every reply sets the live units' skill points as a side effect.
///
/// The battle must hold the player's two units (P0 and P1, the first two of the player's id), the computer's first
/// unit (E0, the player's id + 100) and its second (E1, + 101). A battle without them gets replies without history.
class TutorialBattleScript {
public:
    /// The player's first move, the enemy's first and second moves. Each is turned round (times -1) when the player
    /// fights for the West.
    static constexpr int STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_X_01 = 0;
    static constexpr int STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_Y_01 = 2;
    static constexpr int STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_X_01 = 3;
    static constexpr int STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_Y_01 = -2;
    static constexpr int STATIC_BATTLE01_WESTTURN02_MOVE_OFFSET_X_00 = 0;
    static constexpr int STATIC_BATTLE01_WESTTURN02_MOVE_OFFSET_Y_00 = -1;
    /// What the first enemy drops, and the coin of the last.
    static constexpr int kDroppedCard = 70000;
    static constexpr int kLastDropZeni = 100;
    /// The number of scripted turns; the battle is finished once the last is built.
    static constexpr int kTurns = 4;

    /// The reply for `turn`, 0 meaning the battle's turn counter; `opening` gives the start reply whatever the turn.
    /// Turns other than 1 to 4 give a reply with every field at its default.
    static RDHBattleGetturninfo Getturninfo(Battle& battle, bool opening, int turn, DateTime now);

    /// +1 when the player fights for the East, -1 for the West: the direction of every scripted move.
    static int Sign(const Battle& battle);

private:
    static void SetTurnInfo_Battle01_Start(Battle& battle, RDHBattleGetturninfo& reply);
    static void SetTurnInfo_Battle01_PlayerTurn01(Battle& battle, RDHBattleGetturninfo& reply);
    static void SetTurnInfo_Battle01_EnemyTurn01(Battle& battle, RDHBattleGetturninfo& reply);
    static void SetTurnInfo_Battle01_PlayerTurn02(Battle& battle, RDHBattleGetturninfo& reply);
    static void SetTurnInfo_Battle01_EnemyTurn02(Battle& battle, RDHBattleGetturninfo& reply);
};

}  // namespace tw
