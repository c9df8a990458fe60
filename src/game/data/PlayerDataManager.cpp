/*
 * Holds the player's record in memory and carries it between the save's JSON, the server's replies
 * and the game. The decks exist twice: as the card objects in use, and as plain records in the
 * saved part, which an export rebuilds from the cards and an import turns back into cards. A
 * change to a deck therefore reaches the saved part only at the next export. Updates of coin and
 * rice are limited by the lord's current level, while the server's player record is taken over as
 * it comes.
 */
#include "game/data/PlayerDataManager.h"

#include <algorithm>
#include <utility>

#include "base/Json.h"
#include "base/Lists.h"
#include "game/data/GlobalData.h"
#include "game/master/LevelParam.h"

namespace tw {
namespace {

// An empty slot is written as a default record instead of being left out, so that each card keeps
// its place: a deck of card, null, card gives three records, not two.
SavedDecks SaveDecks(const CardDecks& decks) {
    SavedDecks saved;
    for (const auto& deck : decks) {
        auto& slots = saved.emplace_back();
        for (const CardPtr& card : deck) slots.push_back(card ? CardDataStructure(*card) : CardDataStructure{});
    }
    return saved;
}

// Each slot gets a card object, so one that was null when saved comes back as a card made from the
// default record, not as null.
CardDecks RestoreDecks(const SavedDecks& saved) {
    CardDecks decks;
    for (const auto& slots : saved) {
        auto& deck = decks.emplace_back();
        for (const CardDataStructure& record : slots) deck.push_back(std::make_shared<CardData>(record));
    }
    return decks;
}

/// A level that the table lacks has no cap, so that nothing is taken from the player.
int64_t Capped(int64_t value, int level, int LevelRow::*cap) {
    // With a cap of 5000, 6200 becomes 5000 and 4100 stays. Only the upper end is limited; a
    // negative value passes unchanged.
    const auto row = LevelParam::Get(level);
    return row ? std::min<int64_t>(value, *row.*cap) : value;
}

}  // namespace

void PlayerDataManager::Init() {
    // This resets the inherited part only. The decks in use and wtbUnlock belong to the derived
    // class and keep their values here, so they are reset separately below.
    Record() = {};
    name = kNoName;
    gender = GameServer::eGender::Male;
    pref = -1;
    level = 1;
    notifiedLevel = 1;
    ResetSelectedUnitIDArray();
    turnHistories_vsCPU.emplace(kSavedTurnCount);
    turnHistories_raid.emplace(kSavedTurnCount);
    dropData_vsCPU.resize(kSavedTurnCount);
    dropData_raid.resize(kSavedTurnCount);
    cpuBattleClear.resize(kCpuBattleCount);
    unitDataArray.clear();
    wtbUnlock = 0;
}

std::string PlayerDataManager::ExportJson(bool save) {
    // Must come before either export, as the record's decks are otherwise those of the last export
    // or import.
    Record().unitDataArray = SaveDecks(unitDataArray);
    if (save) return JsonMapper::ToJson(Record());

    // The turns are dropped from a copy, because the record itself must still hold them for the
    // next save on the device.
    PlayerDataStructure copy = Record();
    copy.turnHistories_raid.reset();
    if (battleRegulation_vsCPU.battle_id < 1) copy.turnHistories_vsCPU.reset();
    return JsonMapper::ToJson(copy);
}

void PlayerDataManager::ImportJson(const std::string& json) {
    if (json.empty()) return;
    PlayerDataStructure record;
    // Saves from before there were favourites leave them alone.
    record.favoriteFriendIDArray = favoriteFriendIDArray;
    // Reading goes into a separate record, so a text that makes the reader throw leaves the
    // present data untouched.
    JsonMapper::ReadInto(record, json);
    // The old flag counts as at least one day: set with 0 days it gives 1, with 3 days it stays 3.
    // The exchange clears it, so the same day is not counted again from the next save.
    if (std::exchange(record.specialityIncomeDue, false)) {
        record.specialityIncomeDays = std::max(record.specialityIncomeDays, 1);
    }
    Record() = std::move(record);
    // The cards are new objects; a CardPtr taken before the import still points to the old card,
    // and changes made through it no longer reach the save.
    unitDataArray = RestoreDecks(Record().unitDataArray);
}

void PlayerDataManager::ImportPlayerData(const RDHTypes::Player& player) {
    name = player.name;
    introduction = player.introduction;
    gender = player.gender;
    level = player.level;
    exp = player.exp;
    zeni = player.zeni;
    kome = player.food;
    ryo = player.Ryo();
    friendPoint = player.friendPoint;
    battlePoint = player.battlePoint;
    wtbUnlock = player.wtbUnlock;
}

void PlayerDataManager::UpdateZeni(int64_t value) {
    zeni = Capped(value, level, &LevelRow::trade_max);
}

void PlayerDataManager::UpdateKome(int64_t value) {
    kome = Capped(value, level, &LevelRow::food_max);
}

void PlayerDataManager::AddOldFriend(int playerID) {
    AddOnce(oldFriendIDArray, playerID);
}

void PlayerDataManager::RemoveOldFriend(int playerID) {
    std::erase(oldFriendIDArray, playerID);
}

bool PlayerDataManager::IsOldFriend(int playerID) const {
    return Contains(oldFriendIDArray, playerID);
}

void PlayerDataManager::AddFavoriteFriend(int playerID) {
    AddOnce(favoriteFriendIDArray, playerID);
}

void PlayerDataManager::RemoveFavoriteFriend(int playerID) {
    std::erase(favoriteFriendIDArray, playerID);
}

bool PlayerDataManager::IsFavoriteFriend(int playerID) const {
    return Contains(favoriteFriendIDArray, playerID);
}

void PlayerDataManager::SyncFavoriteFriend(const std::vector<std::shared_ptr<RDHTypes::Friendship>>& friendships) {
    // A null ally matches no one, and an empty list removes every favourite, so pass the complete
    // list of allies.
    std::erase_if(favoriteFriendIDArray, [&](int id) {
        return std::ranges::none_of(friendships, [id](const auto& ally) { return ally && ally->playerId == id; });
    });
}

CardPtr PlayerDataManager::GetLeader(int deckNo) const {
    return At(At(unitDataArray, deckNo), 0);
}

std::string PlayerDataManager::GetCommanderName(int deckNo) const {
    const CardPtr leader = GetLeader(deckNo);
    const auto row = leader ? leader->Param() : nullptr;
    return row ? row->m_Name : "";
}

void PlayerDataManager::UpdateDeckCapacity() {
    const GlobalData& session = GlobalData::GetInstance();
    // Only adds: with 3 decks and a capacity of 5, two are appended, each slot filled by its own
    // call of CardData::Empty. Existing decks keep their length, and surplus decks stay.
    while (std::ssize(unitDataArray) < session.GetDeckNum()) {
        std::ranges::generate(unitDataArray.emplace_back(session.GetDeckCardNum()), CardData::Empty);
    }
}

bool PlayerDataManager::IsRaidLockDeck(int deckNo) const {
    return Contains(entryDeckIndex_raid, deckNo);
}

bool PlayerDataManager::AddRaidData(int raidID, int raidLevel, bool open, int deckIndex, int missionID) {
    if (FindRaidData(raidID)) return false;
    raidData.push_back(
        {.raid_id = raidID, .level = raidLevel, .open = open, .deck_index = deckIndex, .mission_id = missionID});
    return true;
}

BattleUtil::RaidData PlayerDataManager::GetRaidData(int raidID) const {
    const auto found = std::ranges::find(raidData, raidID, &BattleUtil::RaidData::raid_id);
    return found == raidData.end() ? BattleUtil::RaidData{} : *found;
}

BattleUtil::RaidData* PlayerDataManager::FindRaidData(int raidID) {
    const auto found = std::ranges::find(raidData, raidID, &BattleUtil::RaidData::raid_id);
    return found == raidData.end() ? nullptr : &*found;
}

void PlayerDataManager::SetRaidDataIndex(int deckIndex) {
    for (BattleUtil::RaidData& raid : raidData) {
        // The test for above 0 keeps a call with 0 from matching the raids that have no deck.
        if (raid.deck_index > 0 && raid.deck_index == deckIndex) raid.deck_index = 0;
    }
}

}  // namespace tw
