#include "game/gear/enpower/GearEnpowerAnimManager.h"

#include "engine/Time.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

/// Where the item starts, left of the picture, and how small it is once absorbed.
constexpr Vector3 kMaterialStart{-330, -40, 0};
constexpr float kAbsorbedScale = 0.2f;

std::string ItemSprite(item_param::eType type) {
    switch (type) {
        case item_param::eType::e_GearEnpower: return "UI_main_koduchi_02";
        case item_param::eType::e_GearGrantExtraAbility: return "UI_main_koduchi_03";
        default: return "UI_main_koduchi";
    }
}

}  // namespace

DEFINE_COMPONENT(GearEnpowerAnimManager) {
    BINDS(m_Root, m_SpriteGear, m_SpriteFrame, m_SpriteMaterial, m_Halo, m_Flash, m_Caption);
    HANDLERS(OnClickSkipButton);
}

void GearEnpowerAnimManager::SetBaseGear(const GearPtr& gear, const std::shared_ptr<Atlas>& atlas,
                                         const std::string& spriteName) {
    m_SpriteGear->SetAtlas(atlas);
    m_SpriteGear->SetSpriteName(spriteName);
    const GearParam::Ptr row = GearParam::Get(gear);
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row ? row->m_Rank : GearParam::RankC));
}

void GearEnpowerAnimManager::SetLimitBreakFlg(bool flag) {
    m_bLimitBreak = flag;
    m_bGenerateItem = false;
    m_bGrantExtraAbility = false;
}

void GearEnpowerAnimManager::SetGrantExtraAbilityFlg(const std::string& granted) {
    m_bLimitBreak = false;
    m_bGenerateItem = false;
    m_bGrantExtraAbility = true;
    m_GrantText = granted;
}

void GearEnpowerAnimManager::SetGenerateItemFlg(bool complete) {
    m_bLimitBreak = false;
    m_bGrantExtraAbility = false;
    m_bGenerateItem = true;
    m_bCompleteGenerateItem = complete;
    m_SpriteGear->SetAtlas(Atlas::Common());
    m_SpriteGear->SetSpriteName(ItemSprite(item_param::eType::e_GearGrantExtraAbility));
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(GearParam::RankS));
}

void GearEnpowerAnimManager::SetMaterial(item_param::eType type) {
    m_SpriteMaterial->SetAtlas(Atlas::Common());
    m_SpriteMaterial->SetSpriteName(ItemSprite(type));
}

void GearEnpowerAnimManager::SetMaterialGear(const GearPtr& gear) {
    const GearParam::Ptr row = GearParam::Get(gear);
    m_SpriteMaterial->SetAtlas(GearIconLoader::GetInstance().GetIcon(gear));
    m_SpriteMaterial->SetSpriteName(row ? GearUtil::CreateGearIconTextureName(row->m_IconTextureID) : std::string());
}

void GearEnpowerAnimManager::Play() {
    const char* caption = m_bLimitBreak ? kLimitBreakCaption : "";
    if (m_bGenerateItem) caption = m_bCompleteGenerateItem ? kGeneratedCaption : kStoredCaption;
    m_Caption->SetPlainText(m_bGrantExtraAbility ? (m_GrantText.empty() ? kGrantFailedCaption : m_GrantText)
                                                 : std::string(caption));
    m_Time = 0;
    m_bFlashSounded = false;
    m_bPlaying = true;
    m_Root->SetActive(true);
    Step(0);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Card_Flying);
}

void GearEnpowerAnimManager::End() {
    m_bPlaying = false;
    if (m_Root) m_Root->SetActive(false);
}

void GearEnpowerAnimManager::Update() {
    if (!m_bPlaying) return;
    m_Time += Time::UnscaledDelta();
    Step(m_Time);
}

void GearEnpowerAnimManager::Step(float time) {
    const float flight = Clamp01((time - FLIGHT_START_SEC) / FLIGHT_SEC);
    const float flashAt = FLIGHT_START_SEC + FLIGHT_SEC;
    SceneObject& material = *m_SpriteMaterial->Object();
    material.SetActive(flight < 1);
    material.SetLocalPosition(kMaterialStart * (1 - flight * flight));
    const float scale = 1 - (1 - kAbsorbedScale) * flight * flight;
    material.SetLocalScale({96 * scale, 96 * scale, 1});
    if (!m_bFlashSounded && time >= flashAt) {
        m_bFlashSounded = true;
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Intence);
    }
    const float flash = time >= flashAt ? 1 - Clamp01((time - flashAt) / FLASH_SEC) : 0;
    m_Flash->SetColor(Color::White().WithAlpha(flash));
    m_Halo->SetColor(Color{1, 0.85f, 0.4f, 1}.WithAlpha(0.8f * Clamp01((time - flashAt) / FLASH_SEC)));
    m_Caption->Object()->SetActive(time >= flashAt + FLASH_SEC / 2 && time < flashAt + FLASH_SEC / 2 + CAPTION_SEC * 2);
    if (time >= LENGTH_SEC) End();
}

}  // namespace tw
