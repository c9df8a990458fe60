// The battle's information: the map, the rule state of a battle resolved on the device, its units, and the first
// turn reply that starts the battle.
#include <fmt/format.h>

#include <utility>

#include "base/Text.h"
#include "engine/assets/AssetBundle.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/ReinforceSteps.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleMapView.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/net/eResultExtension.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/LoadingIndicater.h"
#include "messages/battle_commands.h"
#include "messages/battle_flow.h"

namespace tw {
namespace {

constexpr const char* kObjectParamName = "BattleMapObjectParam";
constexpr const char* kErrorTitle = "UI_main_text_030";
constexpr int kRaidTurns = 99;

void ShowLoading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

/// Completes a local raid's battle row with the stage of the raid's level.
void TakeRaidStage(CpuBattleRow& row, RDHTypes::BattleRegulation& regulation) {
    const int level = Player().GetRaidData(regulation.rb_id).level;
    if (const auto stage = cpu_battle_list_raid_battle::GetByLevel(row.m_RaidBattleID, level)) {
        cpu_battle_list::TakeStage(row, *stage);
    }
    // A raid is fought until its time runs out, not for a number of turns.
    regulation.turn_max = kRaidTurns;
}

/// The player's side of a battle on the device as the lobby sent it out: his decks with their gear, a helper's squad
/// under the helper's name; `raidID` names the local raid whose units come back, 0 for none.
LocalSortie SortieOf(const BattleEntryInfo::BattleInfo& slot, int raidID) {
    LocalSortie sortie{.playerLevel = Player().level, .playerName = Player().name};
    // A raid's computer units come back as the last lost try left them, on their cells and with their soldiers.
    if (raidID > 0) sortie.raidUnits = Player().GetRaidData(raidID).unit_data;
    // The next battle of a series is entered by the units that survived the last one, as they left it.
    sortie.nextInitialUnits = Player().nextInitialUnits;
    if (slot.battleEntryDecks) {
        const std::vector<BattleDataManager::Deck>& entries = *slot.battleEntryDecks;
        // The lobby lists each of the player's decks in its own place, chosen or not, and a helper's squad last; a
        // sortie that lists only the chosen decks names them in `deckIDs`.
        const bool everyDeck = entries.size() > slot.deckIDs.size();
        const std::shared_ptr<RDHTypes::Friendship>& helper = Player().battleHelper;
        const GearManager& gear = UserDataManager::Instance().GetGearManager();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i]) continue;
            sortie.decks.push_back(*entries[i]);
            if (helper && everyDeck && i + 1 == entries.size()) {
                // The helper's squad fights under his name, with the gear that he lent with it.
                sortie.allyDeck = static_cast<int>(sortie.decks.size());
                sortie.allyName = helper->name;
                sortie.allyLevel = std::max(helper->level, 1);
                sortie.gearIDs.push_back(helper->deck_gearId);
                sortie.gearLevels.push_back(helper->deck_gearLv);
                sortie.gearExtraAbilities.push_back(helper->deck_gearExtraAbilities);
                continue;
            }
            // Each deck goes with the gear that it carries, which counts in the battle as in any other.
            const int deckNo = everyDeck ? static_cast<int>(i) : slot.deckIDs[i];
            const GearPtr carried = gear.GetGearOfDeck(deckNo);
            sortie.gearIDs.push_back(carried ? carried->gearId : 0);
            sortie.gearLevels.push_back(carried ? carried->level : 0);
            sortie.gearExtraAbilities.push_back(carried ? carried->extraAbilities
                                                        : std::vector<RDHTypes::ExtraAbility>{});
        }
    }
    return sortie;
}

}  // namespace

// ---- Maps

bool BattleMainManager::StartDownLoadMapData() {
    if (m_loadMapData) return true;
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_MapData_001);
    if (!row || !CommonAssetBundle::Instance) return true;
    ShowLoading(true);
    m_MapDataHandle =
        CommonAssetBundle::Instance->mDownLoad(ABInfo::AddressOf(row->Path()), row->m_Version, eCacheType::name);
    m_loadMapData = true;
    return true;
}

const AssetBundle::Asset* BattleMainManager::MapBundleAsset(const std::string& name) const {
    const auto bundle =
        CommonAssetBundle::Instance ? CommonAssetBundle::Instance->mGetAssetBundle(m_MapDataHandle) : nullptr;
    if (!bundle) return nullptr;
    for (const AssetBundle::Asset& asset : bundle->Assets()) {
        if (asset.name == name) return &asset;
    }
    return nullptr;
}

void BattleMainManager::LoadMapActParam() {
    const AssetBundle::Asset* param = MapBundleAsset(kObjectParamName);
    m_battlemap_objectparam.assign(param ? param->bytes.begin() : std::string::const_iterator{},
                                   param ? param->bytes.end() : std::string::const_iterator{});
}

