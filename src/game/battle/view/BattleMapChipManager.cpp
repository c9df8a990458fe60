#include "game/battle/view/BattleMapChipManager.h"

#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/BattleMapData.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"

namespace tw {

DEFINE_COMPONENT(BattleMapChipManager) {
    SETTINGS(m_backdrop);
}

namespace {

/// A chip's face in fractions of its picture from the lower left: its lowest corner, and the steps of one cell along x
/// and along y.
const Vector2 kFaceLowest{0.5f, BattleUtil::gridThickness.y / BattleUtil::kChipPictureSize};
const Vector2 kFaceX = BattleUtil::gridXAxis / BattleUtil::kChipPictureSize;
const Vector2 kFaceY = BattleUtil::gridYAxis / BattleUtil::kChipPictureSize;

/// How far, in cells, the edge of the ground lies at least from what it hides: beyond the anti-aliased rim of the
/// outermost faces.
constexpr float kEdgeMargin = 0.05f;
/// How far below the lower edges of its face a chip is drawn while the chips in front of it hide its sides, in pixels
/// of its picture: the face's edge blends into the sides there.
constexpr float kBelowFace = 3;

/// What of a chip shows over the chips in front of it, in fractions of its picture from the lower left: all above the
/// lower edges of its face, lowered by kBelowFace; and from its lowest corner down, a band as wide along each seam
/// between the faces in front, whose rims leave a trace of its sides showing. Three convex pieces that do not overlap,
/// since a pixel drawn twice would blend twice.
const std::vector<std::vector<Vector2>>& ShownOverChipsInFront() {
    static const std::vector<std::vector<Vector2>> pieces = [] {
        const Vector2 below(0, kBelowFace / BattleUtil::kChipPictureSize);
        const Vector2 lowest = kFaceLowest - below;
        // Along the lower edges out to the picture's sides.
        const Vector2 right = lowest + kFaceX * (0.5f / kFaceX.x), left = lowest + kFaceY * (-0.5f / kFaceY.x);
        // The seams run from the lowest corner against the cell's axes. Each band lies between the seam raised and
        // lowered by kBelowFace, from where its upper side meets the lowered lower edge, a cell's step down and so
        // out of the picture.
        const Vector2 meet(below.y * kFaceX.x / kFaceX.y, 0);
        const Vector2 upper = kFaceLowest + below;
        return std::vector<std::vector<Vector2>>{
            {lowest, right, {1, 1}, {0, 1}, left},
            {kFaceLowest - meet, upper - kFaceX, lowest - kFaceX, lowest},
            {kFaceLowest + meet, lowest, lowest - kFaceY, upper - kFaceY},
        };
    }();
    return pieces;
}

}  // namespace

void BattleMapChipManager::Start() {
    if (!m_backdrop) return;
    const Ref<BattleMapChipManager> ground(this);
    m_backdrop->SetCoveredTest(
        [ground](std::span<const Vector3, 4> corners) { return ground && ground->HidesWholly(corners); });
    m_backdrop->SetSeams([ground] { return ground ? ground->Seams() : std::vector<std::array<Vector3, 4>>(); });
}

void BattleMapChipManager::Setup(int x, int y, float mapScale, float scale) {
    // The next map must not stand on the ruins and walls of the last.
    Delete();
    s_gridX = x;
    s_gridY = y;
    s_chipScale = (1 / mapScale) * scale;
    m_ObjectArray.assign(x, std::vector<Ref<BattleObject>>(y));
    m_upperChipList.clear();
}

void BattleMapChipManager::Add(const Ref<BattleObject>& obj) {
    obj->Object()->SetParent(Object());
    const GridCell cell = obj->GetGridPos();
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    if (x >= 0 && x < std::ssize(m_ObjectArray) && y >= 0 && y < std::ssize(m_ObjectArray[x])) {
        m_ObjectArray[x][y] = obj;
        m_chipObjects.insert(obj->Object());
    }
    m_noneDrawnInFrame = -1;
    m_drawnAtLastStep.clear();
    m_seen.reset();
    m_waitsSeen.reset();
}

Ref<BattleObject> BattleMapChipManager::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= std::ssize(m_ObjectArray) || y >= std::ssize(m_ObjectArray[x])) return {};
    return m_ObjectArray[x][y];
}

bool BattleMapChipManager::IsWaterChip(const BattleMapData& map, int x, int y) const {
    if (x < 0 || y < 0 || x >= s_gridX || y >= s_gridY) return false;
    return map.IsWaterChip({x, y});
}

void BattleMapChipManager::SetScale(float mapScale, float scale) {
    s_chipScale = (1 / mapScale) * scale;
    for (const auto& column : m_ObjectArray) {
        for (const Ref<BattleObject>& chip : column) {
            if (chip) chip->SetSpriteSize(Vector2(BattleUtil::kChipPictureSize));
        }
    }
}

