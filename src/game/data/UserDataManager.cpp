/*
 * Owns the managers that make up a user's game, and joins their texts into one saved record. Init
 * creates the managers, and the other methods use them without a check. Export collects a text
 * from each part and sends the record out piece by piece; import hands the texts back and then
 * repairs what an older app version stored. Work that touches several managers is done here too: a
 * level-up reaches the player, the towns, the buildings and the backgrounds, and the gear checks
 * compare a deck's gear with its leader.
 */
#include "game/data/UserDataManager.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Lists.h"
#include "game/core/Version.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleDataManager.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/PushNotification.h"
#include "game/data/UserDataStrings.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/LevelParam.h"

namespace tw {
namespace {

/// One flag for each of the server's decks that carries gear: what `test` says of the gear and the leader's row.
std::vector<bool> FlagEquippedDecks(const UserDataManager& user, bool (*test)(const GearRow&, const CardParam::Ptr&)) {
    // The result has one flag per deck of the gear manager, and at least one. Decks that the
    // player's unit array does not reach stay false: with four gear decks and three units, the
    // fourth flag is false. `test` gets a null row when the deck has no leader, so it must allow
    // for that.
    GearManager& gear = user.GetGearManager();
    const PlayerDataManager& player = user.GetPlayerDataManager();
    std::vector<bool> flags(std::max<size_t>(1, gear.GetDeckArray().size()));
    for (int deckNo = 0; deckNo < std::min(std::ssize(flags), std::ssize(player.unitDataArray)); ++deckNo) {
        const auto carried = GearParam::Get(gear.GetGearOfDeck(deckNo));
        const CardPtr leader = player.GetLeader(deckNo);
        flags[deckNo] = carried && test(*carried, leader ? leader->Param() : nullptr);
    }
    return flags;
}

}  // namespace

UserDataManager& UserDataManager::Instance() {
    static UserDataManager instance;
    return instance;
}

// Starts the user's game afresh by replacing every manager. A reference to a manager obtained
// earlier does not lead to the new one.
void UserDataManager::Init() {
    m_PlayerDataManager = std::make_shared<PlayerDataManager>();
    m_CardManager = std::make_shared<CardManager>();
    // Without this a second Init would append the default towns to those already there.
    m_CastleDataManager.clear();
    for (int town = 0; town < DEFAULT_TOWN_MAX; ++town)
        m_CastleDataManager.push_back(std::make_shared<CastleDataManager>());
    m_BGManager = std::make_shared<BGManager>();
    m_BuildingStoreManager = std::make_shared<BuildingStoreManager>();
    m_BuildingLockManager = std::make_shared<BuildingLockManager>();
    m_MissionManager = std::make_shared<MissionManager>();
    m_LocationManager = std::make_shared<LocationSaveManager>();
    m_battleDataManager = std::make_shared<BattleDataManager>();
    m_SearchManager = std::make_shared<SearchManager>();
    m_GearManager = std::make_shared<GearManager>();
}

std::string UserDataManager::ExportJson(bool save) {
    std::string json;
    ExportJsonParts(save, [&](std::string_view part) { json += part; });
    return json;
}

// Builds the record section by section. The stream writes `texts` while it is still being filled,
// so a section has to be set before the call that writes past it. Moving an assignment below such
// a call would lose its text.
void UserDataManager::ExportJsonParts(bool save, const std::function<void(std::string_view)>& sink) {
    // Every local save goes through the town, so that no half-finished edit of it is stored.
    if (TownScreen::Instance) TownScreen::Instance->OnBeforeSave(false);
    UserDataStrings texts;
    JsonMapper::RecordStream out(texts, sink);
    texts.playerdata = m_PlayerDataManager->ExportJson(save);
    m_BuildingLockManager->ExportJson(texts.opendBuildingData, texts.opendBuildingDataFriend, texts.oldBuilding,
                                      texts.notNotifiedBuildingData, texts.notNotifiedBuildingDataForSpeciality,
                                      texts.favoriteBuilding);
    out.WriteThrough("oldBuilding");
    m_CardManager->ExportJson(texts.card, texts.newCard, texts.gotCard);
    out.WriteThrough("gotCard");
    // The towns are most of a save, so each is written as soon as it is made.
    out.WriteTextThrough("towns", [&](const JsonMapper::RecordStream::Sink& piece) { ExportTowns(piece); });
    m_BGManager->ExportJson(texts.bg, texts.oldBG, texts.openedBG, texts.notNotifiedBG, texts.castleEffect,
                            texts.oldCastleEffect, texts.openedCastleEffect, texts.notNotifiedCastleEffect);
    m_BuildingStoreManager->ExportJson(texts.buildingStorageData);
    const MissionManager::Texts missions = m_MissionManager->ExportJson();
    texts.missionForward = missions.forward;
    texts.missionClear = missions.clear;
    texts.addedMission = missions.added;
    texts.notNotifiedClearMission = missions.queue;
    texts.challengeMissionData = JsonMapper::ToJson(m_MissionManager->m_ChallengeMissionData);
    const LocationSaveManager::Texts location = m_LocationManager->ExportJson();
    texts.goneLocation = location.gone;
    texts.lastGetLocationTime = location.time;
    texts.gotSpeciality = location.speciality;
    // The stored name differs from the manager's: `newSpeciality` is kept as `oldSpeciality`, and
    // ImportJson passes it back as the fourth text. Change both sides together.
    texts.oldSpeciality = location.newSpeciality;
    texts.newAreaID = location.newArea;
    const BattleDataManager::Texts battles = m_battleDataManager->ExportJson();
    texts.battleMapData = battles.mapJson;
    texts.battleEntryDecks = battles.deckJson;
    texts.battleEntryDecks_raid = battles.raidDeckJson;
    texts.cpuRecordData = battles.recordJson;
    const SearchManager::Texts searches = m_SearchManager->ExportJson();
    texts.clearData = searches.clear;
    texts.timeOutData = searches.timeOut;
    texts.searchData = searches.search;
    texts.addedSearch = searches.added;
    texts.levelupData = searches.levelup;
    texts.searchSystemData = searches.system;
    texts.notification = PushNotification::ExportJson();
    m_GearManager->ExportJson(texts.gear, texts.newGear, texts.gotGear);
    // ImportJson reads this to choose the repairs that a save needs.
    texts.appversion = Version::CurrentVersion;
    // Ends the record, including the sections set since the towns were written.
    out.Finish();
}

// An empty text changes nothing. The outer record is parsed first, so if that is malformed the
// call throws before a manager is touched.
void UserDataManager::ImportJson(const std::string& json) {
    if (json.empty()) return;
    const auto texts = JsonMapper::ToObject<UserDataStrings>(json);
    m_PlayerDataManager->ImportJson(texts.playerdata);
    m_CardManager->ImportJson(texts.card, texts.newCard, texts.gotCard);
    ImportTowns(texts);
    // Filled apart and swapped in afterwards, so a section that fails to parse leaves the present
    // backgrounds in use. The battles below are handled in the same way.
    auto scenery = std::make_shared<BGManager>();
    scenery->ImportJson(texts.bg, texts.oldBG, texts.openedBG, texts.notNotifiedBG, texts.castleEffect,
                        texts.oldCastleEffect, texts.openedCastleEffect, texts.notNotifiedCastleEffect);
    m_BGManager = std::move(scenery);
    // An empty section keeps what the manager already holds. The missions, searches, notices and
    // gear are guarded likewise.
    if (!texts.buildingStorageData.empty()) m_BuildingStoreManager->ImportJson(texts.buildingStorageData);
    m_BuildingLockManager->ImportJson(texts.opendBuildingData, texts.opendBuildingDataFriend, texts.oldBuilding,
                                      texts.notNotifiedBuildingData, texts.notNotifiedBuildingDataForSpeciality,
                                      texts.favoriteBuilding);
    if (texts.HasMissions())
        m_MissionManager->ImportJson(
            {texts.missionForward, texts.missionClear, texts.addedMission, texts.notNotifiedClearMission});
    m_LocationManager->ImportJson(
        {texts.goneLocation, texts.lastGetLocationTime, texts.gotSpeciality, texts.oldSpeciality, texts.newAreaID});
    auto battles = std::make_shared<BattleDataManager>();
    battles->ImportJson(
        {texts.battleMapData, texts.battleEntryDecks, texts.battleEntryDecks_raid, texts.cpuRecordData});
    m_battleDataManager = std::move(battles);
    if (texts.HasSearches())
        m_SearchManager->ImportJson({texts.clearData, texts.timeOutData, texts.searchData, texts.addedSearch,
                                     texts.levelupData, texts.searchSystemData});
    if (!texts.notification.empty()) PushNotification::ImportJson(texts.notification);

    // The repairs work on the data just imported, so they follow the imports of missions and
    // searches. A save from 1.5.0 gets the search repair and the 2.7.2 one, and a save from 2.3.0
    // just the latter. One without a version takes the 1.1.2 repair in place of the search repair.
    if (texts.appversion.empty()) {
        m_MissionManager->SaveDataRepare_1_1_2();
    } else if (texts.IsOlderThan("2.0.0")) {
        m_SearchManager->SaveDataRepare_2_0_0();
    }
    if (texts.IsOlderThan("2.7.2")) m_MissionManager->SaveDataRepare_2_7_2();
    // Set after the mission repairs, so for this member the stored text has the last word.
    if (!texts.challengeMissionData.empty())
        m_MissionManager->m_ChallengeMissionData =
            JsonMapper::ToObject<MissionChallengeDataStructure>(texts.challengeMissionData);
    if (texts.HasGear()) m_GearManager->ImportJson(texts.gear, texts.newGear, texts.gotGear);
}

// The text of the list of the towns' records, one town at a time.
void UserDataManager::ExportTowns(const std::function<void(std::string_view)>& piece) const {
    // Two towns go out as five pieces: the bracket, the first town, a comma, the second town and
    // the closing bracket. Without towns the text is "[]".
    piece("[");
    for (size_t town = 0; town < m_CastleDataManager.size(); ++town) {
        if (town > 0) piece(",");
        piece(JsonMapper::ToJson(m_CastleDataManager[town]->ExportStructure()));
    }
    piece("]");
}

void UserDataManager::ImportTowns(const UserDataStrings& texts) {
    // An empty text keeps the present towns, whereas "[]" is a list without entries and removes
    // them all.
    if (texts.towns.empty()) return;
    // Read whole before the towns are replaced, so that a damaged section leaves the towns as they were.
    const auto towns = JsonMapper::ToObject<std::vector<CastleDataStructure>>(texts.towns);
    // From here the save decides how many towns there are, not the default number.
    m_CastleDataManager.clear();
    for (const CastleDataStructure& structure : towns) {
        auto town = std::make_shared<CastleDataManager>();
        town->Import(structure);
        m_CastleDataManager.push_back(std::move(town));
    }
}

// Moves the notified level up by exactly one and hands out what that level brings. `announce` is
// passed on to the buildings and backgrounds; the town, coin and rice do not depend on it.
void UserDataManager::ReachNextLevel(bool announce) {
    PlayerDataManager& player = GetPlayerDataManager();
    const int next = player.notifiedLevel + 1;
    // Both rows are looked up before `notifiedLevel` changes, since their town numbers are
    // compared. A level without a row counts as having no towns.
    const LevelParam::Ptr before = LevelParam::Get(player.notifiedLevel);
    const LevelParam::Ptr after = LevelParam::Get(next);
    const int townsBefore = before ? before->town_num : 0;
    // Town numbers count from 1 and the list from 0. If the number rises from 1 to 2, the town at
    // index 1 is initialized, provided that the list already has two entries; no town is added
    // here.
    if (after && after->town_num > townsBefore && after->town_num - 1 < GetCastleDataManagerCount()) {
        GetCastleDataManager(after->town_num - 1).Initialize();
    }
    // Advances even when the new level has no row, which lets the loop in TakeReachedLevelsAsTold
    // come to an end.
    player.notifiedLevel = next;
    // Coin and rice come whatever the bonus level says; it only decides whether they are told.
    if (after && after->reward_zeni > 0) player.AddZeni(after->reward_zeni);
    if (after && after->reward_kome > 0) player.AddKome(after->reward_kome);
    GetBuildingLockManager().OnLevelUp(next, announce);
    GetBGManager().OnLevelUp(next, announce);
}

// Goes through the levels one at a time, because each has its own rewards and these are still
// paid. With 3 notified and level 6 it takes three steps, for 4, 5 and 6. Nothing happens if the
// notified level is not behind.
void UserDataManager::TakeReachedLevelsAsTold() {
    while (GetPlayerDataManager().notifiedLevel < GetPlayerDataManager().level) ReachNextLevel(false);
}

// Here `castleID` counts from 1. With two towns, 3 appends a third and 2 does nothing, so
// repeating a call for a town that exists is harmless. A call adds one town at most, and does not
// initialize it.
void UserDataManager::AddCastleDataManager(int castleID) {
    if (GetCastleDataManagerCount() < castleID) m_CastleDataManager.push_back(std::make_shared<CastleDataManager>());
}

bool UserDataManager::IsNewCastle() const {
    return GetSelectedCastleDataManager().bNewCastle;
}

// `selectedTownID` is used directly as the index into the towns, so unlike `town_num` it needs no
// subtraction.
CastleDataManager& UserDataManager::GetSelectedCastleDataManager() const {
    return GetCastleDataManager(m_PlayerDataManager->selectedTownID);
}

// A deck without a leader is not flagged here, since there is nobody whom the gear could fail to
// fit. IsEmptyUnitEquipGears reports that case, so the two do not flag the same deck.
std::vector<bool> UserDataManager::IsInvalidEquipGears() const {
    return FlagEquippedDecks(
        *this, [](const GearRow& gear, const CardParam::Ptr& leader) { return leader && !gear.Fits(*leader); });
}

bool UserDataManager::IsInvalidEquipGear() const {
    return Contains(IsInvalidEquipGears(), true);
}

// Flags the decks whose gear has no leader to carry it. A deck without gear is not flagged,
// whether it has a leader or not.
std::vector<bool> UserDataManager::IsEmptyUnitEquipGears() const {
    return FlagEquippedDecks(*this, [](const GearRow&, const CardParam::Ptr& leader) { return !leader; });
}

bool UserDataManager::IsEmptyUnitEquipGear() const {
    return Contains(IsEmptyUnitEquipGears(), true);
}

}  // namespace tw
