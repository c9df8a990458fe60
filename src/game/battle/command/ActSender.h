// The one way a decided command leaves the battle screen: the act of a unit goes to whoever resolves this kind of
// battle, and its answer is handled by one table of what each kind of act changes on success.
#pragma once

#include "game/battle/playback/PlaybackSupport.h"

namespace tw {

namespace ActSender {

/// The commands that end a unit's turn with an act.
enum class eKind { Move, Attack };

/// What each kind of act does once it is accepted.
struct Effects {
    bool enteredAction;  ///< The unit has acted, not only moved.
};
Effects EffectsOf(eKind kind);

/// What became of an act: accepted, the battle is over, the unit's cell was taken, or refused.
enum class eAnswer { Accepted, BattleOver, CellTaken, Refused };
/// The answer that a result code stands for.
eAnswer AnswerOf(int resultCode);

/// Sends the current unit's act of `kind`, with the route on trial, and handles the answer. An answer that comes
/// after the battle was left, or for a unit that is gone, is dropped. The device answers inside the call.
void Send(eKind kind, BattleUnit& unit);

/// The success effects: the unit is spent, the selection goes and the screen waits for the next unit.
void Accept(eKind kind, BattleUnit& unit);

}  // namespace ActSender

}  // namespace tw
