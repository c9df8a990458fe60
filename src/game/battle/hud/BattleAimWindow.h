#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;
class UITweener;
namespace RDHTypes {
struct BattleRegulation;
}

/// The battle's aim, shown at its start: the regulation's victory condition and, in battles against the computer,
/// the special conditions. It fades out one second into the first turn.
class BattleAimWindow : public Component {
    COMPONENT(BattleAimWindow, Component);

public:
    /// The window's width follows its text between these.
    static constexpr float MIN_WIDTH = 220, MAX_WIDTH = 274, HEIGHT = 96;
    /// What the window keeps on each side of its text: its drawn frame, 15 wide, and a little air inside it. The
    /// scene's label shrinks a longer aim to MAX_WIDTH less these two margins.
    static constexpr float FRAME_MARGIN = 19;
    static constexpr float SHOWN_SECONDS = 1;

    /// The victory condition of a regulation; a siege's aim is the enemy keep, and out-scoring the rival side unless
    /// it has none (`noRival`). A battle row or party that the tables lack names no boss.
    static std::string AimText(const RDHTypes::BattleRegulation& regulation, bool unitedSiege, bool noRival);
    /// The victory condition of the regulation's rule, or empty for a rule without one.
    static std::string RuleText(const RDHTypes::BattleRegulation& regulation);
    /// "■特殊条件" and its lines, or empty when the regulation changes neither strength nor town skill.
    static std::string SpecialConditionsText(const RDHTypes::BattleRegulation& regulation);

    /// Chooses the texts for the current battle, sizes the window and fades it in.
    void Setup();
    void Open(bool reset = true);
    void Close();
    bool disp() const { return m_disp; }
    void OnTweenEnd(Ref<UITweener> tweener);

    Ref<Sprite> m_window;
    Ref<Label> m_label;
    Ref<SceneObject> m_ExWindow;
    Ref<Label> m_ExLabel;

protected:
    void Update() override;

private:
    bool m_disp = false;
    float m_stateCnt = 0;
};

}  // namespace tw
