// The draws that the server makes for a lord, kept once made: each is read from a source seeded by a seed of the
// lord's own, which the server draws once as it draws everything else, keeps and never tells, and by what names the
// draw, among them how many such draws came before it. A request that is refused keeps nothing, so that the same draw
// asked again reads the same.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/Random.h"

namespace tw::Server {

struct Call;

/// What a draw is of, the first of its names.
enum class DrawOf : int64_t { GachaCards = 1, SeriesTreasureBox = 2 };

/// The source of one draw of the lord's, named by what it is of and by `names`.
Random KeptDraw(Call& call, DrawOf of, std::initializer_list<int64_t> names);
/// Makes the lord's seed, where he has none yet, in a request that keeps it before any draw of his is asked for: a
/// draw that made the seed itself and was refused would find another.
void KeepDrawSeed(Call& call);

}  // namespace tw::Server
