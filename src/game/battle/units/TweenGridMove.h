// Carries one figure of a battle unit, its commander or a member soldier, along a route of cells.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleGridManager;

/// Moves one figure along a route at a number of cells a second. A figure that stands off its unit's centre in
/// formation walks each side of the route at the offset of that side's facing, and turns where two sides meet, so
/// that a unit's soldiers keep their places through a corner. Each corner passed is reported to the turn callback.
/// The path is measured from the route's last cell, so that a figure ends at its place beside the destination; the
/// figure's owner reads `Position()` each frame.
class TweenGridMove {
public:
    /// Called with the index of the corner that the figure now walks towards, as each segment after the first begins.
    using TurnCallback = std::function<void(int nextIdx)>;
    /// The height of a cell's ground, added to the path there.
    using Height = std::function<float(GridCell)>;

    /// The route reduced to its start, its corners and its end.
    static std::vector<GridCell> OptimizePosArray(const std::vector<GridCell>& posArray);
    /// Where the line through `a` along `dirA` crosses the line through `b` along `dirB`; (0, 0) for parallel lines.
    static Vector2 CrossPos(Vector2 dirA, Vector2 a, Vector2 dirB, Vector2 b);

    /// Lays the path of a route of at least two cells: `offsets` are the figure's places in its formation for each
    /// facing (eLT, eRT, eRB, eLB), in cells; `origin` and `scale` those of the space the figure stands in. Returns the
    /// path's first point, where the figure is to be put before `Play`. A shorter route lays no path and returns the
    /// figure's place at the route's only cell (or `origin`).
    Vector3 SetGridPosArray(const std::vector<GridCell>& posArray, const BattleGridManager& grid,
                            const std::array<Vector2, 4>& offsets, Vector2 origin, float scale, TurnCallback callback,
                            const Height& height = {});

    void SetMoveSpeedPerGrid(float speed) { m_moveSpeedPerGrid = speed; }
    /// Starts from the first segment's beginning; with `accele` each frame goes faster than the one before.
    void Play(bool accele);
    /// Stops where the figure is.
    void Stop() { m_bPlaying = false; }
    bool IsPlaying() const { return m_bPlaying; }
    int nextGridIdx() const { return m_nextGridIdx; }
    const std::vector<Vector3>& Points() const { return m_MovePosArray; }
    /// Where the figure stands now.
    Vector3 Position() const { return m_position; }

    /// One frame: `frameSeconds` of real time, at most a thirtieth of a second of it counting, times `speed` (the
    /// game's time scale and the battle's fast-forward).
    void Update(float frameSeconds, float speed);

private:
    void SetRate();

    std::vector<Vector3> m_MovePosArray;
    Vector3 m_position{0};
    float m_MoveTime = 0;
    bool m_bPlaying = false;
    float m_MoveRatePerSec = 1;
    float m_gridSize = 1;
    float m_moveSpeedPerGrid = 2;
    int m_nextGridIdx = 1;
    TurnCallback m_callback;
    bool m_bAccele = false;
    float m_acceleration = 0;
};

}  // namespace tw
