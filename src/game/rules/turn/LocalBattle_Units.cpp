// The units of a local battle, from the battle's row and the player's sortie, and the waves of reinforcements.
#include <algorithm>

#include "game/rules/AI.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/TurnResolver.h"

namespace tw {

using eAIType = cpu_battle_list::eAIType;
using eReference = cpu_battle_list_raid_battle::eReference;

namespace {

// Offsets from the local player's ID that keep the computer's users apart: the unit of slot 2
// becomes player + 102, and row 1 of an enemy wave with add turn 3 becomes player + 200 + 90 + 1.
// A wave has 30 numbers before it would run into those of the next add turn.
constexpr int kFirstComputerID = 100;
constexpr int kFirstReinforcementID = 200;
constexpr int kIDsPerTurn = 30;
constexpr int kPlayerAILevel = 3;
constexpr int kRaidSkillPoints = 10;
constexpr int kAllyWaveLevel = 43, kEnemyWaveLevel = 127;
/// An allied wave stops once the player has this many units.
constexpr int kMostPlayerUnits = 11;
/// A row of a map far outside it: a unit that enters there comes from nowhere in particular.
constexpr int kNowhereRow = -10;

/// A player's strength factor: above 1 it multiplies, below it adds to 1.
int Strengthened(int hp, float strength) {
    // The result is cut to a whole number. 1000 HP becomes 1500 at a factor of 1.5, 1500 at 0.5 as
    // well, and 750 at -0.25. Callers leave a factor of 0 out, as it stands for no change.
    return static_cast<int>(static_cast<float>(hp) * (strength > 1 ? strength : strength + 1));
}

}  // namespace

// A united siege has a side of its own for the computer. Otherwise it takes the side opposite the
// player's, which is East for any own corps but East.
BattleUtil::eCorps LocalBattle::ComputerCorps() const {
    using BattleUtil::eCorps;
    if (m_battle.isUnitedSiege()) return eCorps::Enemy;
    return m_battle.settings.ownCorps == eCorps::East ? eCorps::West : eCorps::East;
}

// Units lent by an ally and allied waves are filed under the player's ID too, so they count here.
int LocalBattle::PlayerUnitCount() const {
    return static_cast<int>(m_battle.units.GetUnitList(m_battle.settings.playerID).size());
}

// Takes over the unit and adds it to the battle before the view hears of it. Callers finish the
// unit first, with its IDs, HP and cell, because the view is told within this call.
BattleUnit& LocalBattle::Enter(std::shared_ptr<BattleUnit> unit, bool hidden, GridCell entry) {
    BattleUnit& entered = m_battle.units.Add(std::move(unit));
    m_view.OnUnitCreated(entered, hidden, entry);
    return entered;
}

// The computer's units go in before the player's, since a deck unit in a united siege looks for a
// cell that they have left free. The tower guards are worked out last, once all the units stand.
// Without a battle row nothing is made and the list of waves stays as it was.
void LocalBattle::CreateUnitsForVsCPU(const LocalSortie& sortie) {
    const auto& row = m_battle.settings.currentCPUBattle;
    if (!row) return;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot) {
        if (row->m_Party[slot] != 0) CreateComputerUnit(slot, sortie.raidUnits);
    }
    CreatePlayerUnits(sortie);
    InitReinforceInfo(*row);
    m_battle.units.UpdateTowerGuards();
}

