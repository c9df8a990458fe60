#include "game/cards/enpower/CardEnpowerAnimManager.h"

#include <cmath>
#include <numbers>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/core/SoundManager.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr Color kVermilion = Color::FromBytes(227, 66, 38);
constexpr Color kGold = Color::FromBytes(240, 206, 120);
/// A great success flashes a second time this long after the first.
constexpr float kSecondFlashAfter = 0.25f;
/// A card shrinks to this share of its size as it is absorbed.
constexpr float kAbsorbedScale = 0.25f;

void PlaySe(SoundManager::eSE se, float pitch = 1) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(se, 1, pitch);
}

float EaseIn(float t) {
    return t * t;
}

}  // namespace

DEFINE_COMPONENT(CardEnpowerAnimManager) {
    BINDS(m_Root, m_BaseIcon, m_MaterialIcons, m_Flash, m_Halo, m_Caption);
}

std::string CardEnpowerAnimManager::CaptionOf(const Flags& flags) {
    if (flags.generate) return flags.generateComplete ? "金の米俵丸 誕生" : "米俵に力が宿った";
    if (flags.arousal) return "覚醒成功";
    if (flags.sPremiumLimitBreak) return "極・限界突破";
    if (flags.premiumLimitBreak) return "真・限界突破";
    if (flags.limitBreak) return "限界突破";
    return flags.fever ? "大成功" : "強化成功";
}

float CardEnpowerAnimManager::LengthOf(size_t materials) {
    const float landed =
        FIRST_FLIGHT_AT + FLIGHT_GAP_SEC * static_cast<float>(materials > 0 ? materials - 1 : 0) + FLIGHT_SEC;
    return landed + FLASH_SEC + CAPTION_SEC;
}

float CardEnpowerAnimManager::FlashAt() const {
    return LengthOf(m_MaterialNum) - FLASH_SEC - CAPTION_SEC;
}

void CardEnpowerAnimManager::Play(const CardPtr& base, const std::vector<CardPtr>& materials, const Flags& flags,
                                  const CardPtr& switchCard) {
    m_Flags = flags;
    m_SwitchCard = switchCard;
    m_bSwitched = false;
    m_NextFlightSound = 0;
    m_bFlashSounded = false;
    m_MaterialNum = 0;
    for (size_t i = 0; i < m_MaterialIcons.size(); ++i) {
        const CardPtr card = i < materials.size() ? materials[i] : nullptr;
        m_MaterialIcons[i]->Object()->SetActive(card != nullptr);
        if (card) {
            m_MaterialIcons[i]->UpdateData(card);
            ++m_MaterialNum;
        }
    }
    if (m_BaseIcon) m_BaseIcon->UpdateData(base);
    if (m_Caption) {
        m_Caption->SetPlainText(CaptionOf(flags));
        m_Caption->SetColor(flags.fever ? kVermilion : kGold);
    }
    if (m_Root) m_Root->SetActive(true);
    m_Time = 0;
    m_bPlaying = true;
    Step(0);
}

void CardEnpowerAnimManager::Skip() {
    if (m_bPlaying) Finish();
}

void CardEnpowerAnimManager::Finish() {
    m_bPlaying = false;
    if (m_Root) m_Root->SetActive(false);
}

void CardEnpowerAnimManager::Update() {
    if (!m_bPlaying) return;
    m_Time += Time::UnscaledDelta();
    Step(m_Time);
}

void CardEnpowerAnimManager::Step(float time) {
    if (m_BaseIcon) {
        const float s = Clamp01(time / APPEAR_SEC);
        m_BaseIcon->Object()->SetLocalScale({s, s, 1});
    }
    const float flashAt = FlashAt();
    // The card to be generated stands grey until the flash that completes it.
    if (m_Flags.generate && m_BaseIcon) {
        const bool alive = m_Flags.generateComplete && time >= flashAt;
        for (const Ref<Sprite>& sprite : m_BaseIcon->Object()->GetComponentsInChildren<Sprite>()) {
            sprite->SetColor(alive ? Color::White() : Color::Grey());
        }
    }
    // The materials stand on a ring round the base and fly in one after another.
    size_t shown = 0;
    for (size_t i = 0; i < m_MaterialIcons.size(); ++i) {
        SceneObject& icon = *m_MaterialIcons[i]->Object();
        if (!icon.IsActive()) continue;
        const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * static_cast<float>(shown) /
                                                                static_cast<float>(m_MaterialNum);
        const float start = FIRST_FLIGHT_AT + FLIGHT_GAP_SEC * static_cast<float>(shown);
        const float t = EaseIn(Clamp01((time - start) / FLIGHT_SEC));
        const float radius = RING_RADIUS * (1 - t);
        icon.SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
        const float scale = Clamp01(time / APPEAR_SEC) * Lerp(1.0f, kAbsorbedScale, t);
        icon.SetLocalScale({t >= 1 ? 0 : scale, t >= 1 ? 0 : scale, 1});
        if (m_NextFlightSound == shown && time >= start) {
            PlaySe(SoundManager::eSE::eEnpower_Card_Flying, 0.8f + 0.02f * static_cast<float>(shown));
            ++m_NextFlightSound;
        }
        ++shown;
    }

    if (!m_bFlashSounded && time >= flashAt) {
        m_bFlashSounded = true;
        PlaySe(m_Flags.fever ? SoundManager::eSE::eEnpower_Intence : SoundManager::eSE::eEnpower_Absorption);
    }
    if (m_SwitchCard && !m_bSwitched && time >= flashAt) {
        m_bSwitched = true;
        if (m_BaseIcon) m_BaseIcon->UpdateData(m_SwitchCard);
    }
    if (m_Flash) {
        float alpha = time >= flashAt ? 1 - Clamp01((time - flashAt) / FLASH_SEC) : 0;
        if (m_Flags.fever && time >= flashAt + kSecondFlashAfter) {
            alpha = std::max(alpha, 1 - Clamp01((time - flashAt - kSecondFlashAfter) / FLASH_SEC));
        }
        m_Flash->SetColor((m_Flags.fever ? kVermilion : Color::White()).WithAlpha(alpha));
    }
    if (m_Halo) {
        const float glow = Clamp01((time - flashAt) / FLASH_SEC);
        m_Halo->SetColor(Color::White().WithAlpha(glow));
    }
    if (m_Caption) m_Caption->Object()->SetActive(time >= flashAt);
    if (time >= LengthOf(m_MaterialNum)) Finish();
}

}  // namespace tw
