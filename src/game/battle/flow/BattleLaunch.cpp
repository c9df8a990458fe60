#include "game/battle/flow/BattleLaunch.h"

#include <fmt/format.h>

#include <optional>

#include "game/api/BattleApi.h"
#include "game/api/PsbApi.h"
#include "game/api/WtbApi.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/clsGameMaster.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/GameServer.h"

namespace tw {
namespace {

constexpr int kDeckCount = 3;
/// The regulation type of a one-to-one battle.
constexpr int kSingleType = 11;
/// The music of a one-to-one battle's set-up and of its fight, as the lobby's sortie plays them.
constexpr int kSingleSettingMusic = 7, kSingleBattleMusic = 10;

GameServer::eSideFirst SideFirst(cpu_battle_list::eFirstMove first) {
    using enum cpu_battle_list::eFirstMove;
    // The player is East in a battle against the computer.
    return first == West || first == Enemy ? GameServer::eSideFirst::West : GameServer::eSideFirst::East;
}

/// The regulation of a battle against the computer, made from its row.
std::shared_ptr<RDHTypes::BattleRegulation> Regulation(const CpuBattleRow& row) {
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->id = row.m_ID;
    regulation->battle_id = row.m_ID;
    regulation->name = row.m_Name;
    regulation->map_id = row.m_MapID;
    regulation->initPosID = row.m_InitPosID;
    regulation->turn_max = row.m_Turn;
    regulation->rule = static_cast<GameServer::eBattleRule>(row.m_Rule);
    regulation->environment = row.m_Environment;
    regulation->side_first = SideFirst(row.m_SideFirst);
    regulation->type = row.m_Type + 2;
    regulation->consecutive_battle_id = row.m_ConsecutiveBattleID;
    regulation->next_battle_id = row.m_NextBattleID;
    regulation->card_id = row.m_CardID;
    regulation->treasureBox_lot_id = row.m_TreasureboxLotID;
    // What the battle's information tells of it, as the lobby's list tells it.
    regulation->description = row.m_Description;
    regulation->ryo = row.m_Ryo;
    regulation->zeni = row.m_Zeni;
    regulation->kome = row.m_Kome;
    return regulation;
}

/// The first battle of the table without a time limit that is, or is not, the first of a series; with `night`, the
/// first plain one fought at night, in the fog.
cpu_battle_list::Ptr FirstBattle(bool series, bool night = false) {
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        if (!row || row->m_LimitPeriodID != 0) continue;
        if (night && row->m_Environment != GameServer::eBattleEnvironment::Night) continue;
        if (!series && row->m_Type == cpu_battle_list::CPU_Normal && row->m_ConsecutiveBattleID == 0) return row;
        if (series && row->m_ConsecutiveBattleID > 0 &&
            cpu_battle_list::GetConsecutiveBattleList(row->m_ConsecutiveBattleID).front() == row) {
            return row;
        }
    }
    return nullptr;
}

/// The player's decks that have a commander and are at home, at most `most` of them: a deck that the deck status last
/// told in a battle or on an expedition stays where it is, as the sortie selection keeps it.
struct Sortie {
    std::vector<BattleDataManager::Deck> decks;
    std::vector<int> deckIDs;
};
Sortie TakeDecks(int most) {
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    const GlobalData& session = GlobalData::GetInstance();
    Sortie sortie;
    for (int deck = 0; deck < std::ssize(player.unitDataArray) && std::ssize(sortie.decks) < most; ++deck) {
        if (!player.GetLeader(deck) || session.IsBattling(deck) || session.IsSearch(deck)) continue;
        sortie.decks.emplace_back(player.unitDataArray[deck]);
        sortie.deckIDs.push_back(deck);
    }
    return sortie;
}

/// Books the entry and goes to the battle screen.
BattleEntryInfo::BattleInfo& Book(std::shared_ptr<RDHTypes::BattleRegulation> regulation, Sortie sortie,
                                  BattleEntryInfo::eSide side, bool vsCPU) {
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.isEntry = true;
    slot.vsCPU = vsCPU;
    slot.regulation = std::move(regulation);
    slot.deckIDs = std::move(sortie.deckIDs);
    slot.battleEntrySide = static_cast<int>(side);
    slot.battleEntryDecks = std::move(sortie.decks);
    return slot;
}

void Go() {
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
    clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Battle);
}

