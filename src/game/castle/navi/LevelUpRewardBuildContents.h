#pragma once

#include <memory>
#include <vector>

#include "game/ui/ListControler.h"

namespace tw {

class Atlas;
class LevelUpRewardBuildCell;

/// A scrolling grid of opened buildings, then backgrounds, then town effects, three to a row, shown with a fixed set
/// of cells. The three lists are held by reference, not copied: whoever hands one in sees it emptied by Delete.
class LevelUpRewardBuildContents : public ListControler {
    COMPONENT(LevelUpRewardBuildContents, ListControler);

public:
    static constexpr int CELLNUM = 12;
    static constexpr int CELLHEIGHT = 180;
    static constexpr int CELLMAXPERLINE = 3;
    static constexpr int CELLCHANGEOFFSET = -200;
    static constexpr Vector4 CLIPRANGE{0, 0, 590, 350};

    /// Sets the list up for all entries of the three lists and fills the cells. The atlas (which may be null) holds
    /// the icons of backgrounds and effects.
    void Setup(std::shared_ptr<Atlas> atlas);
    void UpdateCell() override;

    void SetBuildingIDList(std::vector<int>& list) { m_BuildingIDList = &list; }
    void SetBGIDList(std::vector<int>& list) { m_BGIDList = &list; }
    void SetEffectIDList(std::vector<int>& list) { m_EffectIDList = &list; }
    const std::vector<int>& GetBuildingIDList() const { return *m_BuildingIDList; }
    const std::vector<int>& GetBGIDList() const { return *m_BGIDList; }
    const std::vector<int>& GetEffectIDList() const { return *m_EffectIDList; }
    int EntryCount() const;

    /// Empties the three lists in place.
    void Delete();

private:
    std::vector<Ref<LevelUpRewardBuildCell>> m_CellArray;
    // Until a list is handed in, the grid's own empty one.
    std::vector<int> m_OwnBuildings, m_OwnBGs, m_OwnEffects;
    std::vector<int>* m_BuildingIDList = &m_OwnBuildings;
    std::vector<int>* m_BGIDList = &m_OwnBGs;
    std::vector<int>* m_EffectIDList = &m_OwnEffects;
    std::shared_ptr<Atlas> m_SpecialAtlas;
};

}  // namespace tw
