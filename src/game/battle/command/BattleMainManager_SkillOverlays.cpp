// The skill's marks on the board: the cells at which the current unit may aim it, the cells that it would hit, and
// for the playback of a skill the ground dimmed around its area. Each cell shows them on its chip's overlay: the
// range and the near rings of an area at once, pulsing, and an area's further rings a ring at a time, so that it
// spreads outwards from where it is aimed. A wall on a coloured cell stands aside so as not to hide the colour.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/SkillAreaPreviewPlan.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/master/GameMessage.h"
#include "messages/skill_record.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

/// The wall over a cell, if it has one, stands or steps aside.
void ShowWall(const BattleMapChipManager& chips, GridCell cell, bool shown) {
    const BattleMapChipManager::AdditionalChip* upper = chips.GetAdditionalChip(cell.x, cell.y);
    if (upper && upper->type == BattleMapChipManager::eAChipType::wall && upper->obj) upper->obj->SetActive(shown);
}

/// Every chip: the skill's colour on the cells inside `area`, lighting up after its value's wait, and plain outside.
void ShowSkillCells(BattleMapChipManager& chips, const CellMap& area, bool ring) {
    area.ForEachCell([&](GridCell cell) {
        const Ref<BattleObject> chip = chips.Get(cell);
        if (!chip) return;
        const int v = area.At(cell);
        if (v < 0) return chip->SetAreaNormal(false);
        // A range lights up at once; an area's value tells its ring.
        chip->SetSkillArea(ring ? v - 1 : 0, false);
        ShowWall(chips, cell, false);
    });
}

}  // namespace

void BattleMainManager::DispSkillRange(const BattleSkillParam::Element& skill, int range, int areaID) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    m_SkillRangeArray = unit->GetSkillRange(true, &skill, range, areaID);
    DispSkillRange();
}

void BattleMainManager::DispSkillRange() {
    if (!m_SkillRangeArray || !m_MapChipManager) return;
    ShowSkillCells(*m_MapChipManager, *m_SkillRangeArray, false);
    m_skillOverlay = true;
    DispDangerRangeMap();
}

void BattleMainManager::HideSkillRange() {
    m_skillOverlay = false;
    if (!m_MapChipManager) return;
    const glm::ivec2 size = m_battle->map.Size();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Ref<BattleObject> chip = m_MapChipManager->Get(x, y);
            if (!chip) continue;
            chip->SetAreaNormal(false);
            ShowWall(*m_MapChipManager, GridCell(x, y), true);
        }
    }
    DispDangerRangeMap();
}

void BattleMainManager::InitSkillArea() {
    m_SkillAreaArray = std::make_shared<CellMap>(m_battle->map.Size());
    m_SkillAreaMultiHitArray = std::make_shared<CellMap>(m_battle->map.Size(), 0);
}

void BattleMainManager::SetSkillArea(int areaID, GridCell pos, BattleSkillParam::Ptr skill, int actIndex,
                                     const std::vector<BattleUnit*>* targets, bool addIncubationUnit) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    m_SkillAreaArray = unit->GetSkillArea(true, areaID, pos, std::move(skill), actIndex, targets, addIncubationUnit);
    m_SkillAreaMultiHitArray = unit->GetSkillAreaMultiHitMap();
}

void BattleMainManager::SetSkillArea(GridCell cell) {
    // Off the map there is nothing to mark.
    if (m_SkillAreaArray) m_SkillAreaArray->Set(cell, 1);
}

void BattleMainManager::DispSkillArea(int areaID, GridCell pos, BattleSkillParam::Ptr skill) {
    if (!GetCurrentUnit()) return;
    SetSkillArea(areaID, pos, std::move(skill), -1, nullptr, true);
    DispSkillArea();
}

void BattleMainManager::DispSkillArea(bool dispUnitIcon) {
    if (!m_SkillAreaArray) return;
    if (m_MapChipManager) ShowSkillCells(*m_MapChipManager, *m_SkillAreaArray, true);
    m_skillOverlay = true;
    PreviewSkillArea(dispUnitIcon);
    DispDangerRangeMap();
}

