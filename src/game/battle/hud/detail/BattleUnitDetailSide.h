// The battle as the squad detail window sees it.
#pragma once

#include "game/cards/detail/UnitDetailWindow.h"

namespace tw {

/// The running battle's answers to the squad detail window, for its units on the board and in the result's ranking.
UnitDetailWindow::BattleSide& BattleUnitDetailSide();

}  // namespace tw