// Builds the unit of one slot, from a building row or a party row as the slot's reference says. An
// ID without a row leaves the slot empty without any report. A building keeps level 1.
void LocalBattle::CreateComputerUnit(int slot, const std::vector<BattleUtil::RaidUnitData>& raidUnits) {
    using BattleUtil::eCorps;
    const CpuBattleRow& row = *m_battle.settings.currentCPUBattle;
    const BattleSettings& settings = m_battle.settings;
    const eCorps corps = ComputerCorps();
    const int id = row.m_Party[slot];
    std::shared_ptr<BattleUnit> unit;
    std::string name;
    int level = 1;
    if (row.m_Reference[slot] == eReference::BuildingID) {
        const auto building = cpu_building_unit::Get(id);
        if (!building) return;
        unit = std::make_shared<BattleUnit>(m_battle, corps, building->m_typeID, building);
        unit->deckCards = {{}};
        name = building->m_Name;
    } else {
        const auto party = cpu_party_list::Get(id);
        if (!party) return;
        unit = std::make_shared<BattleUnit>(m_battle, corps, party->m_LeaderID);
        unit->InitMemberInfo(*party);
        unit->enemyCitySkillID = party->m_CitySkillID;
        unit->gearID = party->m_GearID;
        unit->gearLV = party->m_GearLevel;
        name = party->m_Name;
        level = party->m_LeaderLv;
    }

    const eDirection facing = row.m_Dir[slot];
    unit->init_dir = facing;
    // The row's own direction wins. Without one, the side decides, while init_dir keeps eNone, so
    // the two fields can differ.
    unit->direction = facing != eDirection::eNone                                ? facing
                      : corps == eCorps::Enemy                                   ? eDirection::eLB
                      : settings.regulation->clan2 == 1 || corps == eCorps::West ? eDirection::eRB
                                                                                 : eDirection::eLT;
    // The computer starts on the West places unless it fights as East and clan2 is not 1.
    const auto& positions = settings.regulation->clan2 == 1 || corps != eCorps::East
                                ? m_battle.map.GetInitPosWest(row.m_InitPosID)
                                : m_battle.map.GetInitPosEast(row.m_InitPosID);
    // The ID depends on the slot alone, not on how many units were made before it. The lookup in
    // the raid's saved units below relies on this to find the same unit at the next visit.
    unit->userID = settings.playerID + kFirstComputerID + slot;
    unit->deckID = 0;
    unit->unitLv = unit->userLv = level;
    unit->userName = unit->user_name = name;
    unit->skillpoint = m_battle.isUnitedSiege() ? kRaidSkillPoints : 0;
    unit->partyID = id;
    unit->isBoss = slot == row.m_BossIndex;
    if (unit->IsBuilding())
        unit->SetupMembers(row.m_AILevel[slot], eAIType::NoMove);
    else
        unit->SetupMembers(-1, eAIType::None);
    unit->HP = unit->maxHP;
    // Places go by slot number, so an empty slot leaves its place unused. A slot beyond the list
    // gets no cell.
    unit->SetGridPos(slot < std::ssize(positions) ? positions[slot] : kNoCell);

    // A unit left over from the last visit to a raid takes its saved HP and cell in place of the
    // full HP and starting place set above. One saved with 0 HP still enters the battle, with 0
    // HP.
    const auto saved = std::ranges::find(raidUnits, unit->userID, &BattleUtil::RaidUnitData::user_id);
    if (saved != raidUnits.end()) {
        unit->HP = saved->hp;
        unit->SetGridPos(GridCell(saved->x, saved->y));
    }
    Enter(std::move(unit));
}

// Survivors replace the decks altogether; the two are not mixed.
void LocalBattle::CreatePlayerUnits(const LocalSortie& sortie) {
    if (sortie.nextInitialUnits.empty())
        CreateDeckUnits(sortie);
    else
        CarryUnitsOver(sortie.nextInitialUnits);
}

void LocalBattle::CarryUnitsOver(const std::vector<RDHTypes::BattleUnitData>& survivors) {
    const BattleSettings& settings = m_battle.settings;
    const CpuBattleRow& row = *settings.currentCPUBattle;
    const float strength = row.m_ChangeStrength;
    const bool west = settings.ownCorps == BattleUtil::eCorps::West;
    // A player of the West starts on the West places unless the row sets m_ConstPos; in every
    // other case the East places serve.
    const auto& positions = !row.m_ConstPos && west ? m_battle.map.GetInitPosWest(row.m_InitPosID)
                                                    : m_battle.map.GetInitPosEast(row.m_InitPosID);
    for (size_t j = 0; j < survivors.size(); ++j) {
        RDHTypes::BattleUnitData record = survivors[j];
        // With more survivors than places, the later ones keep the cell from their record.
        if (j < positions.size()) {
            record.x = static_cast<int>(positions[j].x);
            record.y = static_cast<int>(positions[j].y);
        }
        // The fallen stay fallen, whatever the factor. At a factor of 1 or less a living unit
        // keeps at least 1 HP: 3 HP at -0.75 gives 0.75, cut to 0 and raised to 1.
        if (strength != 0 && record.hp > 0) {
            record.hp = record.hp_beforeRecovery = std::max(Strengthened(record.hp, strength), strength > 1 ? 0 : 1);
        }
        const auto card = record.deck_cards.empty() ? 0 : record.deck_cards[0].cardId;
        auto unit = std::make_shared<BattleUnit>(m_battle, settings.ownCorps, card);
        unit->userID = record.playerId;
        unit->deckID = record.deck_id;
        // Each unit keeps the name and the level of the lord who led it, an ally's under the ally's own.
        unit->userLv = record.playerLv;
        unit->userName = unit->user_name = record.name;
        unit->InitMemberInfo(record.deck_cards);
        unit->unitID = card;
        unit->unitLv = record.deck_cards.empty() ? 1 : record.deck_cards[0].lv;
        unit->gearID = record.deck_gearId;
        unit->gearLV = record.deck_gearLv;
        unit->gearExtraAbilities = record.deck_gearExtraAbilities;
        unit->isSelf = true;
        unit->SetupMembers(kPlayerAILevel, eAIType::None);
        // The HP comes from the record, not from maxHP, so wounds carry over from the battle
        // before.
        unit->HP = record.hp;
        unit->skillpoint = record.sp;
        unit->statusChangeRecord = record.statusChangeRecord;
        unit->SetStatusChange(record.statusChange);
        unit->SetGridPos(GridCell(record.x, record.y));
        Enter(std::move(unit));
    }
}

