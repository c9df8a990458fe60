/*
 * Sets up a battle against the computer for a single deck and saves it, ready to be entered. The
 * normal slot is chosen, cleared and filled first; its decks are then shared with the battle data,
 * and the player's leftovers from other battles are reset before everything is stored.
 */
#include "game/lobby/sortie/SearchBattle.h"

#include "game/data/BattleDataManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/lobby/BattleRegulations.h"
#include "game/lobby/sortie/SortieRules.h"
#include "game/master/cpu_battle_list.h"

namespace tw::sortie {

void PrepareSearchBattle(int deckNo, int battleID) {
    const auto row = cpu_battle_list::Get(battleID);
    const auto regulation = BattleRegulations::CreateBattleRegulationFromID(battleID);
    // Tested before the first write, so an unknown battle leaves the earlier entry untouched.
    if (!row || !regulation) return;
    UserDataManager& user = UserDataManager::Instance();
    PlayerDataManager& player = user.GetPlayerDataManager();
    GlobalData& session = GlobalData::GetInstance();

    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    // The eastern corps fights on side 1, any other on side 2.
    slot.battleEntrySide = session.GetBattleCorps() == PrefParam::eCorps::e_East ? 1 : 2;
    slot.regulation = regulation;
    slot.vsCPU = true;
    slot.deckIDs = {deckNo};
    slot.enemyAILevel = row->m_enemyAllLevel;
    slot.enemyFactorTypeID = row->m_enemyFactorTypeID;
    slot.playerFactorTypeID = row->m_playerFactorTypeID;
    BattleEntryInfo::settingBGMnumber = row->m_setBGMnumber;
    BattleEntryInfo::playBGMnumber = row->m_playBGMnumber;
    slot.isEntry = true;

    SortieChoice choice;
    // One place, filled by the given deck.
    choice.Reset(session.GetMaxDeckNum(), 1, {deckNo});
    slot.battleEntryDecks = CreateBattleEntryDecks(player, choice, session.GetDeckNum(), nullptr);
    user.GetBattleDataManager().battleEntryDecks = slot.battleEntryDecks;

    player.fromSearchBattle = true;
    // No helper joins this battle, so one kept from an earlier entry is dropped.
    player.battleHelper.reset();
    StoreEntryGear(player, OwnedGear(), nullptr);
    // A battle met on a search begins no series: a series' stored survivors do not take the deck's place.
    player.consecutiveWinNum = 0;
    player.consecutiveTurn = 0;
    player.nextInitialUnits.clear();
    // The slot is copied into the player's data before the save below.
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

}  // namespace tw::sortie
