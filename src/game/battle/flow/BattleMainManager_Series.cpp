// The battles against the computer that follow one another: a regulation made from the computer's battle table, and
// the next battle of a series, which the player's surviving units enter as they left the last one.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/data/BattleDataManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"

namespace tw {
namespace {

GameServer::eSideFirst SideFirst(cpu_battle_list::eFirstMove first, bool playerEast) {
    using enum cpu_battle_list::eFirstMove;
    using GameServer::eSideFirst;
    const eSideFirst player = playerEast ? eSideFirst::East : eSideFirst::West;
    const eSideFirst computer = playerEast ? eSideFirst::West : eSideFirst::East;
    switch (first) {
        case East: return eSideFirst::East;
        case West: return eSideFirst::West;
        case Player: return player;
        case Enemy: return computer;
        default: return eSideFirst{};
    }
}

}  // namespace

std::shared_ptr<RDHTypes::BattleRegulation> BattleMainManager::CreateBattleRegulationFromID(int id, bool playerEast) {
    const auto row = cpu_battle_list::Get(id);
    if (!row) return nullptr;
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->id = regulation->battle_id = row->m_ID;
    regulation->rb_id = row->m_RaidBattleID;
    regulation->name = row->m_Name;
    regulation->description = row->m_Description;
    regulation->map_id = row->m_MapID;
    regulation->initPosID = row->m_InitPosID;
    regulation->type = row->m_Type + 2;
    regulation->rule = static_cast<GameServer::eBattleRule>(row->m_Rule);
    regulation->environment = row->m_Environment;
    regulation->turn_max = row->m_Turn;
    regulation->lv_min = row->m_LvMin;
    regulation->lv_max = row->m_LvMax;
    regulation->cost = row->m_CostMax;
    regulation->zeni = row->m_Zeni;
    regulation->kome = row->m_Kome;
    regulation->ryo = row->m_Ryo;
    regulation->exp = row->m_Exp;
    regulation->treasureBox_lot_id = row->m_TreasureboxLotID;
    regulation->card_id = row->m_CardID;
    regulation->city_skill_ID = row->m_CitySkillID;
    regulation->change_strength = row->m_ChangeStrength;
    regulation->side_first = SideFirst(row->m_SideFirst, playerEast);
    regulation->end_date = regulation->battle_end_date = DateTime::MaxValue();
    regulation->next_battle_id = row->m_NextBattleID;
    regulation->consecutive_battle_id = row->m_ConsecutiveBattleID;
    return regulation;
}

void BattleMainManager::SetupBattle(int nextID) {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const auto row = cpu_battle_list::Get(nextID);
    if (!slot || !row) return;
    // The series goes on with the side on which it began.
    const bool playerEast = slot->battleEntrySide != static_cast<int>(BattleEntryInfo::eSide::West);
    slot->battleEntrySide = static_cast<int>(playerEast ? BattleEntryInfo::eSide::East : BattleEntryInfo::eSide::West);
    slot->regulation = CreateBattleRegulationFromID(nextID, playerEast);
    slot->vsCPU = true;
    slot->enemyAILevel = row->m_enemyAllLevel;
    slot->enemyFactorTypeID = row->m_enemyFactorTypeID;
    slot->playerFactorTypeID = row->m_playerFactorTypeID;
    BattleEntryInfo::settingBGMnumber = row->m_setBGMnumber;
    BattleEntryInfo::playBGMnumber = row->m_playBGMnumber;
    slot->isEntry = true;
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

void BattleMainManager::PrepareNextBattle(int nextID) {
    BattleEntryInfo::ClearPlayerData();
    CreateNextInitialUnits();
    m_turnCount = 0;
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const auto regulation = BattleEntryInfo::regulation();
    BattleEntryInfo::Clear(slot && slot->turnHistories.has_value(), regulation && regulation->rb_id > 0);
    UserDataManager::Instance().GetBattleDataManager().mapDataList = BattleEntryInfo::mapDataList();
    SetupBattle(nextID);
    BattleEntryInfo::StoreToPlayerData();
}

bool BattleMainManager::GoToNextOfSeries(const RDHBattleGetresult& result) {
    const auto regulation = BattleEntryInfo::regulation();
    if (!regulation || regulation->consecutive_battle_id < 1 || result.result != GameServer::eBattleResult::Win)
        return false;
    const auto series = cpu_battle_list::GetConsecutiveBattleList(regulation->consecutive_battle_id);
    if (series.empty() || UserDataManager::Instance().GetPlayerDataManager().consecutiveWinNum >= std::ssize(series))
        return false;
    if (m_replayWindow && m_replayWindow->isOpen()) m_replayWindow->Close();
    FadeOut();
    SetMode(eMode::WaitFadeOut_NextBattle, true);
    return true;
}

}  // namespace tw
