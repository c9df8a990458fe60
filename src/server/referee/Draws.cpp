/*
 * Derives repeatable draws from one stored seed per lord: the same seed, kind and names give the
 * same source again, and the account keeps only the seed.
 */
#include "server/referee/Draws.h"

#include "server/routes/Route.h"

namespace tw::Server {
namespace {

/// The lord's seed, drawn once.
struct DrawSeed {
    int64_t seed = 0;
    FIELDS(seed);
};
constexpr const char* kDrawSeed = "drawseed";

int64_t SeedOf(Call& call) {
    if (const auto kept = call.account.Find<DrawSeed>(kDrawSeed, 0)) return kept->seed;
    const DrawSeed fresh{.seed = static_cast<int64_t>(call.random.Next())};
    call.account.Put(kDrawSeed, 0, fresh);
    return fresh.seed;
}

}  // namespace

void KeepDrawSeed(Call& call) {
    SeedOf(call);
}

Random KeptDraw(Call& call, DrawOf of, std::initializer_list<int64_t> names) {
    Random mixer(static_cast<uint64_t>(SeedOf(call)));
    mixer.Seed(mixer.Next() ^ static_cast<uint64_t>(of));
    // Each name is mixed into the state left by the one before, so their order matters too.
    for (const int64_t name : names) mixer.Seed(mixer.Next() ^ static_cast<uint64_t>(name));
    return Random(mixer.Next());
}

}  // namespace tw::Server
