/*
 * Shows or hides the swipe prompt, restarts its hand tween and keeps the sensor's release until it
 * is read.
 */
#include "game/shop/gacha/anim/ShopGachaAnimUIController.h"

#include "engine/SceneObject.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(ShopGachaAnimUIController) {
    BINDS(m_SpriteHand);
    HANDLERS(OnReleaseSencer);
}

void ShopGachaAnimUIController::Setup() {
    m_bReleaseSencer = false;
    Object()->SetActive(false);
}

void ShopGachaAnimUIController::EnableSwipeObject() {
    // A release left from an earlier prompt would otherwise count as the answer to this one.
    m_bReleaseSencer = false;
    Object()->SetActive(true);
    // Rewinds first, so that a second showing starts the stroke from its beginning.
    ResetTween(Ref<SceneObject>(m_SpriteHand->Object()), true, TWEEN_GROUP);
    PlayTween(Ref<SceneObject>(m_SpriteHand->Object()), true, TWEEN_GROUP);
}

void ShopGachaAnimUIController::DisableSwipeObject() {
    ResetTween(Ref<SceneObject>(m_SpriteHand->Object()), true, TWEEN_GROUP);
    Object()->SetActive(false);
}

}  // namespace tw