std::string StartComputerBattle(bool series, bool night = false, int battleID = 0) {
    const auto row = battleID > 0 ? cpu_battle_list::Get(battleID) : FirstBattle(series, night);
    if (!row && battleID > 0) return fmt::format("The tables hold no battle against the computer {}", battleID);
    if (!row)
        return series ? "The tables hold no series of battles" : "The tables hold no plain battle against the computer";
    Sortie sortie = TakeDecks(kDeckCount);
    if (sortie.decks.empty()) return "The player has no deck with a commander to take into battle";
    // A battle entered from the town begins a series afresh: nothing is carried over from an earlier one.
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    player.consecutiveWinNum = 0;
    player.consecutiveTurn = 0;
    player.nextInitialUnits.clear();
    player.battleHelper.reset();
    BattleEntryInfo::BattleInfo& slot = Book(Regulation(*row), std::move(sortie), BattleEntryInfo::eSide::East, true);
    slot.enemyFactorTypeID = row->m_enemyFactorTypeID;
    slot.playerFactorTypeID = row->m_playerFactorTypeID;
    Go();
    return {};
}

/// Opens the first local raid that the lord's level admits, led by his first deck with a commander, as a search that
/// meets the raid does, and opens the raid table on it from the town. The player enters it there.
std::string OpenRaid() {
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    cpu_battle_list::Ptr raid;
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        if (row && row->m_RaidBattleID > 0 && row->m_LvMin <= player.level && player.level <= row->m_LvMax) {
            raid = row;
            break;
        }
    }
    if (!raid) return fmt::format("The tables hold no local raid for a lord of level {}", player.level);
    const Sortie leader = TakeDecks(1);
    if (leader.decks.empty()) return "The player has no deck with a commander to lead the raid";
    if (player.battleRegulation_raid.battle_id > 0) return "The player is in a local raid already";
    const int deckIndex = leader.deckIDs.front() + 1;
    if (BattleUtil::RaidData* record = player.FindRaidData(raid->m_RaidBattleID)) {
        record->open = true;
        record->deck_index = deckIndex;
        record->mission_id = 0;
    } else {
        player.AddRaidData(raid->m_RaidBattleID, 0, true, deckIndex, 0);
    }
    LocalSaveDataManager::Instance().Save(0);
    if (!TownScreen::Instance) return "The town is not up";
    RaidTableScreen::opening = {.missionID = -1, .conditionIndex = 0, .targetBattleID = raid->m_ID, .noReturn = true};
    TownScreen::Instance->OpenRaidTable();
    return {};
}

/// Enters the first field of the list that takes entries, on the side that acts first, and goes to its battle once
/// the server has taken the entry.
std::string StartFieldBattle() {
    Sortie sortie = TakeDecks(kDeckCount);
    if (sortie.decks.empty()) return "The player has no deck with a commander to take into battle";
    GameServer::Battle::Getlist(
        [sortie = std::move(sortie)](RDHBattleGetlist& list) {
            if (!list.Succeeded()) return;
            const auto open = std::ranges::find_if(list.fields, [](const auto& field) {
                return field && field->status == GameServer::eBattleStatus::ENTRY && field->type != kSingleType;
            });
            if (open == list.fields.end()) return;
            const std::shared_ptr<RDHTypes::BattleRegulation> field = *open;
            const bool west = field->side_first == GameServer::eSideFirst::West;
            const auto side = west ? BattleEntryInfo::eSide::West : BattleEntryInfo::eSide::East;
            std::vector<int> deckIDs = sortie.deckIDs;
            if (std::ssize(deckIDs) > std::max(1, field->count_max)) deckIDs.resize(std::max(1, field->count_max));
            GameServer::Battle::Entryfield(
                [field, sortie, side, count = deckIDs.size()](RDHBase& entered) mutable {
                    if (!entered.Succeeded()) return;
                    sortie.decks.resize(count);
                    sortie.deckIDs.resize(count);
                    Book(field, std::move(sortie), side, false);
                    Go();
                },
                {.fieldId = field->id,
                 .deckIds = deckIDs,
                 .entrySide = west ? GameServer::eSide::West : GameServer::eSide::East},
                GameServer::eRetry::DialogRetry);
        },
        GameServer::eRetry::DialogRetry);
    return {};
}

