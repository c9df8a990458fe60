// The battle values of each job: the six kinds of troops and the eight kinds of building.
#pragma once

#include "game/master/BattleTypes.h"
#include "game/master/CardParam.h"

namespace tw {

struct BattleJobRow {
    int m_defMovement = 0;
    int m_normalAttackRange = 0, m_attackRangeInTower = 0;
    float m_recoveryInTower = 0, m_attackBonusInTower = 0;
    int m_buildingSpan = 0;
    float m_normalCorrect = 0, m_abnormalCorrect = 0;
    /// The spread of the damage.
    float m_amplitudeLow = 0, m_amplitudeHigh = 0;

    // Damage rates: by the target's job, by its distance, by the attacker's ground and by the commander's job level.
    float m_toLancer = 0, m_toCavalry = 0, m_toArcher = 0, m_toGunner = 0, m_toNinja = 0, m_toGunCavalry = 0;
    float m_toHead = 0, m_toTower = 0, m_toFoodHouse = 0, m_toGate = 0, m_toTurrent = 0, m_toYagura = 0, m_toTenshu = 0;
    float m_shortestDistance = 0, m_shortDistance = 0, m_normalDistance = 0, m_longDistance = 0, m_longestDistance = 0;
    float m_onPlain = 0, m_onRoad = 0, m_onPaddy = 0, m_onHill = 0, m_onRiver = 0;
    float m_lvS = 0, m_lvA = 0, m_lvB = 0, m_lvC = 0, m_lvD = 0, m_lvE = 0;

    /// The least that attack minus defence counts as.
    float m_atkLowerLimit = 0;
    int m_factorTypeID = 0;
    int m_ScoutArea = 0;

    // Caps on what gear and status changes can reach.
    int m_MaxRange = 0, m_MaxMove = 0;
    float m_MaxAtkRate = 0, m_MaxDefRate = 0, m_MaxDamageAmplitude = 0, m_MaxSDUpRate = 0, m_MaxSFDUpRate = 0;
    float m_MaxStgRate = 0;
};

struct BattleJobParam : MasterTable<BattleJobRow> {
    /// Line number job + 4 × factorTypeID, or null. There are 14 jobs, so the first factor type that shares no line
    /// with type 0 is 4.
    static Ptr Get(CardParam::eJobType id, int factorTypeID);

    /// eInvalid for anything but a building.
    static CardParam::eJobType GetBuildingJobType(eUnitType unitType);
};

}  // namespace tw
