// A battle of the game's own tables on one of its maps, set up as the battle flow sets up a battle against the
// computer, with the player's side played by the computer too.
#pragma once

#include <string>

#include "Headless.h"
#include "RulesFixture.h"
#include "base/Json.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {

/// One of the game's maps as it is packed, with the chip costs that ship with it.
inline bool LoadContentMap(BattleMapData& map, int mapID) {
    const std::string folder = Paths::Program() + "/content/resources/Maps/";
    const auto file = Files::Read(fmt::format("{}map_{:04}.bytes", folder, mapID));
    const auto costs = Files::Read(folder + "BattleMapObjectParam.bytes");
    return file && costs && map.InitFromFile(*costs, *file);
}

/// The settings of a battle against the computer for one of its rows.
inline void SetUpComputerBattle(Battle& battle, const cpu_battle_list::Ptr& row, bool strongAI, uint64_t seed) {
    constexpr int kPlayer = 1000;
    BattleSettings& settings = battle.settings;
    settings.vsCPU = true;
    settings.playerID = kPlayer;
    settings.ownCorps = BattleUtil::eCorps::East;
    settings.currentCPUBattle = row;
    settings.strongAI = strongAI;
    settings.enemyFactorTypeID = row->m_enemyFactorTypeID;
    settings.playerFactorTypeID = row->m_playerFactorTypeID;
    settings.enemyAILevel = 2;
    auto& regulation = *settings.regulation;
    regulation.side_first = GameServer::eSideFirst::East;
    regulation.turn_max = row->m_Turn;
    regulation.rule = static_cast<GameServer::eBattleRule>(row->m_Rule);
    regulation.environment = row->m_Environment;
    battle.random.Seed(seed);
    battle.turnCount = 1;
    battle.turnHistories.assign(2, nullptr);
    battle.turnHistories[1] = std::make_shared<TurnHistory>();
}

/// A battle against the computer with the view and the rules that play it, all of it ready once Start has set it up
/// for a row.
struct ComputerGame {
    Battle battle;
    HeadlessView view{battle};
    LocalBattle local{battle, view};

    /// Whether the row's map could be loaded.
    bool Start(const cpu_battle_list::Ptr& row, bool strongAI, uint64_t seed) {
        SetUpComputerBattle(battle, row, strongAI, seed);
        return LoadContentMap(battle.map, row->m_MapID);
    }
};

inline LocalSortie ThreeDecks() {
    LocalSortie sortie{.playerName = "試し"};
    for (int card : {1000, 8000, 10000}) sortie.decks.push_back({std::make_shared<CardData>(card, 30)});
    return sortie;
}

/// Everything that the battle recorded, as text, to compare two runs.
inline std::string HistoriesText(const Battle& battle) {
    std::string text;
    for (const auto& turn : battle.turnHistories) {
        if (!turn) continue;
        for (const auto& action : turn->actions) text += JsonMapper::ToJson(*action) + "\n";
        for (const auto& unit : turn->initial_units) text += JsonMapper::ToJson(unit) + "\n";
    }
    return text;
}

}  // namespace tw
