#include "game/search/SearchResultEffect.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/master/GameMessage.h"
#include "messages/search.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kMaxTouches = 5;
constexpr float kShake = 6;
constexpr float kLidRise = 40;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

DEFINE_COMPONENT(SearchTreasureBox) {
    BINDS(m_SpriteBox, m_SpriteLid, m_TouchArea);
}

DEFINE_COMPONENT(SearchResultEffect) {
    BINDS(m_TextRoot, m_LabelText, m_LabelSub, m_AnimRoot, m_LabelAnim, m_TreasureBox);
    HANDLERS(OnClickText, OnClickTreasureBox);
}

// ---- The treasure box ----

void SearchTreasureBox::PlayStartToWait(int touchNum) {
    Object()->SetActive(true);
    m_TouchNum = std::clamp(touchNum, 1, kMaxTouches);
    m_Frames = 0;
    m_eState = eState::eStartToWait;
    if (m_SpriteBox) m_SpriteBox->SetAlpha(0);
    if (m_SpriteLid) {
        if (!m_LidY) m_LidY = m_SpriteLid->Object()->LocalPosition().y;
        m_SpriteLid->SetAlpha(0);
        m_SpriteLid->Object()->SetLocalPosY(*m_LidY);
    }
    Show(m_TouchArea, false);
}

void SearchTreasureBox::Touch() {
    if (m_eState != eState::eTouchWait) return;
    m_Frames = 0;
    if (--m_TouchNum > 0) return;
    m_eState = eState::eOpen;
    Show(m_TouchArea, false);
}

void SearchTreasureBox::Stop() {
    m_eState = eState::eNone;
    Object()->SetActive(false);
}

void SearchTreasureBox::Update() {
    ++m_Frames;
    switch (m_eState) {
        case eState::eStartToWait: {
            const float alpha = std::min(1.0F, static_cast<float>(m_Frames) / kFadeInFrames);
            if (m_SpriteBox) m_SpriteBox->SetAlpha(alpha);
            if (m_SpriteLid) m_SpriteLid->SetAlpha(alpha);
            if (m_Frames < kFadeInFrames) return;
            m_eState = eState::eTouchWait;
            Show(m_TouchArea, true);
            return;
        }
        case eState::eTouchWait:
            // A little shake after each tap tells that the box has heard it.
            if (m_SpriteBox) m_SpriteBox->Object()->SetLocalPosX(m_Frames < 6 ? (m_Frames % 2 ? kShake : -kShake) : 0);
            return;
        case eState::eOpen:
            if (m_SpriteLid && m_LidY)
                m_SpriteLid->Object()->SetLocalPosY(*m_LidY + kLidRise * static_cast<float>(m_Frames) / kOpenFrames);
            if (m_Frames >= kOpenFrames) m_eState = eState::eEnd;
            return;
        default: return;
    }
}

// ---- The result effect ----

void SearchResultEffect::Awake() {
    Instance = Ref<SearchResultEffect>(this);
}

void SearchResultEffect::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void SearchResultEffect::Setup() {
    m_eState = eState::eNone;
    Show(m_TextRoot, false);
    Show(m_AnimRoot, false);
    if (m_TreasureBox) m_TreasureBox->Stop();
}

void SearchResultEffect::PlayText(eText text) {
    Object()->SetActive(true);
    Show(m_TextRoot, true);
    struct Texts {
        GameMessage::eID main, sub;
    };
    static constexpr Texts kTexts[] = {
        {Msg::SearchText_Result_Success, Msg::SearchText_Result_Tap},
        {Msg::SearchText_Result_Clear, Msg::SearchText_Result_Tap},
        {Msg::SearchText_Result_Failed, Msg::SearchText_Result_Tap},
        {Msg::SearchText_Result_Reward, Msg::SearchText_Result_Tap},
    };
    const Texts& chosen = kTexts[static_cast<int>(text)];
    if (m_LabelText) m_LabelText->SetText(GameMessage::Get(chosen.main));
    if (m_LabelSub) m_LabelSub->SetText(GameMessage::Get(chosen.sub));
    m_eState = eState::eText;
}

void SearchResultEffect::OnClickText() {
    if (m_eState == eState::eText) m_eState = eState::eTextEnd;
}

void SearchResultEffect::OnClickTreasureBox() {
    if (m_TreasureBox) m_TreasureBox->Touch();
}

void SearchResultEffect::StopEffect() {
    Show(m_TextRoot, false);
    if (m_eState == eState::eText || m_eState == eState::eTextEnd) m_eState = eState::eNone;
}

void SearchResultEffect::PlayAnim(const std::string& text) {
    Object()->SetActive(true);
    Show(m_AnimRoot, true);
    if (m_LabelAnim) m_LabelAnim->SetText(text);
    m_Frames = 0;
    m_eState = eState::eAnim;
}

void SearchResultEffect::PlayWin() {
    PlayAnim(GameMessage::Get(Msg::SearchText_Anim_Win));
}
void SearchResultEffect::PlayFailed() {
    PlayAnim(GameMessage::Get(Msg::SearchText_Anim_Failed));
}
void SearchResultEffect::PlayAbort() {
    PlayAnim(GameMessage::Get(Msg::SearchText_Anim_Abort));
}

void SearchResultEffect::Update() {
    if (m_eState != eState::eAnim) return;
    if (++m_Frames < kAnimFrames) return;
    Show(m_AnimRoot, false);
    m_eState = eState::eEnd;
}

}  // namespace tw
