/*
 * Packs the items of draw lists into as few draw calls as it can without changing what overlaps
 * what. For each pass AddPass finds the screen cells that an item touches, sorts by queue, leaves
 * out items hidden behind others, and picks a call for each of the rest. ChooseCall uses a grid
 * that remembers the last call drawn in each cell, and Gather then copies vertices and indices so
 * that each call's are contiguous. Passes add to the same buffers until Clear, which starts a new
 * frame.
 */
#include "engine/render/Batcher.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "base/Number.h"
#include "engine/render/Camera.h"

namespace tw {

void Batcher::Clear() {
    // The grid counts calls from the first frame on, so what earlier frames left in it is below this frame's first
    // call, and the grid need not be wiped every frame.
    m_callBase += static_cast<uint32_t>(m_calls.size());
    // Restarting from a wiped grid keeps the growing call numbers from overflowing, after which
    // old entries would pass for recent ones.
    if (m_callBase > kRestartAt) {
        m_lastCall.fill(0);
        m_callBase = 0;
    }
    m_passes.clear();
    m_calls.clear();
    m_vertices.Clear();
    m_indices.Clear();
}

void Batcher::AddPass(const Camera& camera, const DrawList& list) {
    const Matrix4 worldToClip = camera.Projection() * camera.WorldToCamera();
    const bool orthographic = camera.IsOrthographic();
    // How far one unit along each world axis moves a point on the screen, sign removed. CellsOf
    // uses it to size a box without projecting its corners.
    const Spread spread{glm::abs(Vector2(worldToClip[0])), glm::abs(Vector2(worldToClip[1])),
                        glm::abs(Vector2(worldToClip[2]))};
    const std::optional<View> view = orthographic ? ViewOf(worldToClip) : std::nullopt;
    // Items come in runs of one layer.
    std::optional<int> lastLayer;
    bool drawsLayer = false;
    m_entries.clear();
    for (const DrawList::Item& item : list.Items()) {
        // `lastLayer` starts out empty, so the first item always asks the camera.
        if (item.layer != lastLayer) drawsLayer = camera.Draws(*(lastLayer = item.layer));
        if (!drawsLayer) continue;
        const std::optional<Cells> cells =
            orthographic ? CellsOf(item, worldToClip, spread) : CellsInPerspective(item, worldToClip);
        if (cells) m_entries.push_back({&item, *cells, 0, StateInView(item.state, view)});
    }
    if (m_entries.empty()) return;
    // Most frames add their items queue by queue already.
    const auto order = [](const Entry& entry) { return std::pair(entry.item->queue, entry.item); };
    if (!std::ranges::is_sorted(m_entries, {}, order)) std::ranges::sort(m_entries, {}, order);
    // Needs the sorted order, and comes before calls are chosen so that hidden items neither take
    // up a call nor hold back others in the grid.
    if (view) LeaveOutHidden(list, worldToClip, camera.PixelRect().Size());

    const auto firstCall = static_cast<uint32_t>(m_calls.size());
    for (Entry& entry : m_entries) {
        entry.call = ChooseCall(entry, firstCall);
        Call& call = m_calls[entry.call];
        // Only the totals are needed for now; Gather lays out the ranges from them.
        call.indexCount += entry.item->indexCount;
        call.vertexCount += entry.item->vertexCount;
    }
    Gather(list, firstCall);
    m_passes.push_back({worldToClip, camera.PixelRect(), firstCall, m_calls.size()});
}

// Nothing for an item that is clipped away or off the screen.
std::optional<Batcher::Cells> Batcher::CellsOf(const DrawList::Item& item, const Matrix4& worldToClip,
                                               const Spread& spread) {
    const Vector3 half = (item.max - item.min) / 2.0f;
    // Written as a negation so that NaN fails along with a box whose max is below its min.
    if (!(half.x >= 0 && half.y >= 0)) return std::nullopt;
    const Vector2 center(PlacePoint(worldToClip, item.min + half));
    const Vector2 reach = spread[0] * half.x + spread[1] * half.y + spread[2] * half.z;
    const Vector2 low = center - reach, high = center + reach;
    if (!(low.x < 1 && low.y < 1 && high.x > -1 && high.y > -1)) return std::nullopt;

    return CellsBetween(low, high);
}

// The corners of the item's box seen through the camera enclose all of it, as long as they all lie in front of it.
std::optional<Batcher::Cells> Batcher::CellsInPerspective(const DrawList::Item& item, const Matrix4& worldToClip) {
    constexpr float kInFront = 1e-4f;
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 at(corner & 1 ? item.max.x : item.min.x, corner & 2 ? item.max.y : item.min.y,
                         corner & 4 ? item.max.z : item.min.z);
        const Vector4 clip = worldToClip * Vector4(at, 1);
        // Dividing by a w near or below zero would throw the corner far off or mirror it to the
        // other side.
        if (!(clip.w > kInFront)) {
            ++behind;
            continue;
        }
        low = glm::min(low, Vector2(clip) / clip.w);
        high = glm::max(high, Vector2(clip) / clip.w);
    }
    if (behind == 8) return std::nullopt;
    // The corners in front no longer bound the item, so it claims the whole grid. That may cost a
    // call but cannot break the order.
    if (behind > 0) return Cells{0, 0, kColumns - 1, kRows - 1};
    if (!(low.x < 1 && low.y < 1 && high.x > -1 && high.y > -1)) return std::nullopt;
    return CellsBetween(low, high);
}

