#include "game/battle/hud/BattleUnitIconManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Time.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconSupport.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Widget.h"

namespace tw {
namespace {

/// A unit's feet stand on the centre of its cell's top face, this many chip pixels above the chip's lower edge.
constexpr float kCellCentre = 19 + 33;
/// Half the badge's height in chip pixels: its lower edge stands the common height above the feet.
constexpr float kHalfBadge = uniticon::kBadgeHeight / 2;
/// The badge's left edge stands this many chip pixels left of the feet, so that its face is over the figure's head.
constexpr float kFaceLeft = -18;
/// Seconds that a hidden walker's figure may stand still before its icon shows by itself, and the longest walk.
constexpr float kWalkShowAfter = 2.5f, kWalkLongest = 8;
/// Chip pixels that a badge moves aside per unit of its offset, so that badges on crowded cells part.
constexpr float kAsideStep = 3;

float Px() {
    return BattleMapChipManager::chipScale();
}

float Ratio(const BattleUnit& unit) {
    return unit.maxHP > 0 ? static_cast<float>(unit.HP) / static_cast<float>(unit.maxHP) : 0;
}

bool IsUnDispIncubationUnit(const BattleUnit& unit) {
    return unit.IsHidden() && unit.IsEnemyUnit();
}

bool IsOwnUnit(const BattleUnit& unit) {
    return unit.isSelf || unit.userID == SystemDataManager::Instance().playerID;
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

void BattleUnitIconManager::SetPlayerNumbers() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || !battle->playerSettingController()) return;
    int reinforcements = 0;
    const std::vector<BattleUnit*> units = battle->playerSettingController()->GetPlayerUnits();
    for (size_t n = 0; n < units.size(); ++n) {
        const BattleUnit* unit = units[n];
        if (!unit) continue;
        const Ref<BattleUnitIcon> icon = Get(unit);
        if (!icon) continue;
        icon->SetPlayerNumber(unit->partyID < 1 ? static_cast<int>(n) : reinforcements++);
    }
}

void BattleUnitIconManager::SetDispSkill(const BattleUnit& unit, bool forceUnDisp) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetDispSkillSprite(unit, forceUnDisp);
    if (forceUnDisp) return;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && battle->waitPlayerController()) battle->waitPlayerController()->SetDispSkill(unit);
}

void BattleUnitIconManager::StartTweenAnime(const BattleUnit& unit, bool rotate) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->StartTweenAnime(rotate && IsOwnUnit(unit));
}

void BattleUnitIconManager::StopTweenAnime(const BattleUnit* unit, bool rotate) {
    if (!unit) return;
    if (const Ref<BattleUnitIcon> icon = Get(unit)) icon->StopTweenAnime(rotate && IsOwnUnit(*unit));
}

void BattleUnitIconManager::SetName(const BattleUnit& unit, const std::string& name) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetName(name);
}

void BattleUnitIconManager::SetMessage(const BattleUnit& unit, const std::optional<std::string>& message,
                                       bool withAnime) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetMessage(message, withAnime);
}

void BattleUnitIconManager::SetMessageColor(const BattleUnit& unit, Color color) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetMessageColor(color);
}

void BattleUnitIconManager::SetAllMessageColor(Color color) {
    for (const Ref<BattleUnitIcon>& icon : m_iconList) {
        if (icon) icon->SetMessageColor(color);
    }
}

bool BattleUnitIconManager::IsEndIconTween(const BattleUnit& unit) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    return icon && icon->tweenAlphaPlay();
}

void BattleUnitIconManager::SkipStatusIconTween(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SkipStatusIconTween();
}

std::optional<BattleStatusIcons::Cancelled> BattleUnitIconManager::PlayCancelStatusIconTween(
    const BattleUnit& unit, const BattleSkillParam::Element& elem) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return std::nullopt;
    return icon->PlayCancelStatusIconTween(elem);
}

void BattleUnitIconManager::SetActionColor(const BattleUnit& unit, bool canAct) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return;
    canAct ? icon->SetEnableActionColor() : icon->SetDisableActionColor();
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

