#include "server/store/Ratings.h"

#include <algorithm>
#include <cmath>

namespace tw::Server::Ratings {
namespace {

/// Where a lord's rating starts, and where the computer's lords stand.
constexpr int kStart = 1500;
/// The most that one result moves a rating.
constexpr double kStep = 32;
/// The gap between two ratings at which the higher is expected to win ten times as often as the lower.
constexpr double kTenfoldGap = 400;

struct Rating {
    int rate = 0;
    /// The newest battle counted, so that a battle is counted once however often its result is asked for.
    int lastFieldId = 0;
    FIELDS(rate, lastFieldId);
};

/// The share of the points that a lord rated `own` is expected to take from one rated `other`.
double Expected(int own, int other) {
    return 1.0 / (1.0 + std::pow(10.0, (other - own) / kTenfoldGap));
}

/// The rating after a result worth `score` (1 a win, ½ a draw, 0 a loss); it never falls to 0, which means none.
int Moved(int own, int other, double score) {
    return std::max(1, static_cast<int>(std::lround(own + kStep * (score - Expected(own, other)))));
}

/// One side of the battle, with the rating that it brought to it.
struct Side {
    const FieldEntry* entry;
    Rating rating;
};

}  // namespace

int Of(const Account& account) {
    return account.Find<Rating>(kKind, 0).value_or(Rating{}).rate;
}

void Settle(Call& call, int fieldId) {
    const std::optional<Field> found = Fields::Load(call, fieldId);
    if (!found || !found->IsSingle() || !found->Ended()) return;
    const Field& field = *found;
    const std::vector<FieldEntry> entries = Fields::Entries(call, field.rules.id);
    if (entries.size() != 2) return;
    std::vector<Side> sides;
    for (const FieldEntry& entry : entries) {
        Rating rating{.rate = kStart};
        if (!entry.computer) {
            rating = Account(call.store, entry.playerId).Find<Rating>(kKind, 0).value_or(rating);
            if (rating.rate <= 0) rating.rate = kStart;
            if (rating.lastFieldId >= field.rules.id) return;
        }
        sides.push_back({&entry, rating});
    }
    const auto won = static_cast<GameServer::eBattleWinSide>(field.rules.result);
    for (size_t index = 0; index < sides.size(); ++index) {
        const Side& own = sides[index];
        if (own.entry->computer) continue;
        const Side& other = sides[1 - index];
        const double score = won == GameServer::eBattleWinSide::Draw                      ? 0.5
                             : static_cast<int>(won) == static_cast<int>(own.entry->side) ? 1.0
                                                                                          : 0.0;
        Account(call.store, own.entry->playerId)
            .Put(kKind, 0,
                 Rating{.rate = Moved(own.rating.rate, other.rating.rate, score), .lastFieldId = field.rules.id});
    }
}

}  // namespace tw::Server::Ratings
