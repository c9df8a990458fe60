#include "game/battle/siege/SiegeActSteps.h"

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr float kStackSeconds = 0.4f;
/// The heights of the siege's texts are counted from this far below the skill caption, which stands high on this
/// screen: so they rise over the middle of the board, under the clock, and six stacked ones stay on the screen.
constexpr float kBelowCaption = 300;
/// Once the siege runs, a skill may be played while its texts show: they stand this much lower again, so that its
/// caption's explanation, which reaches down to them, covers none.
constexpr float kClearOfExplanation = 56;
/// Before the start no skill is played: the texts stand this much higher, over the middle of the board where the
/// lord's own unit stands, and none reaches the battle's aim above.
constexpr float kClearOfReadyPanel = 26;

}  // namespace

int SiegeWorldMessages::AddWorldUnitMessage(BattleMainManager& screen, const std::string& text, Color color, float y,
                                            float delay, float dispTime) {
    const Ref<BattleAnimEffectManager>& effects = screen.m_animEffectManager;
    const Ref<BattleSkillStringWindow>& anchor = screen.skillNameWindow();
    if (!effects || !anchor) return 0;
    Ref<BattleUnitMessage> message;
    const bool waiting = screen.mode() == BattleMode::BattleNotStartedYet;
    const float below = waiting ? kBelowCaption - kClearOfReadyPanel : kBelowCaption + kClearOfExplanation;
    const int id = effects->ActivateUnitMessageEffect(anchor->Object()->Position(), {}, text, color, delay, true,
                                                      {0, y - below, 0}, &message, clsCommonDefine::UiMiddleGame,
                                                      BattleUnitMessage::eMoveType::FromUnder_ToUp, false, dispTime,
                                                      UITweener::Style::Once, 1, 1, true);
    Prune();
    // The texts already shown make room upwards; beyond six the oldest go.
    const int count = static_cast<int>(m_shown.size());
    for (int index = 0; index < count; ++index) {
        const Ref<SceneObject> object = m_shown[index]->Object();
        const Vector3 at = object->LocalPosition();
        TweenPosition::Begin(object, kStackSeconds, {0, at.y + kStep * static_cast<float>(count - index), 0});
    }
    while (static_cast<int>(m_shown.size()) >= kMostShown) {
        m_shown.front()->Object()->SetActive(false);
        m_shown.erase(m_shown.begin());
    }
    if (message) m_shown.push_back(message);
    return id;
}

void SiegeWorldMessages::Prune() {
    std::erase_if(m_shown, [](const Ref<BattleUnitMessage>& message) {
        return !message || !message->Object() || !message->Object()->IsActiveInTree();
    });
}

}  // namespace tw
