// The information of a unit that may not act now: its status, and either where it may go or, for a unit of the
// player's side that has moved or acted this turn, what it did, over its head.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/api/BattleApi.h"
#include "game/battle/playback/ProcessBase.h"

namespace tw {

class BattleUnit;

/// What a unit's act of this turn reads over its head.
struct ActText {
    std::string text;
    Color color;
};
ActText ActTextOf(GameServer::eAct act);

/// The last entry with an act of the unit `playerId`/`deckId` in the history of `turn`; null for turn 0, a turn that
/// the battle does not hold, or a unit that did not act in it.
const RDHTypes::BattleHistory* TurnActOf(BattleMainManager& mgr, int playerId, int deckId, int turn);

/// Shows on the board the act that `unit` chose this turn (a touch on its act balloon): a wait lets the unit go; an
/// attack marks its target with both status windows, and a shot's gear its reach; a skill shows its area round the
/// aimed cell with the units' icons hidden. The balloon gives way to the unit's comment again.
void ShowTurnAct(BattleMainManager& mgr, BattleUnit& unit, const RDHTypes::ActData& act);

/// Ends after its start. The turn's acts of a server's battle are fetched first; the answer is taken only when the
/// server accepted it and its turn is one that the store keeps. A second touch on the unit while its act shows takes
/// the text away.
class PROC_OnClickInfo : public ProcessBase {
public:
    explicit PROC_OnClickInfo(bool callByCommand);
    BattleState state() const override { return BattleState::WaitInfo; }
    void Abort() override;
    std::string ToString() const override { return "OnClickInfo"; }

    /// The acts of the turn, after a re-get (`reply`), or as the battle holds them (null).
    void CallbackGetTurnInfo(const RDHBattleGetturninfo* reply);

protected:
    void Init() override;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tw
