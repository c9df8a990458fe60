// What defeated computer units leave behind, and the strength of both corps with the battle's issue.
#include <algorithm>

#include "game/master/cpu_battle_drop.h"
#include "game/rules/turn/TurnResolver.h"

namespace tw {

namespace {

// An index past the end gives 0, so a rarity missing from the attacker's bonus list adds nothing
// to the table's rate.
float RateAt(const std::vector<float>& rates, size_t index) {
    return index < rates.size() ? rates[index] : 0;
}

bool MayDrop(int cardID, int rarity) {
    const auto card = CardParam::Get(cardID);
    return card && !card->m_DropDisable && card->m_Rarity == rarity;
}

/// The amount of the first row of `type` in a table of coins or rice whose rate, raised by `bonus` and taken at the
/// battle's `factor`, passes `draw`; 0 when none does.
template <class Table, class Row>
int FirstDropAmount(int type, float draw, float factor, float bonus, int Row::*amount) {
    // One draw is held against the rows in list order and the first that passes wins, so the order
    // of the ids matters. With factor 1, bonus 0 and rates 0.1 and 0.5, a draw of 0.3 fails the
    // first row and takes the second.
    for (int id : Table::GetIDList()) {
        const auto row = Table::Get(id);
        if (!row || row->m_Type != type) continue;
        if (draw <= factor * (bonus + row->m_Rate)) return (*row).*amount;
    }
    return 0;
}

}  // namespace

TurnResolver::DropArray TurnResolver::CheckDrop(const BattleUnit& attacker, const BattleUnit& target,
                                                int currentCardNum, int currentGearNum) {
    RDHTypes::DropData drop{.playerId = target.userID, .deckId = target.deckID};
    // Units of the own corps leave an entry without loot, and return before a random number is
    // drawn.
    if (target.corps == m_battle.settings.ownCorps) return {drop};
    const auto& row = m_battle.settings.currentCPUBattle;
    // Without a battle row no card, coins or rice can drop, but gear still can, since it goes by
    // the building's own rate.
    const float factor = row ? row->m_DropFactor : 0;
    const StatusChange& bonus = attacker.GetStatusChange();
    // The gear's draw is made whether or not gear can drop.
    const float gearDraw = m_battle.RandomFloatTSafe();

    // A card or a gear that drops takes the place of the coins and rice, whose two draws are made all the same.
    const auto discardTwo = [&] {
        m_battle.RandomFloatTSafe();
        m_battle.RandomFloatTSafe();
    };
    if (!target.IsBuilding() && currentCardNum < BattleUtil::DROP_CARD_MAX) {
        drop.cardId = DrawDropCard(target, bonus, factor);
        if (drop.cardId != 0) {
            discardTwo();
            return {drop};
        }
    } else if (target.BuildingElem && target.BuildingElem->m_DropGearID != -1 &&
               currentGearNum < BattleUtil::DROP_GEAR_MAX && gearDraw <= target.BuildingElem->m_DropGearRate) {
        // Neither the battle's factor nor the attacker's bonus touches the gear rate.
        drop.gearId = target.BuildingElem->m_DropGearID;
        discardTwo();
        return {drop};
    }
    DrawDropPurse(drop, bonus, factor);
    return {drop};
}

// Tries the rarities from the likeliest down with a fresh draw for each, then picks among the
// target's cards of the first rarity that passes and has a candidate. Returns 0 when none does.
int TurnResolver::DrawDropCard(const BattleUnit& target, const StatusChange& bonus, float factor) {
    const auto& row = m_battle.settings.currentCPUBattle;
    std::vector<cpu_battle_drop_card::RarityRate> rarities;
    if (const auto cards = row ? cpu_battle_drop_card::Get(row->m_DropCardType) : nullptr) {
        for (size_t rarity = 0; rarity < cards->m_rates.size(); ++rarity) {
            const float rate = factor * (RateAt(bonus.drop_card_rate, rarity) + cards->m_rates[rarity]);
            rarities.push_back({rate, static_cast<int>(rarity)});
        }
    }
    constexpr float kPercent = 100;
    // Rates are compared as whole percents, so 0.129 and 0.121 both count as 12, and the stable
    // sort then keeps the lower rarity first.
    std::ranges::stable_sort(rarities, std::greater{},
                             [&](const auto& r) { return static_cast<int>(r.rate * kPercent); });
    for (const auto& [rate, rarity] : rarities) {
        if (m_battle.RandomFloatTSafe() > rate) continue;
        std::vector<int> candidates;
        if (MayDrop(target.unitID, rarity)) candidates.push_back(target.unitID);
        // A card that stands in several slots is entered once for each, which raises its chance in
        // the pick below.
        for (size_t member = 1; member < target.deckCards.size(); ++member) {
            const int id = target.deckCards[member].cardId;
            if (id != 0 && MayDrop(id, rarity)) candidates.push_back(id);
        }
        // A rarity that passed its draw without an eligible card gives way to the next one. This
        // also keeps the range of the pick from ending at -1.
        if (candidates.empty()) continue;
        return candidates[m_battle.RandomRangeTSafe(0, static_cast<int>(candidates.size()) - 1)];
    }
    return 0;
}

void TurnResolver::DrawDropPurse(RDHTypes::DropData& drop, const StatusChange& bonus, float factor) {
    const auto& row = m_battle.settings.currentCPUBattle;
    const float coinDraw = m_battle.RandomFloatTSafe();
    if (row)
        drop.zeni += FirstDropAmount<cpu_battle_drop_zeni>(row->m_DropZeniType, coinDraw, factor, bonus.drop_zeni_rate,
                                                           &CpuZeniDropRow::m_Zeni);
    // The rice draw comes before the check on coins, so this method uses two random numbers
    // whatever happens, the same count that discardTwo makes up for. Coins rule out rice.
    const float riceDraw = m_battle.RandomFloatTSafe();
    if (drop.zeni != 0 || !row) return;
    drop.kome += FirstDropAmount<cpu_battle_drop_kome>(row->m_DropKomeType, riceDraw, factor, bonus.drop_kome_rate,
                                                       &CpuKomeDropRow::m_Kome);
}

namespace {

/// The store's records of the turns before `turn` that name a party and have the field set.
int CountDropped(const std::vector<std::optional<std::vector<DropData_vsCPU>>>& store, int turn,
                 int DropData_vsCPU::*field) {
    int count = 0;
    // Slot 0 and the turn itself are left out, and a short store ends the count early: turn 5 with
    // a store of 3 looks at slots 1 and 2.
    for (int slot = 1; slot < turn && slot < std::ssize(store); ++slot) {
        if (!store[slot]) continue;
        count += static_cast<int>(
            std::ranges::count_if(*store[slot], [&](const auto& d) { return d.*field > 0 && d.partyID > 0; }));
    }
    return count;
}

}  // namespace

int TurnResolver::GetCurrentDropCardNum(int turn) const {
    return CountDropped(m_battle.dropData_vsCPU, turn, &DropData_vsCPU::cardID);
}

int TurnResolver::GetCurrentDropGearNum(int turn) const {
    return CountDropped(m_battle.dropData_vsCPU, turn, &DropData_vsCPU::gearID);
}

// Adds each corps' present soldiers to element 0 and its maximum to element 1. The arrays are not
// cleared here, so whatever they hold on entry stays in the totals.
GameServer::eResult TurnResolver::CalcCorpsHPAndIssue(std::array<int, 2>& east_hp, std::array<int, 2>& west_hp,
                                                      const Ids& doomList) {
    using BattleUtil::eCorps;
    using GameServer::eBattleRule;
    const BattleSettings& settings = m_battle.settings;
    const eBattleRule rule = settings.regulation->rule;
    const bool boss = rule == eBattleRule::BossBattle, occupy = rule == eBattleRule::Occupy;
    const bool reviveWait = m_battle.waitReviveTurn == ReportedTurn();

    struct Tally {
        int counted = 0, dead = 0;
        bool headquartersLost = false;
    };
    const auto tally = [&](eCorps corps, std::array<int, 2>& hp) {
        Tally t;
        const bool own = corps == settings.ownCorps;
        for (const BattleUnit* unit : ActingList(corps)) {
            const bool headquarters = unit->UnitType == eUnitType::Headquarters;
            // In a boss battle the own corps counts in full and the other side by its bosses;
            // under Occupy the headquarters alone counts; otherwise buildings count too.
            const bool counts = boss ? own || unit->isBoss : !occupy || headquarters;
            if (!boss && !unit->IsBuilding()) ++t.counted;
            if (boss && counts) ++t.counted;
            if (counts) hp[1] += unit->maxHP;

            int now =
                reviveWait ? unit->HP : m_state.GetTurnHP(unit->userID, unit->deckID, ReportedTurn() - 1, -1, false);
            // Soldiers above the maximum are cut off, so a corps' present total cannot outgrow its
            // maximum through them.
            now = std::min(now, unit->maxHP);
            const bool dead = now < 1 || unit->isDeadTSafe();
            if (dead) {
                if (boss)
                    t.dead += counts;
                else if (headquarters)
                    t.headquartersLost = true;
                else if (!unit->IsBuilding() && std::ranges::count(doomList, unit->uniqueID) == 0)
                    ++t.dead;
            } else if (counts) {
                hp[0] += now;
            }
        }
        return t;
    };
    const Tally east = tally(eCorps::East, east_hp), west = tally(eCorps::West, west_hp);

    const auto defeated = [&](const Tally& t, eCorps corps) {
        // The test for more than 0 dead keeps a corps with nothing counted from passing as wiped
        // out through 0 == 0.
        const bool wiped = t.dead > 0 && t.dead == t.counted;
        switch (rule) {
            case eBattleRule::Extermination:
            case eBattleRule::BossBattle: return wiped;
            // Under these two rules a wipe-out ends the battle only when it befalls the own corps.
            case eBattleRule::Occupy:
            case eBattleRule::TurnElapsed: return wiped && settings.ownCorps == corps;
            default: return false;
        }
    };
    bool over = defeated(east, eCorps::East) || defeated(west, eCorps::West);
    if (occupy) over = over || east.headquartersLost || west.headquartersLost;
    // The last turn is still played: with turn_max 10 the battle goes on at turnCount 10 and
    // closes at 11.
    if (!over && m_battle.turnCount > settings.regulation->turn_max) over = true;
    return over ? GameServer::eResult::BATTLE_FIELD_CLOSED : GameServer::eResult::SUCCESS;
}

}  // namespace tw
