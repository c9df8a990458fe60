// How long a device takes to present what the server has resolved, at a battle's normal speed. The server lets the
// next side's or lord's time begin once the devices have shown what came before.
#pragma once

#include "game/api/records/Battle.h"

namespace tw::Server::playback {

/// The walks of one turn, played together.
constexpr double kMovesSeconds = 4;
constexpr double kSkillSeconds = 7.5;
constexpr double kAttackSeconds = 1.6;
/// Each unit that falls.
constexpr double kDeathSeconds = 3.2;
constexpr double kRevivalSeconds = 2;

/// The presentation of one act that struck or healed someone; an act without results shows nothing of its own.
constexpr double ActSeconds(GameServer::eAct act) {
    using GameServer::eAct;
    switch (act) {
        case eAct::Skill: return kSkillSeconds;
        case eAct::Attack:
        case eAct::RangeAttack: return kAttackSeconds;
        case eAct::Revive: return kRevivalSeconds;
        default: return 0;
    }
}

}  // namespace tw::Server::playback
