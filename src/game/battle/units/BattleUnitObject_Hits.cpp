// The figure's side of a hit that the attack's presentation shows.
#include "game/battle/units/BattleUnitObject.h"

namespace tw {
namespace {

constexpr float kHitBlinkSeconds = 0.5f;

}  // namespace

void BattleUnitObject::TakeHit(int hp) {
    m_shownHP = hp;
    m_hitBlink = kHitBlinkSeconds;
}

}  // namespace tw
