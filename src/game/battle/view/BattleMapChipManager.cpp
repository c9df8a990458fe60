#include "game/battle/view/BattleMapChipManager.h"

#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/BattleMapData.h"

namespace tw {

DEFINE_COMPONENT(BattleMapChipManager) {}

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
    if (x >= 0 && x < std::ssize(m_ObjectArray) && y >= 0 && y < std::ssize(m_ObjectArray[x]))
        m_ObjectArray[x][y] = obj;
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

void BattleMapChipManager::Update() {
    for (const auto& column : m_ObjectArray) {
        for (const Ref<BattleObject>& chip : column) {
            if (!chip) continue;
            const BattleObject::eState state = chip->GetState();
            if (state == BattleObject::eState::WaitSkillEffect || state == BattleObject::eState::WaitDelay)
                chip->proc();
        }
    }
}

}  // namespace tw