void BattleMainManager::CreateComputerBattleMap() {
    if (const auto row = cpu_battle_list::Get(BattleEntryInfo::regulation()->battle_id)) m_mapID = row->m_MapID;
    CreateMap(fmt::format("map_{:04}", m_mapID));
}

void BattleMainManager::CreateMap(const std::string& fileName) {
    const AssetBundle::Asset* file = MapBundleAsset(fileName);
    if (!file || file->bytes.empty()) return;
    CreateMap(std::vector<uint8_t>(file->bytes.begin() + 1, file->bytes.end()));
}

std::vector<uint8_t> BattleMainManager::StoredMapBytes(const BattleMapDataStructure& stored) {
    std::vector<uint8_t> bytes{static_cast<uint8_t>(stored.w), static_cast<uint8_t>(stored.h)};
    for (const int chip : stored.mapdata) bytes.push_back(static_cast<uint8_t>(chip));
    bytes.insert(bytes.end(), 3, 0);
    return bytes;
}

void BattleMainManager::CreateMap(const BattleMapDataStructure& stored) {
    CreateMap(StoredMapBytes(stored));
}

void BattleMainManager::CreateMap(const std::vector<uint8_t>& mapBytes) {
    if (m_battle->settings.regulation->environment == GameServer::eBattleEnvironment::Normal) {
        LoadFixedBG(TimeOfDayBackground(LocalClock::GetNowTime().Hour()));
    }
    if (m_MapChipManager) m_MapChipManager->Delete();
    if (m_battlemap_objectparam.empty() || !m_GridManager || !m_MapChipManager || !m_ObjectBuilder) return;
    const std::string param(m_battlemap_objectparam.begin(), m_battlemap_objectparam.end());
    const std::string map(mapBytes.begin(), mapBytes.end());
    if (!m_battle->map.Init(param, map)) return;
    const int width = m_battle->map.mapWidth();
    const int height = m_battle->map.mapHeight();
    m_GridManager->Setup(width, height, m_mapScale, m_mapChipScale);
    m_MapChipManager->Setup(m_GridManager->gridX(), m_GridManager->gridY(), m_mapScale, m_mapChipScale);
    BattleObject::s_Grid = m_GridManager.Get();
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            const int chip = m_battle->map.getMapData({x, y});
            if (chip < 0) continue;
            const Ref<SceneObject> terrain = m_ObjectBuilder->CreateTerrain(chip);
            const Ref<BattleObject> object = ComponentOf<BattleObject>(terrain);
            if (!object) continue;
            object->SetGridPos({x, y});
            object->BuildImmediate();
            m_MapChipManager->Add(object);
        }
    }
}

// ---- The battle's information

void BattleMainManager::LoadBattleInfo() {
    if (KWwww::Instance().sessionID().empty()) return DebugLogin();
    if (BattleEntryInfo::vsCPU()) {
        SetMode(eMode::WaitFirstLoadTurnInfo, true);
        SetUpLocalBattle();
        return;
    }
    if (m_siegeFlow) return m_siegeFlow->LoadBattleInfo_US();
    SetMode(eMode::WaitRecieveBattleInfo, true);
    const FieldBody field{.fieldId = BattleEntryInfo::battleFieldId()};
    using enum GameServer::eResult;
    if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Now(Bind(this, &BattleMainManager::CallbackLoadSingleBattleInfo), field,
                             GameServer::eRetry::DialogRetry,
                             {BATTLE_FIELD_CLOSED, BATTLE_FIELD_ABORT, BATTLE_FIELD_NOT_STARTED,
                              BATTLE_FIELD_TURN_ADVANCE_PROCESSING, PSBATTLE_ADVANCE_FAILED, BATTLE_FIELD_NOT_EXIST});
    } else {
        GameServer::Battle::Getfieldcondition(
            Bind(this, &BattleMainManager::CallbackLoadBattleInfo), field, GameServer::eRetry::DialogRetry,
            {BATTLE_NOT_ENTRY, BATTLE_FIELD_NOT_EXIST, BATTLE_FIELD_TURN_ADVANCE_PROCESSING});
    }
    tw::ShowLoading(true);
}

void BattleMainManager::CallbackBattleInfoByWatingModeFinish(RDHBattleGetfieldcondition& reply) {
    if (m_mode == eMode::None || reply.IsErrorHappened() || !reply.Succeeded()) return;
    m_winSide = reply.result;
    m_resultReason = reply.result_reason;
    SetMode(eMode::BattleFinish, true);
}