void BattleMapChipManager::Delete() {
    for (const auto& column : m_ObjectArray) {
        for (const Ref<BattleObject>& chip : column) {
            if (chip) chip->Object()->Destroy();
        }
    }
    m_ObjectArray.clear();
    for (const AdditionalChip& upper : m_upperChipList) {
        if (upper.obj) upper.obj->Destroy();
    }
    m_upperChipList.clear();
    m_noneDrawnInFrame = -1;
    m_drawnAtLastStep.clear();
    m_seen.reset();
    m_waiting.clear();
    m_waitsSeen.reset();
    m_chipObjects.clear();
}

void BattleMapChipManager::AddAdditionalChip(const Ref<SceneObject>& obj, GridCell pos, eAChipType type) {
    std::vector<AdditionalChip> kept;
    for (const AdditionalChip& upper : m_upperChipList) {
        if (upper.pos != pos) {
            kept.push_back(upper);
        } else if (upper.obj) {
            upper.obj->Destroy();
        }
    }
    if (obj) kept.push_back({obj, pos, type});
    m_upperChipList = std::move(kept);
}

const BattleMapChipManager::AdditionalChip* BattleMapChipManager::GetAdditionalChip(int x, int y) const {
    for (const AdditionalChip& upper : m_upperChipList) {
        if (upper.pos == GridCell(x, y)) return &upper;
    }
    return nullptr;
}

void BattleMapChipManager::StepWaitingChips(int columns, int rows) {
    // A chip waits only once it has been told to, which is counted: until another has, the last walk's cells are all
    // that can wait. Those that ceased to are dropped after their step.
    if (m_waitsSeen != BattleObject::WaitsBegun()) {
        m_waitsSeen = BattleObject::WaitsBegun();
        m_waiting.clear();
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                const BattleObject* chip = m_ObjectArray[x][y].Get();
                if (chip && BattleObject::IsWaiting(chip->GetState())) m_waiting.push_back(x * rows + y);
            }
        }
    }
    std::erase_if(m_waiting, [&](int cell) {
        BattleObject* const chip = m_ObjectArray[cell / rows][cell % rows].Get();
        if (!chip || !BattleObject::IsWaiting(chip->GetState())) return true;
        chip->proc();
        return !BattleObject::IsWaiting(chip->GetState());
    });
}

void BattleMapChipManager::Update() {
    const int columns = static_cast<int>(std::ssize(m_ObjectArray));
    const int rows = columns > 0 ? static_cast<int>(std::ssize(m_ObjectArray[0])) : 0;
    StepWaitingChips(columns, rows);
    // Whether each chip is drawn is asked after the chips' steps, and only in a frame after something may have changed
    // it; the sides follow only when it did.
    const Seen seen{Component::RunningChanges(), Widget::OpacityChanges()};
    if (m_seen == seen) return;
    m_seen = seen;
    std::vector<bool> drawn(static_cast<size_t>(columns * rows), false);
    for (int x = 0; x < columns; ++x) {
        const std::vector<Ref<BattleObject>>& column = m_ObjectArray[x];
        for (int y = 0; y < rows; ++y) {
            // Taken once: a large map has 1,600 chips, and each handle asks whether its target still lives.
            const BattleObject* const chip = column[y].Get();
            if (chip) drawn[static_cast<size_t>(x * rows + y)] = IsDrawn(*chip);
        }
    }
    if (drawn == m_drawnAtLastStep) return;
    m_drawnAtLastStep = std::move(drawn);
    const auto isDrawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < columns && y < rows && m_drawnAtLastStep[static_cast<size_t>(x * rows + y)];
    };
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (!m_ObjectArray[x][y]) continue;
            // The faces of the chips to the lower left, the lower right and below cover the sides.
            ShowSides(x, y, !(isDrawn(x - 1, y) && isDrawn(x, y - 1) && isDrawn(x - 1, y - 1)));
        }
    }
}

bool BattleMapChipManager::IsDrawn(int x, int y) const {
    if (x < 0 || y < 0 || x >= std::ssize(m_ObjectArray) || y >= std::ssize(m_ObjectArray[x])) return false;
    const BattleObject* chip = m_ObjectArray[x][y].Get();
    return chip && IsDrawn(*chip);
}

bool BattleMapChipManager::IsDrawn(const BattleObject& chip) {
    const Sprite* sprite = chip.GetSprite().Get();
    return sprite && sprite->IsRunning() && sprite->GetColor().a >= 1;
}

void BattleMapChipManager::ShowSides(int x, int y, bool shown) const {
    const Ref<Sprite>& sprite = m_ObjectArray[x][y]->GetSprite();
    if (!sprite || shown == sprite->ShownParts().empty()) return;
    sprite->SetShownParts(shown ? std::vector<std::vector<Vector2>>() : ShownOverChipsInFront());
}