void LocalBattle::CreateDeckUnits(const LocalSortie& sortie) {
    const BattleSettings& settings = m_battle.settings;
    const CpuBattleRow& row = *settings.currentCPUBattle;
    const float strength = row.m_ChangeStrength;
    const bool west = settings.ownCorps == BattleUtil::eCorps::West;
    const bool clan2 = settings.regulation->clan2 == 1;
    const auto& east = m_battle.map.GetInitPosEast(row.m_InitPosID);
    const auto& westPositions = m_battle.map.GetInitPosWest(row.m_InitPosID);
    // Counts the units made, not the decks looked at. If the second of three decks is empty, the
    // third gets deckID 1 and the second starting place, yet its gear and the ally check still go
    // by its place in the sortie.
    int placed = 0;
    for (size_t d = 0; d < sortie.decks.size(); ++d) {
        const auto& deck = sortie.decks[d];
        if (deck.empty() || !deck[0] || deck[0]->cardID == 0) continue;
        auto unit = std::make_shared<BattleUnit>(m_battle, settings.ownCorps, deck[0]->cardID);
        const auto& positions = !clan2 && west ? westPositions : east;
        unit->direction = !clan2 && west ? eDirection::eRB : eDirection::eLT;
        GridCell cell = placed < std::ssize(positions) ? positions[placed] : kNoCell;
        // In a united siege another unit may already stand on the starting cell, so a free one
        // near it is taken instead.
        if (m_battle.isUnitedSiege() && m_battle.units.GetUnitByGridPos(cell))
            cell = unit->SearchEmptyPos(cell, false, 6, true, false);

        unit->userID = settings.playerID;
        unit->unitLv = deck[0]->lv;
        unit->deckID = placed;
        unit->partyID = 0;
        unit->isSelf = true;
        unit->init_dir = eDirection::eNone;
        // The third deck has d = 2 and matches an allyDeck of 3. An allyDeck of 0 matches no deck.
        unit->isAllied = static_cast<int>(d) + 1 == sortie.allyDeck;
        unit->userLv = unit->isAllied ? sortie.allyLevel : sortie.playerLevel;
        unit->userName = unit->user_name = unit->isAllied ? sortie.allyName : sortie.playerName;
        unit->InitMemberInfo(deck);
        if (placed == 0) unit->lessonSkillID = row.m_lessonSkillID;
        // The ally's gear is the last in the list, wherever the allied deck stands: with four
        // gears and the ally at d = 2, slot 3 is read. Other decks use the gear at their own
        // index.
        const size_t gearSlot = unit->isAllied && !sortie.gearIDs.empty() ? sortie.gearIDs.size() - 1 : d;
        if (gearSlot < sortie.gearIDs.size()) {
            unit->gearID = sortie.gearIDs[gearSlot];
            unit->gearLV = gearSlot < sortie.gearLevels.size() ? sortie.gearLevels[gearSlot] : 0;
            if (gearSlot < sortie.gearExtraAbilities.size())
                unit->gearExtraAbilities = sortie.gearExtraAbilities[gearSlot];
        }
        // A charm that revives its unit is ready from the start; its first revival spends it.
        const auto gear = unit->Gear();
        unit->reviveGearFlg = gear && gear->m_Revive > 0 ? 1 : 0;
        unit->SetupMembers(kPlayerAILevel, eAIType::None);
        unit->HP = unit->maxHP;
        // Above 1 the factor raises maxHP along with HP, so 1000 at 1.5 gives 1500 of 1500.
        // Otherwise maxHP stays, and -0.25 lets the unit enter with 750 of 1000. The lower bound
        // keeps a strong reduction from felling it before the battle starts.
        if (strength > 1) {
            unit->HP = unit->maxHP = Strengthened(unit->maxHP, strength);
        } else if (strength != 0) {
            unit->HP = std::max(Strengthened(unit->HP, strength), 1);
        }
        unit->SetGridPos(cell);
        Enter(std::move(unit));
        ++placed;
    }
}

