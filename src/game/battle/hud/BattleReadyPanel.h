#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class TextInput;
class UITweener;

/// The field in which the player writes to the other lords while a united siege waits for its start. Its send button
/// and its field's enter go to the battle log's send, which takes the text from here until the siege begins.
class BattleReadyPanel : public Component {
    COMPONENT(BattleReadyPanel, Component);

public:
    static inline Ref<BattleReadyPanel> Instance;

    /// Rises into view (fading in), or sinks and fades away and is then switched off.
    void Show(bool shown);
    /// Shown, or still on its way.
    bool IsShown() const;
    /// What is written and not yet sent.
    const std::string& Text() const;
    /// Empties the field, which shows its hint again.
    void Clear();
    /// Bound to the send button and the field's enter.
    void OnClickEnter();
    void OnTweenEnd(Ref<UITweener> tween);

    Ref<TextInput> m_InputReady;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_shown = false;
};

}  // namespace tw
