// How roads, walls and waterways join their neighbours: the connection map of the town, the neighbour flags, the
// spreading of a change, rotation and the saved chips.
#include "game/castle/BuildingObject.h"
#include "game/data/SystemDataManager.h"
#include "game/master/BuildingDirectionParam.h"

namespace tw {
namespace {

// The first chip of every kind ends in 1; the last digit of an id is its level.
constexpr int LevelDigit(int id) {
    // For an id of 1234 this gives 4.
    return id % 10;
}

// Keeps the kind and sets the level to 1: 1234 - 4 + 1 = 1231.
constexpr int FirstChipID(int id) {
    return id - LevelDigit(id) + 1;
}

// The order in which the cross flag looks at the sides, and in which a change spreads.
constexpr ConnectChip::Step kFlagOrder[] = {{ConnectChip::Right, {-1, 0}},
                                            {ConnectChip::Left, {1, 0}},
                                            {ConnectChip::Bottom, {0, -1}},
                                            {ConnectChip::Top, {0, 1}}};
// The neighbour at x - 1 carries the Right bit and the one at x + 1 the Left, the same pairing as
// in kFlagOrder. The order counts, because a neighbour that changes spreads its own change before
// the next side is visited.
constexpr ConnectChip::Step kSpreadOrder[] = {{ConnectChip::Bottom, {0, -1}},
                                              {ConnectChip::Top, {0, 1}},
                                              {ConnectChip::Right, {-1, 0}},
                                              {ConnectChip::Left, {1, 0}}};

// Uses find, so looking at an empty cell never adds an entry to the map.
Ref<BuildingObject> At(const BuildingObject::ConnectMap& map, ConnectCell cell) {
    const auto entry = map.find(cell);
    return entry == map.end() ? Ref<BuildingObject>() : entry->second;
}

bool IsWaterClass(BuildingParam::eBuildingClass type) {
    return type == BuildingParam::eBuildingClass::eWatercourse || type == BuildingParam::eBuildingClass::eRake;
}

}  // namespace

int BuildingObject::Pattern(const BuildingObject& building) {
    const auto row = building.Row();
    return row ? row->m_RotateDirection : 0;
}

// Two different kinds join only when both are of the same water class. A watercourse and a rake of
// different kinds stay apart, since their classes differ.
bool BuildingObject::Joins(const BuildingObject& neighbour) const {
    if (!m_Data || !neighbour.m_Data) return false;
    if (neighbour.m_Data->buildingSpecID() == m_Data->buildingSpecID()) return true;
    const auto mine = Row();
    const auto theirs = neighbour.Row();
    return mine && theirs && IsWaterClass(mine->m_Class) && theirs->m_Class == mine->m_Class;
}

int BuildingObject::GetConnectionFlag(const ConnectMap* putErrorDictionary, int* bridgeMask) const {
    int bridges = 0;
    // The cross pass must run first, because it fills the bridge mask that the slant pass reads.
    int flag = getConnectionFlagCross(putErrorDictionary, bridges);
    if (Pattern(*this) == CONNECT_PATTERN_SLANT) flag |= getConnectionFlagSlant(putErrorDictionary, bridges);
    if (bridgeMask) *bridgeMask = bridges;
    return flag;
}

// A side joins when its neighbour is of the same kind, or of the same water class; a slant piece takes no bridge
// there, but a bridge beside it still keeps the diagonals next to it empty. The put-error map stands in for a cell
// that the town's map leaves empty.
int BuildingObject::getConnectionFlagCross(const ConnectMap* putErrorDictionary, int& bridgeMask) const {
    const ConnectCell here = ConnectCell::Of(m_GridPos);
    const bool slant = Pattern(*this) == CONNECT_PATTERN_SLANT;
    int flag = 0;
    bridgeMask = 0;
    for (const ConnectChip::Step& side : kFlagOrder) {
        const ConnectCell cell{here.x + side.offset.x, here.y + side.offset.y};
        bool set = false;
        if (const Ref<BuildingObject> n = At(m_ConnectingObjectDictionary, cell); n && Joins(*n)) {
            const bool bridge = Pattern(*n) == CONNECT_PATTURN_BRIDGE;
            if (!(slant && bridge)) {
                flag |= side.bit;
                set = true;
            }
            if (bridge) bridgeMask |= side.bit;
        }
        // The second map is asked whenever the town's map set no bit, so also when a neighbour
        // stands there but does not join.
        if (set || !putErrorDictionary) continue;
        if (const Ref<BuildingObject> p = At(*putErrorDictionary, cell)) {
            const bool bridge = Pattern(*p) == CONNECT_PATTURN_BRIDGE;
            if (Joins(*p) && !(slant && bridge)) flag |= side.bit;
            if (bridge) bridgeMask |= side.bit;
        }
    }
    return flag;
}

// A diagonal beside a bridge is never looked at.
int BuildingObject::getConnectionFlagSlant(const ConnectMap* putErrorDictionary, int bridgeMask) const {
    const ConnectCell here = ConnectCell::Of(m_GridPos);
    const auto fills = [&](const Ref<BuildingObject>& n) {
        return n && Joins(*n) && Pattern(*n) != CONNECT_PATTURN_BRIDGE;
    };
    int flag = 0;
    for (const ConnectChip::Step& corner : ConnectChip::kCorners) {
        // `between` holds the sides next to this corner, and one of them being a bridge is enough
        // to skip it.
        if (bridgeMask & corner.between) continue;
        const ConnectCell cell{here.x + corner.offset.x, here.y + corner.offset.y};
        if (fills(At(m_ConnectingObjectDictionary, cell)) ||
            (putErrorDictionary && fills(At(*putErrorDictionary, cell)))) {
            flag |= corner.bit;
        }
    }
    return flag;
}

// A piece that is not being moved, of a pattern that joins on its own, may end or stand alone.
eConnectChipItem BuildingObject::getChipStateCross(int flag) const {
    // For whole numbers, being above CONNECT_PATTERN_CROSS - 1 means CONNECT_PATTERN_CROSS or
    // higher.
    const bool freeShape = GetState() != eState::eMove && Pattern(*this) > CONNECT_PATTERN_CROSS - 1;
    return ConnectChip::CrossChip(flag, freeShape, m_Direction, m_ChipState);
}

// The cross chip stays in use when the flag matches no slant shape.
eConnectChipItem BuildingObject::getChipStateSlant(int flag, eConnectChipItem crossChip) {
    return ConnectChip::SlantChip(flag).value_or(crossChip);
}

// Picks the chip from the neighbours, applies it, and goes on to the neighbours only if the chip
// really changed. That comparison stops the spreading once the shapes have settled. A piece under
// work keeps its chip in SetChipState, so it passes nothing on.
void BuildingObject::connectionChip(bool bDontUpdate, bool bBeginAnimation, const ConnectMap* putErrorDictionary) {
    if (!Row()) return;
    const int flag = GetConnectionFlag(putErrorDictionary);
    const eConnectChipItem before = m_ChipState;
    eConnectChipItem chip = getChipStateCross(flag);
    if (Pattern(*this) == CONNECT_PATTERN_SLANT) chip = getChipStateSlant(flag, chip);
    SetChipState(chip, bDontUpdate, bBeginAnimation);
    if (m_ChipState != before) UpdateSurroundChip(bDontUpdate, bBeginAnimation, putErrorDictionary);
}

// The guarded way in: a piece not yet initialized, or already marked as updated, is left as it is.
void BuildingObject::UpdateConectingChip(bool bDontUpdate, bool bBeginAnimation, const ConnectMap* putErrorDictionary) {
    if (m_bInitialized && !m_bUpdateChip) connectionChip(bDontUpdate, bBeginAnimation, putErrorDictionary);
}

// Skips the guards of UpdateConectingChip, so a piece already marked as updated is worked out
// again.
void BuildingObject::ForceConnectionChip() {
    connectionChip(true, false, nullptr);
}

void BuildingObject::UpdateSurroundChip(bool bDontUpdate, bool bBeginAnimation, const ConnectMap* putErrorDictionary) {
    const ConnectCell here = ConnectCell::Of(m_GridPos);
    for (const ConnectChip::Step& side : kSpreadOrder) {
        const ConnectCell cell{here.x + side.offset.x, here.y + side.offset.y};
        Ref<BuildingObject> n = At(m_ConnectingObjectDictionary, cell);
        // A neighbour in the town's map that does not join gives way to the one in the put-error
        // map, which must pass the same tests.
        if (!n || n.Get() == this || !Joins(*n)) {
            n = putErrorDictionary ? At(*putErrorDictionary, cell) : Ref<BuildingObject>();
            if (!n || n.Get() == this || !Joins(*n)) continue;
        }
        // A slant piece also depends on its diagonals, so one change may not be its last. Clearing
        // its mark lets it be worked out again; for these pieces only an unchanged chip ends the
        // spreading.
        if (Pattern(*n) == CONNECT_PATTERN_SLANT) n->m_bUpdateChip = false;
        if (n->m_bInitialized && !n->m_bUpdateChip) n->connectionChip(bDontUpdate, bBeginAnimation, putErrorDictionary);
    }
}

// Applies a chip by changing the building id in the record, then the texture, the chip state and
// the facing. Nothing changes while the piece is under work or when its kind has no direction row.
void BuildingObject::SetChipState(eConnectChipItem chipState, bool dontUpdate, bool bBeginAnimation) {
    if (!m_Data || IsUnderWork(GetState())) return;
    const int id = m_Data->buildingID();
    const auto directions = BuildingDirectionParam::GetByBuildingID(FirstChipID(id));
    if (!directions) return;
    m_ChipState = chipState;
    const auto chipID = [&](eConnectChipItem chip) {
        const int c = directions->BuildingID(chip);
        // The direction row gives the id of the chip's shape, and the level is carried over from
        // the current id. If the current id is 1233 and the row names 1241, the result is 1241 - 1
        // + 3 = 1243.
        return c - LevelDigit(c) + LevelDigit(id);
    };
    m_Data->SetBuildingID(chipID(m_ChipState));
    auto row = BuildingParam::Get(m_Data->buildingID());
    // No building has that shape at this level, so the piece falls back to the eLBLine chip.
    if (!row) {
        m_ChipState = eConnectChipItem::eLBLine;
        m_Data->SetBuildingID(chipID(m_ChipState));
        row = BuildingParam::Get(m_Data->buildingID());
    }
    if (row) {
        SetupTextureName(*row);
        UpdateTextureName(m_BuildingTextureName);
        if (bBeginAnimation) BeginAnimation();
    }
    m_Data->SetChipState(m_ChipState);
    // With dontUpdate the piece is marked as done, so a spreading change that comes round to it
    // again leaves it alone.
    m_bUpdateChip = dontUpdate;
    using enum eConnectChipItem;
    // The facing follows the requested chip.
    if (chipState == eLBLine || chipState == eLTThree || chipState == eRBThree) m_Direction = eDirection::eLB;
    if (chipState == eRBLine || chipState == eRTThree || chipState == eLBThree) m_Direction = eDirection::eRB;
    m_Data->SetDirection(m_Direction);
}

// Steps through the chip states, with the pattern's value as the upper limit. With a pattern of 4,
// state 2 goes to 3, and state 3 goes back to eLBLine because 4 is not below 4.
void BuildingObject::NextChipState() {
    const int pattern = Pattern(*this);
    const int next = static_cast<int>(m_ChipState) + 1;
    SetChipState(next < pattern ? static_cast<eConnectChipItem>(next) : eConnectChipItem::eLBLine, true, true);
    UpdateSurroundChip(true, true);
}

void BuildingObject::NextChipState(eConnectChipItem eNextChipState) {
    SetChipState(eNextChipState, true, true);
    // A manually connected piece takes the given chip without disturbing its neighbours.
    if (!IsManualConnect()) UpdateSurroundChip(true, true);
}

// A four-way piece steps to its next chip, while the others swap between eRB and eLB; another
// facing is left unturned. The piece is then set on its own cell again before the neighbours
// follow.
void BuildingObject::Rotate() {
    const auto row = Row();
    if (!row || !row->m_bRotate) return;
    if (row->m_RotateDirection == ROTATE_PATTERN_FOUR) {
        NextChipState();
    } else if (m_Direction == eDirection::eRB) {
        SetDirection(eDirection::eLB, true);
    } else if (m_Direction == eDirection::eLB) {
        SetDirection(eDirection::eRB, true);
    }
    SetGridPos(m_GridPos, false, false, true);
    if (!IsManualConnect()) UpdateSurroundChip(true, true);
}

// Call it while m_GridPos still names the cell being left. The entry goes first, so that the
// neighbours see an empty cell when they pick their chips again. Without bDoubleUpdate only the
// entry is removed.
void BuildingObject::LeaveConnectCell(bool bDoubleUpdate, bool bBeginAnimation) {
    const auto entry = m_ConnectingObjectDictionary.find(ConnectCell::Of(m_GridPos));
    // The cell may be registered to another piece, whose entry must survive this one leaving.
    if (entry != m_ConnectingObjectDictionary.end() && entry->second.Get() == this) {
        m_ConnectingObjectDictionary.erase(entry);
    }
    if (IsManualConnect() || !bDoubleUpdate) return;
    if (GetState() == eState::eMove) SetDirection(m_Direction, bBeginAnimation);
    UpdateSurroundChip(false, bBeginAnimation);
}

// m_GridPos must already name the new cell. A piece registered there earlier keeps the entry,
// since try_emplace does not overwrite.
void BuildingObject::EnterConnectCell(bool bBeginAnimation) {
    m_ConnectingObjectDictionary.try_emplace(ConnectCell::Of(m_GridPos), this);
    if (IsManualConnect()) return;
    // The mark keeps the neighbours' spreading from choosing this piece's chip halfway, except for
    // a slant piece, whose mark UpdateSurroundChip clears. It is then lifted so that the piece can
    // pick its own chip from the settled neighbours.
    m_bUpdateChip = true;
    UpdateSurroundChip(true, bBeginAnimation);
    m_bUpdateChip = false;
    if (m_bInitialized) connectionChip(true, bBeginAnimation, nullptr);
}

// Rebuilds the map from the given buildings without choosing any chip again. Where two connecting
// pieces share a cell, the first in the array gets it.
void BuildingObject::ResetConnectionObjectDictionary(const std::vector<Ref<BuildingObject>>& array) {
    m_ConnectingObjectDictionary.clear();
    for (const Ref<BuildingObject>& building : array) {
        if (building && building->m_bConnect) {
            m_ConnectingObjectDictionary.try_emplace(ConnectCell::Of(building->m_GridPos), building);
        }
    }
}

// Walks the live map, so BufChipState must not enter or leave cells: erasing the current entry
// would break the loop.
void BuildingObject::AllBufChipState() {
    for (auto& [cell, building] : m_ConnectingObjectDictionary) {
        if (building) building->BufChipState();
    }
}

// Reaches the pieces in the map now, so one that has left since AllBufChipState is not reverted
// here.
void BuildingObject::AllRevertChipState() {
    // Reverting re-chips and may not change the map, but walk a copy all the same.
    const ConnectMap copy = m_ConnectingObjectDictionary;
    for (const auto& [cell, building] : copy) {
        if (building) building->RevertChipState();
    }
}

}  // namespace tw
