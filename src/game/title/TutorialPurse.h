#pragma once
// The purse of the tutorial's first part. Its steps show coin and rice of their own, which its lessons spend and
// earn and which the lord keeps at its end. Whatever he held before, such as the day's login bonus, stands aside
// meanwhile, stored with the player record so that a kill does not lose it, and joins the purse once the part is
// over. The server is only ever told the two together.
#include <cstdint>

namespace tw {

class PlayerDataManager;

namespace TutorialPurse {

/// Whether the shown coin and rice are the tutorial's.
bool IsHeld(const PlayerDataManager& player);
/// Shows `zeni` and `kome`. The first time, what the purse held is set aside.
void Show(PlayerDataManager& player, int64_t zeni, int64_t kome);
/// The lord's own coin and rice: the shown ones and those set aside.
int64_t OwnZeni(const PlayerDataManager& player);
int64_t OwnKome(const PlayerDataManager& player);
/// The server's figures have just taken the place of the shown ones. While the first part still runs they are the
/// lord's own, with whatever the server paid since: the part's `shownZeni` and `shownKome` come back, and the rest
/// stands aside. Once the part is over they simply stay.
void TakeServerFigures(PlayerDataManager& player, int64_t shownZeni, int64_t shownKome);
/// Adds to the lord's own coin and rice: beside the shown ones while the first part holds them, else to the purse.
void AddOwn(PlayerDataManager& player, int64_t zeni, int64_t kome);
/// The first part is over: what stood aside joins the purse.
void GiveBack(PlayerDataManager& player);

}  // namespace TutorialPurse
}  // namespace tw