void BattleMainManager::DebugLogin() {
    const SystemDataManager& device = LocalSaveDataManager::GetSystemData();
    GameServer::Player::Login(Bind(this, &BattleMainManager::CallbackLogin),
                              {.uuid = device.uuid,
                               .accessToken = device.accessToken,
                               .pushRegistrationId = device.pushRegistrationId,
                               .fennoryId = device.fennoryID},
                              GameServer::eRetry::None);
}

void BattleMainManager::CallbackLogin(RDHPlayerLogin& reply) {
    if (m_mode == eMode::None) return;
    // A failed log-in brings no session, and asking again at once would never end: the player is told and leaves.
    if (reply.IsErrorHappened() || !reply.Succeeded() || !KWwww::Instance().SetSessionID(reply.sessionId)) {
        const std::string message = reply.IsErrorHappened() ? reply.GetNetErrorMsg() : "";
        return ShowLeavingError(message.empty() ? eResultExtension::ToMessageString(reply.GetResult()) : message);
    }
    LoadBattleInfo();
}

void BattleMainManager::ShowLeavingError(const std::string& text) {
    tw::ShowLoading(false);
    m_LeaveError.Open(text, kErrorTitle);
    SetMode(eMode::ErrorBattleDeleted, true);
}

void BattleMainManager::ShowBattleDeleted() {
    ShowLeavingError(GameMessage::Get(Msg::BattlefieldDeletedErrorMessage));
}

void BattleMainManager::TakeFieldCondition(int mapID, int turn) {
    m_mapID = mapID;
    // The rules read the server's battle from its regulation: who acts first, the turn limit, the rule.
    if (const auto regulation = BattleEntryInfo::regulation()) m_battle->settings.regulation = regulation;
    LoadMapData();
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    // A battle under way counts from its first turn for a lord who has seen none: the turns that went by before
    // the reply, even while he waited on the board for the start, are offered to him to watch.
    if (slot.localTurn == 0 && turn > 0) slot.localTurn = 1;
    SetMode(eMode::WaitFirstLoadTurnInfo, true);
    if (!BattleEntryInfo::isUnitedSiege() && !BattleEntryInfo::vsCPU()) GetTurnInfo();
}

void BattleMainManager::CallbackLoadBattleInfo(RDHBattleGetfieldcondition& reply) {
    if (m_mode == eMode::None || reply.IsErrorHappened()) return;
    using enum GameServer::eResult;
    switch (reply.resultCode) {
        case SUCCESS:
            m_busyFieldLoads = 0;
            if (reply.status == GameServer::eBattleStatus::DELETED) return ShowBattleDeleted();
            m_winSide = reply.result;
            m_resultReason = reply.result_reason;
            return TakeFieldCondition(reply.map_id, reply.turn);
        case BATTLE_NOT_ENTRY: return ShowLeavingError(eResultExtension::ToMessageString(reply.resultCode));
        // The server is resolving a turn, as it may be when the lord enters or the field begins: the field is there,
        // and is asked for again in a moment, as a turn is.
        case BATTLE_FIELD_TURN_ADVANCE_PROCESSING: return RegetBattleInfo();
        case BATTLE_FIELD_NOT_EXIST:
            if (reply.status == GameServer::eBattleStatus::NONE) return ShowBattleDeleted();
            // A field that exists in another state cannot be loaded either; the screen would wait for ever.
            return ShowLeavingError(eResultExtension::ToMessageString(reply.resultCode));
        default:
            // The request queue has told the code's message; the battle cannot be loaded.
            tw::ShowLoading(false);
            ReturnToCastle(false);
    }
}

void BattleMainManager::CallbackLoadSingleBattleInfo(RDHBattleGetturninfo& reply) {
    if (m_mode == eMode::None || reply.IsErrorHappened()) return;
    using enum GameServer::eResult;
    switch (reply.resultCode) {
        case BATTLE_FIELD_NOT_EXIST: return ShowBattleDeleted();
        case BATTLE_FIELD_CLOSED: isFinished = true; [[fallthrough]];
        // A battle just matched waits for its start on the board.
        case BATTLE_FIELD_NOT_STARTED:
        case SUCCESS: return TakeFieldCondition(BattleEntryInfo::regulation()->map_id, reply.turn);
        case BATTLE_FIELD_ABORT: return ReturnToCastle(true);
        case BATTLE_FIELD_TURN_ADVANCE_PROCESSING:
        case PSBATTLE_ADVANCE_FAILED: return RegetTurnInfo();
        default:
            // A code the queue has told: the battle cannot be loaded now.
            tw::ShowLoading(false);
            ReturnToCastle(false);
    }
}

