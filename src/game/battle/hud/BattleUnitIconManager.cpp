#include "game/battle/hud/BattleUnitIconManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/rules/BattleUnit.h"

namespace tw {
namespace {

/// A unit's feet stand on the centre of its cell's top face, this many chip pixels above the chip's lower edge.
constexpr float kCellCentre = 19 + 33;
/// Half the badge's height in chip pixels: its lower edge stands the common height above the feet.
constexpr float kHalfBadge = 17;

float Px() {
    return BattleMapChipManager::chipScale();
}

float Ratio(const BattleUnit& unit) {
    return unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0;
}

bool IsUnDispIncubationUnit(const BattleUnit& unit) {
    return unit.IsHidden() && unit.IsEnemyUnit();
}

}  // namespace

DEFINE_COMPONENT(BattleUnitIconManager) {}

float BattleUnitIconManager::YOffset(const BattleUnit& unit, bool isUpUnitExist) {
    const float levels = static_cast<float>(unit.buildingLevel - 1);
    switch (unit.UnitType) {
        case eUnitType::Normal: {
            const bool mounted =
                unit.jobType == CardParam::eJobType::eCavalry || unit.jobType == CardParam::eJobType::eGunCavalry;
            if (mounted) return isUpUnitExist ? 0 : OFFSET_Y;
            return isUpUnitExist ? -OFFSET_Y : 0;
        }
        case eUnitType::Headquarters: return 20;
        case eUnitType::Tower: return 7.5f;
        case eUnitType::FoodStorehouse: return 0;
        case eUnitType::Gate: return 30;
        case eUnitType::Turrent:
        case eUnitType::Yagura: return 35 + 8 * levels;
        case eUnitType::ReinforceYagura: return 65 + 10 * levels;
        case eUnitType::Tenshu: return 90;
    }
    return 0;
}

void BattleUnitIconManager::CreateIcon(BattleUnit& unit) {
    SmallIconLoader& faces = SmallIconLoader::GetInstance();
    if (!faces.isLoaded() && DynamicAssetMaker::Instance) faces.LoadAll();
    const Ref<SceneObject> object = SceneObject::Create(fmt::format("Icon_{}_{}", unit.userID, unit.deckID), Object());
    object->SetLocalScale({SPRITE_MAGNI, SPRITE_MAGNI, 1});
    const Ref<BattleUnitIcon> icon = object->AddComponent<BattleUnitIcon>();
    icon->SetUp(unit);
    m_iconList.push_back(icon);
    SetPos(unit, 0);
}

void BattleUnitIconManager::Clear() {
    // Switched off first, so that none of them runs again in the frame before it is gone.
    for (const Ref<BattleUnitIcon>& icon : m_iconList) {
        if (!icon) continue;
        icon->Object()->SetActive(false);
        icon->Object()->Destroy();
    }
    m_iconList.clear();
    // The cache keeps its key, but a destroyed icon is never handed out again.
    m_lastRefIcon = {};
}

Ref<BattleUnitIcon> BattleUnitIconManager::Get(const BattleUnit* unit) {
    return unit ? Get(unit->userID, unit->deckID) : Ref<BattleUnitIcon>{};
}

Ref<BattleUnitIcon> BattleUnitIconManager::Get(int userID, int deckID) {
    if (userID == m_lastRefUnitID && deckID == m_lastRefDeckID && m_lastRefIcon) return m_lastRefIcon;
    const auto found = std::ranges::find_if(m_iconList, [&](const Ref<BattleUnitIcon>& icon) {
        return icon && icon->userID() == userID && icon->deckID() == deckID;
    });
    if (found == m_iconList.end()) return {};
    m_lastRefUnitID = userID;
    m_lastRefDeckID = deckID;
    m_lastRefIcon = *found;
    return m_lastRefIcon;
}

void BattleUnitIconManager::SetDamageGageDisp(const BattleUnit& unit, bool dispDamage, const std::vector<int>& damage,
                                              bool skillDamage) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return;
    std::vector<float> fractions;
    const float maxHP = static_cast<float>(std::max(unit.maxHP, 1));
    // A gauge healed beyond its maximum loses only what lies below the full mark.
    const int above = std::max(0, unit.HP - unit.maxHP);
    for (size_t i = 0; i < std::min<size_t>(damage.size(), 2); ++i) {
        const float fraction = static_cast<float>(damage[i] - above) / maxHP;
        fractions.push_back(damage.size() > 1 ? std::max(fraction, 0.0f) : fraction);
    }
    if (unit.HP == unit.HP_beforeRecovery) icon->SetHPGageDisp(Ratio(unit));
    const Color black{0, 0, 0, 1};
    const auto opaque = [&](Color c) { return Color{c.r + black.r, c.g + black.g, c.b + black.b, c.a + black.a}; };
    icon->SetDamageGageDisp(fractions, dispDamage,
                            {opaque(skillDamage ? BattleObject::m_colorSkillSub : BattleObject::m_colorAttackSub),
                             opaque(skillDamage ? BattleObject::m_colorSkill : BattleObject::m_colorAttack)});
}

