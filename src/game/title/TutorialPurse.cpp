/*
 * Splits the player's coin and rice into a shown part and a part set aside, whose sum is the
 * lord's total. A value in either aside field marks the split as active: Show starts it,
 * TakeServerFigures works it out anew, and GiveBack merges the parts and ends it.
 */
#include "game/title/TutorialPurse.h"

#include <algorithm>

#include "game/data/PlayerDataManager.h"

namespace tw::TutorialPurse {
namespace {

/// The stored main state from which the first part no longer runs.
constexpr int kFirstPartOver = 138;

}  // namespace

bool IsHeld(const PlayerDataManager& player) {
    return player.tutorialZeniAside.has_value() || player.tutorialKomeAside.has_value();
}

void Show(PlayerDataManager& player, int64_t zeni, int64_t kome) {
    // A repeated call replaces only the shown figures; setting those aside too would overwrite
    // what the purse first held.
    if (!IsHeld(player)) {
        player.tutorialZeniAside = player.zeni;
        player.tutorialKomeAside = player.kome;
    }
    player.zeni = zeni;
    player.kome = kome;
}

int64_t OwnZeni(const PlayerDataManager& player) {
    return std::max<int64_t>(0, player.zeni + player.tutorialZeniAside.value_or(0));
}

int64_t OwnKome(const PlayerDataManager& player) {
    return std::max<int64_t>(0, player.kome + player.tutorialKomeAside.value_or(0));
}

void TakeServerFigures(PlayerDataManager& player, int64_t shownZeni, int64_t shownKome) {
    if (!IsHeld(player)) return;
    if (player.tutorialState >= kFirstPartOver) {
        // Left over from a first part that ended before it could give the purse back; the server has the lord's own.
        player.tutorialZeniAside.reset();
        player.tutorialKomeAside.reset();
        return;
    }
    // The difference may be negative: server 100 with 300 shown stores -200, and OwnZeni stops at
    // 0 if the shown part then falls below 200.
    player.tutorialZeniAside = player.zeni - shownZeni;
    player.tutorialKomeAside = player.kome - shownKome;
    player.zeni = shownZeni;
    player.kome = shownKome;
}

void AddOwn(PlayerDataManager& player, int64_t zeni, int64_t kome) {
    if (IsHeld(player)) {
        player.tutorialZeniAside = player.tutorialZeniAside.value_or(0) + zeni;
        player.tutorialKomeAside = player.tutorialKomeAside.value_or(0) + kome;
        return;
    }
    player.zeni += zeni;
    player.kome += kome;
}

void GiveBack(PlayerDataManager& player) {
    if (!IsHeld(player)) return;
    // Both sums are taken before the resets, which would drop the part set aside.
    const int64_t zeni = OwnZeni(player);
    const int64_t kome = OwnKome(player);
    player.tutorialZeniAside.reset();
    player.tutorialKomeAside.reset();
    player.UpdateZeni(zeni);
    player.UpdateKome(kome);
}

}  // namespace tw::TutorialPurse
