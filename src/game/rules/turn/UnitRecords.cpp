/*
 * Builds battle units from turn records and runs the computer's part of a turn. ThinkFor picks the
 * units that have not acted yet, points settings.ownCorps at the opposite side, lets
 * PrepareForThinking refresh their ranges and the AI's working copies, and then runs each unit's
 * AI. ResolveRefereedTurn sets ownCorps once more, to the acting side, before TurnResolver runs.
 * Neither function restores the old setting, so a caller must not expect ownCorps to survive them.
 */
#include "game/rules/turn/UnitRecords.h"

#include <algorithm>

#include "game/rules/turn/TurnResolver.h"

namespace tw {

std::shared_ptr<BattleUnit> UnitFromRecord(Battle& battle, const RDHTypes::BattleUnitData& record,
                                           std::optional<BattleUtil::eCorps> corps) {
    using BattleUtil::eCorps;
    // A record without deck cards still gives a unit, with card id 0 and, below, level 1.
    const int card = record.deck_cards.empty() ? 0 : record.deck_cards[0].cardId;
    const eCorps side = record.side == GameServer::eSide::East ? eCorps::East : eCorps::West;
    auto unit = std::make_shared<BattleUnit>(battle, corps.value_or(side), card);
    unit->userID = record.playerId;
    unit->deckID = record.deck_id;
    unit->userLv = record.playerLv;
    unit->userName = unit->user_name = record.name;
    unit->unitID = card;
    unit->unitLv = record.deck_cards.empty() ? 1 : record.deck_cards[0].lv;
    unit->partyID = record.party_id;
    unit->gearID = record.deck_gearId;
    unit->gearLV = record.deck_gearLv;
    unit->gearExtraAbilities = record.deck_gearExtraAbilities;
    unit->InitMemberInfo(record.deck_cards);
    // The flag and the real level share one number: ai_level 103 gives level 3 and noMoveCnt 1,
    // while 3 gives level 3 and noMoveCnt 0. Exactly 100 sits out at level 0.
    const bool sitsOut = record.ai_level >= kSitsOutLevel;
    unit->SetupMembers(sitsOut ? record.ai_level - kSitsOutLevel : record.ai_level,
                       static_cast<BattleUnit::eAIType>(record.ai_type));
    unit->noMoveCnt = sitsOut ? 1 : 0;
    unit->HP = record.hp;
    unit->HP_beforeRecovery = record.hp_beforeRecovery;
    unit->died = record.hp < 1;
    unit->reviveTurn = record.revive_turn;
    unit->skillpoint = record.sp;
    unit->presenceState = record.presence;
    unit->avoidState = record.avoid_state;
    unit->reviveGearFlg = record.revive_gear_flg;
    unit->dummy_player_unit = record.dummy_player_unit;
    unit->statusChangeRecord = record.statusChangeRecord;
    unit->SetStatusChange(record.statusChange);
    unit->SetGridPos(GridCell(record.x, record.y));
    unit->gridPosBeforeMove = unit->GetGridPos();
    return unit;
}

void PrepareForThinking(Battle& battle, const std::vector<BattleUnit*>& thinkers) {
    for (BattleUnit* unit : thinkers) {
        if (unit->AIType() == BattleUnit::eAIType::NoMove) {
            unit->GetAttackRange(true);
        } else {
            const CellMapPtr area = unit->GetMovableArea(true, true);
            unit->GetAllAttackRange(*area, true);
        }
        unit->ClearTargetList();
    }
    // This covers the whole battle and not just the thinkers, and ThinkFor does it before
    // ThinkStart and the first AI call.
    for (BattleUnit* unit : battle.units.unitList()) {
        unit->HPinAI = unit->HP;
        unit->DeadinAI = unit->isDeadTSafe();
    }
}

void ThinkFor(Battle& battle, BattleUtil::eCorps acting, const std::vector<BattleUnit*>& thinkers) {
    using BattleUtil::eCorps;
    std::vector<BattleUnit*> idle;
    for (BattleUnit* unit : thinkers) {
        // An entry of the same player and deck counts as posted only if it holds an act or at
        // least one track; an empty entry leaves the unit to the computer.
        const bool posted = std::ranges::any_of(battle.actionHistories, [&](const auto& act) {
            return act->playerId == unit->userID && act->deckId == unit->deckID && (act->act || !act->tracks.empty());
        });
        if (!posted && !unit->isDeadTSafe()) idle.push_back(unit);
    }
    // Leaving here keeps ownCorps as it was when nobody has to think.
    if (idle.empty()) return;
    // The computer thinks for the side that is not the battle's own.
    battle.settings.ownCorps = acting == eCorps::East ? eCorps::West : eCorps::East;
    PrepareForThinking(battle, idle);
    battle.strongAI.ThinkStart(acting);
    for (BattleUnit* unit : idle) unit->AI();
}

RDHBattleGetturninfo ResolveRefereedTurn(Battle& battle, BattleUtil::eCorps acting) {
    battle.settings.ownCorps = acting;
    battle.settings.enablePlayerAI = false;
    return TurnResolver(battle).Resolve(true);
}

}  // namespace tw
