/*
 * Stacks cloned lines downwards below m_root and moves them up as they overflow or age. Log
 * appends under the last line; Update then measures the stack, scrolls it if needed and drops at
 * most one line a frame. ScrollUp and DropLeavingLine share m_baseH, the height at which the first
 * line stands while the log scrolls.
 */
#include "game/ui/SimpleLogWindow.h"

#include <algorithm>

#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(SimpleLogWindow) {
    BINDS(m_root, m_lineTemplate, m_panel);
    HANDLERS(TweenEnd);
}

void SimpleLogWindow::Awake() {
    m_maxHeight = m_panel->ClipRange().w - kClipMargin;
    m_dispRoot = Object()->Find("ClippingArea");
}

void SimpleLogWindow::Log(SimpleLogItem::eType type, int userID, const std::string& text) {
    if (text.empty()) return;
    // Only lines still held count as duplicates, so a message may come again once it has scrolled
    // out.
    if (std::ranges::any_of(m_logs, [&](const Ref<SimpleLogItem>& line) { return line->Exists(userID, text); })) {
        return;
    }
    const Ref<SceneObject> object = m_lineTemplate->Clone(m_root);
    object->SetActive(true);
    const Ref<SimpleLogItem> line = object->GetComponent<SimpleLogItem>();
    line->Set(type, userID, text);
    if (!m_logs.empty()) {
        // Set has put the line at the origin, so it is moved only afterwards: under a line at -20
        // that is 20 high, it goes to -40.
        const SimpleLogItem& last = *m_logs.back();
        line->Object()->SetLocalPosition(last.Object()->LocalPosition() - Vector3(0, last.height(), 0));
    }
    m_logs.push_back(line);
}

void SimpleLogWindow::Delete() {
    for (const Ref<SimpleLogItem>& line : m_logs) {
        if (line) line->Object()->Destroy();
    }
    m_logs.clear();
}

void SimpleLogWindow::Init() {
    Object()->SetLocalPosition(Vector3(0));
    Object()->SetLocalScale(Vector3(1));
}

void SimpleLogWindow::Disp() {
    if (m_disp) return;
    m_disp = true;
    SetActive(true);
    ResetTween(Object(), false, TWGRP_CONTENTS_CHANGE_L_GRP);
    PlayTween(Object(), false, TWGRP_CONTENTS_CHANGE_L_GRP);
}

void SimpleLogWindow::Hide() {
    if (!m_disp) return;
    m_disp = false;
    ResetTween(Object(), true, TWGRP_CONTENTS_CHANGE_R_GRP);
    PlayTween(Object(), true, TWGRP_CONTENTS_CHANGE_R_GRP);
}

// Both fades end here, and only after Hide is m_disp false, so the window stays active until it
// has faded out.
void SimpleLogWindow::TweenEnd() {
    if (!m_disp) SetActive(false);
}

void SimpleLogWindow::HideImmediate() {
    SetActive(false);
}

void SimpleLogWindow::DispOn() {
    if (m_dispRoot) m_dispRoot->SetActive(true);
}

void SimpleLogWindow::DispOff() {
    if (m_dispRoot) m_dispRoot->SetActive(false);
}

// A log that overflows scrolls until it fits; one that fits keeps its lines for DISP_LOG_TIME and then scrolls the
// oldest one out.
void SimpleLogWindow::Update() {
    float filled = 0;
    // The lower edge of the last line: at -40 and 20 high, it gives 60.
    if (!m_logs.empty()) filled = -(m_logs.back()->Object()->LocalPosition().y - m_logs.back()->height());
    if (filled > m_maxHeight || m_autoDeleteScrolling) {
        ScrollUp();
    } else if (!m_logs.empty()) {
        m_logTimer -= Time::Delta();
        if (m_logTimer < 0) {
            m_logTimer = DISP_LOG_TIME;
            m_autoDeleteScrolling = true;
        }
    }
    DropLeavingLine();
}

void SimpleLogWindow::ScrollUp() {
    m_baseH += SCROLL_SPEED;
    float y = m_baseH;
    for (const Ref<SimpleLogItem>& line : m_logs) {
        line->Object()->SetLocalPosY(y);
        y -= line->height();
    }
    // Each scrolled frame restarts the wait, so the next line gets its full time after the
    // movement stops.
    m_logTimer = DISP_LOG_TIME;
}

void SimpleLogWindow::DropLeavingLine() {
    if (m_logs.empty() || m_baseH <= 0) return;
    const SimpleLogItem& first = *m_logs.front();
    if (first.Object()->LocalPosition().y - first.height() <= 0) return;
    first.Object()->Destroy();
    m_logs.erase(m_logs.begin());
    m_autoDeleteScrolling = false;
    m_baseH = m_logs.empty() ? 0 : m_logs.front()->Object()->LocalPosition().y;
}

}  // namespace tw
