/*
 * A presentation runs in two stages. Play fills the animation, requests the large pictures and
 * raises m_bWaitPictures; Update then polls the tickets, hands over the atlases and starts m_Run,
 * which it drives from the next frame on. ReleasePictures gives the tickets back at a new Play, at
 * the natural end and at Skip.
 */
#include "game/cards/enpower/CardEnpowerAnimManager.h"

#include "engine/render/Material.h"
#include "game/cards/CardUtil.h"
#include "game/cards/anim/CardEnpowerAnim.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "widgets/Atlas.h"

namespace tw {

namespace M = EnpowerAnimMaterials;

namespace {

/// A small card's frame is a sprite of 128 pixels; its parts show it one pixel in from every side.
constexpr float kFrameInsetPixels = 1;

// Null for a missing atlas and for one without a material, so callers can pass on whatever they
// hold.
std::shared_ptr<Texture> TextureOf(const std::shared_ptr<Atlas>& atlas) {
    return atlas && atlas->GetMaterial() ? atlas->GetMaterial()->texture : nullptr;
}

std::shared_ptr<Atlas> AtlasOf(AssetTicket ticket) {
    return ticket != kNoTicket && DynamicAssetMaker::Instance ? DynamicAssetMaker::Instance->GetAtlas(ticket) : nullptr;
}

// No ticket counts as loaded, as does a missing DynamicAssetMaker; otherwise Update would wait
// forever for a picture that was never requested.
bool IsLoaded(AssetTicket ticket) {
    return ticket == kNoTicket || !DynamicAssetMaker::Instance || DynamicAssetMaker::Instance->Sync(ticket);
}

}  // namespace

DEFINE_COMPONENT(CardEnpowerAnimManager) {
    BINDS(m_Anim, m_BGLoader);
    SETTINGS(m_SpecialArousalAnim, m_AtlasFrame, m_AtlasBG);
    HANDLERS(OnClickSkipButton);
}

// Entries after a gap are not counted: card, card, null, card gives 2. The size is tested before
// the entry is read.
int CardEnpowerAnimManager::CountMaterials(const std::vector<CardPtr>& materials) {
    int count = 0;
    while (count < static_cast<int>(materials.size()) && count < EnpowerAnimStage::MAX_MATERIALNUM &&
           materials[static_cast<size_t>(count)]) {
        ++count;
    }
    return count;
}

CardEnpowerAnimManager::CardParts CardEnpowerAnimManager::PartsOf(const CardData& card,
                                                                  const std::shared_ptr<Atlas>& frameAtlas) {
    CardParts parts;
    const CardParam::Ptr row = card.Param();
    if (!row) return parts;
    // A frame that is not on the atlas leaves only the frame part empty; the icon below is still
    // filled in.
    const AtlasSprite* frame =
        frameAtlas ? frameAtlas->GetSprite(CardUtil::CreateCardIconFrameTextureName(card)) : nullptr;
    if (frame) {
        const Vector2 texture = M::PixelSize(*frameAtlas);
        const Rect pixels = M::PixelRect(*frameAtlas, *frame);
        parts.frameTexture = TextureOf(frameAtlas);
        // Pixel rows count from the top and the window from the bottom, so the lower edge becomes
        // the origin. On a 1024 by 1024 atlas, a 128 pixel sprite at (128, 256) ends at row 384
        // and gives the origin (129/1024, 641/1024) and a size of 126/1024 each way.
        parts.frame = {
            {(pixels.x + kFrameInsetPixels) / texture.x, (texture.y - pixels.Max().y + kFrameInsetPixels) / texture.y},
            {(pixels.width - 2 * kFrameInsetPixels) / texture.x, (pixels.height - 2 * kFrameInsetPixels) / texture.y}};
    }
    parts.charaTexture = TextureOf(SmallIconLoader::GetInstance().GetIcon(card.cardID));
    parts.chara = {M::IconCell(row->m_IconTextureID), Vector2(1)};
    return parts;
}

// CountMaterials has already stopped at the first null, so each entry below the count can be
// dereferenced. Slots from the count on are not rewritten; SetMaterialNum tells the animation how
// many are in use.
void CardEnpowerAnimManager::SetMaterialArray(const std::vector<CardPtr>& dataArray) {
    const int count = CountMaterials(dataArray);
    for (int id = 0; id < count; ++id) {
        const CardParts parts = PartsOf(*dataArray[static_cast<size_t>(id)], m_AtlasFrame);
        m_Anim->SetMaterialFrame(id, parts.frameTexture, parts.frame.uv, parts.frame.size);
        m_Anim->SetMaterialBG(id, m_AtlasBG, BG_UV, BG_SIZE);
        m_Anim->SetMaterialChara(id, parts.charaTexture, parts.chara.uv, parts.chara.size);
    }
    m_Anim->SetMaterialNum(count);
}

void CardEnpowerAnimManager::SetLargeChara(const std::shared_ptr<Atlas>& atlas) {
    m_Anim->SetRootChara(TextureOf(atlas));
}

// A null card, a missing card or version row and a missing DynamicAssetMaker all end in kNoTicket,
// which the wait in Update takes as ready.
AssetTicket CardEnpowerAnimManager::RequestLargeChara(const CardPtr& card) {
    const CardParam::Ptr row = card ? card->Param() : nullptr;
    const auto entry = row ? ABVersionParam::Get(row->m_CardTextureID) : nullptr;
    if (!entry || !DynamicAssetMaker::Instance) return kNoTicket;
    return DynamicAssetMaker::Instance->CreateAtlas(
        entry->Path(), entry->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = clsCommonDefine::BackGround, .cell = {512, 512}});
}

