/*
 * Sets up the shared battle stage with its own values, then fires a fixed volley of arrows, hits
 * and muzzle flashes once a period, while one dust effect follows a walking unit. Awake has to
 * fill the stage before an effect is made, because the effects read their scale and atlases from
 * it in SetParams. The tickets from the effect manager are kept so that OnDestroy can delete what
 * is still running before it resets the stage.
 */
#include "game/effects/sprites/BattleSpriteGalleryPreview.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "widgets/Atlas.h"

namespace tw {
namespace {

constexpr const char* kAtlas = "BattleSpriteEffects";
/// The facings of the battle: left top, right top, right bottom, left bottom.
constexpr int kRightBottom = 2;
constexpr int kLeftTop = 0;

}  // namespace

DEFINE_COMPONENT(BattleSpriteWalker) {
    SETTINGS(m_speed, m_reach);
}

void BattleSpriteWalker::Update() {
    Vector3 at = Object()->LocalPosition();
    at.x += m_heading * m_speed * Time::Delta();
    if (std::abs(at.x) > m_reach) m_heading = -m_heading;
    Object()->SetLocalPosition(at);
}

DEFINE_COMPONENT(BattleSpriteGalleryPreview) {
    SETTINGS(m_period, m_unitScale, m_waterFrom);
    BINDS(m_walker);
    BUTTONS(OnClickButton, ButtonReplay);
}

void BattleSpriteGalleryPreview::Awake() {
    BattleSpriteStage& stage = BattleSpriteStage::Current();
    stage.unitScale = m_unitScale;
    stage.atlasHi = stage.atlasAdditive = Atlas::Load(kAtlas);
    stage.effectRoot = Object();
    // One grid step of 60 units: an arrow crosses 300 units in a second at 5 steps a second.
    stage.gridXAxis = {60, 0};
    // The limit is copied into the lambda, so a probe does not reach back into this component. At
    // the default 0, x = 1 is water and x = 0 is still dry.
    stage.isWaterAt = [water = m_waterFrom](Vector2 at) { return at.x > water; };
    // A full clock lets the first Update fire at once instead of one period later.
    m_clock = m_period;
}

void BattleSpriteGalleryPreview::OnDestroy() {
    if (EffectManagerEx::Instance) {
        for (const AssetTicket ticket : m_tickets) EffectManagerEx::Instance->Delete(ticket);
        EffectManagerEx::Instance->Delete(m_dust);
    }
    BattleSpriteStage::Current() = {};
}

void BattleSpriteGalleryPreview::Make(const char* name, EffectParams params) {
    m_tickets.push_back(EffectManagerEx::Instance->Create(
        name, 1, static_cast<clsCommonDefine::eLayer>(Object()->Layer()), EffectManagerEx::eType::Particles, Vector3(0),
        true, true, std::move(params)));
}

void BattleSpriteGalleryPreview::Fire() {
    const Ref<SceneObject> here = Object();
    // Effects that have ended by themselves are dropped here, or the list would grow with each
    // volley.
    std::erase_if(m_tickets, [](AssetTicket ticket) { return !EffectManagerEx::Instance->IsContain(ticket); });
    // A level arrow bends upwards; a knife flies straight; a resting arrow sticks and leaves a hit.
    Make("EffectArrow", {Vector3(-120, 150, 0), Vector3(-420, 150, 0), here, 0.0F, 1.5F, 0.0F});
    Make("EffectArrow",
         {Vector3(-120, 40, 0), Vector3(-420, 70, 0), here, 0.0F, 1.5F, 0.2F, std::string("kunai_00"), 8.0F});
    Make("EffectArrow",
         {Vector3(-140, -90, 0), Vector3(-420, -60, 0), here, 0.0F, 1.5F, 0.4F, std::string("arrow_00"), 6.0F, true});
    Make("EffectHit", {Vector3(60, 140, 0), here, 0.0F, 0.0F, 2.0F, 0.3F});
    Make("EffectMuzzleFlash", {kRightBottom, Vector3(0), Vector3(260, 120, 0), here, 25.5F, 0.0F, 1.8F, 0.1F});
    // The last argument is the tolerance: -1 picks the other shot sound, while the flash above
    // leaves it out and gets 0.
    Make("EffectMuzzleFlash", {kLeftTop, Vector3(0), Vector3(260, -20, 0), here, -25.5F, 0.0F, 1.8F, 0.5F, -1.0F});
}

void BattleSpriteGalleryPreview::Update() {
    if (!EffectManagerEx::Instance) return;
    if (m_dust == kNoTicket && m_walker) {
        m_dust = EffectManagerEx::Instance->Create(
            "EffectSandDust", 1, static_cast<clsCommonDefine::eLayer>(Object()->Layer()),
            EffectManagerEx::eType::Particles, Vector3(0), true, false, {m_walker, Object(), 8.0F, 3.0F, 0.0F});
    }
    m_clock += Time::Delta();
    if (m_clock < m_period) return;
    // Starting again from zero means that a very long frame gives one volley, not several in a
    // row.
    m_clock = 0;
    Fire();
}

void BattleSpriteGalleryPreview::OnButtonReplay() {
    m_clock = m_period;
}

}  // namespace tw