/// The regulation that a siege of the list stands for on the device.
std::shared_ptr<RDHTypes::BattleRegulation> SiegeRegulation(const RDHTypes::WTBListData& siege) {
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->id = siege.id;
    regulation->name = siege.name;
    regulation->start_date = siege.start_date;
    regulation->battle_start_date = siege.start_date;
    regulation->end_date = siege.end_date;
    regulation->rb_limit_time = siege.end_date;
    regulation->side_first = GameServer::eSideFirst::East;
    // Any raid id marks the regulation as a siege's; the server's sieges are told apart by the field id.
    regulation->rb_id = 1;
    return regulation;
}

/// Enters the first united siege of the list that takes entries or runs, with the player's first deck, and goes to
/// it once the server has taken the entry.
std::string StartSiege() {
    Sortie sortie = TakeDecks(1);
    if (sortie.decks.empty()) return "The player has no deck with a commander to take into battle";
    GameServer::Wtb::Fields(
        [sortie = std::move(sortie)](RDHWtbFields& list) {
            if (!list.Succeeded()) return;
            // One that takes entries comes first, so that the player sees it begin.
            auto open =
                std::ranges::find(list.list, GameServer::eWTBattleStatus::ENTRY, &RDHTypes::WTBListData::status);
            // Else the running one with the most time left.
            if (open == list.list.end()) {
                open = std::ranges::max_element(list.list, {}, [](const RDHTypes::WTBListData& siege) {
                    return siege.status == GameServer::eWTBattleStatus::BATTLE ? siege.end_date : DateTime{};
                });
                if (open != list.list.end() && open->status != GameServer::eWTBattleStatus::BATTLE)
                    open = list.list.end();
            }
            if (open == list.list.end()) return;
            GameServer::Wtb::Enter(
                [regulation = SiegeRegulation(*open), sortie](RDHBase& entered) mutable {
                    if (!entered.Succeeded()) return;
                    Book(regulation, std::move(sortie), BattleEntryInfo::eSide::East, false);
                    Go();
                },
                {.fieldId = open->id, .deckIds = sortie.deckIDs}, GameServer::eRetry::DialogRetry);
        },
        GameServer::eRetry::DialogRetry);
    return {};
}

/// Watches the united siege of the list that ended last, from its beginning, without having entered it.
std::string WatchSiege() {
    GameServer::Wtb::Fields(
        [](RDHWtbFields& list) {
            if (!list.Succeeded()) return;
            const auto ended = std::ranges::max_element(list.list, {}, [](const RDHTypes::WTBListData& siege) {
                return siege.status == GameServer::eWTBattleStatus::END ? siege.end_date : DateTime{};
            });
            if (ended == list.list.end() || ended->status != GameServer::eWTBattleStatus::END) return;
            Book(SiegeRegulation(*ended), {}, BattleEntryInfo::eSide::East, false).isEntry = false;
            Go();
        },
        GameServer::eRetry::DialogRetry);
    return {};
}