void BattleMainManager::LoadMapData() {
    if (BattleEntryInfo::vsCPU()) return;
    const BattleDataManager::MapList& maps = BattleEntryInfo::mapDataList();
    if (maps) {
        const auto stored = std::ranges::find(*maps, m_mapID, &BattleMapDataStructure::mapId);
        if (stored != maps->end()) {
            if (m_battle->settings.regulation->environment != GameServer::eBattleEnvironment::Night) {
                LoadFixedBG(TimeOfDayBackground(LocalClock::GetNowTime().Hour()));
            }
            return CreateMap(*stored);
        }
    }
    GameServer::Battle::Getmap(Bind(this, &BattleMainManager::CallbackGetMapData), {.battlemapId = m_mapID},
                               GameServer::eRetry::DialogRetry);
    tw::ShowLoading(true);
}

void BattleMainManager::CallbackGetMapData(RDHBattleGetmap& reply) {
    if (m_mode == eMode::None) return;
    tw::ShowLoading(false);
    if (reply.IsErrorHappened()) return;
    // A failed or broken map is never stored, or every later battle on that map would be built from it.
    if (!reply.Succeeded() || !reply.IsConsistent())
        return ShowLeavingError(eResultExtension::ToMessageString(reply.GetResult()));
    BattleDataManager::MapList& maps = BattleEntryInfo::mapDataList();
    if (!maps) maps = std::make_shared<std::vector<BattleMapDataStructure>>();
    maps->push_back(BattleMapDataStructure::FromReply(reply, m_mapID));
    CreateMap(maps->back());
}

void BattleMainManager::CallbackLocalStart(RDHBase& reply) {
    // A battle that the server does not open to the lord now would bring nothing: once the request queue has told the
    // server's reason, it is left for the town.
    if (m_mode == eMode::None || reply.Succeeded()) return;
    ReturnToCastle(true);
}

void BattleMainManager::CallbackConfig(RDHBattleGetconfig& reply) {
    if (m_mode == eMode::None) return;
    tw::ShowLoading(false);
    m_waitConfirmProc = false;
    // A failed reply's zeros are not the player's settings.
    if (reply.IsErrorHappened() || !reply.Succeeded()) return;
    m_configData.autoplay = reply.autoplay;
    m_configData.notification = reply.notification;
    m_configData.dummy_candidate = reply.dummy_candidate;
    m_enablePlayerAI = reply.autoplay == 1;
    ChangeAutoButtonState(m_enablePlayerAI);
}

int BattleMainManager::GetTempUnitID(int jobType, Random& random) {
    // A job that no listed card has draws among all of them, where drawing until one matched would never end.
    std::vector<int> matching;
    for (const int card : MEMBERS_TBL) {
        const auto row = CardParam::Get(card);
        if (jobType == -1 || (row && static_cast<int>(row->m_JobType) == jobType)) matching.push_back(card);
    }
    const std::vector<int> all(MEMBERS_TBL.begin(), MEMBERS_TBL.end());
    const std::vector<int>& pool = matching.empty() ? all : matching;
    return pool[random.Range(0, static_cast<int>(pool.size()))];
}