bool BattleUnitIconManager::AnyUnitWithin(const Rect& screen) const {
    const auto meets = [&](const std::optional<Rect>& r) {
        return r && r->x < screen.x + screen.width && screen.x < r->x + r->width && r->y < screen.y + screen.height &&
               screen.y < r->y + r->height;
    };
    return std::ranges::any_of(m_iconList, [&](const Ref<BattleUnitIcon>& icon) {
        if (!icon) return false;
        if (meets(icon->ShownBadgeRect())) return true;
        const auto unit = icon->unit();
        const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : nullptr;
        return figure && meets(figure->ShownFigureRect());
    });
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

void BattleUnitIconManager::SetRandomDamageGageDisp(const BattleUnit& unit, std::array<int, 2> damage, int atkCnt,
                                                    int atkCntMax) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return;
    if (unit.HP == unit.HP_beforeRecovery) icon->SetHPGageDisp(Ratio(unit));
    const float maxHP = static_cast<float>(std::max(unit.maxHP, 1));
    icon->SetPingpongAnim({static_cast<float>(damage[0]) / maxHP, static_cast<float>(damage[1]) / maxHP}, atkCnt,
                          atkCntMax);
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
    // The badge's face sits over the figure's head, its name to the right. A badge that stands aside for a
    // neighbour behind it or to its right moves left by its offset, leaving more of that neighbour to be seen.
    const float aside = x_offset * kAsideStep;
    const Vector3 target{feet.x + (aside + kFaceLeft) * Px(),
                         feet.y + (SPRITE_OFFSET + 10 + kHalfBadge + yOffset) * Px(), std::max(yOffset, 0.0f)};
    icon->placedCell = cell;
    icon->SetRowDepth(static_cast<int>(cell.x + cell.y));
    if (icon->Object()->LocalPosition() == target && icon->IsArrowDown() == (x_offset == 0)) return true;
    icon->Object()->SetLocalPosition(target);
    icon->SetArrow(x_offset == 0);
    return true;
}

bool BattleUnitIconManager::SetAlpha(const BattleUnit& unit, float alpha) {
    if (unit.isDead() || unit.TowerWithGuard) alpha = 0;
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon || icon->allAlpha() == alpha) return false;
    if (alpha > 0) {
        // An enemy that lies hidden, or stands where the player cannot see, keeps its icon hidden, as its figure is.
        const Ref<BattleMainManager> battle = BattleMainManager::Instance();
        if (battle && !battle->battle().IsVisibleMap(unit.GetGridPos(), battle->ownCorps())) return false;
        if (IsUnDispIncubationUnit(unit)) return false;
    }
    // An icon stays until its gauge has shown the last loss.
    if (alpha == 0 && icon->allAlpha() == 1 && icon->IsEnableUpdate()) return false;
    icon->SetAllAlpha(alpha);
    icon->walkHidden = -1;
    // A shown icon widens the unit's touch area over itself and shows its skill mark; a hidden one takes both back. A
    // fade on its way touches neither.
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (alpha == 1) {
        if (figure) figure->SetEnableIconCollisionSize();
        SetDispSkill(unit, false);
    }
    if (alpha == 0) {
        if (figure) figure->SetDisableIconCollisionSize();
        SetDispSkill(unit, true);
    }
    return true;
}

void BattleUnitIconManager::HideWhileWalking(const BattleUnit& unit) {
    const Ref<BattleUnitIcon> icon = Get(&unit);
    if (!icon) return;
    SetAlpha(unit, 0);
    if (icon->allAlpha() != 0) return;
    icon->walkHidden = 0;
    icon->walkStill = 0;
}

void BattleUnitIconManager::SetAllUnitIconAlpha(float alpha) {
    for (const Ref<BattleUnitIcon>& icon : std::vector(m_iconList)) {
        if (!icon) continue;
        if (const auto unit = icon->unit()) SetAlpha(*unit, alpha);
    }
}

void BattleUnitIconManager::SetAllUnitIconPosOffset(float offset) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    for (const Ref<BattleUnitIcon>& icon : std::vector(m_iconList)) {
        const std::shared_ptr<BattleUnit> unit = icon ? icon->unit() : nullptr;
        if (unit && !unit->isDead()) battle->SetOffsetBattleIcon(*unit, unit->GetGridPos(), offset);
    }
}

void BattleUnitIconManager::SetHPGageDisp(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetHPGageDisp(Ratio(unit));
    // The siege's bar shows its own copies of the gauges.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && battle->waitPlayerController()) battle->waitPlayerController()->SetHPGageDisp(unit);
}

void BattleUnitIconManager::SetPUPIcon(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->SetPUPIcon(unit.GetStatusChange());
}

void BattleUnitIconManager::ChangeGageDisp(const BattleUnit& unit) {
    if (const Ref<BattleUnitIcon> icon = Get(&unit)) icon->ChangeGageDisp(Ratio(unit));
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && battle->waitPlayerController()) battle->waitPlayerController()->ChangeGageDisp(unit);
}

void BattleUnitIconManager::SkilAllUpdate() {
    for (const Ref<BattleUnitIcon>& icon : m_iconList) {
        if (icon && icon->unit() && icon->IsEnableUpdate()) icon->SetHPGageDisp(Ratio(*icon->unit()));
    }
}

void BattleUnitIconManager::FollowCell(BattleUnitIcon& icon, const BattleUnit& unit) {
    if (unit.GetGridPos() == icon.placedCell) return;
    // A walking figure's icon is hidden and laid again when the walk ends.
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit); figure && figure->IsMoving()) return;
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) {
        battle->SetOffsetBattleIcon(const_cast<BattleUnit&>(unit), unit.GetGridPos(),
                                    BattleMainManager::BATTLEICON_OFFSET_X);
    } else {
        SetPos(unit, 0);
    }
}