// The world rectangle that the camera shows, found only if world x and y map straight to clip x
// and y and z shifts neither. A scale of 0.1 without offset gives -10 to 10. Without a view, clip
// areas stay on and no hidden items are sought.
std::optional<Batcher::View> Batcher::ViewOf(const Matrix4& worldToClip) {
    const bool square = worldToClip[0].y == 0 && worldToClip[1].x == 0 && worldToClip[2].x == 0 &&
                        worldToClip[2].y == 0 && worldToClip[0].x != 0 && worldToClip[1].y != 0 &&
                        worldToClip[0].w == 0 && worldToClip[1].w == 0 && worldToClip[2].w == 0 &&
                        worldToClip[3].w == 1;
    if (!square) return std::nullopt;
    const Vector2 scale(worldToClip[0].x, worldToClip[1].y), offset(worldToClip[3]);
    // A negative scale swaps the two ends, so they are sorted again below.
    const Vector2 a = (Vector2(-1) - offset) / scale, b = (Vector2(1) - offset) / scale;
    return View{glm::min(a, b), glm::max(a, b)};
}

DrawList::State Batcher::StateInView(const DrawList::State& state, const std::optional<View>& view) {
    const ClipArea& clip = state.clip;
    if (!view || clip == ClipArea()) return state;
    // The softness is taken off because the clip area fades there. With a view from -10, a clip
    // from -12 with softness 1 is clear from -11 and can go, which lets the item share calls with
    // unclipped ones.
    if (!glm::all(glm::lessThanEqual(clip.min + clip.softness, view->min)) ||
        !glm::all(glm::greaterThanEqual(clip.max - clip.softness, view->max)))
        return state;
    DrawList::State unclipped = state;
    unclipped.clip = {};
    return unclipped;
}

Batcher::Cells Batcher::CellsBetween(Vector2 low, Vector2 high) {
    // Rounds outwards to every cell touched. Of 10 cells, clip 0.5 lands in cell 7; clip 1 would
    // give 10 and is held to 9.
    const auto cell = [](float clip, int count) { return std::min(int(Clamp01(clip / 2 + 0.5f) * count), count - 1); };
    return Cells{cell(low.x, kColumns), cell(low.y, kRows), cell(high.x, kColumns), cell(high.y, kRows)};
}

void Batcher::LeaveOutHidden(const DrawList& list, const Matrix4& worldToClip, Vector2 viewportSize) {
    m_covered.fill(false);
    // Half a pixel in clip coordinates: a pixel whose centre lies in a cell is then inside the cover. A cover that
    // reaches the edge of the view holds the centres of the pixels along it.
    const Vector2 margin = 1.0f / viewportSize;
    const auto inside = [](float low, float high, float margin, int count) {
        // Rounds inwards, as only cells that are covered completely may hide anything. Leaving the
        // margin aside, a cover from -0.5 to 0.5 over 10 cells spans 2.5 to 7.5 and fills cells 3
        // to 6.
        const int first = low <= -1 ? 0 : CeilToInt(((low + margin) / 2 + 0.5f) * float(count));
        const int last = high >= 1 ? count - 1 : FloorToInt(((high - margin) / 2 + 0.5f) * float(count)) - 1;
        return std::pair(std::max(0, first), std::min(count - 1, last));
    };
    // Goes from the last drawn to the first, so the cover holds just what is drawn later. An item
    // is tested before it adds its own cover, or it would hide itself.
    for (Entry& entry : m_entries | std::views::reverse) {
        const DrawList::Item& item = *entry.item;
        // What writes depth changes what is drawn later, even where it does not show.
        entry.isHidden = item.state.shader != Shader::AlphaClip && IsCovered(entry.cells);
        if (entry.isHidden) continue;
        for (const Rect& area : list.Covers(item)) {
            // A z of 0 will do, since this runs only with a view, where depth moves nothing
            // sideways.
            const Vector2 a(PlacePoint(worldToClip, {area.Min(), 0})), b(PlacePoint(worldToClip, {area.Max(), 0}));
            const Vector2 low = glm::min(a, b), high = glm::max(a, b);
            const auto [left, right] = inside(low.x, high.x, margin.x, kColumns);
            const auto [bottom, top] = inside(low.y, high.y, margin.y, kRows);
            for (int row = bottom; row <= top && left <= right; ++row)
                std::fill_n(&m_covered[size_t(row) * kColumns + left], right - left + 1, true);
        }
    }
    std::erase_if(m_entries, [](const Entry& entry) { return entry.isHidden; });
}

