#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Player.h"
#include "game/api/records/Social.h"
#include "game/data/SaveDataManager.h"
#include "game/data/SavedBattle.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardData.h"
#include "game/master/GearParam.h"

namespace tw {

/// Decks, each a list of cards by slot. An empty slot holds null or a card whose management id is 0.
using CardDecks = std::vector<std::vector<CardPtr>>;
using SavedDecks = std::vector<std::vector<CardDataStructure>>;

/// The player's part of the user save.
struct PlayerDataStructure {
    /// By turn; absent in the server's copy.
    using SavedTurns = std::optional<std::vector<TurnHistoryStructure>>;
    /// By turn; absent for a turn whose drops have not been recorded.
    using SavedDrops = std::vector<std::optional<std::vector<DropData_vsCPU>>>;

    // The lord.
    std::string name;
    std::string introduction;
    GameServer::eGender gender{};
    /// The home prefecture; -1 until it is chosen.
    int pref = 0;
    int level = 0;
    /// The level that the town has announced.
    int notifiedLevel = 0;
    int exp = 0;
    int limitBreakCount = 0;

    // Coin, rice, gems, gacha points and gold.
    int64_t zeni = 0;
    int64_t kome = 0;
    int ryo = 0;
    int friendPoint = 0;
    int battlePoint = 0;
    /// While the tutorial's first part shows coin and rice of its own: what the lord holds besides them. Absent at
    /// all other times.
    std::optional<int64_t> tutorialZeniAside;
    std::optional<int64_t> tutorialKomeAside;
    /// The day's login bonus from the login that brought it, when it went into the purse, until the town comes to
    /// its notices; a game that dies in between shows it at its next start. Absent at all other times.
    std::shared_ptr<RDHTypes::LoginBonus> loginBonusToShow;
    /// Saves from before specialityIncomeDays: one day's income is due. Read into that count, and written false.
    bool specialityIncomeDue = false;
    /// The days whose first login brought the bonus, and whose owned specialities' income the player's data of a
    /// login is yet to pay: more than one when a game died before the player's data of an earlier such login.
    int specialityIncomeDays = 0;
    /// The server's time of the last login whose bonus went into the purse; the lowest date for none. The next login
    /// tells it, so that the server offers no second time a bonus whose login the device's player data never followed.
    DateTime loginBonusKeptAt;

    int selectedTownID = 0;
    int selectedCommanderID = 0;
    SavedDecks unitDataArray;
    int selectedUnitID = 0;
    /// The decks chosen for a sortie.
    std::vector<int> selectedUnitIDArray;

    // The battle store's mirror of the field battle.
    BattleRegulationStructure battleRegulation;
    int battleEntrySide = 0;
    int localTurn = 0;
    int localHistory = 0;
    bool vsCPU = false;

    // Of a united siege that the server runs, kept apart from the field battle so that a field battle entered before
    // the siege outlives it. An older game kept the siege in the field battle's part.
    BattleRegulationStructure battleRegulation_siege;
    int battleEntrySide_siege = 0;
    int localTurn_siege = 0;
    int localHistory_siege = 0;

    // Of the battle against the computer.
    SavedTurns turnHistories_vsCPU;
    SavedDrops dropData_vsCPU;
    BattleRegulationStructure battleRegulation_vsCPU;
    int battleEntrySide_vsCPU = 0;
    int localTurn_vsCPU = 0;
    /// The key of the claims for what the battle brought, kept with it (see BattleEntryInfo::BattleInfo::claimKey).
    int64_t claimKey_vsCPU = 0;
    /// Where the battle's draws stood (see BattleEntryInfo::BattleInfo::randomState), its bits as a signed number.
    std::optional<int64_t> randomState_vsCPU;
    int consecutiveWinNum = 0;
    int consecutiveTurn = 0;
    /// The units that go on into the next battle of a series.
    std::vector<RDHTypes::BattleUnitData> nextInitialUnits;

    // Of the local raid.
    SavedTurns turnHistories_raid;
    SavedDrops dropData_raid;
    BattleRegulationStructure battleRegulation_raid;
    int battleEntrySide_raid = 0;
    int localTurn_raid = 0;
    int64_t claimKey_raid = 0;
    std::optional<int64_t> randomState_raid;
    /// The raid's acting order (see BattleEntryInfo::BattleInfo::actingLine).
    std::optional<BattleUtil::RaidActingLine> actingLine_raid;
    std::vector<int> entryDeckIndex_raid;
    BattleUtil::UnitCardData lordUnitData_raid;

    // Of the one-to-one battle.
    BattleRegulationStructure battleRegulation_single;
    std::vector<int> deckIDs_single;
    int battleEntrySide_single = 0;
    int localTurn_single = 0;
    uint32_t singleTargetID = 0;

    // The gear of the decks that were entered.
    std::vector<int> entryDeckGearID;
    std::vector<int> entryDeckGearLV;
    std::vector<ExtraAbilities> entryDeckGearExtraAbilities;
    bool waitNotConfirm = false;

    // The states of the tutorial and its chapters.
    int tutorialState = 0;
    int makeJointlyTutorialState = 0;
    int gpsTutorialState = 0;
    int friendCastleTutorialState = 0;
    int enpowerTutorialState = 0;
    int newCastleTutorialState = 0;
    int specialBushoTutorialState = 0;
    int warehouseTutorialState = 0;
    int searchTutorialState = 0;

