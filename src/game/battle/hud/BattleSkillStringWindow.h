#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Label;
class Sprite;
class UITweener;

/// The caption over the board while a skill is played: the skill's name and, below it, what it does. Each frame
/// follows the width of its text. The scene keeps it hidden until a skill is played.
class BattleSkillStringWindow : public Component {
    COMPONENT(BattleSkillStringWindow, Component);

public:
    static constexpr int TWEEN_GROUP = 104;
    /// What each frame adds to its text's width, and its height.
    static constexpr float NAME_MARGIN = 128, NAME_HEIGHT = 80, EXPLAIN_MARGIN = 54, EXPLAIN_HEIGHT = 90;

    /// Shows the name and the explanation, each with its frame; an empty one is left out.
    void UpdateInfo(const std::string& name, const std::string& explain);
    void Open(bool reset = true);
    void Close();
    bool disp() const { return m_disp; }
    void OnTweenEnd(Ref<UITweener> tweener);

    Ref<Sprite> m_frame;
    Ref<Label> m_label;
    Ref<Sprite> m_frameExplain;
    Ref<Label> m_labelExplain;

private:
    bool m_disp = false;
};

}  // namespace tw