/// The one-to-one battle waiting in the lobby: the decks taken, whether the server has taken the entry, and whether a
/// question for the rival is on its way.
struct SingleLobby {
    Sortie sortie;
    bool entered = false;
    bool asking = false;
    int rivalId = 0;  ///< The named rival; 0 for anyone.
};
std::optional<SingleLobby> s_singleLobby;
/// A named challenge that the server keeps while the rival has yet to take it up.
bool s_challengeStands = false;
/// The battle has been made, and the player's side in it is being asked.
bool s_takingSide = false;
/// The raid started last is played by the computer for its lord.
bool s_raidPlaysItself = false;

/// The side of the player's unit in the battle that was made: the server puts the one who finds his rival waiting
/// in the East, and the rival in the West.
void EnterMatchedBattle(int fieldId) {
    s_takingSide = true;
    GameServer::Psb::Now(
        [](RDHBattleGetturninfo& now) {
            s_takingSide = false;
            const int playerId = LocalSaveDataManager::GetSystemData().playerID;
            const auto own = std::ranges::find(now.units, playerId, &RDHTypes::BattleUnitData::playerId);
            const bool west = own != now.units.end() && own->side == GameServer::eSide::West;
            BattleEntryInfo::SetBattleEntrySide(
                static_cast<int>(west ? BattleEntryInfo::eSide::West : BattleEntryInfo::eSide::East));
            Go();
        },
        {.fieldId = fieldId}, GameServer::eRetry::DialogRetry,
        {GameServer::eResult::BATTLE_FIELD_NOT_STARTED, GameServer::eResult::PSBATTLE_ADVANCE_FAILED});
}

void AskForRival() {
    if (!s_singleLobby || !s_singleLobby->entered || s_singleLobby->asking) return;
    s_singleLobby->asking = true;
    GameServer::Psb::Match(
        [](RDHPsbMatch& reply) {
            if (!s_singleLobby) return;
            s_singleLobby->asking = false;
            if (reply.IsErrorHappened()) return;
            if (reply.GetResult() == GameServer::eResult::PSBATTLE_MATCHING) {
                // A named rival takes the challenge up from his own device, later: the server keeps it till then.
                if (s_singleLobby->rivalId == 0) return;
                s_singleLobby.reset();
                s_challengeStands = true;
                return;
            }
            SingleLobby lobby = std::move(*s_singleLobby);
            s_singleLobby.reset();
            if (!reply.Succeeded()) return;
            std::shared_ptr<RDHTypes::BattleRegulation> regulation =
                BattleRegulations::makeBattleRegulation(reply.regulation);
            regulation->id = reply.fieldId;
            BattleEntryInfo::SwitchSingle();
            BattleEntryInfo::Clear(false, false);
            BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
            slot.isEntry = true;
            slot.regulation = std::move(regulation);
            slot.deckIDs = std::move(lobby.sortie.deckIDs);
            slot.battleEntrySide = static_cast<int>(BattleEntryInfo::eSide::East);
            BattleEntryInfo::settingBGMnumber = kSingleSettingMusic;
            BattleEntryInfo::playBGMnumber = kSingleBattleMusic;
            // Against the computer the player is always the East; a named rival may have made the battle first.
            if (lobby.rivalId == 0) return Go();
            EnterMatchedBattle(reply.fieldId);
        },
        {.debug = 0}, GameServer::eRetry::DialogRetry,
        {GameServer::eResult::PSBATTLE_MATCHING, GameServer::eResult::PSBATTLE_MATCHING_FAILED});
}