    std::vector<bool> cpuBattleClear;
    std::vector<BattleUtil::RaidData> raidData;
    std::shared_ptr<RDHTypes::Friendship> battleHelper;
    std::shared_ptr<RDHTypes::Friendship> battleHelper_raid;
    SavedDecks cpuLastBattleUnitDataArray;
    std::vector<int> oldFriendIDArray;
    std::vector<int> favoriteFriendIDArray;
    std::vector<bool> finishedBattleTalk;
    std::vector<BattleUtil::JoinCnt> battleJoinCnt;
    bool fromSearchBattle = false;
    bool notifiedLevelupSpecialBonus = false;
    bool notifiedBuildSpecialBonus = false;
    std::optional<GearExtraAbilityParam::GrantData> gearGrantData;
    /// The version of the gacha pictures that were last loaded.
    int gachaABVer = 0;

    FIELDS(name, introduction, gender, pref, level, notifiedLevel, exp, limitBreakCount, zeni, kome, ryo, friendPoint,
           battlePoint, selectedTownID, selectedCommanderID, unitDataArray, selectedUnitID, selectedUnitIDArray,
           battleRegulation, battleEntrySide, localTurn, localHistory, vsCPU, tutorialState, turnHistories_vsCPU,
           dropData_vsCPU, battleRegulation_vsCPU, battleEntrySide_vsCPU, localTurn_vsCPU, consecutiveWinNum,
           consecutiveTurn, nextInitialUnits, turnHistories_raid, dropData_raid, battleRegulation_raid,
           battleEntrySide_raid, localTurn_raid, entryDeckIndex_raid, lordUnitData_raid, battleRegulation_single,
           deckIDs_single, battleEntrySide_single, localTurn_single, singleTargetID, entryDeckGearID, entryDeckGearLV,
           entryDeckGearExtraAbilities, waitNotConfirm, makeJointlyTutorialState, gpsTutorialState,
           friendCastleTutorialState, enpowerTutorialState, newCastleTutorialState, specialBushoTutorialState,
           warehouseTutorialState, searchTutorialState, cpuBattleClear, raidData, battleHelper, battleHelper_raid,
           cpuLastBattleUnitDataArray, oldFriendIDArray, favoriteFriendIDArray, finishedBattleTalk, battleJoinCnt,
           fromSearchBattle, notifiedLevelupSpecialBonus, notifiedBuildSpecialBonus, gearGrantData, gachaABVer,
           tutorialZeniAside, tutorialKomeAside, loginBonusToShow, specialityIncomeDue, specialityIncomeDays,
           loginBonusKeptAt, claimKey_vsCPU, claimKey_raid, battleRegulation_siege, battleEntrySide_siege,
           localTurn_siege, localHistory_siege, randomState_vsCPU, randomState_raid, actingLine_raid);
};

/// The player's record. Change its fields once the server has agreed, then write it with LocalSaveDataManager::Save.
class PlayerDataManager : public SaveDataManager, public PlayerDataStructure {
public:
    /// Turns 0 to 100.
    static constexpr int kSavedTurnCount = 101;
    static constexpr int kCpuBattleCount = 10000;
    /// The name before the sign-up, which the server's record then replaces.
    static constexpr const char* kNoName = "no name";

    PlayerDataManager() { Init(); }
    void Init();

    /// The server's copy leaves out the raid's turns, and the computer battle's when none is under way.
    std::string ExportJson(bool save) override;
    /// Does nothing for the empty text.
    void ImportJson(const std::string& json) override;
    void ImportPlayerData(const RDHTypes::Player& player);

    // Coin and rice stop at the caps of the lord's level.
    void UpdateZeni(int64_t value);
    void AddZeni(int64_t value) { UpdateZeni(zeni + value); }
    void UpdateKome(int64_t value);
    void AddKome(int64_t value) { UpdateKome(kome + value); }
    void UpdateBattlePoint(int value) { battlePoint = value; }
    void AddBattlePoint(int value) { battlePoint += value; }

    void AddOldFriend(int playerID);
    void RemoveOldFriend(int playerID);
    bool IsOldFriend(int playerID) const;
    void AddFavoriteFriend(int playerID);
    void RemoveFavoriteFriend(int playerID);
    bool IsFavoriteFriend(int playerID) const;
    /// Keeps only the favourites that are among these allies.
    void SyncFavoriteFriend(const std::vector<std::shared_ptr<RDHTypes::Friendship>>& friendships);

    /// The decks as they were at the last export or import.
    SavedDecks& playerDataUnitDataArray() { return Record().unitDataArray; }
    /// The first card of a deck; null when there is no such deck or slot.
    CardPtr GetLeader(int deckNo) const;
    /// The name of a deck's leader, or the empty text.
    std::string GetCommanderName(int deckNo) const;
    /// Appends empty decks until there are as many as the player has bought.
    void UpdateDeckCapacity();
    void ResetSelectedUnitIDArray() { selectedUnitIDArray = {-1}; }

    bool IsRaidLockDeck(int deckNo) const;
    /// False, and no change, when the raid has a record already.
    bool AddRaidData(int raidID, int raidLevel, bool open, int deckIndex, int missionID);
    /// A copy; all zero when the raid has no record.
    BattleUtil::RaidData GetRaidData(int raidID) const;
    /// The record itself, to be changed; null when there is none. Good until the next AddRaidData.
    BattleUtil::RaidData* FindRaidData(int raidID);
    /// Frees a deck from all raids. Index 0 stands for no deck.
    void SetRaidDataIndex(int deckIndex);

    /// The decks in use. They hide the record's saved ones, which an export refreshes from them.
    CardDecks unitDataArray;
    /// 1 once united sieges are open to the player. It is not saved.
    int wtbUnlock = 0;

private:
    PlayerDataStructure& Record() { return *this; }
};

}  // namespace tw
