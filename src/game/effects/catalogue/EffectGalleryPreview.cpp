/*
 * Turns the list of effect names into pages of live effects and keeps them playing. ShowPage
 * builds a page: it drops the old effects, fills the labels, and adds one ticket and one Shown
 * record per effect, in matching order. Update walks both lists by the same index, moves the
 * effects that are marked as moving and restarts those that have been idle long enough. Effects
 * need both the effect manager and the atlas, so a page asked for too early gets its labels alone,
 * and Update builds it again once both are there.
 */
#include "game/effects/catalogue/EffectGalleryPreview.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/catalogue/CatalogueAtlas.h"
#include "game/effects/runtime/EffectManagerEx.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// The UI's units in a world unit: the UI is 640 units high, which is 2 world units.
constexpr float kUIUnitsPerWorldUnit = 320;

}  // namespace

DEFINE_COMPONENT(EffectGalleryPreview) {
    SETTINGS(m_atlasScene, m_atlasID, m_title, m_effectNames, m_effectRaise, m_replayDelay, m_effectZoom,
             m_movingEffects, m_moveRadius, m_moveTurns);
    BINDS(m_names, m_pageLabel);
    BUTTONS(OnClickButton, ButtonPrev, ButtonNext, ButtonReplay);
}

// Rounds up, so 25 names in 12 cells give (25 + 11) / 12 = 3 pages. An empty list still counts as
// one page, which keeps the clamp in ShowPage valid.
int EffectGalleryPreview::PageCount() const {
    const int cells = std::max(CellsPerPage(), 1);
    return std::max(1, (static_cast<int>(m_effectNames.size()) + cells - 1) / cells);
}

void EffectGalleryPreview::Awake() {
    // m_atlas stays null if the atlas was already loaded, so OnDestroy destroys just the scene
    // that this gallery loaded itself.
    if (!CatalogueAtlas::IsLoaded(m_atlasID)) m_atlas = Scenes::Load(m_atlasScene);
}

void EffectGalleryPreview::OnDestroy() {
    // The effects go before the atlas that they draw with.
    Clear();
    if (m_atlas) m_atlas->Destroy();
}

void EffectGalleryPreview::Clear() {
    if (EffectManagerEx::Instance) {
        for (const AssetTicket ticket : m_tickets) EffectManagerEx::Instance->Delete(ticket);
    }
    m_tickets.clear();
    m_shown.clear();
}

void EffectGalleryPreview::ShowPage(int page) {
    Clear();
    m_page = std::clamp(page, 0, PageCount() - 1);
    const bool ready = EffectManagerEx::Instance && CatalogueAtlas::IsLoaded(m_atlasID);
    // -1 can't equal a clamped page number, so Update keeps calling ShowPage until the page has
    // been built with its effects.
    m_shownPage = ready ? m_page : -1;
    if (m_pageLabel) m_pageLabel->SetText(fmt::format("{} {} / {}", m_title, m_page + 1, PageCount()));
    for (int cell = 0; cell < CellsPerPage(); ++cell) {
        const size_t index = static_cast<size_t>(m_page * CellsPerPage() + cell);
        const Ref<Label>& label = m_names[cell];
        if (!label) continue;
        label->SetText(index < m_effectNames.size() ? m_effectNames[index] : "");
        if (index >= m_effectNames.size() || !ready) continue;
        // The effects play in world space, which the effect camera sees as the UI sees its own.
        const Vector3 at =
            (label->Object()->Position() + Vector3(0, m_effectRaise / kUIUnitsPerWorldUnit, 0)) * m_effectZoom;
        m_tickets.push_back(EffectManagerEx::Instance->Create(m_effectNames[index], 1,
                                                              clsCommonDefine::EffectMiddleGame,
                                                              EffectManagerEx::eType::Particles, at, true, false));
        m_shown.push_back(
            {.moving = std::ranges::find(m_movingEffects, m_effectNames[index]) != m_movingEffects.end()});
    }
}

void EffectGalleryPreview::Update() {
    if (!EffectManagerEx::Instance || !CatalogueAtlas::IsLoaded(m_atlasID)) return;
    if (m_shownPage != m_page) ShowPage(m_page);
    m_clock += Time::Delta();
    EffectManagerEx& effects = *EffectManagerEx::Instance;
    for (size_t i = 0; i < m_tickets.size(); ++i) {
        const Ref<SceneObject> object = effects.GetEffect(m_tickets[i]);
        const Ref<EffectBase> effect = ComponentOf<EffectBase>(object);
        if (!effect) continue;
        Shown& shown = m_shown[i];
        if (shown.moving) Move(*effect, shown);
        if (effect->IsActive() || effect->IsAlive()) {
            shown.idleSeconds = 0;
            continue;
        }
        shown.idleSeconds += Time::Delta();
        // The idle time is not reset here but when the effect is next seen active, so an
        // activation that doesn't take is tried again in the next frame.
        if (shown.idleSeconds >= m_replayDelay) effect->Activate();
    }
}

// Each place is the stored base plus an offset, never the last place plus a step, so no drift
// builds up. Doubling the angle for y at half the height makes the path a figure of eight on its
// side: at an eighth of a turn the offset is about (0.71, 0.5) radii, at a quarter it is back at
// the centre.
void EffectGalleryPreview::Move(EffectBase& effect, Shown& shown) const {
    if (shown.bases.empty()) {
        for (int id = 0; id < effect.GetLocatorCount(); ++id) {
            if (const Ref<SceneObject> locator = effect.GetLocator(id)) shown.bases.push_back(locator->Position());
        }
    }
    const float angle = m_clock * m_moveTurns * 2 * 3.14159265F;
    const float radius = m_moveRadius / kUIUnitsPerWorldUnit * m_effectZoom;
    const Vector3 offset(std::cos(angle) * radius, std::sin(angle * 2) * radius * 0.5F, 0);
    for (int id = 0; id < std::ssize(shown.bases); ++id) {
        if (const Ref<SceneObject> locator = effect.GetLocator(id)) locator->SetPosition(shown.bases[id] + offset);
    }
}

void EffectGalleryPreview::OnButtonPrev() {
    ShowPage(m_page == 0 ? PageCount() - 1 : m_page - 1);
}

void EffectGalleryPreview::OnButtonNext() {
    ShowPage(m_page + 1 == PageCount() ? 0 : m_page + 1);
}

// Showing the same page again deletes its effects and makes new ones, so they all start together.
void EffectGalleryPreview::OnButtonReplay() {
    ShowPage(m_page);
}

}  // namespace tw
