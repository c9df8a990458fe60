// A developer's gallery of the catalogue's effects: it makes each effect of its list by name, a page of them at a
// time, each in its cell and named beneath it, activates them, and activates a one-shot effect again whenever its
// play has ended, so that every effect can be looked at. Only the gallery scene holds it; the game never loads it.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/core/assets/AssetTicket.h"

namespace tw {

class EffectBase;
class Label;

class EffectGalleryPreview : public Component {
    COMPONENT(EffectGalleryPreview, Component);

public:
    int PageCount() const;
    int Page() const { return m_page; }
    /// The tickets of the page's effects, in the order of the list.
    const std::vector<AssetTicket>& Tickets() const { return m_tickets; }
    void ShowPage(int page);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnButtonPrev();
    void OnButtonNext();
    void OnButtonReplay();
    void Clear();
    int CellsPerPage() const { return static_cast<int>(m_names.size()); }

    /// The scene of the atlas that the effects draw with, loaded for as long as the gallery is open.
    std::string m_atlasScene = "EffectCatalogueAtlas";
    /// The number of the atlas that it builds.
    int m_atlasID = 1;
    Ref<SceneObject> m_atlas;
    /// The gallery's title, which the page number follows.
    std::string m_title = "効果見本";
    /// The effects' names, in the order in which the pages show them.
    std::vector<std::string> m_effectNames;
    /// One label under each cell; the table of the scene places them, and the effects play above them.
    std::vector<Ref<Label>> m_names;
    Ref<Label> m_pageLabel;
    /// How far above its label an effect plays, in UI units.
    float m_effectRaise = 60;
    /// A one-shot effect that has ended waits this long, in seconds, before it plays again.
    float m_replayDelay = 0.6F;
    /// The effects whose locators the gallery moves round a small circle, to show how they follow them.
    std::vector<std::string> m_movingEffects;
    /// The orthographic size of the scene's effect camera: with a wider view, effects laid out for a whole battle
    /// field fit their cells. The effects are placed under their labels as that camera sees them.
    float m_effectZoom = 1;
    /// The circle's radius in UI units, and its turns a second.
    float m_moveRadius = 36;
    float m_moveTurns = 0.5F;

    int m_page = 0;
    /// The page whose effects are out; none until the effect system and the atlas are there.
    int m_shownPage = -1;
    /// What the gallery keeps of an effect on show.
    struct Shown {
        bool moving = false;
        float idleSeconds = 0;
        /// The locators' places when the effect appeared, which the circle runs round.
        std::vector<Vector3> bases;
    };
    void Move(EffectBase& effect, Shown& shown) const;

    std::vector<AssetTicket> m_tickets;
    std::vector<Shown> m_shown;
    float m_clock = 0;
};

}  // namespace tw
