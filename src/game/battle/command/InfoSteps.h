// The information of a unit that may not act now: its status, and either where it may go or, for a unit of the
// player's side that has moved or acted this turn, what it did, over its head.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/api/BattleApi.h"
#include "game/battle/playback/ProcessBase.h"

namespace tw {

/// What a unit's act of this turn reads over its head.
struct ActText {
    std::string text;
    Color color;
};
ActText ActTextOf(GameServer::eAct act);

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
