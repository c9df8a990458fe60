// How long a device takes to present what the server has resolved, at a battle's normal speed. The server lets the
// next side's or lord's time begin once the devices have shown what came before.
#pragma once

#include <algorithm>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Siege.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/SkillEffectClock.h"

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

/// A siege's devices play skills in their short form. Without its attack effect a skill takes them about five seconds:
/// the step to its user, its name and the camera on it and on its targets, the messages of what it changed, and the
/// pause after the entry. Its effects take their own time more. A skill that the server does not know takes the full
/// form's time.
constexpr double kShortSkillSeconds = 5;

inline double SiegeActSeconds(const RDHTypes::ActData& act) {
    if (act.act != GameServer::eAct::Skill) return ActSeconds(act.act);
    // The levels of a skill play the same effects.
    BattleSkillParam::Ptr skill = BattleSkillParam::Get(act.actParam);
    if (!skill) skill = BattleSkillParam::GetSkillParam(act.actParam, 0);
    if (!skill) return kSkillSeconds;
    return kShortSkillSeconds + SkillTiming::ShortEffectsSeconds(*skill);
}

/// A lord's walk in a siege, as a device plays it: his soldiers step out, for a second at most, and then walk his
/// route at the siege's pace, the slowest of them 2.55 cells a second.
constexpr double kStepOutSeconds = 1;
constexpr double kLordCellsPerSecond = 2.55;
/// A lord's blow in a siege: he turns to the target, his soldiers step out and strike, and the hit is shown.
constexpr double kLordBlowSeconds = 2.1;

/// How long a device takes to walk a lord along the route of his act: the cells after the one he starts from.
inline double LordWalkSeconds(const RDHTypes::WTBHistory& entry) {
    if (entry.tracks.size() < 2) return 0;
    return kStepOutSeconds + static_cast<double>(entry.tracks.size() - 1) / kLordCellsPerSecond;
}

/// How long the devices take to show a lord's act: his walk, what he struck and who fell. The next lord's time begins
/// after it, so that the playback does not eat his turn.
inline TimeSpan PlaybackOf(const std::vector<RDHTypes::WTBHistory>& entries) {
    double seconds = 0;
    for (const RDHTypes::WTBHistory& entry : entries) seconds += LordWalkSeconds(entry);
    for (const RDHTypes::WTBHistory& entry : entries) {
        if (!entry.act || entry.results.empty()) continue;
        const GameServer::eAct act = entry.act->act;
        const bool blow = act == GameServer::eAct::Attack || act == GameServer::eAct::RangeAttack;
        seconds += blow ? kLordBlowSeconds : SiegeActSeconds(*entry.act);
        for (const RDHTypes::ActResult& result : entry.results) {
            if (result.damage >= 1 && result.remainHp <= 0) seconds += kDeathSeconds;
        }
    }
    return TimeSpan::FromSeconds(seconds);
}

/// How long the next lord's device plays an act before it shows his turn. It shows the turn after the first entry with
/// steps of its own (a blow, a skill, a revival, poison) that no later entry concerns him beyond: a skill concerns
/// every lord, and a blow, a deadly poison or an act of his own unit concerns him. Without such an entry his turn
/// shows at once, and the rest plays on behind it.
inline TimeSpan PlaybackBeforeTurnOf(const std::vector<RDHTypes::WTBHistory>& entries,
                                     const RDHTypes::WTBUnitData& next) {
    using GameServer::eAct;
    const auto onNext = [&](const RDHTypes::ActResult& result) {
        return result.playerId == next.playerId && result.deckId == next.deckId;
    };
    const auto concerns = [&](const RDHTypes::WTBHistory& entry) {
        if (!entry.act) return false;
        const eAct act = entry.act->act;
        if (act == eAct::Skill && !entry.results.empty()) return true;
        if (entry.uid == next.uid) return true;
        if (act == eAct::Attack || act == eAct::RangeAttack) return std::ranges::any_of(entry.results, onNext);
        return act == eAct::Poison && std::ranges::any_of(entry.results, [&](const RDHTypes::ActResult& result) {
                   return onNext(result) && result.remainHp < 1;
               });
    };
    const auto showsAnAct = [](const RDHTypes::WTBHistory& entry) {
        if (!entry.act) return false;
        const eAct act = entry.act->act;
        return act == eAct::Attack || act == eAct::Skill || act == eAct::RangeAttack || act == eAct::Revive ||
               act == eAct::Poison;
    };
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (showsAnAct(*entry) && std::none_of(entry + 1, entries.end(), concerns))
            return PlaybackOf({entries.begin(), entry + 1});
    }
    return {};
}

/// How long the devices take to show the garrison's acts: they walk its units together and then strike all its blows
/// together, while its skills and revivals come one after another. A walk with a blow takes them about five seconds.
inline TimeSpan GarrisonPlaybackOf(const std::vector<RDHTypes::WTBHistory>& entries) {
    double seconds = 0;
    if (std::ranges::any_of(entries, [](const RDHTypes::WTBHistory& entry) { return !entry.tracks.empty(); }))
        seconds += kMovesSeconds;
    const auto strikes = [](const RDHTypes::WTBHistory& entry) {
        return entry.act && !entry.results.empty() &&
               (entry.act->act == GameServer::eAct::Attack || entry.act->act == GameServer::eAct::RangeAttack);
    };
    if (std::ranges::any_of(entries, strikes)) seconds += kAttackSeconds;
    for (const RDHTypes::WTBHistory& entry : entries) {
        if (entry.act && !entry.results.empty() && !strikes(entry)) seconds += SiegeActSeconds(*entry.act);
    }
    return TimeSpan::FromSeconds(seconds);
}

}  // namespace tw::Server::playback

namespace tw::Server::playback {

// ---- Battles that the device resolves ----
//
// A device plays a battle against the computer at up to four times its normal speed, may fast-forward each blow and
// skill after its first half second, and, with the computer leading the lord's units, leaves out the animation of a
// unit's fall. What it never leaves out is the battle's opening and, for each unit that falls, the camera's stop on
// it. A claim for what a battle brought comes no sooner than that has played.

/// The fastest of the battle speeds that the lord may choose.
constexpr double kLocalTopSpeed = 4;
/// The opening of a battle before its first command, at normal speed: the fade-in, the banner of its start and that
/// of the first turn.
constexpr double kLocalOpeningSeconds = 2;
/// The camera's stop on a unit that falls, and the pause after it, at normal speed.
constexpr double kLocalFallSeconds = 0.5;

/// The least time from a battle's start on the device until it can have ended, with `falls` units fallen.
inline TimeSpan LeastLocalPlaybackOf(int falls) {
    return TimeSpan::FromSeconds((kLocalOpeningSeconds + falls * kLocalFallSeconds) / kLocalTopSpeed);
}

}  // namespace tw::Server::playback
