/*
 * Feeds card data into one enhancement animation and runs it for the generation. The setters turn
 * cards into texture windows, or pass flags straight on to the animation, and have to come before
 * Play. From then on the run object holds the playing state: Update advances it, the skip button
 * stops it, and IsPlaying reads it.
 */
#include "game/cards/anim/CardGenerateAnimManager.h"

#include "game/cards/anim/CardEnpowerAnim.h"
#include "game/cards/enpower/CardEnpowerAnimManager.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/master/CardParam.h"

namespace tw {

namespace {

/// The card being generated is drawn from its small parts, the background a little wider than its cell and cut
/// clear of the frame's foot, the picture cut to the frame's window.
constexpr Vector2 kBGScale{0.999f, 0.98f};
constexpr Vector4 kBGClipRange{0, 0.008f, 1, 1};
// One sixteenth of the texture's side, so sixteen icon cells fit along it. The picture's clip
// range below stays inside one cell, its largest value being 0.056 against 0.0625.
constexpr float kIconCell = 0.0625f;
constexpr Vector4 kCharaClipRange{0.007f, 0.005f, 0.054f, 0.056f};

}  // namespace

DEFINE_COMPONENT(CardGenerateAnimManager) {
    BINDS(m_Anim, m_BGLoader);
    SETTINGS(m_AtlasFrame, m_AtlasBG);
    HANDLERS(OnClickSkipButton);
}

void CardGenerateAnimManager::SetMaterialArray(const std::vector<CardPtr>& dataArray) {
    // The loop dereferences each card unchecked, so it depends on this count ending before the
    // first empty entry.
    const int count = CardEnpowerAnimManager::CountMaterials(dataArray);
    for (int id = 0; id < count; ++id) {
        const auto parts = CardEnpowerAnimManager::PartsOf(*dataArray[static_cast<size_t>(id)], m_AtlasFrame);
        m_Anim->SetMaterialFrame(id, parts.frameTexture, parts.frame.uv, parts.frame.size);
        m_Anim->SetMaterialBG(id, m_AtlasBG, CardEnpowerAnimManager::BG_UV, CardEnpowerAnimManager::BG_SIZE);
        m_Anim->SetMaterialChara(id, parts.charaTexture, parts.chara.uv, parts.chara.size);
    }
    // The count is passed on even when it is 0, so a shorter list than last time does not leave
    // the old number standing.
    m_Anim->SetMaterialNum(count);
}

void CardGenerateAnimManager::SetBaseChara(const CardPtr& cardData) {
    // Without a card the base keeps whatever parts it had.
    if (!cardData) return;
    const auto parts = CardEnpowerAnimManager::PartsOf(*cardData, m_AtlasFrame);
    m_Anim->SetRootCharaFrame(parts.frameTexture, parts.frame.uv, parts.frame.size, Vector2(1));
    m_Anim->SetRootCharaBG(m_AtlasBG, CardEnpowerAnimManager::BG_UV, CardEnpowerAnimManager::BG_SIZE, kBGScale,
                           kBGClipRange);
    // The cell's foot, where the material cards' own coordinates begin at its top.
    const Vector2 cell = parts.chara.uv - Vector2(0, kIconCell);
    // The window is the full cell, not the narrower size that PartsOf may give, and the clip range
    // does the trimming. A picture whose v is 0.5 gets a window that starts at 0.4375.
    m_Anim->SetRootChara(parts.charaTexture, cell, Vector2(kIconCell), Vector2(1), kCharaClipRange);
}

void CardGenerateAnimManager::SetBackgroundAtlas(const std::shared_ptr<Atlas>& atlas) {
    m_Anim->SetBackgroundAtlas(atlas);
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
    // Both flags travel together, as the final colour depends on the pair: generate without
    // complete leaves the card grey.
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
