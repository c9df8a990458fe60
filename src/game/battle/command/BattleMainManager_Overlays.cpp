// What the board shows of a command before it is decided: the cells where the current unit may go, the enemies it
// may strike from where it stands, and the command lists. Under them lies the ground, dark where the fog hides the
// board from the player. While the danger button is on, every cell that no other overlay colours pulses in the danger
// colour where an enemy could strike next turn; each overlay's show and hide ends by filling it in again.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/data/BattleEntryInfo.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr Color kUnseen{0.2f, 0.2f, 0.2f, 1};
constexpr Color kPlain{};

void TintChip(BattleMapChipManager& chips, GridCell cell, Color color) {
    const Ref<BattleObject> chip = chips.Get(cell);
    if (chip && chip->GetSprite()) chip->GetSprite()->SetColor(color);
}

}  // namespace

/// The ground of a cell, which an overlay covers while it is up: unseen in the fog, else plain.
static Color GroundColor(const BattleMainManager& mgr, GridCell cell) {
    return mgr.battle().IsVisibleMap(cell, mgr.ownCorps()) ? kPlain : kUnseen;
}

/// Every chip: `color` on the cells that `area` covers, its ground elsewhere. Without an area, the ground alone.
void BattleMainManager::TintBoard(const CellMap* area, Color color) {
    if (!m_MapChipManager) return;
    const glm::ivec2 size = m_battle->map.Size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const GridCell cell{x, y};
            const bool covered = area && area->Covers(cell);
            TintChip(*m_MapChipManager, cell, covered ? color : GroundColor(*this, cell));
        }
    }
}

/// Every chip's overlay: the move or attack colour where `area` covers the cell, cleared elsewhere.
static void ShowRange(BattleMapChipManager& chips, glm::ivec2 size, const CellMap* area, bool attack, bool movable) {
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const Ref<BattleObject> chip = chips.Get(x, y);
            if (!chip) continue;
            if (!area || !area->Covers(GridCell(x, y))) {
                chip->SetAreaNormal(false);
            } else if (attack) {
                chip->SetAttackArea(0, 0, movable, false, false);
            } else {
                chip->SetMoveArea(movable, false, false);
            }
        }
    }
}

void BattleMainManager::DispMovableArea(bool movable, bool reset) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    CellMapPtr area = MovableAreaOf(*unit, reset);
    if (!area) area = MovableAreaOf(*unit, true);
    TintBoard(nullptr, kPlain);
    // The own unit's cells pulse in the move colour; a unit that may not move shows its reach steady.
    if (m_MapChipManager) ShowRange(*m_MapChipManager, m_battle->map.Size(), area.get(), false, movable);
    DispDangerRangeMap();
}

void BattleMainManager::HideMovableArea() {
    TintBoard(nullptr, kPlain);
    if (m_MapChipManager) ShowRange(*m_MapChipManager, m_battle->map.Size(), nullptr, false, false);
    DispDangerRangeMap();
}

void BattleMainManager::DispAttackRange() {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    // Only the cells of enemies in reach: the whole range would hide where the unit may still go.
    const CellMapPtr range = unit->GetAttackRange(true);
    CellMap targets(m_battle->map.Size());
    for (BattleUnit* other : m_battle->units.unitList()) {
        if (!other || other->isDead() || !unit->IsEnemyUnit(*other) || other->IsHidden()) continue;
        if (!m_battle->IsVisibleMap(other->GetGridPos(), m_ownCorps)) continue;
        if (range->Covers(other->GetGridPos())) targets.Set(other->GetGridPos(), 0);
        for (GridCell cell : other->multiGridPosList()) {
            if (range->Covers(cell)) targets.Set(cell, 0);
        }
    }
    if (!m_MapChipManager) return;
    targets.ForEachCell([&](GridCell cell) {
        const Ref<BattleObject> chip = m_MapChipManager->Get(cell);
        if (chip && targets.Covers(cell)) chip->SetAttackArea(0, 0, true, false, false);
    });
    DispDangerRangeMap();
}

void BattleMainManager::DispAllEnemyAttackRange() {
    if (!m_MapChipManager) return;
    CellMap range(m_battle->map.Size());
    for (BattleUnit* unit : m_battle->units.CorpsList(BattleUtil::eCorps::Enemy)) {
        if (!unit || unit->isDead()) continue;
        const CellMapPtr reach = unit->GetAttackRange(true);
        if (!reach) continue;
        range.ForEachCell([&](GridCell cell) {
            if (reach->Covers(cell)) range.Set(cell, 1);
        });
    }
    TintBoard(nullptr, kPlain);
    ShowRange(*m_MapChipManager, m_battle->map.Size(), &range, true, false);
    DispDangerRangeMap();
}

void BattleMainManager::HideAttackRange() {
    HideMovableArea();
}

void BattleMainManager::DispVisibleArea() {
    TintBoard(nullptr, kPlain);
}

// ---- The danger button

CellMap BattleMainManager::CalcDangerRange() {
    CellMap danger(m_battle->map.Size());
    if (BattleEntryInfo::isUnitedSiege()) return danger;
    const auto& others =
        m_ownCorps == BattleUtil::eCorps::East ? m_battle->units.westUnitList() : m_battle->units.eastUnitList();
    for (BattleUnit* unit : others) {
        if (!unit || unit->isDead() || unit->IsHidden()) continue;
        // From scratch and without the movable filter: every cell that the unit could reach, and strike from there.
        const CellMap area = *unit->GetMovableArea(true, false);
        const CellMapPtr strikes = unit->GetAllAttackRange(area, true);
        danger.ForEachCell([&](GridCell cell) {
            if (area.Covers(cell) || strikes->Covers(cell)) danger.Set(cell, 1);
        });
    }
    return danger;
}

