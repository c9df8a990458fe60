#include "game/battle/units/BattleFiercePoints.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;

/// The badge stands at the lower right of the unit's feet, in chip pixels, over every figure of the board.
constexpr Vector2 kBadgeAt{22, -2}, kBuildingBadgeAt{30, 46};
constexpr float kIconSize = 15, kPointsSize = 13;
constexpr int kBadgeDepth = 1900;
constexpr Color kPointsColor = Color::FromBytes(0xff, 0xe6, 0x8c), kPointsEdge = Color::FromBytes(0x1a, 0x12, 0x0c);
/// The "+" text floats up for this long; the lights leave in the frame after it and the count takes the points
/// this long after they leave.
constexpr float kRiseTextSeconds = 1.5f, kRiseTextScale = 1.5f, kCountAfter = 1;
/// The lights leave from this high over the place of the fall, in the board's pixels at zoom 1.
constexpr float kLightsAbove = 128;
/// The third digit of a side's count is where the lights land.
constexpr size_t kLandingDigit = 2;
/// The lights are the pale green of what comes back to a side.
constexpr Color kLightsColor{0.6f, 1, 0.7f, 1};

float Px() {
    return BattleMapChipManager::chipScale();
}

bool FallShown(const BattleUnit& unit) {
    return BattleUnitObject::IsFallShown(unit) && BattleBuildingUnitObject::IsFallShown(unit);
}

/// Whether the unit stands still and seen on the board.
bool Standing(const BattleUnit& unit) {
    if (unit.isDead()) return false;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit))
        return figure->IsDrawn() && !figure->IsMoving() && figure->DispScale() > 0;
    if (const Ref<BattleBuildingUnitObject> building = BattleBuildingUnitObject::Of(unit)) {
        using eState = BattleBuildingUnitObject::eState;
        return building->GetState() == eState::Idle || building->GetState() == eState::WaitBuildingLessen;
    }
    return false;
}

}  // namespace

namespace BattleFiercePoints {

bool Counted(const Battle& battle) {
    // The screen's entry knows a siege before the rules' regulation does.
    return (battle.isUnitedSiege() || BattleEntryInfo::isUnitedSiege()) && !battle.settings.isUnitedFront;
}

bool Earned(const Battle& battle, const BattleUnit& fallen, const BattleUnit* assailant) {
    return Counted(battle) && assailant && assailant->corps != eCorps::Enemy && assailant->corps != fallen.corps;
}

std::string BadgeText(int points) {
    return std::to_string(points);
}

std::string RiseText(int points) {
    return "+" + std::to_string(points);
}

}  // namespace BattleFiercePoints

// ---- The badge

DEFINE_COMPONENT(BattleFierceBadge) {}

Ref<BattleFierceBadge> BattleFierceBadge::Create(const Ref<SceneObject>& shown, BattleUnit& unit) {
    if (!shown) return {};
    const Ref<SceneObject> object = SceneObject::Create("FiercePoint", shown);
    const Vector2 at = unit.IsBuilding() ? kBuildingBadgeAt : kBadgeAt;
    object->SetLocalPosition({at * Px(), -0.1f});
    const Ref<BattleFierceBadge> badge = object->AddComponent<BattleFierceBadge>();
    badge->m_unit = unit.weak_from_this();
    const Ref<SceneObject> icon = SceneObject::Create("Icon", object);
    badge->m_icon = icon->AddComponent<Sprite>();
    badge->m_icon->SetAtlas(Atlas::Load("BattleUnit"));
    badge->m_icon->SetSpriteName("UI_main_FPIcon");
    badge->m_icon->SetSize(Vector2(kIconSize * Px()));
    badge->m_icon->SetDepth(kBadgeDepth);
    const Ref<SceneObject> points = SceneObject::Create("Points", object);
    points->SetLocalPosition({kIconSize * 0.5f * Px(), 0, 0});
    badge->m_label = points->AddComponent<Label>();
    badge->m_label->SetPivot(Pivot::Left);
    badge->m_label->SetFontSize(kPointsSize * Px());
    badge->m_label->SetColor(kPointsColor);
    badge->m_label->SetEffect(LabelEffect::Outline);
    badge->m_label->SetEffectColor(kPointsEdge);
    badge->m_label->SetDepth(kBadgeDepth + 1);
    badge->Update();
    return badge;
}