void CardEnpowerAnimManager::Play(const CardPtr& base, const std::vector<CardPtr>& materials, const Flags& flags,
                                  const CardPtr& switchCard) {
    // Comes before the new requests, which overwrite both handles; tickets still held would
    // otherwise never be destroyed.
    ReleasePictures();
    SetMaterialArray(materials);
    m_Anim->SetFeverFlg(flags.fever);
    m_Anim->SetLimitBreakFlg(flags.limitBreak);
    m_Anim->SetPremiumLimitBreakFlag(flags.premiumLimitBreak);
    m_Anim->SetSPremiumLimitBreakFlag(flags.sPremiumLimitBreak);
    m_Anim->SetArousalFlag(flags.arousal);
    m_Anim->SetGenerateFlg(flags.generate, flags.generateComplete);
    m_LargeCharaHandle = RequestLargeChara(base);
    m_SwitchCharaHandle = switchCard ? RequestLargeChara(switchCard) : kNoTicket;
    // Makes IsPlaying true from this call on, although m_Run starts only in a later Update.
    m_bWaitPictures = true;
}

void CardEnpowerAnimManager::Update() {
    if (m_bWaitPictures) {
        // Both pictures must be ready before the run starts, since the switch picture is handed
        // over only once, just below.
        if (!IsLoaded(m_LargeCharaHandle) || !IsLoaded(m_SwitchCharaHandle)) return;
        m_bWaitPictures = false;
        SetLargeChara(AtlasOf(m_LargeCharaHandle));
        if (m_SpecialArousalAnim) m_SpecialArousalAnim->SetAtlas(AtlasOf(m_SwitchCharaHandle));
        m_Run.Play(*m_Anim, m_BGLoader);
        return;
    }
    // Comparing the state before and after the step catches the one frame in which the run ends,
    // so idle frames release nothing.
    const bool wasPlaying = m_Run.IsPlaying();
    m_Run.Update(*m_Anim, m_BGLoader);
    if (wasPlaying && !m_Run.IsPlaying()) ReleasePictures();
}

void CardEnpowerAnimManager::Skip() {
    // A skip during the wait must clear this too, or the next Update would still start the run.
    m_bWaitPictures = false;
    m_Run.Stop(*m_Anim, m_BGLoader);
    ReleasePictures();
}

bool CardEnpowerAnimManager::IsPlaying() const {
    return m_bWaitPictures || m_Run.IsPlaying();
}

// The pictures are taken off the animations before their assets are destroyed, so neither is left
// showing one that is gone.
void CardEnpowerAnimManager::ReleasePictures() {
    if (m_SpecialArousalAnim) m_SpecialArousalAnim->SetAtlas(nullptr);
    if (m_LargeCharaHandle != kNoTicket) m_Anim->SetRootChara(nullptr);
    if (DynamicAssetMaker::Instance) {
        // The two cards may share a picture, whose ticket is then one.
        if (m_SwitchCharaHandle != kNoTicket && m_SwitchCharaHandle != m_LargeCharaHandle) {
            DynamicAssetMaker::Instance->DestroyAsset(m_SwitchCharaHandle);
        }
        if (m_LargeCharaHandle != kNoTicket) DynamicAssetMaker::Instance->DestroyAsset(m_LargeCharaHandle);
    }
    // Resetting the handles lets this run again with nothing to destroy, as when Play follows a
    // Skip.
    m_LargeCharaHandle = kNoTicket;
    m_SwitchCharaHandle = kNoTicket;
}

}  // namespace tw
