// The battle that the player has entered, for the whole run of the game. Two slots, one for field battles, sieges and
// battles against the computer and one for one-to-one battles; one of them is current, and most operations work on
// the current one. The store is mirrored into the player record so that an entered battle survives a restart.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Battle.h"
#include "game/api/records/TurnHistory.h"
#include "game/data/BattleDataManager.h"
#include "game/master/BattleTypes.h"

namespace tw {

class BattleEntryInfo {
public:
    /// The side on which the player entered.
    enum class eSide { None = 0, East = 1, West = 2 };
    static constexpr int kSingleBattleType = 11;
    /// Drops are kept for the turn numbers 0 to 100.
    static constexpr int kDropTurns = 101;
    /// One entry for each turn number; a turn not yet fetched is null.
    using Turns = std::vector<std::shared_ptr<TurnHistory>>;
    /// One entry for each turn number; a turn whose drops are not yet recorded is unset.
    using Drops = std::vector<std::optional<std::vector<DropData_vsCPU>>>;

    /// One battle slot. A new slot is empty.
    struct BattleInfo {
        BattleInfo() { Clear(false, false); }

        /// Empties the slot. With `store_immediate` the emptied store is written into the player record at once, into
        /// the raid part when `isRaid`, or into the siege's part when the slot held a siege; `vsCPU` is cleared only
        /// after that, so the store still sees it.
        void Clear(bool store_immediate, bool isRaid);
        bool isUnitedSiege() const { return regulation && regulation->rb_id > 0; }
        bool isSingle() const { return regulation && regulation->type == kSingleBattleType; }
        bool isConsecutiveBattle() const { return regulation && regulation->consecutive_battle_id > 0; }
        int battleFieldId() const { return regulation->id; }
        void SetPlayerData(std::vector<RDHTypes::BattlePlayerData> players) { playerData = std::move(players); }
        /// A new list: the old players, then this one.
        void AddPlayerData(const RDHTypes::BattlePlayerData& player);
        /// The town commanders of the player in the list; three zeros for one who is not in it.
        std::vector<int> GetCommanderInfo(int user_id) const;

        bool isEntry = false;
        /// Resolved on the device: battles against the computer and local raids.
        bool vsCPU = false;
        int enemyFactorTypeID = 0;
        int playerFactorTypeID = 0;
        std::shared_ptr<RDHTypes::BattleRegulation> regulation;
        std::vector<int> deckIDs;
        /// An eSide value.
        int battleEntrySide = 0;
        int localTurn = 0;
        int localHistory = 0;
        /// Of a battle resolved on the device, once it has ended: the key from which the ids of the claims for what it
        /// brought are made, 0 while it runs. It is kept with the battle until its result is taken, so that a battle
        /// taken up again after a restart goes straight on to its result, and its claims carry the ids of the first
        /// ones, which the server grants once.
        int64_t claimKey = 0;
        /// Of a battle resolved on the device: where the draws of its chances stood when it was last stored, so that
        /// a battle taken up again in the middle of a turn resolves the turn as it would have. Unset before the battle
        /// is first stored, and for a battle stored before it was kept: such a battle takes a new seed.
        std::optional<uint64_t> randomState;
        /// Of a local raid: its acting order when it was last stored, so that a raid taken up again gives the lord the
        /// unit to command that he would have had. Unset before the raid is first stored, and for a raid stored before
        /// it was kept: such a raid builds its line afresh.
        std::optional<BattleUtil::RaidActingLine> actingLine;
        /// The players of the battle as the server listed them.
        std::vector<RDHTypes::BattlePlayerData> playerData;
        int enemyAILevel = 0;
        /// Unset while the slot has no histories.
        std::optional<Turns> turnHistories;
        /// The drops of a battle resolved on the device.
        Drops dropData_vsCPU;
        /// The entered decks as cards, for battles resolved on the device. Clearing the slot keeps them.
        std::optional<std::vector<BattleDataManager::Deck>> battleEntryDecks;
    };

    // ---- Slots ----

