/*
 * Covers and uncovers the screen by playing two stretches of one clip. FadeIn starts it at 0, and
 * Update pauses it once its time is past 0.9. FadeOut starts it again at 2.5, and Update switches
 * the camera and blocker off when the controller no longer plays.
 */
#include "game/ui/LoadAnimManager.h"

#include "engine/render/Camera.h"
#include "game/ui/LoadAnimController.h"

namespace tw {

DEFINE_COMPONENT(LoadAnimManager) {
    BINDS(m_Anim, m_AnimCamera, m_TouchBlocker);
}

void LoadAnimManager::Awake() {
    Instance = this;
}

void LoadAnimManager::Start() {
    if (const Ref<Camera> camera = m_AnimCamera->GetComponent<Camera>()) camera->SetFieldOfView(kFieldOfView);
    m_TouchBlocker->SetActive(false);
    m_AnimCamera->SetActive(false);
}

void LoadAnimManager::FadeIn(bool touchBlocker) {
    m_bOpenOnceShut = false;
    m_State = eState::eFadeIn;
    m_Anim->Play(0);
    m_TouchBlocker->SetActive(touchBlocker);
    m_AnimCamera->SetActive(true);
}

void LoadAnimManager::FadeOut(bool touchBlocker) {
    m_bOpenOnceShut = false;
    // In eWait the camera is still on from FadeIn; from eIdle it has to be switched on here.
    if (m_State != eState::eWait) m_AnimCamera->SetActive(true);
    m_TouchBlocker->SetActive(touchBlocker);
    m_State = eState::eFadeOut;
    m_Anim->Play(RESTART_SEC);
}

void LoadAnimManager::Open() {
    switch (m_State) {
        case eState::eFadeIn: m_bOpenOnceShut = true; break;
        case eState::eWait: FadeOut(true); break;
        default: break;
    }
}

void LoadAnimManager::Update() {
    switch (m_State) {
        case eState::eFadeIn:
            if (m_Anim->GetAnimTime() > PAUSE_SEC) {
                m_Anim->Pause(true);
                m_State = eState::eWait;
                // FadeOut moves the state on from eWait within this update, so code polling
                // IsEndFadeIn between updates does not see the cover end.
                if (m_bOpenOnceShut) FadeOut(true);
            }
            break;
        case eState::eFadeOut:
            if (!m_Anim->IsPlaying()) {
                m_AnimCamera->SetActive(false);
                m_TouchBlocker->SetActive(false);
                m_State = eState::eIdle;
            }
            break;
        default: break;
    }
}

}  // namespace tw
