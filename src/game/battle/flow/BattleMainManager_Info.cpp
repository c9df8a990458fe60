// The battle's information: the map, the rule state of a battle resolved on the device, its units, and the first
// turn reply that starts the battle.
#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/rules/LocalBattle.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleMapView.h"
#include "game/battle/view/BattleObject.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/ABInfo.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"

namespace tw {
namespace {

constexpr const char* kObjectParamName = "BattleMapObjectParam";

void ShowLoading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

}  // namespace

// ---- Maps

bool BattleMainManager::StartDownLoadMapData() {
    if (m_loadMapData) return true;
    const auto row = ABVersionParam::Get(ABVersionParam::eABVersion_MapData_001);
    if (!row || !CommonAssetBundle::Instance) return true;
    ShowLoading(true);
    const std::string address =
        ABInfo::ASSETSERVER_URL() + ABInfo::BUNDLE_DEPLOY_ROOT + row->Path() + ABInfo::BUNDLETYPE_INSTANCE_SUFFIX;
    m_MapDataHandle = CommonAssetBundle::Instance->mDownLoad(address, row->m_Version, eCacheType::name);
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
    // TODO(battleunitedsiege): a local raid takes the map of its raid row at the raid's level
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
            const Ref<BattleObject> object = terrain ? terrain->GetComponent<BattleObject>() : nullptr;
            if (!object) continue;
            object->SetGridPos({x, y});
            object->BuildImmediate();
            m_MapChipManager->Add(object);
        }
    }
}

// ---- The battle's information

void BattleMainManager::LoadBattleInfo() {
    if (BattleEntryInfo::vsCPU()) {
        SetMode(eMode::WaitFirstLoadTurnInfo, true);
        SetUpLocalBattle();
        return;
    }
    // TODO(battleserver): log in again without a session, then "battle/getfieldcondition" or "psb/now"
    SetMode(eMode::WaitRecieveBattleInfo, true);
}

void BattleMainManager::SetUpLocalBattle() {
    const auto regulation = BattleEntryInfo::regulation();
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    BattleSettings& settings = m_battle->settings;
    settings.regulation = regulation;
    settings.vsCPU = true;
    settings.playerID = LocalSaveDataManager::GetSystemData().playerID;
    settings.ownCorps = m_ownCorps;
    settings.currentCPUBattle = cpu_battle_list::GetForUpdate(regulation->battle_id);
    settings.playerFactorTypeID = slot.playerFactorTypeID;
    settings.enemyFactorTypeID = slot.enemyFactorTypeID;
    settings.enemyAILevel = slot.enemyAILevel;
    settings.isSimpleIndirectSkillEffect = m_bSimpleIndirectSkillEffect;
    settings.enablePlayerAI = m_enablePlayerAI;
    settings.consecutiveWinNum = Player().consecutiveWinNum;
    m_battle->random.Seed(Random::Shared().Next());
    if (slot.localTurn < 1) slot.localTurn = 1;
    m_turnCount = slot.localTurn;
    m_battle->turnCount = m_turnCount;
    m_battle->turnHistories = turnHistories();
    if (!m_battle->turnHistories[m_turnCount]) m_battle->turnHistories[m_turnCount] = std::make_shared<TurnHistory>();
    m_battle->dropData_vsCPU = slot.dropData_vsCPU;

    LocalSortie sortie{.playerLevel = Player().level, .playerName = Player().name};
    if (slot.battleEntryDecks) {
        for (const BattleDataManager::Deck& deck : *slot.battleEntryDecks) {
            if (deck) sortie.decks.push_back(*deck);
        }
    }
    m_localBattle = std::make_unique<LocalBattle>(*m_battle, *this);
    m_localBattle->m_startTurn = m_turnCount;
    m_localBattle->CreateUnitsForVsCPU(sortie);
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
}

void BattleMainManager::OnReinforcementTurnInfo(const RDHBattleGetturninfo& reply) {
    TakeTurnReply(*m_battle, reply);
    // TODO(battleplayback): play the arrival of the reinforcements
}

void BattleMainManager::OnUnitCreated(BattleUnit&, bool, GridCell) {
    // TODO(battleunits): give the unit its picture and its icon on the grid
}

void BattleMainManager::Save() {
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    turnHistories() = m_battle->turnHistories;
    slot.dropData_vsCPU = m_battle->dropData_vsCPU;
    slot.localTurn = m_turnCount;
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

void BattleMainManager::OnResolverFailed(const std::string& what) {
    if (ErrorWindow::Instance) {
        ErrorWindow::Instance->SetText(what);
        ErrorWindow::Instance->Open("UI_main_text_030");
    }
    // TODO(battleresults): leave the battle for the castle once the window is closed
    SetMode(eMode::ErrorBattleDeleted, true);
}

void BattleMainManager::CallbackGetTurnInfo(const RDHBattleGetturninfo& reply) {
    if (m_mode == eMode::None || reply.IsErrorHappened() || !reply.Succeeded()) return;
    const bool firstLoad = m_mode == eMode::WaitFirstLoadTurnInfo;
    // A turn past the store's slots is refused, so that no turn array is indexed outside.
    if (reply.turn < 0 || reply.turn >= TURN_SLOTS) return;
    const int playedTurn = m_turnCount;
    TakeTurnReply(*m_battle, reply);
    m_turnInfo = reply;
    m_turnCount = m_battle->turnCount;
    isFinished = m_battle->isFinished;
    Save();
    if (firstLoad) {
        if (m_startTurnCount < 0) m_startTurnCount = m_turnCount;
        const auto& history = m_battle->turnHistories[m_turnCount];
        const bool opening = m_turnCount == 1 && (!history || history->actions.empty());
        if (opening) return StartFirstmoveRoulette();
        return PushProc(m_turnCount, std::make_shared<PROC_StartTurn>());
    }
    // TODO(battleplayback): play the histories of the turns from playedTurn to the one before m_turnCount
    (void)playedTurn;
    if (isFinished) {
        // TODO(battleresults): ask for the result and hand over to the result presentation
        SetMode(eMode::BattleFinish, true);
        return;
    }
    PushProc(m_turnCount, std::make_shared<PROC_StartTurn>());
}

void BattleMainManager::ChangeTurn() {
    if (m_mode != eMode::BattleNotStartedYet) SetMode(eMode::TurnChange, true);
    PushCallback([this] {
        AbortProc();
        DeactiveWaitEffect();
        replayMode = eReplayMode::None;
        HideTurnUI(false, true, true);
        if (BattleEntryInfo::vsCPU()) tw::ShowLoading(true);
        m_updateLocalTurn = true;
        SetPlayerCommandable(false, true);
        GetTurnInfo();
    });
}

void BattleMainManager::GetTurnInfo() {
    if (m_localBattle) {
        m_battle->settings.enablePlayerAI = m_enablePlayerAI;
        m_localBattle->VSCPU_Getturninfo(m_updateLocalTurn);
        return;
    }
    // TODO(battleserver): "battle/getturninfo" or "psb/now"
}

}  // namespace tw