void BattleMainManager::SetUpLocalBattle() {
    const auto regulation = BattleEntryInfo::regulation();
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    BattleSettings& settings = m_battle->settings;
    settings.regulation = regulation;
    settings.vsCPU = true;
    settings.playerID = LocalSaveDataManager::GetSystemData().playerID;
    settings.ownCorps = m_ownCorps;
    const std::shared_ptr<CpuBattleRow> row = cpu_battle_list::GetForUpdate(regulation->battle_id);
    const bool raid = regulation->rb_id > 0 && row && row->m_RaidBattleID > 0;
    if (raid) TakeRaidStage(*row, *regulation);
    settings.currentCPUBattle = row;
    settings.playerFactorTypeID = slot.playerFactorTypeID;
    settings.enemyFactorTypeID = slot.enemyFactorTypeID;
    settings.enemyAILevel = slot.enemyAILevel;
    settings.isSimpleIndirectSkillEffect = m_bSimpleIndirectSkillEffect;
    settings.enablePlayerAI = m_enablePlayerAI;
    // The server decides whether the computer plays with the stronger thinking.
    settings.strongAI = GlobalData::GetInstance().IsOpenCPUStrongAI();
    // While the tutorial runs, its battle plays the written turns.
    settings.scripted = static_cast<bool>(TutorialFlow::Instance);
    settings.consecutiveWinNum = Player().consecutiveWinNum;
    // The lord of the selected town lends the battle its city skill; a local raid keeps the lord that the town had
    // when the raid was entered, however often it is continued.
    const BattleUtil::UnitCardData& raidLord = Player().lordUnitData_raid;
    if (raid && raidLord.cardID > 0) {
        settings.citySkillParam = BattleUtil::GetCityBattleSkill(CardData(raidLord.cardID, raidLord.level));
    } else if (const CardPtr lord = UserDataManager::Instance().GetCardManager().GetSelectedCityLordData()) {
        settings.citySkillParam = BattleUtil::GetCityBattleSkill(*lord);
    }
    // A battle taken up again draws on from where it was stored, so that leaving it in the middle of a turn and coming
    // back brings no new roll of that turn; a new battle, or one stored before its draws were kept, takes a new seed.
    // The server hears of a new battle, whose claims it grants, and of the ally whose unit it takes along.
    if (!slot.randomState) {
        const auto& helper = Player().battleHelper;
        GameServer::Local_Battle::Start(Bind(this, &BattleMainManager::CallbackLocalStart),
                                        {.battleId = regulation->battle_id, .helperId = helper ? helper->playerId : 0},
                                        GameServer::eRetry::DialogRetry);
    }
    m_battle->SeedChances(slot.randomState ? *slot.randomState : LocalBattle::Seeds().Next());
    if (slot.localTurn < 1) slot.localTurn = 1;
    m_turnCount = slot.localTurn;
    m_battle->turnCount = m_turnCount;
    m_battle->turnHistories = turnHistories();
    if (!m_battle->turnHistories[m_turnCount]) m_battle->turnHistories[m_turnCount] = std::make_shared<TurnHistory>();
    m_battle->dropData_vsCPU = slot.dropData_vsCPU;
    // A battle left in the middle of the player's turn keeps the acts that he had commanded by then.
    RepostTurnActs(*m_battle);

    const LocalSortie sortie = SortieOf(slot, raid ? regulation->rb_id : 0);
    m_localBattle = std::make_unique<LocalBattle>(*m_battle, *this);
    m_localBattle->m_startTurn = m_turnCount;
    m_localBattle->CreateUnitsForVsCPU(sortie);
    // Left while a lost battle that was fought on waited to go on, it goes on from where the continue raised it.
    if (TakeUpRevival(*m_battle)) m_waitReviveTurn = m_battle->waitReviveTurn;
    if (IsLocalRaid()) {
        // The device answers a raid's rules in the server's place, with its limit and a siege's ten minutes more as
        // their end, and the raid closes when a siege would: the time box shows how long it has in the lord's turns.
        m_turnChangeTime =
            regulation->rb_limit_time + BattleSiegeFlow::kClosingAfterLimit + BattleSiegeFlow::kClosingAfterEnd;
        InitRaidWaitPlayer();
    }
    m_winSide = GameServer::eBattleWinSide::None;
    m_resultReason = GameServer::eBattleResultReason::Abort;
    m_localBattle->VSCPU_Getturninfo(false);
}

// ---- What the resolver hands to the screen

void BattleMainManager::ShowLoading(bool shown) {
    tw::ShowLoading(shown);
}

void BattleMainManager::OnTurnInfo(const RDHBattleGetturninfo& reply) {
    CallbackGetTurnInfo(reply);
    if (!IsLocalRaid() || m_mode == eMode::None || !reply.Succeeded()) return;
    // Each turn's result gives the acting unit its time afresh, also when the bar was away over the computer's turn:
    // a deadline that had passed by the next turn would keep the bar from coming back.
    SetRaidDeadline(kRaidActSeconds);
    if (m_waitPlayerController && m_waitPlayerController->disp()) m_waitPlayerController->ForwardNextPlayer();
}

void BattleMainManager::OnReinforcementTurnInfo(const RDHBattleGetturninfo& reply) {
    // The pass after a wave restates the turn with the wave on the board: from now on the turn's record begins with
    // it, so that a replay or a resumed battle finds the wave where it stood. The turn itself was taken already.
    if (m_mode == eMode::None || reply.turn < 0 || reply.turn >= TURN_SLOTS) return;
    if (BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current(); slot && slot->localTurn > m_turnCount)
        slot->localTurn = m_turnCount;
    TakeTurnReply(*m_battle, reply);
    m_turnInfo = reply;
}

void BattleMainManager::OnUnitCreated(BattleUnit& unit, bool hidden, GridCell) {
    if (m_ObjectBuilder && !unit.IsBuilding()) {
        const Ref<BattleUnitObject> figure = BattleUnitObject::Create(m_ObjectBuilder->Object(), unit);
        // A unit of a wave stays unseen until its reinforcement marches it in.
        if (figure && hidden) figure->SetDispScale(0);
    }
    // Towers that the sides raise are the map's own buildings; the other buildings fight as units.
    if (m_ObjectBuilder && unit.IsBuilding() && unit.UnitType != eUnitType::Tower)
        BattleBuildingUnitObject::Create(m_ObjectBuilder->Object(), unit);
    if (const Ref<BattleUnitIconManager> icons = GetIconManager()) {
        icons->CreateIcon(unit);
        if (hidden) icons->SetAlpha(unit, 0);
    }
    if (unit.userID == m_battle->settings.playerID) RefreshPlayerSetting();
    if (m_playerListWindow) m_playerListWindow->RequestSetup();
}

