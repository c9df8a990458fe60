#include "game/shop/gacha/ShopGachaAnim.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/SoundManager.h"
#include "game/master/CardParam.h"
#include "game/shop/gacha/GachaCardCell.h"
#include "game/shop/gacha/anim/ShopGachaAnimTweenController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eSE = SoundManager::eSE;

constexpr float kDoorTravel = 330;
/// The ornaments: degrees a second that the rays turn, how fast the ring breathes, and its side.
constexpr float kOrnamentTurn = 12;
constexpr float kOrnamentPulse = 4;
constexpr float kOrnamentRing = 600;
constexpr std::array<const char*, 2> kDoorSprites = {"gacha_fusuma_free", "gacha_fusuma_rare"};
constexpr std::array<const char*, 5> kArmorSprites = {"gacha_armor_0", "gacha_armor_1", "gacha_armor_2",
                                                      "gacha_armor_3", "gacha_armor_4"};
/// The glow of each armour: bronze, silver, gold, crimson and rainbow white.
constexpr std::array<Color, 5> kGlow = {Color{0.80f, 0.55f, 0.32f, 1}, Color{0.82f, 0.88f, 0.96f, 1},
                                        Color{1.00f, 0.82f, 0.30f, 1}, Color{1.00f, 0.36f, 0.28f, 1},
                                        Color{1.00f, 0.97f, 0.86f, 1}};

float Progress(float time, float from, float to) {
    return std::clamp((time - from) / (to - from), 0.0f, 1.0f);
}

/// Starts fast and settles.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

bool IsRare(int rarity) {
    return rarity >= CardParam::eRarity_SR;
}

}  // namespace

DEFINE_COMPONENT(ShopGachaAnim) {
    BINDS(m_Doors, m_DoorLeft, m_DoorRight, m_DoorSprites, m_Armor, m_Glow, m_Flash, m_Card, m_CardChara, m_CardFrame,
          m_CardName, m_CardRarity, m_Messages);
    SETTINGS(m_Tween, m_RendererItemA, m_RendererItemB);
}

bool ShopGachaAnim::IsPlaying() const {
    const bool textsDone = !m_Tween || !m_Tween->IsPlayTween();
    return m_bPlaying && !(textsDone && m_Time > LENGTH_SEC + END_AFTER_SEC);
}

void ShopGachaAnim::PrepareTexts() {
    m_bStartTextTween = false;
    if (m_Tween) m_Tween->Prepare();
}

ShopGachaAnim::Ornaments ShopGachaAnim::OrnamentsOf(int rarity) {
    switch (rarity) {
        case CardParam::eRarity_HN:
        case CardParam::eRarity_R: return {.a = true};
        case CardParam::eRarity_HR: return {.b = true};
        case CardParam::eRarity_SR:
        case CardParam::eRarity_SSR:
        case CardParam::eRarity_UR: return {.a = true, .b = true};
        default: return {};
    }
}

int ShopGachaAnim::ArmorIndex(int rarity) {
    return std::clamp(rarity - CardParam::eRarity_R, 0, static_cast<int>(kArmorSprites.size()) - 1);
}

void ShopGachaAnim::SetKind(eKind kind) {
    m_Kind = kind;
    for (const Ref<Sprite>& door : m_DoorSprites) {
        if (door) door->SetSpriteName(kDoorSprites[static_cast<size_t>(kind)]);
    }
}

void ShopGachaAnim::SetArmorRarity(int rarity) {
    m_ArmorRarity = std::max(rarity, 0);
    if (m_Armor) m_Armor->SetSpriteName(kArmorSprites[ArmorIndex(m_ArmorRarity)]);
}

void ShopGachaAnim::SetChara(std::shared_ptr<Atlas> atlas, const std::string& sprite, const std::string& name,
                             int rarity) {
    m_Rarity = rarity;
    if (m_CardChara) {
        m_CardChara->SetAtlas(std::move(atlas));
        m_CardChara->SetSpriteName(sprite);
    }
    if (m_CardName) m_CardName->SetText(name);
    if (m_CardRarity) m_CardRarity->SetText(GachaCardCell::RarityText(rarity));
    if (m_CardFrame) m_CardFrame->SetColor(kGlow[ArmorIndex(rarity)]);
    if (m_Tween) m_Tween->SetRarity(rarity);
}

void ShopGachaAnim::Initialize(float time) {
    m_Time = time;
    m_bPlaying = false;
    m_bPaused = false;
    m_bShort = false;
    PrepareTexts();
    Pose();
}

void ShopGachaAnim::Play(float time) {
    m_Time = time;
    m_bPlaying = true;
    m_bPaused = false;
    m_bShort = false;
    PrepareTexts();
    Pose();
}

void ShopGachaAnim::PlayShort(float time) {
    Play(time);
    m_bShort = true;
    PlayShortSE();
    Pose();
}

void ShopGachaAnim::PlayShortSE() {
    if (SoundManager::Instance) {
        SoundManager::Instance->PlaySe(IsRare(m_Rarity) ? eSE::eGacha_Get_Rare_Short : eSE::eGacha_Get_Normal_Short);
    }
}