    /// The cache of battle maps, which both slots and the stored battle data share; clearing a slot empties it.
    static BattleDataManager::MapList& mapDataList();

    static BattleInfo& normal();
    static BattleInfo& single();
    /// Null only after a revert before any switch.
    static BattleInfo* current();
    /// Each remembers the current slot, then makes its own slot current. Switches do not nest.
    static void SwitchNormal();
    static void SwitchSingle();
    static void RevertSwitch();

    // ---- The current slot; without one, reads give the empty value and writes do nothing ----

    static bool isEntry();
    static void SetIsEntry(bool value);
    static bool vsCPU();
    static void SetVsCPU(bool value);
    static std::shared_ptr<RDHTypes::BattleRegulation> regulation();
    static void SetRegulation(std::shared_ptr<RDHTypes::BattleRegulation> value);
    static std::vector<int> deckIDs();
    static int battleEntrySide();
    static void SetBattleEntrySide(int value);
    static int battleFieldId();
    static bool isUnitedSiege();
    /// A united siege that the server runs; a local raid is one that the device resolves against the computer.
    static bool isServerSiege() { return isUnitedSiege() && !vsCPU(); }
    static bool isSingle();
    static void Clear(bool store_immediate, bool isRaid);

    // ---- Turns, from the current slot's regulation ----

    /// The turn that the clock is in: 0 before the battle starts or without a turn length.
    static int nowTurn();
    static bool IsMyTurn(int turn);
    /// The eSide that acts in the turn: with East first, East has the odd turns.
    static int GetTurnSide(int turn);
    /// How many of the turns 1 to `turn` belong to the corps, or to the other corps.
    static int GetPlayerTurnNum(BattleUtil::eCorps ownCorps, int turn);
    static int GetEnemyTurnNum(BattleUtil::eCorps ownCorps, int turn);
    /// Turn 1 starts a second after the battle's start; before it, the entry's start.
    static DateTime getTurnStartTime(int turn);
    static DateTime getTurnEndTime(int turn);
    static DateTime getBattleStartTime();
    static DateTime getBattleEndTime();

    // ---- The player record ----

    /// Writes the entered slots into the player record: the normal slot's part, then the one-to-one part.
    static void StoreToPlayerData();
    /// The normal slot into the field-battle, siege, computer or raid part, and the single slot into the one-to-one
    /// part.
    static void _StoreToPlayerData(bool raid);
    /// Fills both slots from the player record. The current slot stays current.
    static void LoadFromPlayerData();
    /// Fills the current slot from the raid part of the player record.
    static void LoadFromPlayerData_Raid();
    /// Empties the computer's or, while the normal slot holds a siege or a raid, the raid part of the player record.
    static void ClearPlayerData();
    /// Ends the local raid battle that the player is in: the raid part of the player record is emptied and saved, and
    /// the normal slot is read again from the record. The current slot stays as it was.
    static void EndStoredRaid();
    /// Keeps the decks that a battle against the computer took, six cards each and an empty slot as a zeroed record,
    /// as the player's last computer battle units, so that the sortie can offer them again. Saves nothing.
    static void KeepLastComputerUnits(const BattleInfo& slot);

    /// The music of a battle against the computer, before and during the fighting.
    static inline int settingBGMnumber = 0;
    static inline int playBGMnumber = 0;
    /// The field whose members the player asked to see from a battle table.
    static inline int m_ReferenceFieldID = 0;

private:
    static void LoadFromPlayerData_single();
    /// The histories, the drops, the map cache and the decks of a battle against the computer.
    static void RestoreComputerBattle(BattleInfo& slot, const Drops& drops);
    static void MoveToComputersPart(BattleInfo& slot);
    static void MoveToSiegesPart();
};

namespace BattleRegulations {

/// A one-to-one regulation of the server as a battle regulation of type 11, starting now.
std::shared_ptr<RDHTypes::BattleRegulation> makeBattleRegulation(const RDHTypes::Regulation& psbRegulation);

}  // namespace BattleRegulations
}  // namespace tw