bool BattleFierceBadge::IsShown() const {
    return m_icon && m_icon->Object()->IsActive();
}

void BattleFierceBadge::Update() {
    const auto unit = m_unit.lock();
    if (!unit) return;
    const bool shown = BattleFiercePoints::Counted(unit->GetBattle()) && Standing(*unit);
    m_icon->Object()->SetActive(shown);
    m_label->Object()->SetActive(shown);
    if (shown) m_label->SetText(BattleFiercePoints::BadgeText(unit->fiercePoint));
}

// ---- The rise into the count

DEFINE_COMPONENT(BattleFierceRise) {}

Ref<BattleFierceRise> BattleFierceRise::Start(BattleUnit& fallen, const BattleUnit* assailant) {
    if (!BattleFiercePoints::Earned(fallen.GetBattle(), fallen, assailant)) return {};
    const Ref<SceneObject> shown = BattleUnitObject::ShownOf(fallen);
    if (!shown) return {};
    // It lives beside the unit's object, so that the unit's fall does not take it along.
    const Ref<SceneObject> object = SceneObject::Create("FierceRise", shown->Parent());
    const Ref<BattleFierceRise> rise = object->AddComponent<BattleFierceRise>();
    rise->m_unit = fallen.weak_from_this();
    rise->m_corps = assailant->corps;
    return rise;
}

void BattleFierceRise::Update() {
    const auto unit = m_unit.lock();
    switch (m_state) {
        case eState::WaitFall:
            if (unit && !FallShown(*unit)) return;
            if (unit) Rise(*unit);
            m_state = eState::Rising;
            m_stateCnt = 0;
            return;
        case eState::Rising:
            m_stateCnt += Time::Delta();
            if (m_stateCnt <= kCountAfter) return;
            if (const Ref<BattleMainManager> screen = BattleMainManager::Instance(); screen && screen->battleStatus())
                screen->battleStatus()->UpdateFiercePoint(m_corps);
            m_state = eState::Done;
            Object()->Destroy();
            return;
        case eState::Done: return;
    }
}

void BattleFierceRise::Rise(const BattleUnit& unit) {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const Ref<BattleGridManager>& grid = BattleObject::s_Grid;
    const Ref<SceneObject> shown = BattleUnitObject::ShownOf(unit);
    if (!effects || !grid || !shown || !shown->Parent()) return;
    // The text floats over the unit's cell; over a tall building, as much higher as it is tall.
    const Vector2 cell = grid->GridPosToBGPos(unit.GetGridPos()) + grid->xAxis() + grid->yAxis();
    const float tall = static_cast<float>(std::max(unit.size.y - 1, 0)) * 16 * Px();
    const Vector3 over = shown->Parent()->TransformPoint({cell.x, cell.y + tall, 0});
    effects->ActivateUnitMessageEffect(effects->Object()->InverseTransformPoint(over), {},
                                       BattleFiercePoints::RiseText(unit.fiercePoint), Color::White(), 0, true, {},
                                       nullptr, clsCommonDefine::UiMiddleGame,
                                       BattleUnitMessage::eMoveType::FromUnder_ToUp, true, kRiseTextSeconds,
                                       UITweener::Style::Once, kRiseTextScale, 0.1f, true);
    const Ref<BattleMainManager> screen = BattleMainManager::Instance();
    const Ref<BattleStatus> status = screen ? screen->battleStatus() : Ref<BattleStatus>();
    if (!status) return;
    const std::vector<Ref<Label>>& digits = m_corps == eCorps::East ? status->m_labelEastFP : status->m_labelWestFP;
    if (digits.size() <= kLandingDigit || !digits[kLandingDigit]) return;
    const SceneObject& space = *effects->Object();
    const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
    const Vector3 from = space.InverseTransformPoint(shown->Position()) + Vector3(0, kLightsAbove * zoom + tall, 0);
    const Vector3 to = space.InverseTransformPoint(digits[kLandingDigit]->Object()->Position());
    m_lights = effects->ActivateRisingEffect(from, to, {}, kLightsColor, false, 3, false, 15);
}

void BattleFierceRise::OnDestroy() {
    if (m_lights > 0 && BattleAnimEffectManager::Instance()) BattleAnimEffectManager::Instance()->Deactivate(m_lights);
}

}  // namespace tw
