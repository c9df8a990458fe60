// A battle with no window: a plain map, units placed by hand, the game's own tables and skills made for the case.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Headless.h"
#include "game/master/BattleSkillParam.h"
#include "game/rules/Battle.h"
#include "support/MasterData.h"
#include "support/TableText.h"

namespace tw {

class RulesFixture : public testing::Test {
protected:
    static constexpr int kPlayer = 1000;
    static constexpr int kSize = 12;
    /// The commander that a case fields where the card does not matter (柴田勝家).
    static constexpr int kCard = 2000;

    RulesFixture() {
        LoadMasterData();
        const std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
        EXPECT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips)));
        battle.settings.vsCPU = true;
        battle.settings.playerID = kPlayer;
        battle.settings.regulation->side_first = GameServer::eSideFirst::East;
        battle.settings.regulation->turn_max = 30;
        battle.turnCount = 1;
        battle.random.Seed(7);
    }

    /// A commander's unit of the card, with its statistics and `hp` soldiers, standing on the cell.
    BattleUnit& AddUnit(BattleUtil::eCorps corps, int cardID, GridCell cell, int hp = 500, int deckID = 0) {
        auto unit = std::make_shared<BattleUnit>(battle, corps, cardID);
        unit->userID = corps == BattleUtil::eCorps::East ? kPlayer : kPlayer + 100 + nextComputerSlot++;
        unit->deckID = deckID;
        unit->unitID = cardID;
        unit->unitLv = 30;
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        unit->maxHP = std::max(unit->maxHP, hp);
        unit->HP = hp;
        unit->SetGridPos(cell);
        return battle.units.Add(std::move(unit));
    }

    /// The history of the battle's current turn, made if need be.
    TurnHistory& CurrentTurn() {
        if (std::ssize(battle.turnHistories) <= battle.turnCount) battle.turnHistories.resize(battle.turnCount + 1);
        auto& history = battle.turnHistories[battle.turnCount];
        if (!history) history = std::make_shared<TurnHistory>();
        return *history;
    }

    /// Loads a skill table of these rows in place of the game's.
    static void UseSkills(const std::vector<std::string>& rows) {
        std::string text;
        for (const std::string& row : rows) text += row;
        BattleSkillParam::Load(text);
    }

    Battle battle;
    int nextComputerSlot = 0;
};

}  // namespace tw

namespace tw::SkillColumn {
// Positions in the skill table's positional form; column 0 holds a label.
enum : int {
    Label = 0,
    ID,
    Type,
    Name,
    Lv,
    LvMax,
    LvIntelligence,
    SkillPoint,
    TargetType,
    AttackNum,
    AttackNumMax,
    AttackNumMaxRate,
    SPMultiAtkID,
    Soldier,
    OverSoldierMax,
    DamageRate,
    PDamageRate = 22,
    Attack,
    Diffence,
    Range = 42,
    Move,
    Cure,
    AmplitudeLow,
    AmplitudeHigh,
    EffectSkillPoint,
    ScoutArea,
    ChangeJob,
    ChangeTurn,
    ReflectSkill = 55,
    ReflectAttack,
    ReflectPenetrate,
    AddPenetrate,
    Revive,
    SurviveRate,
    Scapegoat = 64,
    Turn,
    AreaID,
    SPAreaID,
    ChainDamageUpRate,
    SkillRange,
    EffectID = 71,
    TargetCondition = 74,
    StateChange = 78,
    ChangeRateNormal,
    ChangeRate,
    PoisonDecreaseRate = 99,
    AtkCngCancel = 100,
    SSkCngCancel = 112,
    IncCngCancel = 115,
    PreventDeadlyBlow = 134,
    PreventSealSkill,
    PreventDisAttack,
    PreventDisCounter,
    PreventPoison,
};
}  // namespace tw::SkillColumn

namespace tw {

/// One row of the skill table from the cells that matter; the skill reaches every job unless told otherwise.
inline std::string SkillLine(std::map<int, std::string> cells) {
    cells.emplace(SkillColumn::Label, "skill");
    cells.emplace(SkillColumn::TargetCondition, "16383");
    cells.emplace(SkillColumn::Name, "試し");
    return TableLine(cells);
}

}  // namespace tw