void BattleUnitIconManager::SetTargetDisp(const BattleUnit& unit, bool flg, bool isTweenAlpha) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetTargetDisp(unit, flg, isTweenAlpha);
}

bool BattleUnitIconManager::SetCorps(const BattleUnit& unit, BattleUtil::eCorps corps) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return false;
    icon->SetCorps(corps, unit.UnitType);
    return true;
}

bool BattleUnitIconManager::SetPos(const BattleUnit& unit, float x_offset) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return false;
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    if (!grid) return true;
    const GridCell cell = unit.GetGridPos();
    const float yOffset = YOffset(unit, x_offset != 0);
    const Vector2 feet = grid->GridPosToBGPos(cell) + Vector2(0, kCellCentre * Px());
    // The badge's face sits over the figure's head, its name to the right.
    const Vector3 target{feet.x + (x_offset - 20) * Px(), feet.y + (SPRITE_OFFSET + 10 + kHalfBadge + yOffset) * Px(),
                         std::max(yOffset, 0.0f)};
    if (icon->Object()->LocalPosition() != target) icon->Object()->SetLocalPosition(target);
    return true;
}

bool BattleUnitIconManager::SetAlpha(const BattleUnit& unit, float alpha) {
    if (unit.isDead() || unit.TowerWithGuard) alpha = 0;
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon || icon->allAlpha() == alpha) return false;
    // An enemy that lies hidden keeps its icon hidden, as its figure is.
    if (alpha > 0 && IsUnDispIncubationUnit(unit)) return false;
    // An icon stays until its gauge has shown the last loss.
    if (alpha == 0 && icon->allAlpha() == 1 && icon->IsEnableUpdate()) return false;
    icon->SetAllAlpha(alpha);
    return true;
}

void BattleUnitIconManager::SetHPGageDisp(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetHPGageDisp(Ratio(unit));
}

void BattleUnitIconManager::SetPUPIcon(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetPUPIcon(unit.GetStatusChange());
}

void BattleUnitIconManager::ChangeGageDisp(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->ChangeGageDisp(Ratio(unit), m_shortened);
}

void BattleUnitIconManager::SkilAllUpdate() {
    for (const Ref<BattleUnitIcon>& icon : m_iconList) {
        if (icon && icon->unit() && icon->IsEnableUpdate()) icon->SetHPGageDisp(Ratio(*icon->unit()));
    }
}

void BattleUnitIconManager::Update() {
    // The commanders' faces come with the small icons that every screen shares.
    SmallIconLoader& faces = SmallIconLoader::GetInstance();
    if (faces.isLoaded() && !faces.IsCreatedAtlasAll() && faces.IsEnd()) faces.CreateAtlas();
    std::erase_if(m_iconList, [](const Ref<BattleUnitIcon>& icon) { return !icon; });
    for (const Ref<BattleUnitIcon>& icon : m_iconList) {
        const auto unit = icon->unit();
        if (!unit) continue;
        // The steps leave the rules' unit where and as they decided; its icon catches up with its cell and its
        // soldiers, moving only when they changed.
        SetPos(*unit, 0);
        if (BattleUnitIcon::GaugeFill(Ratio(*unit)) != icon->targetAmount())
            icon->ChangeGageDisp(Ratio(*unit), m_shortened);
        SetAlpha(*unit, unit->isDead() || IsUnDispIncubationUnit(*unit) ? 0.0f : 1.0f);
    }
}

}  // namespace tw
