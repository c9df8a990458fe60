// The one way a decided command leaves the battle screen: the act of a unit goes to whoever resolves this kind of
// battle, and its answer is handled by one table of what each kind of act changes.
#pragma once

#include <optional>

#include "game/battle/playback/PlaybackSupport.h"
#include "game/master/GameMessage.h"

namespace tw {

class BattleMainManager;

namespace ActSender {

/// The commands that end a unit's turn with an act.
enum class eKind { Move, Avoid, Attack, Skill, Build };

/// What sets one kind of act apart from the others.
struct Effects {
    bool enteredAction;   ///< The unit has acted, not only moved.
    bool avoids;          ///< Accepted, the unit takes the avoiding stance.
    bool clearsHitInfo;   ///< Accepted, the unit forgets the hit that cut its walk short.
    bool clearsQueue;     ///< The act goes out alone: queued and running requests are dropped first.
    bool sentInTutorial;  ///< The tutorial's script takes it; otherwise the tutorial accepts it unsent.
    bool asksWhenTaken;   ///< A taken cell asks whether to reload also in the tutorial.
};
Effects EffectsOf(eKind kind);

/// What became of an act: accepted, the battle is over, the unit's cell was taken, or refused.
enum class eAnswer { Accepted, BattleOver, CellTaken, HistoryChanged, Refused };
/// The answer that a result code stands for.
eAnswer AnswerOf(int resultCode, bool unitedSiege = false);

/// The notice that a siege gives instead of a question when it refuses an act of `kind` with `resultCode`: a cell
/// that another lord took or is on his way to, a target that may not be attacked, a sealed skill. None for the other
/// refusals, which only put the unit back.
std::optional<GameMessage::eID> SiegeNoticeOf(eKind kind, int resultCode);

/// Sends the current unit's act of `kind`, with the route on trial, and handles the answer. The act record of a
/// move or an avoid is made here; an attack, a skill or a build must already be written on the unit. An answer that
/// comes after the battle was left, or for a unit that is gone, is dropped. The device answers inside the call.
void Send(eKind kind, BattleUnit& unit);

/// The success effects: the unit is spent, the selection goes and the screen waits for the next unit.
void Accept(eKind kind, BattleUnit& unit);

/// The act is taken back: the unit stands again where its turn began, and its selection goes.
void Unwind(BattleMainManager& mgr, BattleUnit& unit);

/// Whether the screen has been left, after which answers and timers change nothing.
bool HasLeft(const BattleMainManager& mgr);

}  // namespace ActSender

}  // namespace tw
