#include "game/gear/enpower/GearEnpowerAnimManager.h"

#include "engine/SceneObject.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "game/gear/anim/GearEnpowerAnim.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(GearEnpowerAnimManager) {
    BINDS(m_Anim, m_BGLoader, m_LabelGrantValue);
    HANDLERS(OnClickSkipButton);
}

std::string GearEnpowerAnimManager::ItemSprite(item_param::eType type) {
    switch (type) {
        case item_param::eType::e_GearLimitBreak: return "UI_main_koduchi_02";
        case item_param::eType::e_GearGrantExtraAbility: return "UI_main_koduchi_03";
        default: return "UI_main_koduchi";
    }
}

void GearEnpowerAnimManager::SetBaseGear(const GearPtr& gear, const std::shared_ptr<Atlas>& gearAtlas,
                                         const std::string& spriteName) {
    const GearParam::Ptr row = GearParam::Get(gear);
    m_Anim->SetBase(gearAtlas, spriteName,
                    GearUtil::CreateGearIconFrameTextureName(row ? row->m_Rank : GearParam::RankC), false);
}

void GearEnpowerAnimManager::SetBaseItem() {
    m_Anim->SetBase(Atlas::Common(), ItemSprite(item_param::eType::e_GearGrantExtraAbility), ITEM_FRAME_SPRITE, true);
}

void GearEnpowerAnimManager::SetMaterial(item_param::eType itemType) {
    m_Anim->SetMaterial(0, Atlas::Common(), ItemSprite(itemType), ITEM_FRAME_SPRITE);
    m_Anim->SetMaterialNum(1);
}

void GearEnpowerAnimManager::SetMaterialArray(const std::vector<GearPtr>& dataArray) {
    int count = 0;
    for (; count < static_cast<int>(dataArray.size()) && count < GearEnpowerAnim::MAX_MATERIALNUM; ++count) {
        const GearPtr& gear = dataArray[static_cast<size_t>(count)];
        if (!gear) break;
        const GearParam::Ptr row = GearParam::Get(gear);
        m_Anim->SetMaterial(count, GearIconLoader::GetInstance().GetIcon(gear),
                            row ? GearUtil::CreateGearIconTextureName(row->m_IconTextureID) : std::string(),
                            GearUtil::CreateGearIconFrameTextureName(row, false));
    }
    m_Anim->SetMaterialNum(count);
}

void GearEnpowerAnimManager::SetFeverFlg(bool flag) {
    m_Anim->SetFeverFlg(flag);
}

void GearEnpowerAnimManager::SetLimitBreakFlg(bool flag) {
    m_Anim->SetLimitBreakFlg(flag);
    m_Anim->SetGenerateItemFlg(false, false);
    m_Anim->SetGrantExtraAbilityFlg(false);
}

void GearEnpowerAnimManager::SetGenerateItemFlg(bool flag, bool completeFlag) {
    m_Anim->SetGenerateItemFlg(flag, completeFlag);
    m_Anim->SetLimitBreakFlg(false);
    m_Anim->SetGrantExtraAbilityFlg(false);
    m_Anim->SetFailed(false);
}

void GearEnpowerAnimManager::SetGrantExtraAbilityFlg(bool flag) {
    m_Anim->SetGrantExtraAbilityFlg(flag);
    m_Anim->SetLimitBreakFlg(false);
    m_Anim->SetGenerateItemFlg(false, false);
}

void GearEnpowerAnimManager::SetFailed(bool flag) {
    m_Anim->SetFailed(flag);
}

void GearEnpowerAnimManager::SetGrantValue(const std::string& text) {
    if (m_LabelGrantValue) m_LabelGrantValue->SetPlainText(text);
}

void GearEnpowerAnimManager::Play() {
    m_Run.Play(*m_Anim, m_BGLoader);
}

void GearEnpowerAnimManager::Update() {
    m_Run.Update(*m_Anim, m_BGLoader);
}

void GearEnpowerAnimManager::End() {
    m_Run.Stop(*m_Anim, m_BGLoader);
}

}  // namespace tw
