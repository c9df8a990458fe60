/*
 * Turns game data into pictures on the gear presentation and runs it. The base and material
 * setters look up sprites in the atlases, work out texture windows and clip ranges, and hand them
 * to the animation; the flag setters tell it which result to present. Play, Update and End then
 * pass through m_Run, which brings the backdrop in and lets it go. The animation object must be
 * bound, as it is used untested, while a missing atlas, sprite or label just leaves its part out.
 */
#include "game/gear/enpower/GearEnpowerAnimManager.h"

#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "game/core/assets/EnpowerAnimBGLoader.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "game/gear/anim/GearEnpowerAnim.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"

namespace tw {

namespace M = EnpowerAnimMaterials;

namespace {

/// An icon page is 16 cells across, and the item sprites are centred in a cell of that size.
constexpr float kIconCell = 1.0f / 16;
/// The parts from the common atlas are cut to their own sprite, so that no neighbour on the sheet shows about them.
/// (Fixed ranges would fit only one layout of the sheet.) The range is the sprite's rectangle in the coordinates that
/// the tiling gives, before the offset that `uv` and the scale make.
Vector4 OwnRange(const M::Window& sprite, Vector2 uv, Vector2 scale) {
    // `uv` and `scale` must be the ones given with the same part, or the cut lands beside the
    // sprite. For a sprite at 0.25 with size 0.125, uv 0.25 and scale 0.98, the offset is 0.25 -
    // 0.01 = 0.24, and the range runs from 0.01 to 0.135. At scale 1 it would run from 0 to 0.125.
    const Vector2 offset = uv - (Vector2(1) - scale) / 2.0f;
    const Vector2 low = sprite.uv - offset, high = sprite.uv + sprite.size - offset;
    return {low.x, low.y, high.x, high.y};
}

// Gives null when the atlas or its material is missing, so callers can pass an unbound atlas.
std::shared_ptr<Texture> TextureOf(const std::shared_ptr<Atlas>& atlas) {
    return atlas && atlas->GetMaterial() ? atlas->GetMaterial()->texture : nullptr;
}

/// Widens the shorter side of a window to the longer, about its middle.
M::Window Squared(M::Window window) {
    // A window 0.04 wide and 0.02 high at y 0.5 becomes 0.04 by 0.04 at y 0.49. The added strips
    // may show neighbours on the sheet, which is why the caller clips to the window from before
    // the widening.
    if (window.size.x > window.size.y) {
        window.uv.y -= (window.size.x - window.size.y) / 2;
        window.size.y = window.size.x;
    } else if (window.size.x < window.size.y) {
        window.uv.x -= (window.size.y - window.size.x) / 2;
        window.size.x = window.size.y;
    }
    return window;
}

}  // namespace

DEFINE_COMPONENT(GearEnpowerAnimManager) {
    BINDS(m_Anim, m_BGLoader, m_LabelGrantValue);
    SETTINGS(m_AtlasFrame, m_AtlasCommonHeight, m_AtlasGeneralFrameSmallHeight);
    HANDLERS(OnClickSkipButton);
}

std::string GearEnpowerAnimManager::ItemSprite(item_param::eType type) {
    switch (type) {
        case item_param::eType::e_GearLimitBreak: return "UI_main_koduchi_02";
        case item_param::eType::e_GearGrantExtraAbility: return "UI_main_koduchi_03";
        // Every type other than the two above shares this sprite.
        default: return "UI_main_koduchi";
    }
}

void GearEnpowerAnimManager::SetBaseGear(const GearPtr& gear, const std::shared_ptr<Atlas>& gearAtlas) {
    m_Anim->SetBaseGear(TextureOf(gearAtlas), Vector2(0), Vector2(1), Vector2(1), M::kCharaI);
    const GearParam::Ptr row = GearParam::Get(gear);
    // Without a table row the frame falls back to that of rank C. If the frame's sprite is not
    // found, the picture already laid stays and the frame is left as it was.
    const std::string frame = GearUtil::CreateGearIconFrameTextureName(row ? row->m_Rank : GearParam::RankC);
    const AtlasSprite* sprite =
        m_AtlasGeneralFrameSmallHeight ? m_AtlasGeneralFrameSmallHeight->GetSprite(frame) : nullptr;
    if (!sprite) return;
    const M::Window window = M::FrameRule(*m_AtlasGeneralFrameSmallHeight, *sprite);
    m_Anim->SetBaseGear(TextureOf(m_AtlasGeneralFrameSmallHeight), window.uv, window.size, Vector2(1), M::kIconFrame);
}

void GearEnpowerAnimManager::SetBaseItemPart(const std::string& sprite, std::string_view materialName, Vector2 scale) {
    const AtlasSprite* found = m_AtlasCommonHeight ? m_AtlasCommonHeight->GetSprite(sprite) : nullptr;
    if (!found) return;
    const M::Window own = M::ItemRule(*m_AtlasCommonHeight, *found);
    // The squared window is what gets mapped, but the range is taken from `own`. With `own` 0.04
    // by 0.02 and scale 1, the range in y is 0.01 to 0.03, the middle half of the 0.04 that is
    // mapped.
    const M::Window window = Squared(own);
    m_Anim->SetBaseItem(TextureOf(m_AtlasCommonHeight), window.uv, window.size, scale, materialName, true,
                        OwnRange(own, window.uv, scale));
}

void GearEnpowerAnimManager::SetBaseItem() {
    // The generated item is always shown with the sprite of the extra-ability item. Its plate goes
    // on the centre ball's material, where a card in SetMaterial uses the icon background.
    SetBaseItemPart(ItemSprite(item_param::eType::e_GearGrantExtraAbility), M::kCharaI, Vector2(0.98f));
    SetBaseItemPart(ITEM_FRAME_SPRITE, M::kIconFrame, Vector2(0.99f));
    SetBaseItemPart(ITEM_BG_SPRITE, M::kCenterBall, Vector2(1));
}

void GearEnpowerAnimManager::SetMaterial(item_param::eType itemType) {
    const std::shared_ptr<Atlas>& atlas = m_AtlasCommonHeight;
    const std::shared_ptr<Texture> texture = TextureOf(atlas);
    const AtlasSprite* item = atlas ? atlas->GetSprite(ItemSprite(itemType)) : nullptr;
    if (item) {
        // The item stands in the middle of a cell of the picture's coordinates, whose top is one period up.
        const Vector2 pixels = M::PixelSize(*atlas);
        const Rect rect = M::PixelRect(*atlas, *item);
        const float cell = kIconCell * pixels.x;
        const M::Window own = M::ItemRule(*atlas, *item);
        M::Window window = own;
        // On a 2048 square sheet a cell is 128 pixels. A sprite of 100 by 110 moves the window by
        // -(128 - 100) / 2 = -14 across and (128 - 110) / 2 + 110 = 119 up, in pixels.
        window.uv += Vector2(-(cell - rect.width) / 2, (cell - rect.height) / 2 + rect.height) / pixels.x;
        // Moves the range into the top cell of 0 to 1. If ItemRule gives the full sprite in the
        // example above, the range is 14 to 114 across and 1929 to 2039 up, in 2048ths: centred in
        // the cell that spans 0 to 128 and 1920 to 2048.
        window.uv.y -= 1;
        m_Anim->SetMaterial(0, texture, window.uv, Vector2(1), Vector2(1), M::kCharaMini, true,
                            OwnRange(own, window.uv, Vector2(1)));
    }
    if (const AtlasSprite* frame = atlas ? atlas->GetSprite(ITEM_FRAME_SPRITE) : nullptr) {
        const M::Window window = M::ItemRule(*atlas, *frame);
        m_Anim->SetMaterial(0, texture, window.uv, window.size, Vector2(0.99f), M::kIconFrame, true,
                            OwnRange(window, window.uv, Vector2(0.99f)));
    }
    if (const AtlasSprite* plate = atlas ? atlas->GetSprite(ITEM_BG_SPRITE) : nullptr) {
        const M::Window window = M::ItemRule(*atlas, *plate);
        m_Anim->SetMaterial(0, texture, window.uv, window.size, Vector2(1), M::kIconBG, true,
                            OwnRange(window, window.uv, Vector2(1)));
    }
    // One item is spent, so only slot 0 is filled, and Play hides the other slots.
    m_Anim->SetMaterialNum(1);
}

void GearEnpowerAnimManager::SetMaterialArray(const std::vector<GearPtr>& dataArray) {
    int count = 0;
    for (; count < static_cast<int>(dataArray.size()) && count < GearEnpowerAnim::MAX_MATERIALNUM; ++count) {
        const GearPtr& gear = dataArray[static_cast<size_t>(count)];
        // A null gear ends the list, so {A, null, C} shows one card. A gear without a table row is
        // skipped by the next test but still counted, which keeps the later gears in their own
        // slots. Twelve gears give ten cards.
        if (!gear) break;
        const GearParam::Ptr row = GearParam::Get(gear);
        if (!row) continue;
        const std::string frame = GearUtil::CreateGearIconFrameTextureName(row, false);
        if (const AtlasSprite* sprite = m_AtlasFrame ? m_AtlasFrame->GetSprite(frame) : nullptr) {
            const M::Window window = M::FrameRule(*m_AtlasFrame, *sprite);
            m_Anim->SetMaterial(count, TextureOf(m_AtlasFrame), window.uv, window.size, Vector2(0.98f), M::kIconFrame,
                                true, OwnRange(window, window.uv, Vector2(0.98f)));
        }
        const std::shared_ptr<Texture> icons = TextureOf(GearIconLoader::GetInstance().GetIcon(gear));
        const Vector2 cell = M::IconCell(row->m_IconTextureID);
        // The size of 1 leaves the card's own texture coordinates unscaled; the offset alone picks
        // the icon's cell on the page.
        m_Anim->SetMaterialGenerateItem(count, icons, cell, Vector2(1), M::kCharaMini);
        // The gear's icon carries its own ground, so the plate's range is empty.
        m_Anim->SetMaterial(count, icons, cell, Vector2(1), Vector2(0), M::kIconBG, true, {0.5f, 0.5f, 0.5f, 0.5f});
    }
    m_Anim->SetMaterialNum(count);
}

void GearEnpowerAnimManager::SetFeverFlg(bool flag) {
    m_Anim->SetFeverFlg(flag);
}

// The three results exclude each other, so each of these setters clears the other two even when it
// is passed false, and the last one called decides. This one leaves the failed flag alone.
void GearEnpowerAnimManager::SetLimitBreakFlg(bool flag) {
    m_Anim->SetLimitBreakFlg(flag);
    m_Anim->SetGenerateItemFlg(false, false);
    m_Anim->SetGrantExtraAbilityFlg(false);
}

void GearEnpowerAnimManager::SetGenerateItemFlg(bool flag, bool completeFlag) {
    m_Anim->SetGenerateItemFlg(flag, completeFlag);
    m_Anim->SetLimitBreakFlg(false);
    m_Anim->SetGrantExtraAbilityFlg(false);
    // Generating an item also drops the failed flag, so SetFailed takes effect only when it is
    // called after this.
    m_Anim->SetFailed(false);
}

// Has to come before SetBaseGear, which reads the flag to raise the gear and make room for the
// ability's name.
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

// Pictures, flags and the material count have to be in place by now. Without a backdrop loader the
// stage starts within this call, otherwise in a later Update.
void GearEnpowerAnimManager::Play() {
    m_Run.Play(*m_Anim, m_BGLoader);
}

void GearEnpowerAnimManager::Update() {
    m_Run.Update(*m_Anim, m_BGLoader);
}

// Also works while the backdrop is still loading, and does nothing when no run is under way.
void GearEnpowerAnimManager::End() {
    m_Run.Stop(*m_Anim, m_BGLoader);
}

}  // namespace tw