Ref<BattleUnitIconManager> BattleMainManager::GetIconManager() {
    if (!m_iconManager && m_ObjectBuilder) {
        m_iconManager =
            SceneObject::Create("UnitIcons", m_ObjectBuilder->Object())->AddComponent<BattleUnitIconManager>();
    }
    return m_iconManager;
}

void BattleMainManager::Save() {
    // A watcher keeps nothing of a battle that is not his: the stored turn of his own battles stays as it was.
    if (watchingMode) return;
    // A worker that resolves a turn writes the turns and the drops, and draws. Asked for meanwhile (going home from a
    // raid, or the end of a turn's playback, while a wave's pass runs), the store keeps what it last held: the
    // worker's reply stores the battle once it is in, and a battle left before that resolves the turn again.
    if (m_localBattle && m_localBattle->WorkerRuns()) return;
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    turnHistories() = m_battle->turnHistories;
    slot.dropData_vsCPU = m_battle->dropData_vsCPU;
    slot.localTurn = m_turnCount;
    // The draws are kept with the turns they belong to.
    if (m_localBattle) slot.randomState = m_battle->random.State();
    // A raid's line, which only the screen moves, is kept with it: taken up again, the lord commands whom he would
    // have.
    if (IsLocalRaid() && m_waitPlayerController && !m_waitPlayerController->UnitButton().empty()) {
        slot.actingLine = m_waitPlayerController->Line();
        slot.actingLine->dice = static_cast<int64_t>(m_battle->orderDice.State());
    }
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

void BattleMainManager::OnResolverFailed(const std::string& what) {
    ShowLeavingError(what);
}

void BattleMainManager::CallbackGetTurnInfo(const RDHBattleGetturninfo& reply) {
    if (m_mode == eMode::None) return;
    EnableAutoButton();
    if (reply.IsErrorHappened()) return;
    // A closed field still brings its last turn.
    if (!reply.Succeeded() && reply.resultCode != GameServer::eResult::BATTLE_FIELD_CLOSED) return;
    const bool firstLoad = m_mode == eMode::WaitFirstLoadTurnInfo;
    // A turn past the store's slots is refused, so that no turn array is indexed outside.
    if (reply.turn < 0 || reply.turn >= TURN_SLOTS) return;
    const int playedTurn = m_turnCount;
    // The last turn that this device played of a battle that the server resolves; Save moves it on.
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const int localTurn = slot ? slot->localTurn : 0;
    TakeTurnReply(*m_battle, reply);
    // The towers as the turn begins: those begun stand under construction, the finished ones whole.
    CreateTowers(&reply.initial_towers);
    m_turnInfo = reply;
    m_turnCount = m_battle->turnCount;
    isFinished = m_battle->isFinished;
    // The end of a battle on the device is saved with it before its last turn plays out, as the key of its claims.
    if (isFinished && BattleEntryInfo::vsCPU()) KeyClaims();
    Save();
    // A battle on the device that had ended, its result not yet taken, when the game was last closed goes straight on
    // to its result: a turn played again would draw its drops afresh, and might even change how it ended.
    if (firstLoad && BattleEntryInfo::vsCPU() && slot && slot->claimKey != 0) {
        isFinished = m_battle->isFinished = true;
        // No turn starts to bring in the status bar: it comes with the ended battle's last turn and its soldiers.
        if (m_battleStatus) m_battleStatus->UpdateTurn(turnCount());
        ShowTheEnd(m_turnCount);
        return FinishBattle();
    }
    // Read again at its start, the battle leaves the wait's bands behind; the first turn's steps raise the curtain.
    const bool waited = firstLoad && m_timeToStart;
    if (waited) EndWaitForTheStart();
    if (watchingMode) {
        // The watcher comes in on the board as the battle began, and follows it in the list of turns.
        if (firstLoad) {
            ResetSituation(*m_battle, 1);
            ShowSoldiersOfTurn(1);
        }
        CloseTurnQuestions();
        return WatchTurns();
    }
    if (firstLoad) return OpenLoadedTurn(slot, localTurn, waited);
    FollowTurnInfo(playedTurn);
}

void BattleMainManager::OpenLoadedTurn(BattleEntryInfo::BattleInfo* slot, int localTurn, bool waited) {
    if (m_startTurnCount < 0) m_startTurnCount = m_turnCount;
    // Back in a field battle after turns went by: one missed turn is played again; of several the player is
    // asked whether to watch them, and until then they count as not played.
    const bool missed = !BattleEntryInfo::vsCPU() && !BattleEntryInfo::isUnitedSiege() && slot && m_turnCount > 1 &&
                        localTurn >= 1 && localTurn < m_turnCount;
    if (missed) return CatchUpMissedTurns(*slot, localTurn);
    const auto& history = m_battle->turnHistories[m_turnCount];
    // The lord who waited on the board for the start sees the opening, even when his allies have acted first.
    const bool opening = m_turnCount == 1 && (m_waitedBattleStart || !history || history->actions.empty());
    if (opening) return PlayOpening();
    // Read again past its first turn, a battle that was waited for opens on the running turn, and no later
    // playlist plays its opening.
    if (waited) m_waitedBattleStart = false;
    // The curtain rises on the running turn, whoever's it is, and the lord watches the other side's turn on the board.
    // His own turn, which raises it otherwise, may be a whole computer's turn away, or most of a turn in a battle that
    // the server runs by its clock.
    PushProc(m_turnCount, std::make_shared<PROC_FadeIn>());
    PushProc(m_turnCount, std::make_shared<PROC_StartTurn>());
}

void BattleMainManager::CatchUpMissedTurns(BattleEntryInfo::BattleInfo& slot, int localTurn) {
    CloseTurnQuestions();
    slot.localTurn = localTurn;
    ResetSituation(*m_battle, localTurn);
    if (localTurn + 1 == m_turnCount) {
        PushProc(m_turnCount, std::make_shared<PROC_FadeIn>());
        return PlayTurnHistories(localTurn, m_turnCount - 1, eReplayMode::Continuation);
    }
    // A one-to-one battle asks nothing: the board jumps to the running turn and the log keeps the rest.
    if (BattleEntryInfo::isSingle()) return SkipMissedTurns();
    PushProc(m_turnCount, std::make_shared<PROC_FadeIn>());
    SetMode(eMode::ConfirmPlayHistory, true);
}

void BattleMainManager::PlayOpening() {
    // The opening follows the curtain's rising: the map seen whole, the first-move roulette, the start
    // banner. Begun at once it would play under a curtain that still stands while the battle's pictures
    // load; and once played it is no longer due, or the turn's log would play it again. Read again at the
    // start, the map comes up on its default view: the lord's unit is brought into it as the curtain rises, so
    // that the opening and the first turn's start play over his unit rather than an empty stretch of the map
    // (against the computer the map's viewing ends on it).
    PushProc(m_turnCount, std::make_shared<PROC_FadeIn>());
    const std::vector<BattleUnit*> own = GetPlayerUnit();
    if (!BattleEntryInfo::vsCPU() && !own.empty())
        PushProcParallel(m_turnCount, MakeGridFocus(own.front()->GetGridPos()));
    if (BattleEntryInfo::vsCPU()) PushProc(m_turnCount, std::make_shared<PROC_WholeMapViewing>());
    // A randomly matched battle kept its lords to itself until now: they march in before the roulette.
    if (m_battle->settings.regulation->rand_matching == 1)
        PushProc(m_turnCount, std::make_shared<PROC_RandBattleStart>());
    PushProc(m_turnCount, std::make_shared<PROC_FirstmoveRoulette>());
    m_waitedBattleStart = false;
}

void BattleMainManager::FollowTurnInfo(int playedTurn) {
    // This reply answers the update button, whatever it brings.
    const bool askedForUpdate = std::exchange(m_confirmUpdate, false);
    // The turns resolved since are played from where they began; their end hands the next turn over.
    if (playedTurn >= 1 && playedTurn < m_turnCount) {
        CloseTurnQuestions();
        ResetSituation(*m_battle, playedTurn);
        PlayTurnHistories(playedTurn, m_turnCount - 1, eReplayMode::Continuation);
        return AskHeldReturn();
    }
    // The result's reply moves the screen on to the finish.
    if (isFinished) {
        // The server closes a battle in the turn that ends it, so that turn comes with no next one to hand it over:
        // it is played here, up to its last blow, and the playlist's end moves the screen on to the result.
        const auto& histories = m_battle->turnHistories;
        const bool lastTurnUnplayed = !BattleEntryInfo::vsCPU() && !m_playedLastTurn && playedTurn >= 1 &&
                                      playedTurn == m_turnCount && m_turnCount < std::ssize(histories) &&
                                      histories[m_turnCount] && !histories[m_turnCount]->actions.empty();
        if (lastTurnUnplayed) {
            m_playedLastTurn = true;
            CloseTurnQuestions();
            ResetSituation(*m_battle, playedTurn);
            return PlayTurnHistories(playedTurn, m_turnCount, eReplayMode::Continuation);
        }
        return FinishBattle();
    }
    if (askedForUpdate) {
        // Nothing has moved since the board was last brought up to date; the player's turn goes on as it stood.
        PushProc(m_turnCount, std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleIsUpToDate)));
        return PushCallback([this] { DispTurnUI(); });
    }
    PushProc(m_turnCount, std::make_shared<PROC_StartTurn>());
}

