/*
 * Maps a small set of reused cells onto three id lists laid end to end. Setup sizes the scroll
 * list and fills the cells, and UpdateCell works out from the current row which entry each cell
 * shows. The total given to the scroll list is taken only in Setup, so a list that changes length
 * afterwards needs Setup again.
 */
#include "game/castle/navi/LevelUpRewardBuildContents.h"

#include "game/castle/navi/LevelUpRewardBuildCell.h"

namespace tw {

DEFINE_COMPONENT(LevelUpRewardBuildContents) {
    BINDS(m_CellArray);
}

int LevelUpRewardBuildContents::EntryCount() const {
    return static_cast<int>(m_BuildingIDList->size() + m_BGIDList->size() + m_EffectIDList->size());
}

void LevelUpRewardBuildContents::Setup(std::shared_ptr<Atlas> atlas) {
    m_SpecialAtlas = std::move(atlas);
    SetupRoop(EntryCount(), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    UpdateCell();
}

// Buildings first, then backgrounds, then effects, in list order; a cell past the last entry is hidden.
void LevelUpRewardBuildContents::UpdateCell() {
    const int buildings = static_cast<int>(m_BuildingIDList->size());
    const int bgs = static_cast<int>(m_BGIDList->size());
    const int effects = static_cast<int>(m_EffectIDList->size());
    for (int i = 0; i < static_cast<int>(m_CellArray.size()); ++i) {
        LevelUpRewardBuildCell& cell = *m_CellArray[i];
        // The loop number counts whole rows: at 2 the first cell shows entry 6, and with 4
        // buildings before them that is the background at 6 - 4 = 2.
        const int index = GetCurrentLoopNum() * CELLMAXPERLINE + i;
        cell.Object()->SetActive(index < buildings + bgs + effects);
        if (index < buildings) {
            cell.SetBuilding((*m_BuildingIDList)[index]);
        } else if (index < buildings + bgs) {
            cell.SetBG((*m_BGIDList)[index - buildings], m_SpecialAtlas);
        } else if (index < buildings + bgs + effects) {
            cell.SetEffect((*m_EffectIDList)[index - buildings - bgs], m_SpecialAtlas);
        }
    }
}

void LevelUpRewardBuildContents::Delete() {
    m_BuildingIDList->clear();
    m_BGIDList->clear();
    m_EffectIDList->clear();
}

}  // namespace tw
