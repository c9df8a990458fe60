// Something that stands on the cells of an isometric grid: a building of the town.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/master/GridCell.h"

namespace tw {

class Sprite;

/// Its grid position is the covered cell with the smallest x and y. The size is in cells; facing eLT or eLB squares
/// the footprint to size.x × size.x.
class GridableObject : public Component {
    COMPONENT(GridableObject, Component);

public:
    /// Remembers the id and the grid's cell count, then lets the object set itself up.
    void Setup(int id, int gridNum) {
        m_ID = id;
        m_GridNum = gridNum;
        AfterSetUp(id, gridNum);
    }
    /// The same for battle objects, which stand on no town.
    void Setup(int id) {
        m_ID = id;
        AfterSetUp(id);
    }
    virtual void AfterSetUp(int id, int gridNum) { AfterSetUp(id), (void)gridNum; }
    virtual void AfterSetUp(int) {}
    virtual void SetGridPos(GridCell gridPos) { m_GridPos = gridPos; }
    virtual void SetupDepth() {}
    /// The sprite's size in units.
    virtual void SetSpriteSize(Vector2 size);
    virtual void SetDirection(eDirection direction) { m_Direction = direction; }

    GridCell GetGridPos() const { return m_GridPos; }
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size) { m_Size = size; }
    eDirection GetDirection() const { return m_Direction; }
    const Ref<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(Ref<Sprite> sprite) { m_Sprite = std::move(sprite); }
    bool isLargeSize() const { return m_Size.x > 1 || m_Size.y > 1; }
    /// The draw depth of the sprite within its panel; 0 without a sprite.
    int GetSpriteDepth() const;
    void SetSpriteDepth(int iDepth);
    /// Every cell that a large object covers, filled by the object itself; the list itself, not a copy.
    std::vector<GridCell>& multiGridPosList() { return m_MultiGridPosList; }
    /// Drawn when the object wakes, from a count shared by every grid object of the process: the first is 1.
    int uniqueID() const { return m_uniqueID; }

    /// The footprint's height in cells, by the facing rule.
    static int FootprintHeight(Vector2 size, eDirection direction) {
        const bool squared = direction == eDirection::eLT || direction == eDirection::eLB;
        return static_cast<int>(squared ? size.x : size.y);
    }

protected:
    void Awake() override { m_uniqueID = ++s_masterUniqueID; }

    Ref<Sprite> m_Sprite;
    GridCell m_GridPos{0};
    std::vector<GridCell> m_MultiGridPosList;
    Vector2 m_Size{1};
    eDirection m_Direction = eDirection::eLB;
    int m_GridNum = 0;
    int m_ID = 0;

private:
    static inline int s_masterUniqueID = 0;
    int m_uniqueID = 0;
};

/// Makes the objects of a grid from a template.
class GridableObjectBuilder : public Component {
    COMPONENT(GridableObjectBuilder, Component);

public:
    virtual void Setup(int gridNum) { m_GridNum = gridNum; }
    virtual Ref<SceneObject> CreateObject(int id) = 0;

protected:
    int m_GridNum = 0;
};

}  // namespace tw