void BattleMainManager::CloseTurnQuestions() {
    // A turn that has moved on answers the update, and frees the buttons that the computer's turn held: its start
    // keeps them from asking while the computer acts, and nothing else would let them ask again.
    m_confirmUpdate = false;
    m_waitConfirmProc = false;
}

void BattleMainManager::DropUnansweredCommand() {
    // Once the turn is over an answer can no longer count: the command is dropped and its window closes with it, as
    // the turn's close would do when it came.
    if (!IsWindowOpen()) return;
    // The way home is no command of the turn. Answered as the time ran out, the answer stands: the click came while
    // the window stood, which only closes after it. Still unanswered, it goes with the turn and is asked again as the
    // next turn opens, as a touch during the turn's change is.
    const std::shared_ptr<PROC_BattleQuestion> wayHome = m_returnQuestion.lock();
    if (wayHome && wayHome->IsAnswered()) return;
    AbortProc();
    if (wayHome && wayHome->aborted()) HoldReturnForNextTurn();
}

void BattleMainManager::ChangeTurn() {
    DropUnansweredCommand();
    // A turn that moves on opens on the lord's own unit again: only the update button, which does not come this
    // way, keeps the board where he was looking.
    m_noGridFocusPlayer = false;
    m_openingOwnTurn = false;
    m_heldTouch.reset();
    if (m_mode != eMode::BattleNotStartedYet) SetMode(eMode::TurnChange, true);
    PushCallback([this] {
        AbortProc();
        DeactiveWaitEffect();
        // A watcher who follows the live turns stays in the list of turns, which the next turn joins.
        const bool following = watchingMode && continuationWatch;
        if (!following) replayMode = eReplayMode::None;
        // Nothing of the turn's commands outlives it: the members come back to their units, and the chosen unit is
        // let go with the windows that it opened, its detail among them, which would stand over the turn's playback.
        CallUpImmediateAll();
        PushProc(std::make_shared<PROC_UnselectUnit>(true, !m_enablePlayerAI));
        HideTurnUI(false, true, true);
        if (m_playerListWindow) m_playerListWindow->CloseImmediate();
        ResetAllUnitColor();
        if (BattleEntryInfo::vsCPU()) tw::ShowLoading(true);
        m_updateLocalTurn = true;
        if (!following) SetPlayerCommandable(false, true);
        HideSkillRecordWindow();
        GetTurnInfo();
    });
}