void LocalBattle::InitReinforceInfo(const CpuBattleRow& row) {
    m_reinforceInfoList.clear();
    for (int wave = 0; wave < cpu_battle_list::REINFORCE_MAX; ++wave) {
        // Unused entries are left out, so a wave's place in the list can differ from its number in
        // the row.
        if (row.m_reinforceID[wave] <= 0) continue;
        auto rows = cpu_reinforce_list::Get(row.m_reinforceID[wave]);
        m_reinforceInfoList.push_back({.m_ID = row.m_reinforceID[wave],
                                       .m_reinforce = std::move(rows),
                                       .m_ally = row.m_reinforceAlly[wave],
                                       .m_addTurn = row.m_reinforceAddTurn[wave],
                                       .m_posID = row.m_reinforcePosID[wave],
                                       .m_talkID = row.m_reinforceTalkID[wave]});
    }
}

// A wave's add turn counts the turns of its own side, not those of the battle. If the sides
// alternate and the player begins, turn 5 is the player's third and brings an allied wave with add
// turn 3; turn 6 brings the enemy's. The first match in the list is returned. `id` is meaningful
// only with a non-null result.
const LocalBattle::ReinforceInfo* LocalBattle::IsAddReinforce(int turn, int& id) const {
    if (turn <= m_startTurn) return nullptr;
    const BattleUtil::eCorps mine = m_battle.settings.ownCorps;
    const bool playersTurn = m_battle.GetTurnCorps(turn) == mine;
    int corpsTurns = 0;
    for (int t = 1; t <= turn; ++t) corpsTurns += (m_battle.GetTurnCorps(t) == mine) == playersTurn;
    for (id = 0; id < std::ssize(m_reinforceInfoList); ++id) {
        const ReinforceInfo& info = m_reinforceInfoList[id];
        if (info.m_reinforce.empty() || (info.m_ally == 1) != playersTurn) continue;
        if (info.m_addTurn == corpsTurns) return &info;
    }
    return nullptr;
}

// Marks the due wave as arrived before making its units, so rows that are skipped or cut off here
// do not come later.
bool LocalBattle::CreateReinforceUnitsForVsCPU(int turn) {
    int index = 0;
    const ReinforceInfo* due = IsAddReinforce(turn, index);
    // A second reply for the same turn must not bring the wave again.
    if (!due || due->m_arrived) return false;
    ReinforceInfo& wave = m_reinforceInfoList[index];
    wave.m_arrived = true;

    const BattleSettings& settings = m_battle.settings;
    const CpuBattleRow& row = *settings.currentCPUBattle;
    const bool west = settings.ownCorps == BattleUtil::eCorps::West;
    const bool clan2 = settings.regulation->clan2 == 1;
    // The wave's own position set.
    const auto& set = m_battle.map.GetInitPos(wave.m_posID);
    const auto& mapDefault = m_battle.map.GetInitPos(row.m_InitPosID);
    const bool ally = wave.m_ally == 1;
    // Allies arrive on the player's side and enemies on the other. For a player of the West
    // without clan2 that means allies West and enemies East; in all other cases it is the reverse.
    const bool eastSide = ally ? !(west && !clan2) : west && !clan2;
    const auto& positions = eastSide ? set.posEast : set.posWest;
    const auto& fallback = eastSide ? mapDefault.posEast : mapDefault.posWest;
    const eDirection facing = eastSide ? eDirection::eLT : eDirection::eRB;

    // Serves as the next deckID and as the count against the limit. With 10 units present, one
    // ally enters as deck 10 and the rest of the wave is dropped.
    int playerUnits = PlayerUnitCount();
    const int base = settings.playerID + kIDsPerTurn * wave.m_addTurn + kFirstReinforcementID;
    for (size_t r = 0; r < wave.m_reinforce.size(); ++r) {
        const auto& entry = wave.m_reinforce[r];
        const auto party = entry ? cpu_party_list::Get(entry->m_PartyID) : nullptr;
        // A skipped row still uses up its number `r`, so the IDs of the enemies after it do not
        // shift.
        if (!party) continue;
        if (ally && playerUnits >= kMostPlayerUnits) break;
        const auto aiType = entry->m_AIType == -1 ? eAIType::Advance : static_cast<eAIType>(entry->m_AIType);
        auto unit = PartyUnit(*party, ally ? settings.ownCorps : ComputerCorps());
        // An allied wave joins the player's units; each enemy unit of a wave is a computer player of its own.
        if (ally) {
            unit->userID = settings.playerID;
            unit->userLv = kAllyWaveLevel;
            unit->deckID = playerUnits++;
            unit->isAllied = unit->isSelf = true;
        } else {
            unit->userID = base + static_cast<int>(r);
            unit->userLv = kEnemyWaveLevel;
            unit->deckID = 0;
        }
        unit->partyID = entry->m_PartyID;
        unit->GetAI().AIType = aiType;
        // The battle row sets a lowest AI level for the whole wave, allies included: an entry of 2
        // under a row value of 4 gives 4.
        unit->SetupMembers(std::max(entry->m_AILevel, row.m_enemyAllLevel), aiType);
        unit->HP = unit->maxHP;
        unit->noMoveCnt = 1;

        // The same index is tried in the wave's own places, then in the battle's default ones.
        // Index 5 with 4 own places and 8 default ones takes the default set's sixth.
        const int posID = entry->m_PosID;
        const GridCell wanted = posID < std::ssize(positions)  ? positions[posID]
                                : posID < std::ssize(fallback) ? fallback[posID]
                                                               : kNoCell;
        unit->direction = facing;
        // Place the unit before it enters, or the search for whoever stands on the wanted cell
        // could find the unit itself. Units made earlier in this loop have entered by now and
        // count as obstacles.
        const GridCell entryCell = PlaceArrival(*unit, wanted);
        // On the turn that waits for a revival the wave is visible at once instead of hidden.
        Enter(std::move(unit), turn != m_battle.waitReviveTurn, entryCell);
    }
    m_battle.units.UpdateTowerGuards();
    return !wave.m_reinforce.empty();
}

