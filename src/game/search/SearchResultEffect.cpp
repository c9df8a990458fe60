#include "game/search/SearchResultEffect.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/core/SoundManager.h"
#include "game/effects/composite/TreasureBoxOpenAnimation.h"
#include "game/master/GameMessage.h"
#include "messages/search.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eSE = SoundManager::eSE;

/// The screen's own atlas, which holds the pictures of the chest's body and lid.
constexpr std::string_view kChestAtlas = "Search";

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlaySe(eSE sound, float pitch = 1) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(sound, 1, pitch);
}

}  // namespace

DEFINE_COMPONENT(SearchTreasureBox) {
    BINDS(m_Model, m_Chest, m_Lid, m_SpriteGlow, m_SpriteFlash, m_TouchArea);
}

DEFINE_COMPONENT(SearchResultEffect) {
    BINDS(m_TextRoot, m_LabelText, m_LabelSub, m_AnimRoot, m_LabelAnim, m_TreasureBox);
    HANDLERS(OnClickText, OnClickTreasureBox);
}

// ---- The treasure box ----

void SearchTreasureBox::PlayStartToWait(int touchNum, bool success) {
    Object()->SetActive(true);
    m_TouchNum = std::clamp(touchNum, 1, kMaxTouches);
    m_bSuccess = success;
    m_iShakeCount = 0;
    m_Frames = 0;
    m_PeekTimer = -1;
    m_eState = eState::eFadeIn;
    if (m_Model && !m_bPainted) {
        m_Model->SetTexture(Atlas::Load(kChestAtlas));
        m_bPainted = true;
    }
    if (m_Chest && !m_ChestAt) m_ChestAt = m_Chest->LocalPosition();
    if (m_Lid && !m_LidShut) m_LidShut = m_Lid->LocalEulerAngles();
    PlaceChest({0, kDropHeight}, 0);
    if (m_SpriteGlow) m_SpriteGlow->SetAlpha(0);
    if (m_SpriteFlash) m_SpriteFlash->SetAlpha(0);
    Show(m_TouchArea, false);
}

void SearchTreasureBox::Touch() {
    if (m_eState != eState::eTouchWait) return;
    if (!IsTouchEnd()) return Shake();
    Show(m_TouchArea, false);
    // The last touch: a route that went well opens the box in its flash; a failed one only flashes.
    PlaySe(eSE::eGacha_Get_Rare_Short);
    m_Frames = 0;
    if (m_SpriteFlash) m_SpriteFlash->SetAlpha(1);
    m_eState = eState::eFadeOut;
}

void SearchTreasureBox::Shake() {
    ++m_iShakeCount;
    m_shakeTimer = 0;
    m_openBox = false;
    m_eState = eState::eTouch;
    Show(m_TouchArea, false);
    setNextPosition();
    PlaySe(eSE::eSkill_PowerUp, BOX_SE_PITCH[static_cast<size_t>(m_iShakeCount - 1)]);
}

void SearchTreasureBox::setNextPosition() {
    const size_t n = static_cast<size_t>(std::clamp(m_iShakeCount, 0, kMaxTouches - 1));
    m_moveTimer = 0;
    m_moveSrc = m_moveDst;
    // Each step swings back across the rest position, as far as the shake's power allows.
    const auto swing = [&](float from) {
        const float amount = m_Random.Range(0.0F, SHAKE_MOVE_POWER[n]);
        return from >= 0 ? from - amount : from + amount;
    };
    const float x = swing(m_moveSrc.x);
    const float y = swing(m_moveSrc.y);
    m_moveDst = {x, y};
}

void SearchTreasureBox::PlaceChest(Vector2 offset, float lidAngle) {
    if (m_Chest && m_ChestAt)
        m_Chest->SetLocalPosition({m_ChestAt->x + offset.x, m_ChestAt->y + offset.y, m_ChestAt->z});
    // The lid swings back on the hinge at the back of its top.
    if (m_Lid && m_LidShut) m_Lid->SetLocalEulerAngles({m_LidShut->x + lidAngle, m_LidShut->y, m_LidShut->z});
}

void SearchTreasureBox::UpdateShake() {
    const size_t n = static_cast<size_t>(std::clamp(m_iShakeCount, 0, kMaxTouches - 1));
    m_shakeTimer += kFrame;
    m_moveTimer += kFrame;
    // The lid peeks up late in the shake, waits and drops back.
    if (!m_openBox && SHAKE_TIME[n] - m_shakeTimer < DISSHAKE_TIME[n]) {
        m_openBox = true;
        m_PeekTimer = 0;
    }
    float lift = 0;
    if (m_PeekTimer >= 0) {
        m_PeekTimer += kFrame;
        const float hold = BOX_OPEN_WAIT_RATE[n];
        lift = m_PeekTimer < hold ? LID_PEEK[n] : 0;
        if (m_PeekTimer >= hold) m_PeekTimer = -1;
    }
    if (m_eState == eState::eTouchOpen) {
        PlaceChest({0, 0}, lift);
        if (m_PeekTimer < 0) {
            m_eState = eState::eTouchWait;
            Show(m_TouchArea, true);
        }
        return;
    }
    if (m_shakeTimer >= SHAKE_TIME[n]) {
        m_moveDst = {0, 0};
        m_eState = eState::eTouchOpen;
        PlaceChest({0, 0}, lift);
        return;
    }
    float a = m_moveTimer / MOVE_TIME[n];
    if (a >= 1) {
        setNextPosition();
        a = 1;
    }
    PlaceChest((1 - a) * m_moveSrc + a * m_moveDst, lift);
}

void SearchTreasureBox::Stop() {
    m_eState = eState::eNone;
    Object()->SetActive(false);
}

void SearchTreasureBox::Update() {
    ++m_Frames;
    switch (m_eState) {
        case eState::eFadeIn: {
            if (m_Frames == kLandFrame) PlaySe(eSE::eDrop_DispTreasureBox);
            // It falls ever faster and lands on its place.
            const float t = std::min(1.0F, static_cast<float>(m_Frames) / kFadeInFrames);
            PlaceChest({0, kDropHeight * (1 - t * t)}, 0);
            if (m_Frames < kFadeInFrames) return;
            m_eState = eState::eTouchWait;
            Show(m_TouchArea, true);
            return;
        }
        case eState::eTouch:
        case eState::eTouchOpen: return UpdateShake();
        case eState::eFadeOut: {
            if (m_bSuccess) {
                if (m_Frames == kOpenSoundFrame) PlaySe(eSE::eDrop_OpenTreasureBox);
                if (m_Frames == kLightFrame) PlaySe(eSE::eDrop_LightTreasureBox);
                const float opened = std::min(1.0F, static_cast<float>(m_Frames) / kLightFrame);
                PlaceChest({0, 0}, kLidRise * opened);
                if (m_SpriteGlow) m_SpriteGlow->SetAlpha(opened);
            }
            if (m_SpriteFlash) m_SpriteFlash->SetAlpha(1 - static_cast<float>(m_Frames) / kFlashFrames);
            if (m_Frames < kFlashFrames) return;
            m_eState = eState::eEnd;
            return;
        }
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
    static constexpr SoundManager::eSE kSounds[] = {SoundManager::eSE::eMissionClear, SoundManager::eSE::Jin_BattleWin,
                                                    SoundManager::eSE::Jin_BattleLose,
                                                    SoundManager::eSE::eFMRoulette_Rolling};
    PlaySe(kSounds[static_cast<int>(text)]);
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