void BattleMainManager::GetTurnInfo() {
    if (m_localBattle) {
        m_battle->settings.enablePlayerAI = m_enablePlayerAI;
        m_localBattle->VSCPU_Getturninfo(m_updateLocalTurn);
        return;
    }
    RequestTurnInfo();
}

// ---- Towers

void BattleMainManager::CreateTowers(const std::vector<RDHTypes::TowerData>* towers) {
    if (!towers || !m_GridManager) return;
    const std::vector<Ref<BattleBuildingObject>> before = m_GridManager->GetBuildingObjects();
    std::vector<Ref<BattleBuildingObject>> built;
    for (const RDHTypes::TowerData& tower : *towers) {
        if (const Ref<BattleBuildingObject> object = BuildTower(0, nullptr, tower)) built.push_back(object);
    }
    // A tower that the records no longer list has fallen.
    for (const Ref<BattleBuildingObject>& object : before) {
        if (object && std::ranges::find(built, object) == built.end()) object->setHidden(true);
    }
}

Ref<BattleBuildingObject> BattleMainManager::BuildTower(int, BattleUnit* unit, const RDHTypes::TowerData& towerData) {
    if (!m_GridManager || !m_ObjectBuilder) return nullptr;
    Ref<BattleBuildingObject> building = m_GridManager->GetBuildingObject({towerData.x, towerData.y});
    const bool made = !building;
    if (made) {
        const Ref<SceneObject> object = m_ObjectBuilder->CreateObject(0);
        building = ComponentOf<BattleBuildingObject>(object);
        if (!building) return nullptr;
        if (m_MapChipManager) building->Object()->SetParent(m_MapChipManager->Object());
    }
    const bool finished = building->Build(towerData);
    if (made) m_GridManager->AddObject(Ref<GridableObject>(building.Get()));
    if (unit) {
        const std::string line =
            GameMessage::Get(finished ? Msg::BattleLog_FinishedBuilding : Msg::BattleLog_StartBuilding);
        Log(m_turnCount, unit, Text::Replace(line, "<STR1>", unit->user_name));
    }
    return building;
}

}  // namespace tw
