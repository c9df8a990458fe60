/*
 * Switches a figure between two parallel sprite sets, the usual one and the event one, by taking
 * the expression's value as the index into the set that shows it, and keeps the eye overlay in
 * step.
 */
#include "game/title/CharaDispController.h"

#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// Shows the sprite of `emission` and hides the others, but for the one that no change switches.
void ShowOnly(const std::vector<Ref<Sprite>>& sprites, eEmission emission, int unswitched) {
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        // An expression whose value matches no index hides each sprite but the unswitched one.
        if (i != unswitched) sprites[i]->SetActive(i == static_cast<int>(emission));
    }
}

}  // namespace

DEFINE_COMPONENT(CharaDispController) {
    BINDS(m_SpriteCharaArray, m_SpriteEyeDiff, m_SpriteEventCharaArray, m_Panel);
}

void CharaDispController::Setup() {
    for (const Ref<Sprite>& sprite : m_SpriteCharaArray) sprite->SetActive(false);
    m_SpriteEyeDiff->SetActive(false);
}

void CharaDispController::ChangeEmission(eEmission emission) {
    // Hiding the event set first undoes an earlier ChangeEmissionAddEvent, so that the two sets
    // don't show together.
    for (const Ref<Sprite>& sprite : m_SpriteEventCharaArray) sprite->SetActive(false);
    m_Emission = emission;
    ShowOnly(m_SpriteCharaArray, emission, kUnswitched);
    m_SpriteEyeDiff->SetActive(emission == eEmission::eNormal);
}

void CharaDispController::ChangeEmissionAddEvent(eEmission emission, bool bEvent) {
    if (!bEvent) return ChangeEmission(emission);
    for (const Ref<Sprite>& sprite : m_SpriteCharaArray) sprite->SetActive(false);
    m_Emission = emission;
    ShowOnly(m_SpriteEventCharaArray, emission, kUnswitched);
    m_SpriteEyeDiff->SetActive(false);
}

}  // namespace tw
