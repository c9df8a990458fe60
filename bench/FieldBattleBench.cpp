// The referee's turn of a field battle: forty units made from their records, as the server makes them, the acting
// side's computer-played lords think, and the turn is resolved.
#include <algorithm>
#include <chrono>
#include <vector>

#include "Budget.h"
#include "game/rules/turn/ContentBattle.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/UnitRecords.h"

namespace tw {
namespace {

constexpr int kUnitsPerSide = 20;
constexpr int kFirstLord = 900'000'000;
constexpr int kLargestMap = 8;
constexpr int kParties[] = {5, 6, 7, 8, 9, 10, 11, 12};

/// A party's unit as a field's record holds it, on the cell given.
RDHTypes::BattleUnitData PartyRecord(int n, GameServer::eSide side, glm::ivec2 cell) {
    RDHTypes::BattleUnitData record{.playerId = kFirstLord + n / 2, .deck_id = n % 2, .side = side};
    const auto party = cpu_party_list::Get(kParties[n % std::size(kParties)]);
    record.deck_cards.push_back({.cardId = party->m_LeaderID, .lv = party->m_LeaderLv});
    for (size_t slot = 0; slot < party->m_CommanderID.size(); ++slot) {
        if (party->m_CommanderID[slot] != 0)
            record.deck_cards.push_back({.cardId = party->m_CommanderID[slot], .lv = 1});
    }
    record.x = cell.x;
    record.y = cell.y;
    record.ai_level = 3;
    record.statusChange = std::make_shared<RDHTypes::StatusChange>();
    return record;
}

double FieldTurnOfFortyUnits() {
    LoadMasterData();
    Battle battle;
    battle.settings.regulation->side_first = GameServer::eSideFirst::East;
    battle.settings.regulation->turn_max = 100;
    battle.settings.isRecordOfPlayingSkill = [](const RDHTypes::StatusChangeRecord&) { return true; };
    (void)LoadContentMap(battle.map, kLargestMap);
    battle.random.Seed(1);
    const glm::ivec2 size = battle.map.Size();
    for (int n = 0; n < 2 * kUnitsPerSide; ++n) {
        const bool east = n < kUnitsPerSide;
        const int k = n % kUnitsPerSide;
        const glm::ivec2 cell(k % 10 * 2 + 1, east ? size.y - 1 - k / 10 : k / 10);
        auto unit =
            UnitFromRecord(battle, PartyRecord(n, east ? GameServer::eSide::East : GameServer::eSide::West, cell));
        unit->HP = unit->maxHP;
        battle.units.Add(std::move(unit));
    }
    battle.units.UpdateTowerGuards();
    battle.turnCount = 1;
    battle.turnHistories.assign(2, std::make_shared<TurnHistory>());

    std::vector<double> ratios;
    for (int turn = 1; turn <= 10; ++turn) {
        const auto acting = battle.GetTurnCorps(battle.turnCount);
        if (std::ssize(battle.turnHistories) <= battle.turnCount) battle.turnHistories.resize(battle.turnCount + 1);
        if (!battle.turnHistories[battle.turnCount])
            battle.turnHistories[battle.turnCount] = std::make_shared<TurnHistory>();
        const auto start = std::chrono::steady_clock::now();
        ThinkFor(battle, acting, battle.units.CorpsList(acting));
        const RDHBattleGetturninfo reply = ResolveRefereedTurn(battle, acting);
        const double turnMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The reference beside each turn, so that both see the machine in the same mood.
        ratios.push_back(turnMs / Milliseconds(ReferenceWork, 5));
        // The next turn begins from the records, as the server's next request rebuilds it.
        TakeTurnReply(battle, reply);
    }
    return Median(ratios);
}

/// The turn against the fixed reference work timed beside it, so that the budget holds on a faster or busier machine:
/// a third above the worst of twenty runs on a busy machine (5.75 to 7.70; the turn itself took 1.5 to 2.6 ms, well
/// under the 5 ms that it may take).
BUDGET(FieldTurnOfFortyUnits, "ratio", 10.3) {
    return FieldTurnOfFortyUnits();
}

}  // namespace
}  // namespace tw
