// The skill's marks on the board: the cells at which the current unit may aim it, the cells that it would hit, and
// for the playback of a skill the ground dimmed around its area. Like the other overlays they tint the chips over
// their ground (BattleMainManager_Overlays.cpp).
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

constexpr Color kSkillRange = Color::FromBytes(255, 232, 120);
constexpr Color kSkillArea = Color::FromBytes(255, 150, 70);

}  // namespace

void BattleMainManager::DispSkillRange(const BattleSkillParam::Element& skill, int range, int areaID) {
    BattleUnit* unit = GetCurrentUnit();
    if (!unit) return;
    m_SkillRangeArray = unit->GetSkillRange(true, &skill, range, areaID);
    DispSkillRange();
}

void BattleMainManager::DispSkillRange() {
    if (!m_SkillRangeArray) return;
    TintBoard(m_SkillRangeArray.get(), kSkillRange);
    m_skillOverlay = true;
}

void BattleMainManager::HideSkillRange() {
    TintBoard(nullptr, {});
    m_skillOverlay = false;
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

void BattleMainManager::DispSkillArea() {
    if (!m_SkillAreaArray) return;
    TintBoard(m_SkillAreaArray.get(), kSkillArea);
    m_skillOverlay = true;
    PreviewSkillArea();
}

void BattleMainManager::PreviewSkillArea() {
    BattleUnit* user = GetCurrentUnit();
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (replayMode != eReplayMode::None || !user || !user->battleSkillParam || !icons) return;
    using SkillAreaPreview::eShow;
    const auto plan = SkillAreaPreview::Plan(*m_battle, *user, *user->battleSkillParam, *m_SkillAreaArray,
                                             m_SkillAreaMultiHitArray.get(), true);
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
    TintBoard(nullptr, {});
    m_skillOverlay = false;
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

std::vector<GridCell> BattleMainManager::SetColorToAreaMapChip(float c) {
    if (!m_SkillAreaArray) return {};
    std::vector<GridCell> inside;
    const glm::ivec2 size = m_battle->map.Size();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const GridCell cell{x, y};
            const Ref<BattleObject> chip = m_MapChipManager ? m_MapChipManager->Get(cell) : Ref<BattleObject>{};
            if (!chip) continue;
            const bool outside = m_SkillAreaArray->At(cell) == CellMap::kOutside;
            if (outside && m_battle->IsVisibleMap(cell, m_ownCorps)) {
                if (chip->GetSprite()) chip->GetSprite()->SetColor({c, c, c, 1});
                continue;
            }
            // The area itself stays lit while its surroundings are dimmed.
            if (chip->GetSprite() && !outside) chip->GetSprite()->SetColor(c < 1 ? kSkillArea : Color{});
            inside.push_back(cell);
        }
    }
    return inside;
}

BattleUnit* BattleMainManager::SkillTargetAt(GridCell cell) {
    BattleUnit* user = GetCurrentUnit();
    BattleUnit* unit = TouchableUnitAt(cell);
    if (!user || !unit || !user->battleSkillParam || unit->IsHidden()) return nullptr;
    return unit->IsSkillEffectAvaialable(*user->battleSkillParam, *user) ? unit : nullptr;
}

}  // namespace tw