void ShopGachaAnim::End() {
    m_Time = LENGTH_SEC + END_AFTER_SEC + Time::kFrameSeconds;
    m_bPaused = false;
    if (m_Tween) m_Tween->End();
    Pose();
}

void ShopGachaAnim::Update() {
    if (!m_bPlaying || m_bPaused) return;
    const float before = m_Time;
    m_Time += Time::Delta();
    Cue(before, m_Time);
    Pose();
    if (!m_bStartTextTween && m_Time > LENGTH_SEC - TEXT_BEFORE_END_SEC) {
        m_bStartTextTween = true;
        if (m_Tween) m_Tween->PlayTextTween();
    }
}

/// The sounds of the moments that the last step passed.
void ShopGachaAnim::Cue(float from, float to) {
    if (!SoundManager::Instance || m_bShort) return;
    const auto passed = [&](float at) { return from < at && to >= at; };
    SoundManager& sound = *SoundManager::Instance;
    if (passed(PAUSE_SEC + Time::kFrameSeconds)) sound.PlaySe(eSE::eGacha_Fusuma_Open);
    if (passed(4.8f)) sound.PlaySe(eSE::eGacha_Cutting);
    if (passed(6.0f) && IsRare(m_ArmorRarity)) sound.PlaySe(eSE::eGacha_Crack);
    if (passed(FLASH_START_SEC)) sound.PlaySe(eSE::eGacha_Break);
    if (passed(REVEAL_SEC) && from > 0) sound.PlaySe(IsRare(m_Rarity) ? eSE::eGacha_Get_Rare : eSE::eGacha_Get_Normal);
}

void ShopGachaAnim::Pose() {
    const float t = m_Time;
    const bool doorsShown = !m_bShort && t < DOOR_OPEN_END_SEC + 0.2f;
    if (m_Doors) {
        m_Doors->SetActive(doorsShown);
        const float near = 0.86f + 0.14f * EaseOut(Progress(t, 0, PAUSE_SEC));
        m_Doors->SetLocalScale({near, near, 1});
    }
    const float open = EaseOut(Progress(t, PAUSE_SEC, DOOR_OPEN_END_SEC)) * kDoorTravel;
    if (m_DoorLeft) m_DoorLeft->SetLocalPosition({-160 - open, 0, 0});
    if (m_DoorRight) m_DoorRight->SetLocalPosition({160 + open, 0, 0});
    for (size_t i = 0; i < m_Messages.size(); ++i) {
        if (m_Messages[i]) m_Messages[i]->SetActive(!m_bShort && i == 0 && m_bPaused);
    }

    const bool armorShown = !m_bShort && t >= PAUSE_SEC && t < REVEAL_SEC;
    const float rise = EaseOut(Progress(t, DOOR_OPEN_END_SEC - 0.6f, FLASH_START_SEC - 1.2f));
    if (m_Armor) {
        m_Armor->Object()->SetActive(armorShown);
        m_Armor->Object()->SetLocalPosition({0, -60 + 60 * rise, 0});
        m_Armor->SetAlpha(rise);
    }
    if (m_Glow) {
        const float pulse = Progress(t, 4.6f, FLASH_START_SEC);
        m_Glow->Object()->SetActive(armorShown);
        Color glow = kGlow[ArmorIndex(m_ArmorRarity)];
        glow.a = pulse;
        m_Glow->SetColor(glow);
        const float size = 360 + 260 * pulse;
        m_Glow->Object()->SetLocalScale({size, size, 1});
    }
    if (m_Flash) {
        const float rising = Progress(t, FLASH_START_SEC, REVEAL_SEC);
        const float falling = 1 - Progress(t, REVEAL_SEC, REVEAL_SEC + 0.5f);
        const float alpha = m_bShort ? falling * 0.6f : std::min(rising, falling);
        m_Flash->Object()->SetActive(alpha > 0);
        m_Flash->SetAlpha(alpha);
    }
    // The ornaments of the card's rarity turn and pulse behind it; the short play goes without them.
    const Ornaments ornaments = m_bShort ? Ornaments{} : OrnamentsOf(m_Rarity);
    if (m_RendererItemA) {
        m_RendererItemA->Object()->SetActive(ornaments.a);
        m_RendererItemA->Object()->SetLocalEulerAngles({0, 0, -t * kOrnamentTurn});
    }
    if (m_RendererItemB) {
        m_RendererItemB->Object()->SetActive(ornaments.b);
        const float pulse = 1 + 0.08f * std::sin(t * kOrnamentPulse);
        m_RendererItemB->Object()->SetLocalScale({kOrnamentRing * pulse, kOrnamentRing * pulse, 1});
    }
    if (m_Card) {
        const bool cardShown = t >= REVEAL_SEC;
        m_Card->SetActive(cardShown);
        const float grow = 0.6f + 0.4f * EaseOut(Progress(t, REVEAL_SEC, REVEAL_SEC + 0.4f));
        m_Card->SetLocalScale({grow, grow, 1});
    }
}

}  // namespace tw
