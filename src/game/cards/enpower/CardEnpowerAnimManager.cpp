#include "game/cards/enpower/CardEnpowerAnimManager.h"

#include "game/cards/anim/CardEnpowerAnim.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"

namespace tw {

DEFINE_COMPONENT(CardEnpowerAnimManager) {
    BINDS(m_Anim, m_BGLoader);
    SETTINGS(m_SpecialArousalAnim);
    HANDLERS(OnClickSkipButton);
}

int CardEnpowerAnimManager::CountMaterials(const std::vector<CardPtr>& materials) {
    int count = 0;
    while (count < static_cast<int>(materials.size()) && count < EnpowerAnimStage::MAX_MATERIALNUM &&
           materials[static_cast<size_t>(count)]) {
        ++count;
    }
    return count;
}

void CardEnpowerAnimManager::Play(const CardPtr& base, const std::vector<CardPtr>& materials, const Flags& flags,
                                  const CardPtr& switchCard) {
    const int count = CountMaterials(materials);
    for (int i = 0; i < count; ++i) m_Anim->SetMaterialCard(i, materials[static_cast<size_t>(i)]);
    m_Anim->SetMaterialNum(count);
    m_Anim->SetRootCard(base);
    m_Anim->SetFeverFlg(flags.fever);
    m_Anim->SetLimitBreakFlg(flags.limitBreak);
    m_Anim->SetPremiumLimitBreakFlag(flags.premiumLimitBreak);
    m_Anim->SetSPremiumLimitBreakFlag(flags.sPremiumLimitBreak);
    m_Anim->SetArousalFlag(flags.arousal);
    m_Anim->SetGenerateFlg(flags.generate, flags.generateComplete);
    if (m_SpecialArousalAnim) m_SpecialArousalAnim->SetCard(switchCard);
    m_Run.Play(*m_Anim, m_BGLoader);
}

void CardEnpowerAnimManager::Update() {
    m_Run.Update(*m_Anim, m_BGLoader);
}

void CardEnpowerAnimManager::Skip() {
    m_Run.Stop(*m_Anim, m_BGLoader);
}

bool CardEnpowerAnimManager::IsPlaying() const {
    return m_Run.IsPlaying();
}

}  // namespace tw
