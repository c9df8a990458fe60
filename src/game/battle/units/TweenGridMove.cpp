/*
 * Turns a route of cells into a list of points and moves a figure along them frame by frame.
 * SetGridPosArray reduces the route to its corners, shifts each side by the formation offset for
 * its facing and joins neighbouring sides where they cross. Play then starts the clock, and Update
 * advances it, interpolating between the point before m_nextGridIdx and the point at it. SetRate
 * must run whenever that index changes, since it holds the pace for the current side only. The
 * index returns to 1 only when a path is laid, so lay the path before Play.
 */
#include "game/battle/units/TweenGridMove.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/Time.h"
#include "game/battle/view/BattleGridManager.h"

namespace tw {

// A cell that continues the row or column of the last two kept cells replaces the last one: (0,0),
// (1,0), (2,0), (2,1) becomes (0,0), (2,0), (2,1). Diagonal runs are kept cell by cell.
std::vector<GridCell> TweenGridMove::OptimizePosArray(const std::vector<GridCell>& posArray) {
    std::vector<GridCell> turns;
    for (const GridCell& cell : posArray) {
        if (turns.size() >= 2) {
            const GridCell before = turns[turns.size() - 2], last = turns.back();
            const bool straight =
                (cell.x == before.x && last.x == before.x) || (cell.y == before.y && last.y == before.y);
            if (straight) {
                turns.back() = cell;
                continue;
            }
        }
        turns.push_back(cell);
    }
    return turns;
}

// Solves the two lines as y = m*x + c. With a = (0,0) along (2,1) and b = (0,4) along (2,-1), the
// slopes are 0.5 and -0.5, so x = 4 and y = 2. Vertical lines have no slope and are handled apart,
// before their placeholder slope of 0 could be used.
Vector2 TweenGridMove::CrossPos(Vector2 dirA, Vector2 a, Vector2 dirB, Vector2 b) {
    const float m1 = dirA.x != 0 ? dirA.y / dirA.x : 0, c1 = a.y - m1 * a.x;
    const float m2 = dirB.x != 0 ? dirB.y / dirB.x : 0, c2 = b.y - m2 * b.x;
    if (dirA.x == 0) return dirB.x != 0 ? Vector2(a.x, c2 + m2 * a.x) : Vector2(0);
    if (dirB.x == 0) return {b.x, c1 + m1 * b.x};
    if (m1 == m2) return Vector2(0);
    const float x = (c2 - c1) / (m1 - m2);
    return {x, c1 + m1 * x};
}

Vector3 TweenGridMove::SetGridPosArray(const std::vector<GridCell>& posArray, const BattleGridManager& grid,
                                       const std::array<Vector2, 4>& offsets, Vector2 origin, float scale,
                                       TurnCallback callback, const Height& height) {
    const std::vector<GridCell> turns = OptimizePosArray(posArray);
    // A scale of zero counts as 1, because every grid distance below is divided by it.
    const float k = scale != 0 ? scale : 1;
    m_callback = std::move(callback);
    m_nextGridIdx = 1;
    m_gridSize = grid.gridSize().x != 0 ? grid.gridSize().x : 1;
    m_MovePosArray.clear();
    if (turns.size() < 2) {
        // Nothing to walk: the figure stands at its place on the only cell.
        const Vector2 place = turns.empty() ? origin : origin + grid.GridPosToLocalBGPos(offsets[0]) / k;
        m_position = {place, 0};
        return m_position;
    }
    const Vector2 last = grid.GridPosToBGPos(turns.back());
    // The last cell with no offset lands exactly on the origin. The offset is added in cells
    // before the conversion to background position, while the height is taken at the bare cell and
    // is not scaled.
    const auto at = [&](GridCell cell, Vector2 offset) {
        Vector2 p = origin + (grid.GridPosToBGPos(cell + offset) - last) / k;
        if (height) p.y += height(cell);
        return p;
    };
    Vector2 prevStart{0}, prevDir{0};
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
        const eDirection facing =
            GetScreenDirection(grid.GridPosToBGPos(turns[i + 1]) / k - grid.GridPosToBGPos(turns[i]) / k);
        // A negative facing falls back to the first offset instead of indexing outside the array.
        const Vector2 offset = offsets[static_cast<size_t>(std::max(static_cast<int>(facing), 0))];
        const Vector2 start = at(turns[i], offset), end = at(turns[i + 1], offset);
        const Vector2 dir = end - start;
        if (i == 0) {
            m_MovePosArray.emplace_back(start, 0);
        } else {
            // The figure turns where this side of the route meets the one before; sides that do not meet (a route
            // that doubles back on itself) turn at this side's start.
            const bool parallel = std::abs(prevDir.x * dir.y - prevDir.y * dir.x) < 1e-6f;
            // Entry i still holds the end of the previous side; it is overwritten with the corner,
            // so the path has one point per kept cell. Parallel sides are caught beforehand
            // because CrossPos answers them with (0, 0), which would send the figure to a false
            // corner.
            m_MovePosArray[i] = {parallel ? start : CrossPos(prevDir, prevStart, dir, start), 0};
        }
        m_MovePosArray.emplace_back(end, 0);
        prevStart = start;
        prevDir = dir;
    }
    SetRate();
    m_position = m_MovePosArray.front();
    return m_position;
}

