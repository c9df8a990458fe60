/*
 * Plays brief effects on the board for a unit that falls, smokes, survives or revives. Each
 * function looks up the unit's figure and draws nothing without one; otherwise it places flashes
 * at chip-pixel offsets from the figure's feet, in the space of the figure's parent. Survival and
 * revival also play a sound, which does not depend on the figure. Nothing is kept here between
 * calls.
 */
#include "game/battle/units/BattleLifeShow.h"

#include <cmath>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleBGZoomController.h"
#include "game/battle/effect/skill/BattleConcentrateEffect.h"
#include "game/battle/units/BattleShot.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/core/SoundManager.h"
#include "game/rules/BattleUnit.h"

namespace tw::BattleLifeShow {
namespace {

/// Puffs of smoke about the figure, in chip pixels from its feet, with their sizes and delays.
struct Puff {
    float x, y, size, delay;
};
// The delays let the cloud climb: the first puff is low at 10, the last highest at 34.
constexpr Puff kPuffs[] = {{0, 10, 1.4f, 0}, {-14, 22, 1.1f, 0.12f}, {14, 18, 1.2f, 0.2f}, {0, 34, 1.0f, 0.3f}};
constexpr float kPuffSeconds = 1.1f, kRevivalSeconds = 0.6f;
// Taken off the z of the feet, so that the effects stand before the figure instead of in its
// plane.
constexpr float kInFront = 2;
constexpr int kSurvivalSparks = 8;

float Px() {
    return BattleMapChipManager::chipScale();
}

}  // namespace

void ShowFall(const BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (!figure) return;
    // A local position is measured in the parent's space, so the flashes must be given that same
    // parent; under the figure itself the offset would count twice.
    const Vector3 feet = figure->Object()->LocalPosition();
    for (const Puff& puff : kPuffs) {
        BattleShot::Flash(figure->Object()->Parent(), "BattleHits_smoke",
                          feet + Vector3(puff.x * Px(), puff.y * Px(), -kInFront), puff.size, kPuffSeconds, puff.delay,
                          "FallSmoke");
    }
}

// The size scales the offsets as well as the puffs, which keeps the cloud's shape: at 2 the second
// puff moves to (-28, 44) with size 2.2. Delays and duration stay as they are.
void ShowSmoke(const BattleUnit& unit, float size) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (!figure) return;
    const Vector3 feet = figure->Object()->LocalPosition();
    for (const Puff& puff : kPuffs) {
        BattleShot::Flash(figure->Object()->Parent(), "BattleHits_smoke",
                          feet + Vector3(puff.x * size * Px(), puff.y * size * Px(), -kInFront), puff.size * size,
                          kPuffSeconds, puff.delay, "Smoke");
    }
}

void ShowSurvival(const BattleUnit& unit) {
    // Comes before the figure is looked up, so a unit without one is still heard.
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Intence, 1, 1);
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (!figure) return;
    const Ref<SceneObject> board = figure->Object()->Parent();
    const Vector3 feet = figure->Object()->LocalPosition();
    // A ring of light closes on the unit, and a flash where it holds.
    for (int i = 0; i < kSurvivalSparks; ++i) {
        // Eight steps of 45 degrees round an ellipse centred 30 above the feet: spark 0 stands at
        // (22, 30), spark 2 at (0, 44). Each starts 0.05 after the one before.
        const float angle = static_cast<float>(i) * 6.2831853f / kSurvivalSparks;
        BattleShot::Flash(board, "BattleHits_spark",
                          feet + Vector3(std::cos(angle) * 22 * Px(), (30 + std::sin(angle) * 14) * Px(), -kInFront),
                          1.0f, kRevivalSeconds, 0.05f * static_cast<float>(i));
    }
    // The last spark of the ring starts at 0.35, so a delay of 0.4 brings this flash in just after
    // it; changing the spark count or step means moving this too.
    BattleShot::Flash(board, "BattleHits_spark", feet + Vector3(0, 30 * Px(), -kInFront), 2.2f, kRevivalSeconds, 0.4f);
}

void ShowRevival(BattleUnit& unit) {
    const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Intence, 1, 1);
    if (!figure) return;
    // Lines of force gather on the cell where the unit stands again, and go with the figure's own effects.
    if (const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance()) {
        constexpr float kGatherLift = 0.2f;
        // Without a zoom controller the effect is built for zoom 1.
        const float zoom = BattleBGZoomController::Instance ? BattleBGZoomController::Instance->GetCurrentValue() : 1;
        figure->AddEffect(effects->ActivateConcentrateEffect(zoom, unit, figure->Object(), unit.GetGridPos(), {},
                                                             static_cast<int>(BattleConcentrateEffect::eType::Revive),
                                                             1, kGatherLift));
    }
    // Outside the check for the effect manager, so a revival still gives its light when the
    // gathering lines cannot be made.
    BattleShot::Flash(figure->Object()->Parent(), "BattleHits_spark",
                      figure->Object()->LocalPosition() + Vector3(0, 30 * Px(), -kInFront), 2.5f, kRevivalSeconds, 0,
                      "RevivalLight");
}

}  // namespace tw::BattleLifeShow
