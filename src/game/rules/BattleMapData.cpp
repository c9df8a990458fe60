/*
 * Turns a flat byte record into the ground of a battle and answers questions about it. Init reads
 * through a cursor that yields zeros past the end, builds chips and position sets in locals, and
 * moves them into the members only if the bytes sufficed. MakeRecord writes the same layout from
 * numbers, without position sets, for Init to read. The lookups answer a number out of range with
 * a default instead of failing.
 */
#include "game/rules/BattleMapData.h"

#include <algorithm>
#include <glm/common.hpp>
#include <optional>

namespace tw {
namespace {

constexpr float kBridgeHeight = 30;

/// Gives zeros past the end of the record, and remembers that it had to.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : m_bytes(bytes) {}

    // The cursor advances even past the end, which is what RanOut detects: after the last byte
    // m_next equals the size, and one read more exceeds it. The cast keeps bytes from 128 up from
    // turning negative where char is signed.
    int Byte() { return m_next++ < m_bytes.size() ? static_cast<uint8_t>(m_bytes[m_next - 1]) : 0; }
    glm::ivec2 Pair() {
        const int x = Byte();
        return {x, Byte()};
    }
    bool RanOut() const { return m_next > m_bytes.size(); }

private:
    std::string_view m_bytes;
    size_t m_next = 0;
};

void ReadCells(RecordReader& record, std::vector<GridCell>& cells) {
    cells.resize(record.Byte());
    for (GridCell& cell : cells) cell = record.Pair();
}

void ReadHeadquarters(RecordReader& record, std::vector<GridCell>& cells, std::vector<eDirection>& facings) {
    static constexpr eDirection kFacings[] = {eDirection::eRB, eDirection::eLT, eDirection::eRT, eDirection::eLB};
    cells.resize(record.Byte());
    for (GridCell& cell : cells) {
        cell = record.Pair();
        // The unused bytes must still be consumed, or the facing would be read from the wrong
        // place.
        record.Pair();
        // A facing byte above 3 counts as 3, so the table is not read past its end.
        facings.push_back(kFacings[std::min(record.Byte(), 3)]);
    }
}

}  // namespace

std::string BattleMapData::MakeRecord(int width, int height, std::span<const int> chips) {
    if (width < 0 || height < 0 || width > UINT8_MAX || height > UINT8_MAX) return {};
    if (std::ssize(chips) < width * height) return {};
    std::string record{static_cast<char>(width), static_cast<char>(height)};
    for (int chip : chips.first(width * height)) record += static_cast<char>(chip);
    // The closing zero is the number of position sets. A map 2 wide and 1 high with chips 5 and 0
    // gives the bytes 2, 1, 5, 0, 0.
    return record + '\0';
}

bool BattleMapData::Init(std::string_view battlemap_objectparam, std::string_view data) {
    RecordReader record(data);
    const glm::ivec2 size = record.Pair();
    CellMap chips(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) chips.Set({x, y}, record.Byte());
    }
    std::vector<InitPosData> sets(record.Byte());
    for (InitPosData& set : sets) {
        for (auto* cells : {&set.posEast, &set.posWest, &set.posEastTower, &set.posWestTower})
            ReadCells(record, *cells);
        ReadHeadquarters(record, set.posEastHead, set.dirEastHead);
        ReadHeadquarters(record, set.posWestHead, set.dirWestHead);
    }
    if (record.RanOut()) return false;

    m_mapData = std::move(chips);
    m_InitPos = std::move(sets);
    std::ranges::copy(battlemap_objectparam.substr(0, m_chipCostAP.size()), m_chipCostAP.begin());
    return true;
}

bool BattleMapData::InitFromFile(std::string_view battlemap_objectparam, std::string_view file) {
    // The empty test comes first because substr(1) throws on an empty view.
    return !file.empty() && Init(battlemap_objectparam, file.substr(1));
}

float BattleMapData::getMapDataHeight(glm::ivec2 cell, float mapScale, float mapChipScale) const {
    return BattleMapObject::IsRaised(getMapData(cell)) ? kBridgeHeight / (mapScale * mapChipScale) : 0;
}

int BattleMapData::GetChipCost(CardParam::eJobType job, int chip) const {
    const int column = static_cast<int>(job);
    if (column < 0 || column >= kJobs) return 1;
    // The table runs chip by chip, so with six jobs the cost of chip 5 for job 2 is at 5 * 6 + 2 =
    // 32.
    return chip >= 0 && chip < CHIP_KIND_MAX ? m_chipCostAP[chip * kJobs + column] : 0;
}

const BattleMapData::InitPosData& BattleMapData::GetInitPos(int posID) const {
    static const InitPosData none;
    return posID >= 0 && posID < std::ssize(m_InitPos) ? m_InitPos[posID] : none;
}

GridCell BattleMapData::SearchEdgePos(GridCell grid) const {
    static constexpr struct { int axis, step; } kWalks[] = {{1, 1}, {1, -1}, {0, 1}, {0, -1}};

    std::optional<int> shortest;
    GridCell edge = glm::max(glm::min(grid, GridCell(Size() - 1)), GridCell(0));
    for (const auto [axis, step] : kWalks) {
        const float outside = step > 0 ? Size()[axis] : -1;
        GridCell probe = grid, last = grid;
        // `last` trails one cell behind `probe` and so holds the ground before the stop. On a 10
        // by 10 map without holes, (4, 7) leaves downwards after 3 steps, counted as 2, which
        // beats the other walks and gives (4, 9). A start in a hole stops at step 0 and gives back
        // `grid` itself.
        for (int steps = 0; (outside - probe[axis]) * step >= 0; ++steps, last = probe, probe[axis] += step) {
            const bool offMap = probe[axis] == outside;
            if (!offMap && getMapData(probe) != BattleMapObject::eEmpty) continue;
            // The map's own border counts as one step nearer than a hole.
            if (const int length = steps - offMap; !shortest || length < *shortest) {
                shortest = length;
                edge = last;
            }
            break;
        }
    }
    return edge;
}

}  // namespace tw
