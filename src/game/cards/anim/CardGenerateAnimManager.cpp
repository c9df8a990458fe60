#include "game/cards/anim/CardGenerateAnimManager.h"

#include "game/cards/anim/CardEnpowerAnim.h"
#include "game/cards/enpower/CardEnpowerAnimManager.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"

namespace tw {

DEFINE_COMPONENT(CardGenerateAnimManager) {
    BINDS(m_Anim, m_BGLoader);
    HANDLERS(OnClickSkipButton);
}

void CardGenerateAnimManager::SetMaterialArray(const std::vector<CardPtr>& dataArray) {
    const int count = CardEnpowerAnimManager::CountMaterials(dataArray);
    for (int i = 0; i < count; ++i) m_Anim->SetMaterialCard(i, dataArray[static_cast<size_t>(i)]);
    m_Anim->SetMaterialNum(count);
}

void CardGenerateAnimManager::SetBaseChara(const CardPtr& cardData) {
    m_Anim->SetRootCard(cardData);
}

void CardGenerateAnimManager::SetFeverFlg(bool flag) {
    m_Anim->SetFeverFlg(flag);
}

void CardGenerateAnimManager::SetLimitBreakFlg(bool flag) {
    m_Anim->SetLimitBreakFlg(flag);
}

void CardGenerateAnimManager::SetPremiumLimitBreakFlag(bool flag) {
    m_Anim->SetPremiumLimitBreakFlag(flag);
}

void CardGenerateAnimManager::SetArousalFlag(bool flag) {
    m_Anim->SetArousalFlag(flag);
}

void CardGenerateAnimManager::SetGenerateFlag(bool flag, bool completeFlag) {
    m_Anim->SetGenerateFlg(flag, completeFlag);
}

void CardGenerateAnimManager::Play() {
    m_Run.Play(*m_Anim, m_BGLoader);
}

void CardGenerateAnimManager::Update() {
    m_Run.Update(*m_Anim, m_BGLoader);
}

void CardGenerateAnimManager::OnClickSkipButton() {
    m_Run.Stop(*m_Anim, m_BGLoader);
}

}  // namespace tw
