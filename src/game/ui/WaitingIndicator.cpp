/*
 * Turns a sprite in jumps computed from the elapsed seconds, while m_fade decides whether a
 * request to show is taken. Activate restarts the time and switches the object on before the fade
 * begins; OnTweenEnd switches it off when m_fade.End() says so.
 */
#include "game/ui/WaitingIndicator.h"

#include <cmath>

#include "engine/Time.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kStepsPerTurn = 16;
constexpr float kDegreesPerStep = 360.0f / kStepsPerTurn;

}  // namespace

DEFINE_COMPONENT(WaitingIndicator) {
    BINDS(m_sprite, m_text);
    HANDLERS(OnTweenEnd);
}

void WaitingIndicator::Awake() {
    if (Instance) {
        Object()->Destroy();
        return;
    }
    Instance = this;
}

void WaitingIndicator::Start() {
    // It begins hidden, unless someone has shown it already.
    if (m_fade.IsHidden()) Object()->SetActive(false);
}

void WaitingIndicator::Update() {
    Turn();
    mSec += Time::Delta();
}

// At 0.3 seconds, floor(4.8) gives step 4, which is 90 degrees; at 1.0 the step is 16 % 16, back
// to 0.
void WaitingIndicator::Turn() {
    const auto step = static_cast<int64_t>(std::floor(mSec * kStepsPerTurn)) % kStepsPerTurn;
    m_sprite->Object()->SetLocalEulerAngles({0, 0, static_cast<float>(step) * kDegreesPerStep});
}

void WaitingIndicator::Activate(const std::optional<std::string>& text) {
    if (!m_fade.MayShow()) return;
    mSec = 0;
    m_sprite->SetFillInverted(true);
    // Applies step 0 now, so the old angle is not left standing until the next Update.
    Turn();
    if (text) SetText(*text);
    Object()->SetActive(true);
    m_fade.Show(Object());
}

void WaitingIndicator::Deactivate() {
    m_fade.Hide(Object());
}

void WaitingIndicator::SetText(const std::string& text) {
    m_text->SetText(text);
}

void WaitingIndicator::OnTweenEnd() {
    if (m_fade.End()) Object()->SetActive(false);
}

}  // namespace tw
