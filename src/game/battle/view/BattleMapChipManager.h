#pragma once

#include <array>
#include <cstdint>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "game/master/GridCell.h"
#include "widgets/ChildCulling.h"

namespace tw {

class BattleMapData;
class BattleObject;
class Sprite;

/// The ground of the battle map, one chip object for each cell, and over it a layer of upper chips (ruins and walls),
/// at most one for each cell. The chips are blocks whose faces hide what lies behind them: the sides of the chips
/// behind, and the backdrop of the screen, which is drawn only where the ground leaves it showing (a seam between two
/// faces would only take a tint of it). Of a large map the view shows a few hundred chips: the drawing leaves out those
/// that lie far outside it.
class BattleMapChipManager : public ChildCulling {
    COMPONENT(BattleMapChipManager, ChildCulling);

public:
    enum class eAChipType { ruin, wall };

    /// The battle scene's chips while they are shown.
    static inline Ref<BattleMapChipManager> Instance;

    struct AdditionalChip {
        Ref<SceneObject> obj;
        GridCell pos{0};
        eAChipType type = eAChipType::ruin;
    };

    /// The last map's size and its chips' scale (chip scale over map scale), shared by the whole process.
    static int gridX() { return s_gridX; }
    static int gridY() { return s_gridY; }
    static float chipScale() { return s_chipScale; }

    /// Makes room for a map's chips. What the last map left behind is destroyed first.
    void Setup(int x, int y, float mapScale, float scale);
    /// Makes the chip a child of this object and keeps it at its cell, in place of what was there.
    void Add(const Ref<BattleObject>& obj);
    /// None off the map. A vector is truncated toward zero, so (-0.5, 0) reads cell 0.
    Ref<BattleObject> Get(int x, int y) const;
    Ref<BattleObject> Get(GridCell pos) const { return Get(static_cast<int>(pos.x), static_cast<int>(pos.y)); }
    /// Whether the map's chip of the cell is water; false off the map.
    bool IsWaterChip(const BattleMapData& map, int x, int y) const;
    /// Sizes every chip again for new scales.
    void SetScale(float mapScale, float scale);
    /// Destroys every chip and every upper chip.
    void Delete();

    /// Puts an upper chip on a cell, destroying the one that was there. Without an object it only destroys.
    void AddAdditionalChip(const Ref<SceneObject>& obj, GridCell pos, eAChipType type);
    /// The first upper chip of the cell, or null.
    const AdditionalChip* GetAdditionalChip(int x, int y) const;
    void DeleteAdditionalChip(GridCell pos) { AddAdditionalChip({}, pos, eAChipType::ruin); }
    const std::vector<AdditionalChip>& upperChips() const { return m_upperChipList; }

    /// Whether the faces of the chips hide wholly a quadrilateral of the world, given by its corners: it lies in the
    /// clip of the map's view, and every cell under it has a chip drawn.
    bool HidesWholly(std::span<const Vector3, 4> corners) const;
    /// The lines between the cells, as quadrilaterals of the world as wide as the faces' anti-aliased rims, which let
    /// a trace of what lies under them show.
    std::vector<std::array<Vector3, 4>> Seams() const;

    /// Lets through every child but the chips whose pictures lie wholly outside the clip.
    MayShow ShownIn(const ClipArea& clip, Vector3 shift) const override;

protected:
    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;

private:
    /// Runs a frame of each chip that waits to show its part of a skill's area, x outer and y inner.
    void StepWaitingChips(int columns, int rows);
    /// Whether the cell has a chip that is drawn, unfaded.
    bool IsDrawn(int x, int y) const;
    static bool IsDrawn(const BattleObject& chip);
    /// Draws the sides of the cell's chip, or leaves them out while the chips in front of it hide them.
    void ShowSides(int x, int y, bool shown) const;
    /// The first cell with a drawn chip, or kNoCell.
    glm::ivec2 FirstDrawn() const;
    /// Where the faces lie in the world: the lowest corner of the cell (0, 0), and the steps of a cell along x and y.
    struct FacePlane {
        Vector2 origin;
        glm::mat2 steps;
    };
    /// None while no chip is drawn.
    std::optional<FacePlane> FacesInWorld() const;

    static inline int s_gridX = 0;
    static inline int s_gridY = 0;
    static inline float s_chipScale = 1;

    /// [x][y]; empty before Setup and after Delete.
    std::vector<std::vector<Ref<BattleObject>>> m_ObjectArray;
    std::vector<AdditionalChip> m_upperChipList;
    /// Which chips were drawn at the last step, [x * rows + y]: the chips' sides were set for it.
    std::vector<bool> m_drawnAtLastStep;
    /// What of the chips' state was last seen, since a chip's being drawn changes only with a component that starts or
    /// stops running, or a colour that turns opaque or ceases to be: while none has, the chips are not asked again.
    struct Seen {
        uint64_t runningChanges = 0;
        uint64_t opacityChanges = 0;
        bool operator==(const Seen&) const = default;
    };
    std::optional<Seen> m_seen;
    /// The cells whose chips waited at the last step, [x * rows + y] in the order of the walk; only they are stepped
    /// until another chip begins to wait.
    std::vector<int> m_waiting;
    std::optional<uint64_t> m_waitsSeen;
    /// The scene objects of the chips, told apart from the other children (the buildings) when the drawing asks.
    std::unordered_set<const SceneObject*> m_chipObjects;
    static constexpr glm::ivec2 kNoCell{-1, -1};
    /// The drawn chip that last told where the faces lie, and the last frame in which no chip was drawn.
    mutable glm::ivec2 m_reference = kNoCell;
    mutable int64_t m_noneDrawnInFrame = -1;
    /// The screen's backdrop behind the map, left out where the ground hides it.
    Ref<Sprite> m_backdrop;
};

}  // namespace tw
