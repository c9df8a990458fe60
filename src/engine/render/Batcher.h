#pragma once

#include <array>
#include <vector>

#include "engine/render/DrawList.h"

namespace tw {

class Camera;

/// Orders a frame's items into few draw calls. An item joins an earlier call of the same state whenever nothing that
/// it overlaps is drawn in between, so the picture is the same as if every item were drawn by itself. What later
/// items cover with opaque rectangles (DrawList::CoverLast) cannot show: an item that they cover wholly is left out.
class Batcher {
public:
    struct Call {
        DrawList::State state;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        /// Its vertices lie side by side.
        uint32_t vertexCount = 0;
    };
    struct Pass {
        Matrix4 worldToClip;
        Rect viewport;
        size_t firstCall;
        size_t endCall;
    };

    void Clear();
    void AddPass(const Camera& camera, const DrawList& list);

    const std::vector<Pass>& Passes() const { return m_passes; }
    const std::vector<Call>& Calls() const { return m_calls; }
    /// The vertices of each call lie side by side, since software GL shades every vertex between the lowest and the
    /// highest index of a call. The indices count into these.
    std::span<const DrawList::PackedVertex> Vertices() const { return m_vertices; }
    std::span<const uint32_t> Indices() const { return m_indices; }

private:
    /// Cells of about 4.4 pixels on the usual screen, so that icons a few pixels apart are told apart.
    static constexpr int kColumns = 256;
    static constexpr int kRows = 144;

    struct Cells {
        int left, bottom, right, top;
    };
    struct Entry {
        const DrawList::Item* item;
        Cells cells;
        uint32_t call;
        /// The item's state in this pass: without its clip where the clip lies wholly beyond what the camera sees.
        DrawList::State state;
        bool isHidden = false;
    };
    /// The least and greatest world x and y that an orthographic camera sees, when its view is square to the world's
    /// axes; none for any other.
    struct View {
        Vector2 min, max;
    };

    /// How far a box reaches on the screen for each of its half sizes along x, y and z, in an orthographic pass.
    using Spread = std::array<Vector2, 3>;

    static std::optional<Cells> CellsOf(const DrawList::Item& item, const Matrix4& worldToClip, const Spread& spread);
    static std::optional<Cells> CellsInPerspective(const DrawList::Item& item, const Matrix4& worldToClip);
    static std::optional<View> ViewOf(const Matrix4& worldToClip);
    /// A clip that cuts nothing that the camera sees costs software GL a slower program, and keeps the item from the
    /// calls of its unclipped neighbours.
    static DrawList::State StateInView(const DrawList::State& state, const std::optional<View>& view);
    /// From clip coordinates.
    static Cells CellsBetween(Vector2 low, Vector2 high);
    /// In a pass square to the world's axes, drops the entries whose cells the opaque covers of later ones fill.
    void LeaveOutHidden(const DrawList& list, const Matrix4& worldToClip, Vector2 viewportSize);
    bool IsCovered(const Cells& cells) const;
    uint32_t ChooseCall(const Entry& entry, uint32_t firstCall);
    void Gather(const DrawList& list, size_t firstCall);

    std::vector<Pass> m_passes;
    std::vector<Call> m_calls;
    FrameArray<DrawList::PackedVertex> m_vertices;
    FrameArray<uint32_t> m_indices;
    std::vector<Entry> m_entries;
    /// For each call of the pass, where its next vertex goes.
    std::vector<uint32_t> m_vertexEnds;
    /// For each cell of the screen, the last call that draws into it, counted from m_callBase. What earlier passes and
    /// frames left there is below the pass's first call, and so counts for nothing.
    std::array<uint32_t, kColumns * kRows> m_lastCall{};
    /// For each cell, whether an opaque cover of an item drawn later fills it wholly.
    std::array<bool, kColumns * kRows> m_covered{};
    uint32_t m_callBase = 0;
    static constexpr uint32_t kRestartAt = 1U << 31;
};

}  // namespace tw
