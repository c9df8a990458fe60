/*
 * Fills a cell from a card by looking up its master row, which supplies rarity and name, while the
 * card's ID selects the icon. Cells are reused, so UpdateData sets or hides each part on every
 * call.
 */
#include "game/shop/gacha/GachaCardCell.h"

#include <array>

#include "engine/SceneObject.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/master/CardParam.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// Indexed by the rarity number, so the order matters.
constexpr std::array<const char*, 7> kRarityNames = {"N", "HN", "R", "HR", "SR", "SSR", "UR"};
/// The glows start at R and stop at the third.
constexpr const char* kRareEffect = "UI_icon_rare_000";
constexpr const char* kFrame = "UI_iconframe_00_00b3";

}  // namespace

DEFINE_COMPONENT(GachaCardCell) {
    BINDS(m_SpriteChara, m_SpriteRareEffect, m_SpriteFrame);
    // A small icon goes without the texts and the mark.
    SETTINGS(m_LabelName, m_LabelRarity, m_SpriteNew, m_LabelCount);
}

// The -1 that UpdateData passes for a missing row gives an empty text.
std::string GachaCardCell::RarityText(int rarity) {
    return rarity >= 0 && rarity < static_cast<int>(kRarityNames.size()) ? kRarityNames[rarity] : "";
}

void GachaCardCell::UpdateData(const CardPtr& card, bool isNew) {
    using PartShown::Show;
    m_Card = card;
    // A null row covers both a null card and an unknown ID, so the checks on row below also guard
    // card.
    const CardParam::Ptr row = card ? CardParam::Get(card->cardID) : nullptr;
    Show(m_LabelCount, false);
    Show(m_SpriteFrame, true);
    if (m_SpriteFrame) m_SpriteFrame->SetSpriteName(kFrame);
    if (m_SpriteChara) {
        m_SpriteChara->SetAtlas(row ? SmallIconLoader::GetInstance().GetIcon(card->cardID) : nullptr);
        m_SpriteChara->SetSpriteName(row ? SmallIconLoader::GetSpriteName(card->cardID) : "");
    }
    const int rarity = row ? row->m_Rarity : -1;
    Show(m_SpriteRareEffect, rarity >= CardParam::eRarity_R);
    if (m_SpriteRareEffect && rarity >= CardParam::eRarity_R) {
        // Rarities past the third glow share it: three steps above R gives min(3, 2) = 2, hence
        // "UI_icon_rare_0002".
        m_SpriteRareEffect->SetSpriteName(kRareEffect + std::to_string(std::min(rarity - CardParam::eRarity_R, 2)));
    }
    if (m_LabelName) m_LabelName->SetText(row ? row->m_Name : "");
    if (m_LabelRarity) m_LabelRarity->SetText(RarityText(rarity));
    Show(m_SpriteNew, row && isNew);
}

}  // namespace tw
