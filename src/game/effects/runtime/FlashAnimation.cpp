#include "game/effects/runtime/FlashAnimation.h"

#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr int kOutGroup = 0;
constexpr int kInGroup = 1;

}  // namespace

DEFINE_COMPONENT(FlashAnimation) {
    BINDS(m_FlashPlaneAlphaOut, m_FlashPlaneAlphaIn, m_FlashCircle, m_FlashCircleScale, m_FlashCircleAlphaOut,
          m_FlashCircleRotation);
    HANDLERS(OnEndFlashOut, OnEndFlashIn);
}

void FlashAnimation::Play(EndFlashOut endFlashOut) {
    PlayFlashOut();
    m_EndFlashOut = std::move(endFlashOut);
    m_eState = State::Play;
}

void FlashAnimation::PlayFlashOut() {
    m_FlashPlaneAlphaIn->Stop(kInGroup);
    m_FlashCircle->SetActive(true);
    for (const Ref<UITweener>& tween :
         {Ref<UITweener>(m_FlashPlaneAlphaOut), m_FlashCircleScale, m_FlashCircleAlphaOut, m_FlashCircleRotation}) {
        tween->Reset();
        tween->Play(true, kOutGroup);
    }
}

void FlashAnimation::OnEndFlashOut() {
    PlayFlashIn();
    if (const EndFlashOut callback = std::exchange(m_EndFlashOut, nullptr)) callback();
}

void FlashAnimation::PlayFlashIn() {
    m_FlashPlaneAlphaIn->Reset();
    m_FlashPlaneAlphaOut->Stop(kOutGroup);
    m_FlashCircle->SetActive(false);
    m_FlashPlaneAlphaIn->Play(true, kInGroup);
}

}  // namespace tw