// The cell it returns tells the view where the walk begins; kNoCell means the wanted cell was free
// and no walk is needed.
GridCell LocalBattle::PlaceArrival(BattleUnit& unit, GridCell wanted) {
    if (!m_battle.units.GetUnitByGridPos(wanted, -1, true)) {
        unit.SetGridPos(wanted);
        return kNoCell;
    }
    const GridCell entryCell = EdgeEntry(wanted);
    unit.gridPosBeforeMove = entryCell;
    unit.SetGridPos(unit.SearchEmptyPos(wanted, true, 7, true, true));
    return entryCell;
}

// Fills in what the party row knows. The caller still has to set the user and deck IDs, the party
// ID, the members and the HP.
std::shared_ptr<BattleUnit> LocalBattle::PartyUnit(const cpu_party_list::Element& party, BattleUtil::eCorps corps) {
    auto unit = std::make_shared<BattleUnit>(m_battle, corps, party.m_LeaderID);
    unit->unitLv = party.m_LeaderLv;
    unit->userName = unit->user_name = party.m_Name;
    unit->partyID = 0;
    unit->InitMemberInfo(party);
    unit->gearID = party.m_GearID;
    unit->gearLV = party.m_GearLevel;
    unit->enemyCitySkillID = party.m_CitySkillID;
    return unit;
}

// Picks the edge by thirds of the map, x before y. On a 30 by 30 map, (25, 3) enters at (29, 3)
// and (15, 3) at (15, 0). From the middle third of both, (15, 15) gives (15, -10), off the map.
GridCell LocalBattle::EdgeEntry(GridCell wanted) const {
    const glm::ivec2 size = m_battle.map.Size();
    const int x = static_cast<int>(wanted.x), y = static_cast<int>(wanted.y);
    glm::ivec2 entry{x, y};
    int axis = -1;
    if (x > 2 * size.x / 3)
        entry.x = size.x - 1, axis = 0;
    else if (x < size.x / 3)
        entry.x = 0, axis = 0;
    else if (y > 2 * size.y / 3)
        entry.y = size.y - 1, axis = 1;
    else if (y < size.y / 3)
        entry.y = 0, axis = 1;
    else
        entry.y = kNowhereRow;
    // The middle case leaves axis at -1 and skips the walk, as its row lies outside the map and
    // has no ground to test.
    if (axis >= 0) {
        // No ground at the edge: walk inward along the coordinate that was put on it.
        const int step = entry[axis] == 0 ? 1 : -1;
        // The walk ends after half the map's length even if it has found no ground, so it takes at
        // most 15 steps on a side of 30.
        for (int n = 0; n < size[axis] / 2 && m_battle.map.getMapData(entry) == BattleMapObject::eEmpty; ++n)
            entry[axis] += step;
    }
    return GridCell(entry);
}

}  // namespace tw
