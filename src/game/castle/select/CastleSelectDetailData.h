#pragma once

namespace tw {

class CastleDataManager;

/// What the town selection shows of one of the lord's towns: its production per hour with its own lord's skills, its
/// building counts and the cells left free. Worked out once from the town as it stands; it does not follow changes.
class CastleSelectDetailData {
public:
    CastleSelectDetailData(CastleDataManager* record, int townID);

    int m_TownID = 0;
    CastleDataManager* m_DataManager = nullptr;
    /// Of the buildings that produce now (idle or selected), per hour.
    float m_MealProduct = 0;
    float m_CommerceProduct = 0;
    int m_MealBuildingNum = 0;
    int m_CommerceBuildingNum = 0;
    int m_DecorationBuildingNum = 0;
    /// The cells of the lord's open square that no building covers; below 0 when buildings stand outside it.
    int m_EnptyGridNum = 0;
};

}  // namespace tw
