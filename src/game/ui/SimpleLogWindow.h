#pragma once

#include <string>
#include <vector>

#include "game/ui/SimpleLogItem.h"

namespace tw {

class Panel;

/// A small overlay with a running log of one-line messages, added at the bottom. When the lines overflow, or when no
/// line has come for DISP_LOG_TIME, the log scrolls up and the oldest line leaves at the top. It fades in with tween
/// group 10 played backwards and out with group 11 played forwards, whose ends come to TweenEnd.
class SimpleLogWindow : public Component {
    COMPONENT(SimpleLogWindow, Component);

public:
    static constexpr int TWGRP_CONTENTS_CHANGE_L_GRP = 10;
    static constexpr int TWGRP_CONTENTS_CHANGE_R_GRP = 11;
    /// Units a frame.
    static constexpr float SCROLL_SPEED = 3;
    static constexpr float DISP_LOG_TIME = 2;
    /// What the clip keeps free of lines.
    static constexpr float kClipMargin = 18;

    /// An empty text, or a line that the log holds already for the same user, is ignored.
    void Log(SimpleLogItem::eType type, int userID, const std::string& text);
    void Delete();
    void Init();
    void Disp();
    void Hide();
    void TweenEnd();
    /// Switches the window off at once; it still counts as shown.
    void HideImmediate();
    void DispOn();
    void DispOff();

    int count() const { return static_cast<int>(m_logs.size()); }
    const std::vector<Ref<SimpleLogItem>>& GetLogs() const { return m_logs; }
    void SetLogs(const std::vector<std::string>&) {}

    bool disp() const { return m_disp; }
    bool autoDeleteScrolling() const { return m_autoDeleteScrolling; }
    float maxHeight() const { return m_maxHeight; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ScrollUp();
    void DropLeavingLine();

    Ref<SceneObject> m_root;
    Ref<SceneObject> m_lineTemplate;
    Ref<Panel> m_panel;
    std::vector<Ref<SimpleLogItem>> m_logs;
    float m_baseH = 0;
    float m_logTimer = DISP_LOG_TIME;
    Ref<SceneObject> m_dispRoot;
    bool m_disp = false;
    bool m_autoDeleteScrolling = false;
    float m_maxHeight = 0;
};

}  // namespace tw
