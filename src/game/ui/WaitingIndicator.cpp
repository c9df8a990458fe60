#include "game/ui/WaitingIndicator.h"

#include <cmath>

#include "engine/Time.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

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
    if (m_bHide) Object()->SetActive(false);
}

void WaitingIndicator::Update() {
    Turn();
    mSec += Time::Delta();
}

void WaitingIndicator::Turn() {
    const auto step = static_cast<int64_t>(std::floor(mSec * kStepsPerTurn)) % kStepsPerTurn;
    m_sprite->Object()->SetLocalEulerAngles({0, 0, static_cast<float>(step) * kDegreesPerStep});
}

void WaitingIndicator::Activate(const std::optional<std::string>& text) {
    if (!m_bHide && !m_bHiding) return;
    mSec = 0;
    m_sprite->SetFillInverted(true);
    Turn();
    if (text) SetText(*text);
    m_bHiding = false;
    m_bHide = false;
    Object()->SetActive(true);
    PlayTween(Object(), true, kTweenGroup);
}

void WaitingIndicator::Deactivate() {
    if (m_bHiding) return;
    m_bHiding = true;
    PlayTween(Object(), false, kTweenGroup);
    m_bDisp = false;
}

void WaitingIndicator::SetText(const std::string& text) {
    m_text->SetText(text);
}

void WaitingIndicator::OnTweenEnd() {
    if (m_bHiding) {
        m_bHiding = false;
        m_bHide = true;
        Object()->SetActive(false);
    } else {
        m_bDisp = true;
    }
}

}  // namespace tw