void BattleUnitIconManager::Update() {
    // The commanders' faces come with the small icons that every screen shares.
    SmallIconLoader& faces = SmallIconLoader::GetInstance();
    if (faces.isLoaded() && !faces.IsCreatedAtlasAll() && faces.IsEnd()) faces.CreateAtlas();
    std::erase_if(m_iconList, [](const Ref<BattleUnitIcon>& icon) { return !icon; });
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // Between the steps, with no unit chosen, every living unit that the player may see shows its icon again: the
    // steps hide icons while they play and show those that they need. Before the battle's start none shows.
    const bool settled = battle && battle->isEndProc() && !battle->GetCurrentUnit() &&
                         battle->hiddenUIMode == BattleHiddenUI::None &&
                         battle->mode() != BattleMode::BattleNotStartedYet;
    for (const Ref<BattleUnitIcon>& icon : m_iconList) {
        const auto unit = icon->unit();
        if (!unit) continue;
        // The steps leave the rules' unit where and as they decided; its icon catches up with its cell and its
        // soldiers, moving only when they changed.
        FollowCell(*icon, *unit);
        // A walk that ended without its step, as when the queue was cleared, still brings the icon back.
        if (icon->walkHidden >= 0) {
            const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit);
            if (!figure || !figure->IsMoving()) icon->walkStill += Time::UnscaledDelta();
            icon->walkHidden += Time::UnscaledDelta();
            if (icon->walkStill > kWalkShowAfter || icon->walkHidden > kWalkLongest) {
                if (battle)
                    battle->SetOffsetBattleIcon(*unit, unit->GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
                SetAlpha(*unit, 1);
                icon->walkHidden = -1;
            }
        }
        if (BattleUnitIcon::GaugeFill(Ratio(*unit)) != icon->targetAmount()) icon->ChangeGageDisp(Ratio(*unit));
        // A unit still to march in shows no icon either; once the playback rests, nobody is left unseen.
        const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit);
        if (settled && figure && figure->DispScale() <= 0) figure->SetDispScale(1);
        if (unit->isDead() || IsUnDispIncubationUnit(*unit) || (figure && figure->DispScale() <= 0)) {
            SetAlpha(*unit, 0);
        } else if (settled && icon->allAlpha() != 1) {
            SetAlpha(*unit, 1);
        }
        if (icon->allAlpha() == 1 && icon->shownSkillPoint != unit->skillpoint) {
            icon->shownSkillPoint = unit->skillpoint;
            icon->SetDispSkillSprite(*unit, false);
        }
    }
}

namespace {

std::vector<Ref<BalloonClearance>>& Clearances() {
    static std::vector<Ref<BalloonClearance>> clearances;
    return clearances;
}

}  // namespace

DEFINE_COMPONENT(BalloonClearance) {}

void BalloonClearance::OnEnable() {
    Clearances().push_back(Ref<BalloonClearance>(this));
}

void BalloonClearance::OnDisable() {
    std::erase_if(Clearances(), [this](const Ref<BalloonClearance>& panel) { return !panel || panel.Get() == this; });
}

std::vector<Rect> BalloonClearance::Shown() {
    std::vector<Rect> shown;
    for (const Ref<BalloonClearance>& panel : Clearances()) {
        const Ref<Widget> picture = panel ? panel->Object()->GetComponentInChildren<Widget>() : Ref<Widget>{};
        if (picture && picture->IsEnabled() && panel->Object()->IsActiveInTree())
            shown.push_back(picture->ScreenRect());
    }
    return shown;
}

DEFINE_COMPONENT(BadgeClearance) {
    BINDS(m_picture);
    SETTINGS(m_part, m_inLesson);
}

Ref<SceneObject> BadgeClearance::Part() const {
    return m_part ? m_part : m_picture ? m_picture->Object() : Ref<SceneObject>();
}

void BadgeClearance::Update() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const Ref<SceneObject> part = Part();
    if (!m_picture || !part || !battle) return;
    const Ref<BattleUnitIconManager> icons = battle->GetIconManager();
    // A part put out is measured where it would stand, so that it comes back as soon as its place is clear.
    // A control swollen to be told of, as the lesson swells the mark of the troops, is what the player is to look
    // at: it stands, whatever lies under it.
    const bool toldOf = Object()->LocalScale().x > 1;
    const bool applies = (!m_inLesson || battle->LessonHoldsBoard()) && !toldOf;
    const bool covers = applies && icons && icons->AnyUnitWithin(m_picture->ScreenRect());
    if (covers && part->IsActive()) {
        part->SetActive(false);
        m_steppedAside = true;
    } else if (!covers && m_steppedAside) {
        part->SetActive(true);
        m_steppedAside = false;
    }
}

}  // namespace tw
