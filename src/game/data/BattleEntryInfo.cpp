/*
 * Holds two battle slots, normal and single, with a pointer to the current one, and moves them to
 * and from the player record and the battle store. The static accessors ask the current slot, and
 * the turn arithmetic works from its regulation, which must be set. Storing writes both slots; the
 * normal one goes to the raid, computer, siege or field-battle part, chosen by vsCPU and the raid
 * flag or rb_id. Loading looks in the computer's part, then the siege's, then the field battle's,
 * while a stored raid has its own loader. The map list is shared by both slots.
 */
#include "game/data/BattleEntryInfo.h"

#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SavedBattle.h"
#include "game/data/UserDataManager.h"
#include "platform/Clock.h"

namespace tw {
namespace {

// The pointers lead into the object itself, so a copy of a Store would still point at the slots of
// the first. m_prev is null until the first switch, and reverting before that leaves no current
// slot, which is why many accessors below test for null.
struct Store {
    BattleEntryInfo::BattleInfo m_normal;
    BattleEntryInfo::BattleInfo m_single;
    BattleEntryInfo::BattleInfo* m_current = &m_normal;
    /// The slot that was current before the last switch.
    BattleEntryInfo::BattleInfo* m_prev = nullptr;
};

// The static is built on first use, so it does not depend on the order in which the files' globals
// are set up.
Store& TheStore() {
    static Store store;
    return store;
}

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

BattleDataManager& BattleData() {
    return UserDataManager::Instance().GetBattleDataManager();
}

using Turns = BattleEntryInfo::Turns;
using Drops = BattleEntryInfo::Drops;

/// The field battle's part of the record, after what an older game kept there has moved to its own part.
void EmptyFieldBattlePart(PlayerDataManager& player) {
    player.battleRegulation = {};
    player.battleEntrySide = 0;
    player.localTurn = 0;
    player.localHistory = 0;
}

Drops NoDrops() {
    return Drops(BattleEntryInfo::kDropTurns);
}

// The record holds signed numbers; a state keeps all of its bits through them.
std::optional<int64_t> SavedState(std::optional<uint64_t> state) {
    if (!state) return std::nullopt;
    // A state with all 64 bits set is saved as -1, and RestoredState turns -1 back into the same
    // 64 bits.
    return static_cast<int64_t>(*state);
}
std::optional<uint64_t> RestoredState(std::optional<int64_t> saved) {
    if (!saved) return std::nullopt;
    return static_cast<uint64_t>(*saved);
}

// A saved battle keeps the two turns before its local turn and those after it; the others stay empty mirrors.
std::vector<TurnHistoryStructure> SaveTurns(const BattleEntryInfo::BattleInfo& slot) {
    if (!slot.turnHistories) return {};
    const Turns& turns = *slot.turnHistories;
    // The list keeps its full length, so a turn has the same index in the save as in the slot.
    std::vector<TurnHistoryStructure> saved(turns.size());
    // With localTurn 5 the copy starts at index 3. The lower bound is applied while the number is
    // still signed: at localTurn 1 the -1 becomes 0, where as a size_t it would be a huge index
    // and the loop would save nothing.
    for (size_t turn = std::max(slot.localTurn - 2, 0); turn < turns.size(); ++turn) {
        if (turns[turn]) saved[turn] = SavedBattle::SaveTurn(*turns[turn]);
    }
    return saved;
}

// A saved turn without its units was never fetched and comes back as null. Without saved turns the slot's stay.
void RestoreTurns(const PlayerDataStructure::SavedTurns& saved, BattleEntryInfo::BattleInfo& slot) {
    // Just an unset list leaves the slot as it is. An empty one, as SaveTurns gives for a slot
    // without histories, replaces the slot's turns with an empty list.
    if (!saved) return;
    Turns turns(saved->size());
    for (size_t turn = 0; turn < saved->size(); ++turn) {
        if ((*saved)[turn].initial_units)
            turns[turn] = std::make_shared<TurnHistory>(SavedBattle::RestoreTurn((*saved)[turn]));
    }
    slot.turnHistories = std::move(turns);
}

// A raid keeps its decks as card ids and levels; a place without a card is id 0 and level 0.
std::vector<BattleDataManager::RaidDeck> RaidDecksOf(const BattleEntryInfo::BattleInfo& slot) {
    std::vector<BattleDataManager::RaidDeck> decks;
    if (!slot.battleEntryDecks) return decks;
    for (const BattleDataManager::Deck& deck : *slot.battleEntryDecks) {
        if (!deck) {
            // A missing deck still takes a place, as an unset entry, so the decks after it keep
            // their index.
            decks.emplace_back();
            continue;
        }
        std::vector<BattleUtil::UnitCardData> cards;
        for (const auto& card : *deck)
            cards.push_back(card ? BattleUtil::UnitCardData{card->cardID, card->lv} : BattleUtil::UnitCardData{});
        decks.emplace_back(std::move(cards));
    }
    return decks;
}

// The saved raid decks up to the first missing one, which stays missing with those after it.
std::vector<BattleDataManager::Deck> CardDecksOf(const std::vector<BattleDataManager::RaidDeck>& saved) {
    std::vector<BattleDataManager::Deck> decks(saved.size());
    // All entries start unset and the loop ends at the first unset deck. Of three saved decks with
    // the second missing, the result still has three entries, and the first alone is filled.
    for (size_t index = 0; index < saved.size() && saved[index]; ++index) {
        std::vector<std::shared_ptr<CardData>> cards;
        for (const BattleUtil::UnitCardData& unit : *saved[index]) {
            // A place with id 0 comes back as an empty card object, not as null. For the others
            // just the id and the level are restored; the remaining fields are those of the empty
            // card.
            auto card = CardData::Empty();
            if (unit.cardID != 0) {
                card->cardID = unit.cardID;
                card->lv = unit.level;
            }
            cards.push_back(std::move(card));
        }
        decks[index] = std::move(cards);
    }
    return decks;
}

/// Works on one slot as if it were current, and puts the current slot back; the remembered slot is left alone.
template <class Work>
void OnSlot(BattleEntryInfo::BattleInfo& slot, Work work) {
    Store& store = TheStore();
    // The pointer is kept in a local, not through SwitchNormal or SwitchSingle, because those
    // overwrite m_prev and would change where the next RevertSwitch leads.
    BattleEntryInfo::BattleInfo* kept = store.m_current;
    store.m_current = &slot;
    work(slot);
    store.m_current = kept;
}

void Restore(const BattleRegulationStructure& saved, BattleEntryInfo::BattleInfo& slot) {
    // An existing regulation is filled in place, so whoever shares the pointer sees the loaded
    // values. Clear differs: it puts a new object in the slot, and older holders keep the old one.
    if (!slot.regulation) slot.regulation = std::make_shared<RDHTypes::BattleRegulation>();
    SavedBattle::RestoreRegulation(saved, *slot.regulation);
}

}  // namespace

void BattleEntryInfo::BattleInfo::Clear(bool store_immediate, bool isRaid) {
    // Taken before the fields are reset, because the store further down must still know which kind
    // of battle was emptied.
    const bool siege = isUnitedSiege();
    isEntry = false;
    regulation = std::make_shared<RDHTypes::BattleRegulation>();
    // One deck with id 0 stands for no choice; deckIDs() without a current slot and the single
    // loader with an empty record give the same list.
    deckIDs = {0};
    turnHistories.reset();
    localTurn = 0;
    claimKey = 0;
    randomState.reset();
    actingLine.reset();
    dropData_vsCPU = NoDrops();
    battleEntrySide = static_cast<int>(eSide::None);
    // The list is emptied in place and not replaced. Both slots use it, and after a store or load
    // the battle store holds the same pointer, so its cache is emptied too.
    if (const auto& maps = mapDataList()) maps->clear();
    enemyAILevel = 0;
    enemyFactorTypeID = 0;
    playerFactorTypeID = 0;
    if (store_immediate) {
        // An emptied siege empties the siege's part of the record, never the field battle's.
        _StoreToPlayerData(isRaid || siege);
        Player().finishedBattleTalk.clear();
        Player().fromSearchBattle = false;
    }
    // Reset last, because _StoreToPlayerData reads it from the normal slot to choose the part to
    // write. Reset earlier, an emptied computer battle would be written over the siege's or the
    // field battle's part.
    vsCPU = false;
}

void BattleEntryInfo::BattleInfo::AddPlayerData(const RDHTypes::BattlePlayerData& player) {
    // The longer list is built aside and then moved in, so references into the former list do not
    // outlive this call.
    std::vector<RDHTypes::BattlePlayerData> players = playerData;
    players.push_back(player);
    playerData = std::move(players);
}

std::vector<int> BattleEntryInfo::BattleInfo::GetCommanderInfo(int user_id) const {
    const auto found = std::ranges::find(playerData, user_id, &RDHTypes::BattlePlayerData::playerId);
    // An unknown player gives three zeros and not an empty list. For a known one the stored list
    // is returned as it is, whatever its length.
    return found == playerData.end() ? std::vector<int>(3, 0) : found->townCommander;
}

// ---- Slots

BattleDataManager::MapList& BattleEntryInfo::mapDataList() {
    // Callers get a reference to the pointer itself and can replace the list. Loading may put a
    // null pointer here for a moment, after which both loaders of the normal and raid battles make
    // sure that a list exists.
    static BattleDataManager::MapList maps = std::make_shared<std::vector<BattleMapDataStructure>>();
    return maps;
}

BattleEntryInfo::BattleInfo& BattleEntryInfo::normal() {
    return TheStore().m_normal;
}

BattleEntryInfo::BattleInfo& BattleEntryInfo::single() {
    return TheStore().m_single;
}

BattleEntryInfo::BattleInfo* BattleEntryInfo::current() {
    return TheStore().m_current;
}

void BattleEntryInfo::SwitchNormal() {
    // The old slot has to be noted before the pointer moves. Switching to the slot that is already
    // current also counts as a switch and makes that slot the remembered one.
    TheStore().m_prev = TheStore().m_current;
    TheStore().m_current = &TheStore().m_normal;
}

void BattleEntryInfo::SwitchSingle() {
    TheStore().m_prev = TheStore().m_current;
    TheStore().m_current = &TheStore().m_single;
}

void BattleEntryInfo::RevertSwitch() {
    // One step is remembered, not a stack. From normal, SwitchSingle and then SwitchNormal leave
    // single as the remembered slot; the first revert goes to single, and a second one stays
    // there.
    TheStore().m_current = TheStore().m_prev;
}

// ---- The current slot

bool BattleEntryInfo::isEntry() {
    return current() && current()->isEntry;
}

void BattleEntryInfo::SetIsEntry(bool value) {
    if (current()) current()->isEntry = value;
}

bool BattleEntryInfo::vsCPU() {
    return current() && current()->vsCPU;
}

void BattleEntryInfo::SetVsCPU(bool value) {
    if (current()) current()->vsCPU = value;
}

std::shared_ptr<RDHTypes::BattleRegulation> BattleEntryInfo::regulation() {
    // Null without a current slot. The turn and time methods below dereference the result, so they
    // need a current slot with a regulation.
    return current() ? current()->regulation : nullptr;
}

void BattleEntryInfo::SetRegulation(std::shared_ptr<RDHTypes::BattleRegulation> value) {
    if (current()) current()->regulation = std::move(value);
}

std::vector<int> BattleEntryInfo::deckIDs() {
    return current() ? current()->deckIDs : std::vector<int>{0};
}

int BattleEntryInfo::battleEntrySide() {
    return current() ? current()->battleEntrySide : 0;
}

void BattleEntryInfo::SetBattleEntrySide(int value) {
    if (current()) current()->battleEntrySide = value;
}

int BattleEntryInfo::battleFieldId() {
    return current()->battleFieldId();
}

bool BattleEntryInfo::isUnitedSiege() {
    return current() && current()->isUnitedSiege();
}

bool BattleEntryInfo::isSingle() {
    return current() && current()->isSingle();
}

void BattleEntryInfo::Clear(bool store_immediate, bool isRaid) {
    if (current()) current()->Clear(store_immediate, isRaid);
}

// ---- Turns

int BattleEntryInfo::nowTurn() {
    const RDHTypes::BattleRegulation& rule = *regulation();
    // In seconds, as a float, as the battle screens count them.
    const auto since = static_cast<float>((LocalClock::GetNowTime() - rule.battle_start_date).TotalSeconds());
    // Turn 0 means that the battle has not begun. A turn length of 0 gives 0 as well, which also
    // keeps the division below from dividing by zero.
    if (since < 0 || rule.turn_time == 0) return 0;
    // With a turn_time of 60, seconds 0 to 59 are turn 1 and second 60 opens turn 2. The number is
    // not capped at turn_max or at the end of the battle.
    return static_cast<int>(since) / rule.turn_time + 1;
}

bool BattleEntryInfo::IsMyTurn(int turn) {
    // GetTurnSide gives 1 or 2, so an entry side of 0, as without a current slot, matches no turn.
    return battleEntrySide() == GetTurnSide(turn);
}

int BattleEntryInfo::GetTurnSide(int turn) {
    const int odd = turn & 1;
    // If East is first, odd turns give 1 and even turns 2; otherwise odd turns give 2 and even
    // turns 1.
    return regulation()->side_first == GameServer::eSideFirst::East ? 2 - odd : odd + 1;
}

namespace {

/// Of turns 1 to `turn`, those of the corps that acts first, or of the other one.
int TurnsOf(bool actsFirst, int turn) {
    const int odd = turn & 1;
    // Turn 5 gives (5 + 1) / 2 = 3 for the first corps and (5 - 1) / 2 = 2 for the other; turn 4
    // gives 2 to both. The two results add up to the turn.
    return actsFirst ? (turn + odd) / 2 : (turn - odd) / 2;
}

bool IsEastFirst() {
    return BattleEntryInfo::regulation()->side_first == GameServer::eSideFirst::East;
}

}  // namespace

int BattleEntryInfo::GetPlayerTurnNum(BattleUtil::eCorps ownCorps, int turn) {
    using BattleUtil::eCorps;
    // Own corps acts first when it is the one that side_first names. GetEnemyTurnNum asks the same
    // of the opposite corps, so with East first at turn 5 an East player has 3 turns and the enemy
    // 2.
    return TurnsOf(IsEastFirst() ? ownCorps == eCorps::East : ownCorps == eCorps::West, turn);
}

int BattleEntryInfo::GetEnemyTurnNum(BattleUtil::eCorps ownCorps, int turn) {
    using BattleUtil::eCorps;
    return TurnsOf(IsEastFirst() ? ownCorps == eCorps::West : ownCorps == eCorps::East, turn);
}

DateTime BattleEntryInfo::getTurnStartTime(int turn) {
    const RDHTypes::BattleRegulation& rule = *regulation();
    // Turn 0 is the time before the battle: it runs from start_date to battle_start_date, which
    // getTurnEndTime returns for it.
    if (turn <= 0) return rule.start_date;
    // A turn starts one second after the previous turn's full length. With a turn_time of 60, turn
    // 1 starts 1 second after the battle start and turn 2 after 61 seconds.
    return rule.battle_start_date + TimeSpan(0, 0, rule.turn_time * (turn - 1) + 1);
}

DateTime BattleEntryInfo::getTurnEndTime(int turn) {
    // The end of a turn is the very moment at which the next one starts, so turns leave no gap
    // between them.
    return turn < 1 ? regulation()->battle_start_date : getTurnStartTime(turn + 1);
}

DateTime BattleEntryInfo::getBattleStartTime() {
    return regulation()->battle_start_date;
}

DateTime BattleEntryInfo::getBattleEndTime() {
    return regulation()->battle_end_date;
}

// ---- The player record

void BattleEntryInfo::StoreToPlayerData() {
    // The entered slot decides just whether anything is stored and with which raid flag; the call
    // then writes both slots. The normal slot goes first, and if neither is entered the record
    // stays untouched.
    if (normal().isEntry) return _StoreToPlayerData(normal().regulation->rb_id > 0);
    if (single().isEntry) _StoreToPlayerData(false);
}

void BattleEntryInfo::_StoreToPlayerData(bool raid) {
    PlayerDataManager& player = Player();
    OnSlot(normal(), [&](BattleInfo& slot) {
        // Both slots are saved in one call, so both need a regulation, even when just one of them
        // has a battle entered.
        const BattleRegulationStructure saved = SavedBattle::SaveRegulation(*slot.regulation);
        if (slot.vsCPU) {
            if (raid) {
                player.turnHistories_raid = SaveTurns(slot);
                player.dropData_raid = slot.dropData_vsCPU;
                player.battleRegulation_raid = saved;
                player.battleEntrySide_raid = slot.battleEntrySide;
                player.localTurn_raid = slot.localTurn;
                player.claimKey_raid = slot.claimKey;
                player.randomState_raid = SavedState(slot.randomState);
                player.actingLine_raid = slot.actingLine;
                BattleData().battleEntryDecks_raid = RaidDecksOf(slot);
                // Without a battle id there is no raid left to which the remembered deck choices
                // could belong.
                if (saved.battle_id == 0) player.entryDeckIndex_raid.clear();
            } else {
                player.turnHistories_vsCPU = SaveTurns(slot);
                player.dropData_vsCPU = slot.dropData_vsCPU;
                player.battleRegulation_vsCPU = saved;
                player.battleEntrySide_vsCPU = slot.battleEntrySide;
                player.localTurn_vsCPU = slot.localTurn;
                player.claimKey_vsCPU = slot.claimKey;
                player.randomState_vsCPU = SavedState(slot.randomState);
                BattleData().battleEntryDecks = slot.battleEntryDecks;
            }
            // The flag follows the saved battle id, so storing a computer slot whose battle_id is
            // 0 records that no such battle is running.
            player.vsCPU = saved.battle_id >= 1;
        } else {
            // A siege has a part of its own: the field battle that the player may have left for it stays stored.
            if (raid || slot.regulation->rb_id > 0) {
                player.battleRegulation_siege = saved;
                player.battleEntrySide_siege = slot.battleEntrySide;
                player.localTurn_siege = slot.localTurn;
                player.localHistory_siege = slot.localHistory;
            } else {
                player.battleRegulation = saved;
                player.battleEntrySide = slot.battleEntrySide;
                player.localTurn = slot.localTurn;
                player.localHistory = slot.localHistory;
            }
            player.vsCPU = false;
            // Set to an empty list and not unset; LoadFromPlayerData treats the two alike when it
            // decides whether to drop the slot's turns.
            player.turnHistories_vsCPU = std::vector<TurnHistoryStructure>{};
            player.dropData_vsCPU = NoDrops();
        }
        // The pointer is shared, not the maps copied, so a map added to either list later is in
        // both.
        BattleData().mapDataList = mapDataList();
    });
    OnSlot(single(), [&](BattleInfo& slot) {
        player.battleRegulation_single = SavedBattle::SaveRegulation(*slot.regulation);
        player.deckIDs_single = slot.deckIDs;
        player.battleEntrySide_single = slot.battleEntrySide;
        player.localTurn_single = slot.localTurn;
    });
}

void BattleEntryInfo::LoadFromPlayerData() {
    // A reference and not a copy: what MoveToSiegesPart changes in the record below must show in
    // the tests that follow it.
    const PlayerDataManager& player = Player();
    OnSlot(normal(), [&](BattleInfo& slot) {
        // A stored computer battle takes precedence over siege and field battle, which stay in the
        // record unread.
        if (player.battleRegulation_vsCPU.id >= 1) {
            Restore(player.battleRegulation_vsCPU, slot);
            slot.battleEntrySide = player.battleEntrySide_vsCPU;
            slot.localTurn = player.localTurn_vsCPU;
            slot.claimKey = player.claimKey_vsCPU;
            slot.randomState = RestoredState(player.randomState_vsCPU);
            slot.vsCPU = true;
            RestoreComputerBattle(slot, player.dropData_vsCPU);
        } else {
            // Has to run before the siege's part is tested, since it may be what fills that part.
            MoveToSiegesPart();
            // The siege that the player is in comes first; the field battle comes back once the siege is over.
            if (player.battleRegulation_siege.id >= 1) {
                Restore(player.battleRegulation_siege, slot);
                slot.battleEntrySide = player.battleEntrySide_siege;
                slot.localTurn = player.localTurn_siege;
                slot.localHistory = player.localHistory_siege;
            } else {
                Restore(player.battleRegulation, slot);
                slot.battleEntrySide = player.battleEntrySide;
                slot.localTurn = player.localTurn;
            }
            slot.enemyAILevel = 0;
            slot.enemyFactorTypeID = 0;
            slot.playerFactorTypeID = 0;
            // All three must hold for the field battle's part to be taken as a computer battle:
            // the record's flag, a regulation id and a type of 3 or more. Otherwise the slot
            // becomes a battle without the computer.
            if (player.vsCPU && slot.regulation->id > 0 && slot.regulation->type >= 3) {
                MoveToComputersPart(slot);
            } else {
                slot.vsCPU = false;
                // The slot's turns are dropped if the record has none for the computer; if it has
                // some, the slot's own turns stay.
                if (!player.turnHistories_vsCPU || player.turnHistories_vsCPU->empty()) slot.turnHistories.reset();
                slot.dropData_vsCPU = NoDrops();
                mapDataList() = BattleData().mapDataList;
                slot.battleEntryDecks.reset();
            }
        }
        slot.isEntry = slot.regulation->id > 0;
        // The battle store may hold no list, as after its Init. The new list reaches the store
        // with the next call that hands mapDataList() over.
        if (!mapDataList()) mapDataList() = std::make_shared<std::vector<BattleMapDataStructure>>();
    });
    OnSlot(single(), [](BattleInfo&) { LoadFromPlayerData_single(); });
}

void BattleEntryInfo::RestoreComputerBattle(BattleInfo& slot, const Drops& drops) {
    RestoreTurns(Player().turnHistories_vsCPU, slot);
    slot.dropData_vsCPU = drops;
    mapDataList() = BattleData().mapDataList;
    // The deck lists are copied but their cards are shared, so a change to a card through the slot
    // shows in the battle store as well.
    slot.battleEntryDecks = BattleData().battleEntryDecks;
}

// A battle against the computer that an older game kept in the field-battle part.
void BattleEntryInfo::MoveToComputersPart(BattleInfo& slot) {
    PlayerDataManager& player = Player();
    slot.vsCPU = true;
    RestoreComputerBattle(slot, NoDrops());
    // The slot is the source here, so it must already be filled from the field battle's part.
    // After the move the next load finds the id in the computer's part and takes its first branch.
    player.battleRegulation_vsCPU = SavedBattle::SaveRegulation(*slot.regulation);
    player.battleEntrySide_vsCPU = slot.battleEntrySide;
    player.localTurn_vsCPU = slot.localTurn;
    EmptyFieldBattlePart(player);
}

// A siege that an older game kept in the field battle's part, where a field battle would now be looked for.
void BattleEntryInfo::MoveToSiegesPart() {
    PlayerDataManager& player = Player();
    // An rb_id above 0 marks the siege. With the computer flag set the part is left alone, because
    // LoadFromPlayerData may still hand it to MoveToComputersPart.
    if (player.battleRegulation.rb_id <= 0 || player.vsCPU) return;
    // A siege already stored in its own part wins. The field battle's part is emptied in either
    // case, so the next load does not repeat the move.
    if (player.battleRegulation_siege.id < 1) {
        player.battleRegulation_siege = player.battleRegulation;
        player.battleEntrySide_siege = player.battleEntrySide;
        player.localTurn_siege = player.localTurn;
        player.localHistory_siege = player.localHistory;
    }
    EmptyFieldBattlePart(player);
}

void BattleEntryInfo::LoadFromPlayerData_Raid() {
    // Fills whichever slot is current, unlike LoadFromPlayerData, which names its slots. The
    // caller has to switch to the wanted slot first.
    BattleInfo* const slot = current();
    if (!slot) return;
    PlayerDataManager& player = Player();
    if (player.battleRegulation_raid.id >= 1) {
        Restore(player.battleRegulation_raid, *slot);
        slot->battleEntrySide = player.battleEntrySide_raid;
        slot->localTurn = player.localTurn_raid;
        slot->claimKey = player.claimKey_raid;
        slot->randomState = RestoredState(player.randomState_raid);
        slot->actingLine = player.actingLine_raid;
        slot->vsCPU = true;
        RestoreTurns(player.turnHistories_raid, *slot);
        slot->dropData_vsCPU = player.dropData_raid;
        mapDataList() = BattleData().mapDataList;
        // An unset raid store gives an empty list of decks, so the slot's decks are set after this
        // even if they were not before.
        slot->battleEntryDecks =
            CardDecksOf(BattleData().battleEntryDecks_raid.value_or(std::vector<BattleDataManager::RaidDeck>{}));
        // The helper's friendship as the ally list since the login knows it.
        if (const auto& helper = player.battleHelper_raid) {
            // Entries of the ally list may be null and are skipped. A helper who is not on the
            // list keeps the saved state.
            const auto& allies = GlobalData::GetInstance().friendList;
            const auto ally = std::ranges::find_if(
                allies, [&](const auto& friendship) { return friendship && friendship->playerId == helper->playerId; });
            if (ally != allies.end()) helper->state = (*ally)->state;
        }
        player.battleHelper = player.battleHelper_raid;
    }
    // Sets the flag but does not take it away: without a regulation id an entry made before stays.
    if (slot->regulation->id > 0) slot->isEntry = true;
    if (!mapDataList()) mapDataList() = std::make_shared<std::vector<BattleMapDataStructure>>();
}

void BattleEntryInfo::KeepLastComputerUnits(const BattleInfo& slot) {
    if (!slot.vsCPU || !slot.battleEntryDecks) return;
    SavedDecks decks;
    for (const BattleDataManager::Deck& deck : *slot.battleEntryDecks) {
        // Each deck gets DECK_CARD_NUM records, and a missing deck a full row of empty ones. A
        // deck with two cards fills records 0 and 1; cards beyond the limit are left out.
        std::vector<CardDataStructure>& saved = decks.emplace_back(GlobalData::DECK_CARD_NUM);
        if (!deck) continue;
        for (size_t i = 0; i < deck->size() && i < saved.size(); ++i) {
            // Copies the card's record part, so later changes to the card do not reach the kept
            // units.
            if ((*deck)[i]) saved[i] = *(*deck)[i];
        }
    }
    UserDataManager::Instance().GetPlayerDataManager().cpuLastBattleUnitDataArray = std::move(decks);
}

void BattleEntryInfo::ClearPlayerData() {
    PlayerDataManager& player = Player();
    // The normal slot's regulation tells which part to empty, so this has to run while the
    // finished battle's regulation is still in the slot.
    if (normal().regulation->rb_id != 0) {
        player.turnHistories_raid.reset();
        player.dropData_raid = NoDrops();
        player.battleRegulation_raid = {};
        player.battleEntrySide_raid = 0;
        player.localTurn_raid = 0;
        player.claimKey_raid = 0;
        player.randomState_raid.reset();
        player.actingLine_raid.reset();
        player.entryDeckIndex_raid.clear();
    } else {
        player.turnHistories_vsCPU.reset();
        player.dropData_vsCPU = NoDrops();
        player.battleRegulation_vsCPU = {};
        player.battleEntrySide_vsCPU = 0;
        player.localTurn_vsCPU = 0;
        player.claimKey_vsCPU = 0;
        player.randomState_vsCPU.reset();
        BattleData().battleEntryDecks.reset();
    }
    player.vsCPU = false;
    // The battle's result is taken: a battle entered next claims afresh, under a seed of its own.
    normal().claimKey = 0;
    normal().randomState.reset();
    normal().actingLine.reset();
    BattleData().mapDataList = mapDataList();
    player.nextInitialUnits.clear();
}

void BattleEntryInfo::EndStoredRaid() {
    SwitchNormal();
    // Makes the store inside Clear choose the raid's part; without it the emptied battle would go
    // to the siege's part.
    SetVsCPU(true);
    Clear(true, true);
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
    // The normal slot was just emptied for the raid, so the battle that the record still holds is
    // read back into it. This comes after the save, and since loading leaves m_prev alone,
    // RevertSwitch still returns to the caller's slot.
    LoadFromPlayerData();
    RevertSwitch();
}

void BattleEntryInfo::LoadFromPlayerData_single() {
    const PlayerDataManager& player = Player();
    BattleInfo& slot = single();
    Restore(player.battleRegulation_single, slot);
    slot.battleEntrySide = player.battleEntrySide_single;
    slot.localTurn = player.localTurn_single;
    // The slot holds at least one deck id, so an empty saved list becomes the single id 0.
    slot.deckIDs = player.deckIDs_single.empty() ? std::vector<int>{0} : player.deckIDs_single;
    slot.enemyAILevel = 0;
    slot.enemyFactorTypeID = 0;
    slot.playerFactorTypeID = 0;
    // Tests battle_id where the normal slot tests id, because makeBattleRegulation sets battle_id
    // from the regulation and leaves id unset.
    slot.isEntry = slot.regulation->battle_id > 0;
}

namespace BattleRegulations {

std::shared_ptr<RDHTypes::BattleRegulation> makeBattleRegulation(const RDHTypes::Regulation& psb) {
    auto made = std::make_shared<RDHTypes::BattleRegulation>();
    made->type = BattleEntryInfo::kSingleBattleType;
    made->battle_id = psb.regulation_id;
    made->map_id = psb.map_id;
    made->name = psb.name;
    made->description = psb.desc;
    // The entry period starts at the moment of this call, while the turns are counted from
    // startTime. getTurnStartTime(0) therefore returns the time at which the regulation was made.
    made->start_date = Clock::JapanNow();
    made->battle_start_date = psb.startTime;
    made->battle_end_date = psb.end_date;
    // Battle and entry period share one end, as the source has a single end date.
    made->end_date = psb.end_date;
    // In the pairs index 0 is the lower level or the east side and index 1 the upper level or the
    // west side. Both lv and unit_max must hold two values.
    made->lv_min = psb.lv[0];
    made->lv_max = psb.lv[1];
    // One entry for each side, as both least and most.
    made->east_entries_max = made->east_entries_min = made->west_entries_max = made->west_entries_min = 1;
    made->turn_time = psb.turn_time;
    made->east_unit_max = psb.unit_max[0];
    made->west_unit_max = psb.unit_max[1];
    made->side_first = psb.side_first;
    made->rand_matching = psb.rand_matching;
    made->east_type = psb.east_type;
    made->west_type = psb.west_type;
    made->zeni = psb.zeni;
    made->kome = psb.kome;
    made->ryo = psb.ryo;
    made->battle_point = psb.battle_point;
    made->exp = psb.exp;
    made->turn_max = psb.turn_max;
    made->is30 = psb.is30;
    made->isLimited = psb.isLimited;
    made->isSpecified = psb.isSpecified;
    return made;
}

}  // namespace BattleRegulations
}  // namespace tw
