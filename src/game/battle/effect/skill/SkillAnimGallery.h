// A developer's page of the skill animations, which the game never loads: it lays a small board of map chips with a
// few soldiers on it and plays one skill animation at a time over it, through the battle's effect manager and its
// templates, again whenever the animation's wait is over. The driver opens it with "scene SkillAnimGallery";
// tests/journeys/skill-anim-gallery.drive turns its pages.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleAnimEffectManager;
class Label;

class SkillAnimGallery : public Component {
    COMPONENT(SkillAnimGallery, Component);

public:
    using eEffect = BattleSkillParam::eAttackSkillEffectID;
    /// One page: the animation of an effect id in a tint, seen for its skill's wait.
    /// What a page shows besides a skill's animation: the strike from behind and the smoke a unit hides in.
    /// The symbols over a unit in the short presentation, the bursts at the fierce-point counters and the clear
    /// bonus's sparkle. A unit's tolerance hardened, weakened or its effects cancelled; its reflecting ward granted, or
    /// flashing as a skill or a blow bounces off it.
    enum class eExtra {
        None,
        BackStab,
        Smoke,
        SymbolUp,
        SymbolDown,
        SymbolCancel,
        CounterBurst,
        ClearBonus,
        TurnDown,
        TurnUp,
        Gravity,
        CastleFall,
        ToleranceUp,
        ToleranceDown,
        ToleranceCancel,
        WardGranted,
        WardSkillBounced,
        WardAttackBounced
    };
    struct Entry {
        const char* title;
        eEffect effect;
        BattleSkillParam::eEffectColor tint;
        float wait;
        eExtra extra = eExtra::None;
    };
    static const std::vector<Entry>& Entries();

    int Page() const { return m_page; }
    /// The manager's ids of the page's animations.
    const std::vector<int>& Playing() const { return m_playing; }
    void ShowPage(int page);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnButtonPrev();
    void OnButtonNext();
    void OnButtonReplay();
    void LayBoard();
    void Play();
    /// The animations aimed at the middle cell, or played by soldiers of the page's own.
    void PlayAimed(eEffect effect);
    /// The light of a skill sent back to its user (返し矢の光).
    void PlayThrownBack();
    void PlayHomingLaser();
    void PlayDimSlash();
    /// The ricochet or the many-way shot, once at each struck soldier in turn.
    void PlayOneAfterAnother(bool ricochet);
    /// The rush, or the charge that goes `through`.
    void PlayCharge(bool through);
    void PlayExtra(eExtra extra);
    void PlayBackStab();
    void PlayStatusSymbol(eExtra extra);
    void PlayCounterBursts();
    void PlayWard(eExtra extra);
    /// Keeps the id of an animation that was started.
    void Keep(int id);
    /// Draws the effect of `id` in the board's layer; returns the id.
    int OnBoard(int id) const;
    void Stop();
    /// A soldier of the page's own on a cell, for an animation that moves or copies it.
    Ref<SceneObject> MakeActor(GridCell cell, const char* sprite);
    /// The world point of a board cell's middle.
    Vector3 Cell(GridCell cell) const;

    Ref<BattleAnimEffectManager> m_effects;
    Ref<SceneObject> m_board;
    Ref<Label> m_pageLabel;
    Ref<Label> m_nameLabel;
    int m_page = 0;
    float m_clock = 0;
    std::vector<int> m_playing;
    BattleSkillParam::Element m_skill;
    /// A soldier that a page's animation carries about itself, made for the page and gone with it.
    Ref<SceneObject> m_actor;
};

}  // namespace tw
