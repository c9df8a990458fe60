/*
 * Fills, fades in and fades out the caption of a skill. UpdateInfo must come before Open, since it
 * alone switches the object on, and the end of the tween that Close plays backward switches it off
 * again.
 */
#include "game/battle/hud/BattleSkillStringWindow.h"

#include "game/battle/flow/BattleMainManager.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// A text with its frame, the frame as wide as the text and a margin; an empty text hides both.
void ShowFramed(const Ref<Label>& label, const Ref<Sprite>& frame, const std::string& text, float margin,
                float height) {
    const bool shown = !text.empty();
    if (label) label->Object()->SetActive(shown);
    if (frame) frame->Object()->SetActive(shown);
    if (!shown || !label) return;
    label->SetText(text);
    // The width can be measured only once the text is set: a name printed 200 wide gets a frame of
    // 328 by 80.
    if (frame) frame->SetSize({label->PrintedSize().x + margin, height});
}

}  // namespace

DEFINE_COMPONENT(BattleSkillStringWindow) {
    BINDS(m_frame, m_label, m_frameExplain, m_labelExplain);
    HANDLERS(OnTweenEnd);
}

void BattleSkillStringWindow::UpdateInfo(const std::string& name, const std::string& explain) {
    ShowFramed(m_label, m_frame, name, NAME_MARGIN, NAME_HEIGHT);
    ShowFramed(m_labelExplain, m_frameExplain, explain, EXPLAIN_MARGIN, EXPLAIN_HEIGHT);
    // The short form of the skill effects fades its caption in faster.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && battle->isSimpleSkillEffect()) {
        for (const Ref<Panel>& panel : Object()->GetComponentsInChildren<Panel>()) {
            if (const Ref<TweenAlpha> fade = panel->Object()->GetComponent<TweenAlpha>()) fade->duration = 0.5f;
        }
    }
    Object()->SetActive(true);
}

void BattleSkillStringWindow::Open(bool reset) {
    if (reset) ResetTween(Object(), true, TWEEN_GROUP);
    PlayTween(Object(), true, TWEEN_GROUP);
}

void BattleSkillStringWindow::Close() {
    PlayTween(Object(), false, TWEEN_GROUP);
}

void BattleSkillStringWindow::OnTweenEnd(Ref<UITweener> tweener) {
    // The flag turns only when a tween ends, so disp() is still false while the caption rises and
    // still true while it fades away.
    m_disp = tweener->IsForward();
    if (!m_disp) Object()->SetActive(false);
}

}  // namespace tw