bool Batcher::IsCovered(const Cells& cells) const {
    for (int row = cells.bottom; row <= cells.top; ++row) {
        const bool* const from = &m_covered[size_t(row) * kColumns];
        if (!std::all_of(from + cells.left, from + cells.right + 1, [](bool covered) { return covered; })) return false;
    }
    return true;
}

// Finds the earliest call with the item's state that is not before any call already drawn in its
// cells. If call 0 has state A and call 1 state B, another A item away from B joins call 0, while
// one that overlaps B needs a new call 2.
uint32_t Batcher::ChooseCall(const Entry& entry, uint32_t firstCall) {
    const Cells& cells = entry.cells;
    const auto width = static_cast<size_t>(cells.right - cells.left + 1);
    uint32_t* const bottom = &m_lastCall[cells.bottom * kColumns + cells.left];
    uint32_t* const top = &m_lastCall[cells.top * kColumns + cells.left];
    // Starting at the pass's first call hides grid entries of earlier passes and frames, so no
    // call spans two passes.
    uint32_t latest = m_callBase + firstCall;
    for (const uint32_t* row = bottom; row <= top; row += kColumns) {
        for (size_t i = 0; i < width; ++i) latest = std::max(latest, row[i]);
    }
    // The latest call itself may be joined, because Gather keeps the items within a call in
    // drawing order.
    uint32_t call = latest - m_callBase;
    while (call < m_calls.size() && m_calls[call].state != entry.state) ++call;
    if (call == m_calls.size()) m_calls.push_back({entry.state});
    // `call` is at least as late as everything found in these cells, so no entry ever moves back.
    for (uint32_t* row = bottom; row <= top; row += kColumns) std::fill_n(row, width, m_callBase + call);
    return call;
}

void Batcher::Gather(const DrawList& list, size_t firstCall) {
    const std::span<Call> calls = std::span(m_calls).subspan(firstCall);
    m_vertexEnds.resize(calls.size());
    auto indexEnd = static_cast<uint32_t>(m_indices.size());
    auto vertexEnd = static_cast<uint32_t>(m_vertices.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        calls[i].firstIndex = indexEnd;
        // The count is reset to serve as the write position below, and has grown back to its total
        // by the end.
        indexEnd += std::exchange(calls[i].indexCount, 0);
        m_vertexEnds[i] = vertexEnd;
        vertexEnd += calls[i].vertexCount;
    }
    m_indices.Extend(indexEnd - m_indices.size());
    m_vertices.Extend(vertexEnd - m_vertices.size());

    for (const Entry& entry : m_entries) {
        const DrawList::Item& item = *entry.item;
        Call& call = m_calls[entry.call];
        uint32_t& vertices = m_vertexEnds[entry.call - firstCall];
        std::copy_n(&list.Vertices()[item.firstVertex], item.vertexCount, &m_vertices[vertices]);
        const uint32_t* const from = &list.Indices()[item.firstIndex];
        uint32_t* const to = &m_indices[call.firstIndex + call.indexCount];
        // Indices count from the start of the list's vertices and are moved to the item's new
        // place: index 102 of an item starting at 100 becomes 42 when its vertices go to 40.
        for (uint32_t i = 0; i < item.indexCount; ++i) to[i] = from[i] - item.firstVertex + vertices;
        vertices += item.vertexCount;
        call.indexCount += item.indexCount;
    }
}

}  // namespace tw