void BattleMainManager::OnClickDispDangerRange() {
    // A turn begins with no command state yet, which is the board with nothing chosen, as Main is.
    if (m_state != eState::Main && !(m_state == eState::None && isEndProc())) return;
    m_dispDangerRange = !m_dispDangerRange;
    if (!m_dispDangerRange) return HideDangerRangeMap();
    m_DangerRangeMapArray = CalcDangerRange();
    DispDangerRangeMap();
}

void BattleMainManager::DispDangerRangeMap() {
    if (!m_dispDangerRange || !m_MapChipManager) return;
    // The enemies may have moved since: the map follows them.
    m_DangerRangeMapArray = CalcDangerRange();
    m_DangerRangeMapArray.ForEachCell([&](GridCell cell) {
        const Ref<BattleObject> chip = m_MapChipManager->Get(cell);
        if (chip && m_DangerRangeMapArray.At(cell) > 0) chip->DispDangerArea();
    });
}

void BattleMainManager::HideDangerRangeMap() {
    m_dispDangerRange = false;
    if (!m_MapChipManager) return;
    m_DangerRangeMapArray.ForEachCell([&](GridCell cell) {
        if (const Ref<BattleObject> chip = m_MapChipManager->Get(cell)) chip->HideDangerArea();
    });
}

// ---- The command lists. They stand under the command root, which the set-up leaves hidden until a command is first
// offered.

bool BattleMainManager::IsRootCommandListShown() const {
    return m_rootCommandList && m_rootCommandList->IsActive();
}

namespace {

/// Whether some enemy that the unit's side can see stands in the unit's attack range from where it is.
bool HasTargetInReach(const Battle& battle, BattleUnit& unit) {
    const CellMapPtr range = unit.GetAttackRange(true);
    bool found = false;
    range->ForEachCell([&](GridCell cell) {
        if (!found && range->Covers(cell) && battle.IsExistEnemyUnitInGrid(cell, unit.corps)) found = true;
    });
    return found;
}

/// Whether the skill of the slot may be used at once: it exists, is not sealed and its points are gathered.
bool SkillReady(const BattleUnit& unit, int slot) {
    const BattleSkillParam::Ptr skill = unit.GetBattleSkill(slot);
    return skill && unit.GetStatusChange().seal_skill == 0 && unit.skillpoint >= skill->m_SkillPoint;
}

}  // namespace

void BattleMainManager::DispRootCommandList() {
    if (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn) return;
    if (m_root) m_root->SetActive(true);
    if (!m_rootCommandList) return;
    m_rootCommandList->SetActive(true);
    BattleUnit* unit = GetCurrentUnit();
    const Ref<SceneObject> column = m_rootCommandList->Find("Right");
    if (!unit || !column) return;
    const std::vector<Ref<SceneObject>> buttons = column->GetChildren();
    if (m_commandSlots.empty()) {
        for (const Ref<SceneObject>& button : buttons) m_commandSlots.push_back(button->LocalPosition());
    }
    const bool siege = BattleEntryInfo::isUnitedSiege();
    const auto& status = unit->GetStatusChange();
    const auto offer = [&](std::string_view name, bool shown, bool available = true) {
        const Ref<SceneObject> object = column->Find(name);
        if (!object) return;
        object->SetActive(shown);
        if (const Ref<Button> button = object->GetComponent<Button>()) button->SetAvailable(available);
    };
    // An attack needs a visible enemy in reach; one that may not attack keeps the button, greyed.
    offer("ButtonAttack", !unit->enteredAction && HasTargetInReach(*m_battle, *unit), status.disable_attack != 1);
    offer("ButtonSkill", true);
    offer("ButtonSkill2", unit->existSecondarySkill() && unit->GetBattleSkillID(1) != -1);
    offer("ButtonAvoid", true, status.seal_avoid != 1);
    // A siege's lord acts against the acting order's clock: no looking and no turning back.
    offer("ButtonInfo", !siege);
    offer("ButtonBack", !siege);
    for (int slot = 0; slot < 2; ++slot) {
        const Ref<SceneObject> light = column->Find(slot == 0 ? "ButtonSkill/Light" : "ButtonSkill2/Light");
        if (light) light->SetActive(SkillReady(*unit, slot));
    }
    // The commands offered close up from the top, in the scene's order. A siege's column starts lower and a little
    // tighter, under the time to the enemy's move at the top right and clear of the waiting bar at the foot.
    constexpr float kSiegeDrop = 64, kSiegePitch = 0.9f;
    std::size_t place = 0;
    for (const Ref<SceneObject>& button : buttons) {
        if (!button->IsActive() || place >= m_commandSlots.size()) continue;
        Vector3 slot = m_commandSlots[place++];
        if (siege) slot.y = m_commandSlots.front().y + (slot.y - m_commandSlots.front().y) * kSiegePitch - kSiegeDrop;
        button->SetLocalPosition(slot);
    }
}

void BattleMainManager::HideRootCommandList() {
    if (m_rootCommandList) m_rootCommandList->SetActive(false);
}

void BattleMainManager::DispDecideCancelCommand() {
    if (m_root) m_root->SetActive(true);
    if (m_DecideCancelCommandList) m_DecideCancelCommandList->SetActive(true);
}

bool BattleMainManager::IsDecideCancelCommandShown() const {
    return m_DecideCancelCommandList && m_DecideCancelCommandList->IsActive();
}

void BattleMainManager::HideDecideCancelCommand() {
    if (m_DecideCancelCommandList) m_DecideCancelCommandList->SetActive(false);
}

}  // namespace tw
