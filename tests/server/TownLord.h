// The lord of a test player's town, made one whose skill works in battle, and what his skill leaves on a unit.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/api/PlayerApi.h"
#include "game/api/TownApi.h"
#include "game/master/BattleSkillTypes.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/CitySkillParam.h"
#include "game/rules/BattleUtil.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {

/// Makes the lord of the first town a held card whose town skill raises the attack of all his units; returns the card.
inline RDHTypes::DeckCard MakeBattleLord(ServerProcess& server) {
    LoadMasterData();
    constexpr int kWarCryGroup = 10001;
    const RDHPlayerGet_All all = server.Send(GameServer::Player::Get_All);
    const auto lord = std::ranges::find_if(all.commanders, [](const RDHTypes::DeckCard& card) {
        const CardParam::Ptr row = CardParam::Get(card.cardId);
        return row && row->m_PoliticsSkill1 / 1000 == kWarCryGroup;
    });
    if (lord == all.commanders.end()) {
        ADD_FAILURE() << "the stocked lord holds no card with a battle skill for his town";
        return {};
    }
    const RDHTownLoad town = server.Send(GameServer::Town::Load, {.townCd = 1});
    EXPECT_EQ(server
                  .Send(GameServer::Town::Save, {.name = town.name,
                                                 .gridData = town.gridData,
                                                 .townCd = 1,
                                                 .playersCommanderId = lord->manageId,
                                                 .selectedTownCd = 1})
                  .resultCode,
              GameServer::eResult::SUCCESS);
    return *lord;
}

/// The battle skill of that lord, as every device rebuilds him from what the battles list.
inline std::shared_ptr<const CityBattleSkillRow> TownLordSkill(const RDHTypes::DeckCard& lord) {
    return BattleUtil::GetCityBattleSkill(CardData(lord.cardId, lord.level));
}

/// The records of the town lord's skill that raise a unit's attack.
inline std::vector<RDHTypes::StatusChangeRecord> LordAttackRecords(
    const std::vector<RDHTypes::StatusChangeRecord>& records) {
    std::vector<RDHTypes::StatusChangeRecord> found;
    for (const RDHTypes::StatusChangeRecord& record : records) {
        if (record.deck_id == CitySkillParam_Battle::LORD_DECK_ID &&
            record.changeType == static_cast<int>(BattleSkillParam::eValueType::Atk))
            found.push_back(record);
    }
    return found;
}

}  // namespace tw