std::optional<BattleMapChipManager::FacePlane> BattleMapChipManager::FacesInWorld() const {
    // Any drawn chip tells where the cells lie in the world, since its face spans its own. The backdrop asks for every
    // piece of it in every frame: the chip that answered last is asked first, and a ground without a drawn chip is
    // searched once a frame.
    if (!IsDrawn(m_reference.x, m_reference.y)) {
        if (m_noneDrawnInFrame == Time::FrameCount()) return std::nullopt;
        m_reference = FirstDrawn();
        if (m_reference == kNoCell) {
            m_noneDrawnInFrame = Time::FrameCount();
            return std::nullopt;
        }
    }
    const BattleObject* reference = m_ObjectArray[m_reference.x][m_reference.y].Get();
    const Sprite& sprite = *reference->GetSprite();
    const Rect bounds = sprite.LocalBounds();
    const auto inWorld = [&](Vector2 fraction) {
        return Vector2(sprite.Object()->TransformPoint({bounds.Min() + fraction * bounds.Size(), 0}));
    };
    const Vector2 lowest = inWorld(kFaceLowest);
    const glm::mat2 steps(inWorld(kFaceLowest + kFaceX) - lowest, inWorld(kFaceLowest + kFaceY) - lowest);
    if (glm::determinant(steps) == 0) return std::nullopt;
    return FacePlane{lowest - steps * Vector2(reference->GetGridPos()), steps};
}

glm::ivec2 BattleMapChipManager::FirstDrawn() const {
    for (int x = 0; x < std::ssize(m_ObjectArray); ++x)
        for (int y = 0; y < std::ssize(m_ObjectArray[x]); ++y)
            if (IsDrawn(x, y)) return {x, y};
    return kNoCell;
}

bool BattleMapChipManager::HidesWholly(std::span<const Vector3, 4> corners) const {
    const ClipArea clip = Stacking::ClipAt(*Object());
    for (const Vector3& corner : corners) {
        const Vector2 point(corner);
        if (!glm::all(glm::greaterThanEqual(point, clip.min + clip.softness)) ||
            !glm::all(glm::lessThanEqual(point, clip.max - clip.softness)))
            return false;
    }
    const std::optional<FacePlane> faces = FacesInWorld();
    if (!faces) return false;
    const glm::mat2 toCells = glm::inverse(faces->steps);
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector2 cell = toCells * (Vector2(corner) - faces->origin);
        low = glm::min(low, cell);
        high = glm::max(high, cell);
    }
    const glm::ivec2 first(glm::floor(low - kEdgeMargin)), last(glm::floor(high + kEdgeMargin));
    for (int x = first.x; x <= last.x; ++x)
        for (int y = first.y; y <= last.y; ++y)
            if (!IsDrawn(x, y)) return false;
    return true;
}

ChildCulling::MayShow BattleMapChipManager::ShownIn(const ClipArea& clip, Vector3 shift) const {
    if (clip == ClipArea() || m_chipObjects.empty()) return {};
    const glm::ivec2 cell = IsDrawn(m_reference.x, m_reference.y) ? m_reference : FirstDrawn();
    const BattleObject* reference = Get(cell.x, cell.y).Get();
    const Sprite* sprite = reference ? reference->GetSprite().Get() : nullptr;
    if (!sprite || sprite->Object() != reference->Object()) return {};
    // Every chip is sized and placed alike, and what it holds (its overlay) lies on its face: nothing of it lies
    // farther from its position than the corners of its picture, which is taken twice over to spare any doubt.
    const Rect bounds = sprite->LocalBounds();
    float reach = 0;
    for (const Vector2& corner : {bounds.Min(), bounds.Max(), Vector2(bounds.x, bounds.y + bounds.height),
                                  Vector2(bounds.x + bounds.width, bounds.y)}) {
        reach = std::max(reach, glm::length(Vector2(sprite->Object()->TransformVector({corner, 0}))));
    }
    if (!std::isfinite(reach)) return {};
    const Vector2 low = clip.min - Vector2(shift) - 2 * reach, high = clip.max - Vector2(shift) + 2 * reach;
    return [this, low, high](const SceneObject& child) {
        if (!m_chipObjects.contains(&child)) return true;
        const Vector2 at(child.Position());
        return at.x > low.x && at.y > low.y && at.x < high.x && at.y < high.y;
    };
}

std::vector<std::array<Vector3, 4>> BattleMapChipManager::Seams() const {
    std::vector<std::array<Vector3, 4>> seams;
    const std::optional<FacePlane> faces = FacesInWorld();
    if (!faces) return seams;
    const auto quad = [&](Vector2 low, Vector2 high) {
        const Vector2 corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
        std::array<Vector3, 4> inWorld;
        for (size_t i = 0; i < inWorld.size(); ++i) inWorld[i] = Vector3(faces->origin + faces->steps * corners[i], 0);
        return inWorld;
    };
    // Each line between cells, as wide as the faces' rims, across the whole ground.
    const Vector2 size(s_gridX, s_gridY), rim(kEdgeMargin);
    for (int x = 0; x <= s_gridX; ++x) seams.push_back(quad(Vector2(x, 0) - rim, Vector2(x, size.y) + rim));
    for (int y = 0; y <= s_gridY; ++y) seams.push_back(quad(Vector2(0, y) - rim, Vector2(size.x, y) + rim));
    return seams;
}

}  // namespace tw