void TweenGridMove::Play(bool accele) {
    m_MoveTime = 0;
    m_acceleration = 0;
    m_bAccele = accele;
    m_bPlaying = m_MovePosArray.size() >= 2;
    // The rate is worked out again because the speed may have been set after the path was laid. A
    // speed set during a side takes effect from the next one.
    if (m_bPlaying) SetRate();
}

// The rate is the share of the current side covered per second: with a grid size of 64 and 2 cells
// a second, a side 256 long gives 128 / 256 = 0.5 and takes two seconds.
void TweenGridMove::SetRate() {
    const size_t next = static_cast<size_t>(m_nextGridIdx);
    if (next >= m_MovePosArray.size()) return;
    const float length = glm::distance(Vector2(m_MovePosArray[next]), Vector2(m_MovePosArray[next - 1]));
    const float perSecond = m_gridSize * m_moveSpeedPerGrid;
    // A segment without length, or a figure that does not move, is over at once.
    m_MoveRatePerSec = length > 1e-6f && perSecond > 0 ? perSecond / length : std::numeric_limits<float>::infinity();
}

void TweenGridMove::Update(float frameSeconds, float speed) {
    if (!m_bPlaying) return;
    // An infinite rate times a zero time would be NaN, so it is treated as finished directly.
    const float done = std::isinf(m_MoveRatePerSec) ? 1 : m_MoveRatePerSec * m_MoveTime;
    const size_t next = static_cast<size_t>(m_nextGridIdx);
    if (done < 1) {
        const Vector2 from = m_MovePosArray[next - 1], to = m_MovePosArray[next];
        m_position = {from + (to - from) * done, 0};
    } else if (next + 1 < m_MovePosArray.size()) {
        // The time left over from the finished side is dropped.
        ++m_nextGridIdx;
        m_MoveTime = 0;
        SetRate();
        // Index, clock and rate already belong to the new side when the callback runs. Reaching
        // the final point makes no call.
        if (m_callback) m_callback(m_nextGridIdx);
    } else {
        m_position = m_MovePosArray.back();
        m_bPlaying = false;
    }
    const float counted = std::min(Time::kFrameSeconds, std::max(frameSeconds, 0.f)) * std::max(speed, 0.f);
    // Time is added after the position is set, so the first update after Play shows the starting
    // point.
    m_MoveTime += counted * (1 + m_acceleration);
    // The gain is per update, not per second: the factors run 1, 1.15, 1.3 and carry on through
    // corners until the next Play.
    if (m_bAccele) m_acceleration += 0.15f;
}

}  // namespace tw
