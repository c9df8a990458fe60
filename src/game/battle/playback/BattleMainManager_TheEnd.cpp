// The board of a battle that has ended as its last turn left it, when that turn is not played out on the screen: a
// battle taken up again at its end only writes the turn to the log, and its board would otherwise stand as the turn
// began, under the end's banner.
#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/rules/turn/TurnState.h"

namespace tw {
namespace {

/// Where the unit stands and how many soldiers it keeps once the turn's acts are over, before any recovery: none
/// comes after the last turn.
struct EndOfTurn {
    BattleUnit* unit = nullptr;
    GridCell cell;
    int hp = 0;
};

std::vector<EndOfTurn> EndsOfTurn(const Battle& battle, int turn) {
    // Every reading is taken before any unit changes: the readings of one unit look at the others as they stand.
    const TurnState state(battle);
    std::vector<EndOfTurn> ends;
    for (BattleUnit* unit : battle.units.unitList()) {
        // A tower changes sides rather than falls, and a unit that has not come onto the field has nothing to show.
        if (!unit || unit->UnitType == eUnitType::Tower || !unit->onField) continue;
        const GridCell cell =
            unit->IsBuilding() ? unit->GetGridPos() : state.GetTurnPos(unit->userID, unit->deckID, turn, -1);
        ends.push_back({unit, cell, state.GetTurnHP(unit->userID, unit->deckID, turn, -1, true)});
    }
    return ends;
}

/// The player's unit that the board shows at the end: his first one standing, else the last of his that a blow of
/// the turn fell on, else his first.
const BattleUnit* UnitToShowAtTheEnd(const std::vector<BattleUnit*>& own, const TurnHistory& history) {
    const auto standing = std::ranges::find_if(own, [](const BattleUnit* unit) { return !unit->isDead(); });
    if (standing != own.end()) return *standing;
    for (auto action = history.actions.rbegin(); action != history.actions.rend(); ++action) {
        if (!*action || !(*action)->results) continue;
        for (const RDHTypes::ActResult& result : *(*action)->results) {
            const auto hit = std::ranges::find_if(own, [&](const BattleUnit* unit) {
                return unit->userID == result.playerId && unit->deckID == result.deckId;
            });
            if (hit != own.end()) return *hit;
        }
    }
    return own.empty() ? nullptr : own.front();
}

}  // namespace

void BattleMainManager::ShowTheEnd(int turn) {
    const auto& histories = m_battle->turnHistories;
    if (turn < 1 || turn >= std::ssize(histories) || !histories[turn]) return;
    const TurnHistory& history = *histories[turn];
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    for (const EndOfTurn& end : EndsOfTurn(*m_battle, turn)) {
        BattleUnit& unit = *end.unit;
        if (end.hp < 1) {
            if (!unit.isDeadTSafe()) BattleUnitObject::Die(unit);
            if (icons) icons->SetAlpha(unit, 0);
        } else if (unit.isDeadTSafe()) {
            BattleUnitObject::Revive(unit, end.cell, end.hp, false);
        } else {
            unit.HP = end.hp;
        }
        unit.SetGridPos(end.cell);
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->CancelMoving();
        if (icons && end.hp >= 1) icons->SetHPGageDisp(unit);
    }
    ShowSoldiersAtTheEnd(history);
    // No turn's start brings the bar up to the last turn either: it would still count the turn that the lord left.
    if (m_battleStatus) m_battleStatus->UpdateTurn(turn);
    // Nor does a turn's end take the commands away: the skills would still offer themselves under the end's banner.
    HideBottomButtons();
    FocusOnTheEnd(history);
}

void BattleMainManager::ShowSoldiersAtTheEnd(const TurnHistory& history) {
    if (!m_battleStatus) return;
    // Counted as the next turn's start would count them: each unit that the turn began with and that still stands.
    int east = 0, west = 0;
    for (const RDHTypes::BattleUnitData& entry : history.initial_units) {
        const BattleUnit* unit = GetUnit(entry.playerId, entry.deck_id);
        if (!unit || unit->isDead() || unit->HP < 1) continue;
        (entry.side == GameServer::eSide::East ? east : west) += std::min(unit->HP, unit->maxHP);
    }
    m_battleStatus->SetupGage(east, east, west, west);
}

void BattleMainManager::FocusOnTheEnd(const TurnHistory& history) {
    if (watchingMode || !m_GridManager) return;
    const BattleUnit* shown = UnitToShowAtTheEnd(GetPlayerUnit(), history);
    if (!shown) return;
    const Vector2 screen = Screen::Size();
    const Vector2 at = m_GridManager->GridPosToScreenPos(shown->GetGridPos());
    SetBoardPan(BoardPanPlacing(at, {screen.x * 0.5f, screen.y * 0.25f}));
}

}  // namespace tw
