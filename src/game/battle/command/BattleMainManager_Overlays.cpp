// What the board shows of a command before it is decided: the cells where the current unit may go, the cells it may
// attack from where it stands, and the command lists.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr Color kMovable = Color::FromBytes(120, 170, 255);
constexpr Color kNotMovable = Color::FromBytes(170, 170, 170);
constexpr Color kAttackable = Color::FromBytes(255, 110, 100);
constexpr Color kPlain{};

/// Tints the chips of the cells that the map covers; with no map, every chip gets `color`.
void Tint(BattleMapChipManager& chips, glm::ivec2 size, const CellMap* area, Color color) {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            if (area && !area->Covers({x, y})) continue;
            const Ref<BattleObject> chip = chips.Get(x, y);
            if (chip && chip->GetSprite()) chip->GetSprite()->SetColor(color);
        }
    }
}

}  // namespace

void BattleMainManager::DispMovableArea(bool movable) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit || !m_MapChipManager) return;
    const CellMapPtr area = unit->GetMovableArea(true, true);
    Tint(*m_MapChipManager, m_battle->map.Size(), nullptr, kPlain);
    if (area) Tint(*m_MapChipManager, m_battle->map.Size(), area.get(), movable ? kMovable : kNotMovable);
}

void BattleMainManager::HideMovableArea() {
    if (m_MapChipManager) Tint(*m_MapChipManager, m_battle->map.Size(), nullptr, kPlain);
}

void BattleMainManager::DispAttackRange() {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit || !m_MapChipManager) return;
    // Only the cells of enemies in reach: the whole range would hide where the unit may still go.
    const CellMapPtr range = unit->GetAttackRange(true);
    CellMap targets(m_battle->map.Size());
    for (BattleUnit* other : m_battle->units.unitList()) {
        if (!other || other->isDead() || !unit->IsEnemyUnit(*other)) continue;
        if (!m_battle->IsVisibleMap(other->GetGridPos(), m_ownCorps)) continue;
        if (range->Covers(other->GetGridPos())) targets.Set(other->GetGridPos(), 0);
        for (GridCell cell : other->multiGridPosList()) {
            if (range->Covers(cell)) targets.Set(cell, 0);
        }
    }
    Tint(*m_MapChipManager, m_battle->map.Size(), &targets, kAttackable);
}

void BattleMainManager::HideAttackRange() {
    HideMovableArea();
}

// The lists stand under the command root, which the set-up leaves hidden until a command is first offered.
void BattleMainManager::DispRootCommandList() {
    if (m_root) m_root->SetActive(true);
    if (m_rootCommandList) m_rootCommandList->SetActive(true);
}

void BattleMainManager::HideRootCommandList() {
    if (m_rootCommandList) m_rootCommandList->SetActive(false);
}

void BattleMainManager::DispDecideCancelCommand() {
    if (m_root) m_root->SetActive(true);
    if (m_DecideCancelCommandList) m_DecideCancelCommandList->SetActive(true);
}

void BattleMainManager::HideDecideCancelCommand() {
    if (m_DecideCancelCommandList) m_DecideCancelCommandList->SetActive(false);
}

}  // namespace tw