/// Waits in the lobby of the first one-to-one regulation open to anyone, or of the first that names its rival when
/// `rivalId` is above 0, with the player's first deck; the battle begins once `LookForRival` finds the rival that the
/// server has matched.
std::string StartSingleBattle(int rivalId) {
    Sortie sortie = TakeDecks(1);
    if (sortie.decks.empty()) return "The player has no deck with a commander to take into battle";
    s_singleLobby = SingleLobby{.sortie = std::move(sortie), .rivalId = rivalId};
    s_challengeStands = false;
    GameServer::Psb::Info(
        [](RDHPsbInfo& info) {
            if (!s_singleLobby) return;
            if (!info.Succeeded()) return s_singleLobby.reset();
            const bool named = s_singleLobby->rivalId > 0;
            const auto open = std::ranges::find_if(info.regulation, [named](const RDHTypes::Regulation& regulation) {
                return named ? regulation.isSpecified : regulation.rand_matching != 0 && !regulation.isSpecified;
            });
            if (open == info.regulation.end()) return s_singleLobby.reset();
            const auto entered = [](RDHBase& reply) {
                if (!s_singleLobby) return;
                if (!reply.Succeeded() && reply.GetResult() != GameServer::eResult::PSBATTLE_MATCHING)
                    return s_singleLobby.reset();
                s_singleLobby->entered = true;
                AskForRival();
            };
            const std::vector<int>& decks = s_singleLobby->sortie.deckIDs;
            if (!named) {
                GameServer::Psb::Enter(entered, {.sec = 0, .deckIds = decks, .regulationId = open->regulation_id},
                                       GameServer::eRetry::DialogRetry, {GameServer::eResult::PSBATTLE_MATCHING});
                return;
            }
            GameServer::Psb::Private_Enter(
                entered,
                {.sec = 0, .rivalId = s_singleLobby->rivalId, .deckIds = decks, .regulationId = open->regulation_id},
                GameServer::eRetry::DialogRetry, {GameServer::eResult::PSBATTLE_MATCHING});
        },
        GameServer::eRetry::DialogRetry);
    return {};
}

}  // namespace

bool IsBattleOver() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || clsGameMaster::GetMasterMode() != clsGameMaster::eGameMasterMode::Battle) return false;
    using enum BattleMode;
    static constexpr BattleMode kEnding[] = {BattleFinish, AskPropose, ResultConfirmation,    ErrorFriendPropose,
                                             WaitGetAll,   WaitClose,  WaitFadeOut_NextBattle};
    return battle->isFinished || std::ranges::count(kEnding, battle->mode()) > 0;
}

bool LookForRival() {
    AskForRival();
    return s_singleLobby.has_value() || s_takingSide;
}

bool ChallengeStands() {
    return s_challengeStands;
}

std::string StartNamedSingleBattle(int rivalId) {
    if (clsGameMaster::GetMasterMode() != clsGameMaster::eGameMasterMode::Castle) {
        return "A battle starts from the town: start stocked and wait for the town first";
    }
    if (rivalId <= 0) return "A named rival is a player of the server";
    return StartSingleBattle(rivalId);
}

bool LaunchedRaidPlaysItself() {
    return s_raidPlaysItself;
}

std::string StartBattleOfKind(std::string_view kind, bool automatic, int battleID) {
    if (clsGameMaster::GetMasterMode() != clsGameMaster::eGameMasterMode::Castle) {
        return "A battle starts from the town: start stocked and wait for the town first";
    }
    s_raidPlaysItself = kind == "raid" && automatic;
    if (kind == "raid") return OpenRaid();
    // The setting is kept, so a battle after one that the computer played would otherwise be played by it too.
    if (LocalSaveDataManager::GetSystemData().AI_ON_inCPU != automatic) {
        LocalSaveDataManager::GetSystemData().AI_ON_inCPU = automatic;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    if (kind == "cpu" || kind == "series") return StartComputerBattle(kind == "series", false, battleID);
    if (kind == "night") return StartComputerBattle(false, true);
    if (kind == "field") return StartFieldBattle();
    if (kind == "siege") return StartSiege();
    if (kind == "siege-watch") return WatchSiege();
    if (kind == "psb") return StartSingleBattle(0);
    static constexpr std::string_view kLater[] = {"tutorial"};
    if (std::ranges::find(kLater, kind) != std::end(kLater)) {
        return fmt::format(
            "A battle of the kind {} cannot be started yet: only cpu, series, night, raid, field, psb and siege are "
            "built",
            kind);
    }
    return fmt::format("There is no battle of the kind {}: cpu, series, night, raid, field, psb, siege or tutorial",
                       kind);
}

}  // namespace tw