void BattleMainManager::PreviewSkillArea(bool dispUnitIcon) {
    BattleUnit* user = GetCurrentUnit();
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (replayMode != eReplayMode::None || !user || !user->battleSkillParam || !icons) return;
    using SkillAreaPreview::eShow;
    const auto plan = SkillAreaPreview::Plan(*m_battle, *user, *user->battleSkillParam, *m_SkillAreaArray,
                                             m_SkillAreaMultiHitArray.get(), dispUnitIcon);
    for (const SkillAreaPreview::Entry& entry : plan) {
        BattleUnit& unit = *entry.unit;
        icons->SetTargetDisp(unit, false, false);
        if (entry.show == eShow::HideIcon) {
            icons->SetAlpha(unit, 0);
            continue;
        }
        icons->SetAlpha(unit, 1);
        switch (entry.show) {
            case eShow::Damage: icons->SetDamageGageDisp(unit, true, entry.damage, true); break;
            case eShow::Heal: icons->SetDamageGageDisp(unit, true, entry.damage, false); break;
            case eShow::RandomHits:
                icons->SetRandomDamageGageDisp(unit, {entry.damage[0], entry.damage[1]}, entry.atkCnt, entry.atkCntMax);
                if (const Ref<BattleUnitIcon> icon = icons->Get(&unit); icon && !entry.hitText.empty()) {
                    icon->SetActMessage(entry.hitText, Color::White());
                }
                break;
            case eShow::RecoveryDisabled:
                BattleUnitObject::UnitMessage(
                    unit, {.text = "回復無効！", .color = BattleStatusText::LABELCOLOR_DOWN, .duration = 3});
                break;
            default: break;
        }
        if (entry.scapegoat) {
            BattleUnitObject::UnitMessage(unit, {.text = GameMessage::Get(Msg::BattleText_DispRecord1_Scapegoat),
                                                 .color = BattleStatusText::LABELCOLOR_FIXED,
                                                 .delay = 0.1f,
                                                 .duration = 2});
        }
    }
}

void BattleMainManager::HideSkillArea(bool dispIcon) {
    m_skillOverlay = false;
    if (m_MapChipManager) {
        const glm::ivec2 size = m_battle->map.Size();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const Ref<BattleObject> chip = m_MapChipManager->Get(x, y);
                if (!chip || chip->ChipColor() != BattleObject::eColor::SkillColor) continue;
                chip->SetAreaNormal(false);
                chip->ResetAlphaTween();
                ShowWall(*m_MapChipManager, GridCell(x, y), true);
            }
        }
    }
    DispDangerRangeMap();
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (!icons) return;
    for (BattleUnit* unit : m_battle->units.unitList()) {
        const Ref<BattleUnitIcon> icon = icons->Get(unit);
        if (!icon) continue;
        if (icon->IsDamagePreviewShown() || icon->pingpongAnim()) icon->SetDamageGageDisp({}, false, {});
        // The note of a skill's hits goes; the unit's own comment comes back.
        if (dispIcon && !unit->IsBuilding() && icon->IsActMessageDisp()) icon->ResetMessage();
    }
    if (dispIcon) icons->SetAllUnitIconAlpha(1);
}

std::vector<GridCell> BattleMainManager::SetColorToAreaMapChip(float c, bool quarterChip) {
    if (!m_SkillAreaArray) return {};
    std::vector<GridCell> inside;
    const glm::ivec2 size = m_battle->map.Size();
    const auto tint = [&](GridCell cell, const Ref<BattleObject>& chip, Color color) {
        if (chip->GetSprite()) chip->GetSprite()->SetColor(color);
        const BattleMapChipManager::AdditionalChip* upper = m_MapChipManager->GetAdditionalChip(cell.x, cell.y);
        if (const Ref<Sprite> sprite = upper && upper->obj ? upper->obj->GetComponent<Sprite>() : Ref<Sprite>{})
            sprite->SetColor(color);
    };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const GridCell cell{x, y};
            const Ref<BattleObject> chip = m_MapChipManager ? m_MapChipManager->Get(cell) : Ref<BattleObject>{};
            if (!chip) continue;
            if (m_SkillAreaArray->At(cell) == CellMap::kOutside && m_battle->IsVisibleMap(cell, m_ownCorps)) {
                tint(cell, chip, {c, c, c, 1});
                continue;
            }
            // The area keeps its ground, brighter than the dimmed map round it where the effect asks for that.
            const float lit = quarterChip ? 1.5f * c : 1;
            tint(cell, chip, {lit, lit, lit, 1});
            inside.push_back(cell);
        }
    }
    return inside;
}

int BattleMainManager::getChainSkillHitCount(const CellMap& area) const {
    const BattleUnit* user = GetCurrentUnit();
    const BattleSkillParam::Element* skill = user ? user->battleSkillParam.get() : nullptr;
    // Only a damaging skill whose number of hits is fixed strikes each unit a known number of times.
    if (!skill || !skill->DealsDamage() || SkillAreaPreview::RandomHits(*skill)) return 0;
    int hits = 0;
    // A unit on several cells is struck once on each of them that the area covers.
    area.ForEachCell([&](GridCell cell) {
        const BattleUnit* unit = m_battle->units.GetUnitByGridPos(cell);
        if (!unit || unit->isDead() || unit->IsHidden() || !area.Covers(cell)) return;
        if (!m_battle->IsVisibleMap(cell, m_ownCorps) || !unit->IsSkillEffectAvaialable(*skill, *user)) return;
        ++hits;
    });
    return hits;
}

BattleUnit* BattleMainManager::SkillTargetAt(GridCell cell) {
    BattleUnit* user = GetCurrentUnit();
    BattleUnit* unit = TouchableUnitAt(cell);
    if (!user || !unit || !user->battleSkillParam || unit->IsHidden()) return nullptr;
    return unit->IsSkillEffectAvaialable(*user->battleSkillParam, *user) ? unit : nullptr;
}

}  // namespace tw
