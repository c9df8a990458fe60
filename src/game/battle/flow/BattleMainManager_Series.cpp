// The battles against the computer that follow one another: a regulation made from the computer's battle table, and
// the next battle of a series, which the player's surviving units enter as they left the last one.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/data/BattleDataManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/lobby/BattleRegulations.h"
#include "game/master/cpu_battle_list.h"

namespace tw {

// Rewrites the current entry slot for the battle `nextID`, for a retry as well as for the next of
// a series. Without a slot or a table row it returns with nothing changed or saved.
void BattleMainManager::SetupBattle(int nextID) {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const auto row = cpu_battle_list::Get(nextID);
    if (!slot || !row) return;
    // The series goes on with the side on which it began.
    const bool playerEast = slot->battleEntrySide != static_cast<int>(BattleEntryInfo::eSide::West);
    // Any side other than West is written as East, so a slot with side 0 names a definite side
    // from here on.
    slot->battleEntrySide = static_cast<int>(playerEast ? BattleEntryInfo::eSide::East : BattleEntryInfo::eSide::West);
    slot->regulation = BattleRegulations::CreateBattleRegulationFromID(nextID);
    slot->vsCPU = true;
    slot->enemyAILevel = row->m_enemyAllLevel;
    slot->enemyFactorTypeID = row->m_enemyFactorTypeID;
    slot->playerFactorTypeID = row->m_playerFactorTypeID;
    BattleEntryInfo::settingBGMnumber = row->m_setBGMnumber;
    BattleEntryInfo::playBGMnumber = row->m_playBGMnumber;
    slot->isEntry = true;
    // The slot is stored into the player's data first, so that the save that follows includes the
    // new battle.
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

// Runs while a won result is being booked. The next units are made before the turn count is zeroed
// and the entry cleared.
void BattleMainManager::PrepareNextBattle(int nextID) {
    BattleEntryInfo::ClearPlayerData();
    CreateNextInitialUnits();
    m_turnCount = 0;
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const auto regulation = BattleEntryInfo::regulation();
    BattleEntryInfo::Clear(slot && slot->turnHistories.has_value(), regulation && regulation->rb_id > 0);
    UserDataManager::Instance().GetBattleDataManager().mapDataList = BattleEntryInfo::mapDataList();
    SetupBattle(nextID);
    // SetupBattle skips its own store when it finds no row; this one runs either way.
    BattleEntryInfo::StoreToPlayerData();
}

// Returns true once the change to the next battle has begun.
bool BattleMainManager::GoToNextOfSeries(const RDHBattleGetresult& result) {
    const auto regulation = BattleEntryInfo::regulation();
    if (!regulation || regulation->consecutive_battle_id < 1 || result.result != GameServer::eBattleResult::Win)
        return false;
    const auto series = cpu_battle_list::GetConsecutiveBattleList(regulation->consecutive_battle_id);
    // GoOnAfterResult has already counted this win: in a series of three, the second win gives 2
    // and goes on, the third gives 3 and ends it.
    if (series.empty() || UserDataManager::Instance().GetPlayerDataManager().consecutiveWinNum >= std::ssize(series))
        return false;
    if (m_replayWindow && m_replayWindow->isOpen()) m_replayWindow->Close();
    FadeOut();
    SetMode(eMode::WaitFadeOut_NextBattle, true);
    return true;
}

}  // namespace tw
