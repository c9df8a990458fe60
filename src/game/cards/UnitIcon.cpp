/*
 * Fills the sprites and labels of one icon from plain values and keeps a card record of the
 * commander shown. Set draws a commander and hands card id 0 to Empty, while SetBuildingIcon
 * changes only the picture and leaves the record alone. The three share the collider switch, so an
 * empty slot takes no touches and a filled one does. Update runs apart from them and only
 * recolours the job mark while blinking is on.
 */
#include "game/cards/UnitIcon.h"

#include <cmath>

#include "base/Lists.h"
#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitUtil.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/screens/BattleController.h"
#include "game/data/GlobalData.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

/// Above SSR a commander wears the gold job mark.
constexpr int kHighRarity = CardParam::eRarity_SSR;

}  // namespace

DEFINE_COMPONENT(UnitIcon) {
    SETTINGS(m_labelLv, m_labelRarity, m_spriteFrame, m_spriteBlank, m_spriteBG, m_spriteChara, m_spriteJobIcon,
             m_spriteSPIcon, m_spriteRareEffect);
    HANDLERS(ShowCommander);
}

void UnitIcon::Awake() {
    m_cardData = std::make_shared<CardData>();
}

// A layout without a portrait sprite also counts as empty.
bool UnitIcon::isEmpty() const {
    return !m_spriteChara || !m_spriteChara->IsEnabled();
}

void UnitIcon::Set(int cardID, int level, bool dispSpIcon, int breakcnt, int preBreakcnt, int spreBreakcnt, int arousal,
                   int manageId) {
    using PartShown::Show;
    if (cardID == 0) {
        Empty();
        return;
    }
    const CardParam::Ptr row = CardParam::Get(cardID);
    // Leaves before the record or any part is touched, so the icon keeps showing what it showed.
    if (!row) return;
    const CardProgress progress{.limitBreaks = breakcnt,
                                .premiumLimitBreaks = preBreakcnt,
                                .superPremiumLimitBreaks = spreBreakcnt,
                                .arousal = arousal};
    // A management id brings a new record, so holders of the old pointer keep the old commander's
    // values.
    if (manageId != 0) {
        m_cardData = std::make_shared<CardData>(cardID, level, progress, manageId);
    } else {
        m_cardData->SetParameterByLevel(cardID, level, progress);
    }

    ShowParts(true);
    if (m_spriteChara) {
        const SmallIconLoader& icons = SmallIconLoader::GetInstance();
        m_spriteChara->SetAtlas(icons.GetIcon(cardID));
        m_spriteChara->SetSpriteName(SmallIconLoader::GetSpriteName(cardID));
    }
    if (m_spriteJobIcon && row->m_JobType != CardParam::eJobType::eInvalid) {
        // Reads the record, so it has to come after the record is filled in above.
        const bool high = m_cardData->arousal == 1 || m_cardData->GetRarity() > kHighRarity;
        const std::string job = UnitUtil::JobIconName(static_cast<int>(row->m_JobType), high);
        // JobIconName gives an empty name for a job outside its table, and the mark is then
        // hidden.
        Show(m_spriteJobIcon, !job.empty());
        m_spriteJobIcon->SetSpriteName(job);
    }
    // While a battle runs, its own favoured commanders are marked, not those of the battles open in the town.
    const std::vector<int>& favoured = BattleController::Instance ? BattleController::Instance->SPBushoList()
                                                                  : GlobalData::GetInstance().m_SPBushoList;
    Show(m_spriteSPIcon, dispSpIcon && Contains(favoured, cardID));
    if (m_labelLv) m_labelLv->SetPlainText("Lv." + std::to_string(level));
    if (m_labelRarity) m_labelRarity->SetPlainText(UnitUtil::RarityName(row->m_Rarity, m_cardData->arousal));
    if (m_spriteFrame) {
        // The frame depends only on whether each kind of limit break has happened, not on how
        // often.
        const std::string frame =
            CardUtil::CreateCardIconFrameTextureName(row->m_JobType, breakcnt > 0, preBreakcnt > 0, spreBreakcnt > 0);
        if (!frame.empty()) m_spriteFrame->SetSpriteName(frame);
    }
    const std::optional<std::string> glow = CardUtil::CreateIconRareEffectTextureName(row->m_Rarity);
    Show(m_spriteRareEffect, glow.has_value());
    if (m_spriteRareEffect && glow) m_spriteRareEffect->SetSpriteName(*glow);
    // Needed because Empty switches the collider off, and the same icon may be filled again.
    SetCollider(true);
}

// Passes management id 0, so the present record is rewritten in place. The mark still shows only
// if the commander is among the favoured ones.
void UnitIcon::ShowCommander(int cardID) {
    Set(cardID, 1, true, 0, 0, 0, 0, 0);
}

void UnitIcon::SetBuildingIcon(const std::string& spriteName, const std::shared_ptr<Atlas>& atlas) {
    using PartShown::Show;
    Show(m_labelLv, false);
    Show(m_labelRarity, false);
    Show(m_spriteFrame, true);
    Show(m_spriteBlank, false);
    Show(m_spriteBG, true);
    Show(m_spriteChara, true);
    if (m_spriteChara) {
        // Without an atlas the sprite name is looked up in the atlas the portrait already has.
        if (atlas) m_spriteChara->SetAtlas(atlas);
        m_spriteChara->SetSpriteName(spriteName);
    }
    Show(m_spriteJobIcon, false);
    Show(m_spriteSPIcon, false);
    Show(m_spriteRareEffect, false);
    SetCollider(true);
}

void UnitIcon::Empty() {
    using PartShown::Show;
    // A new record rather than a cleared one, so whoever still holds the old pointer keeps its
    // values.
    m_cardData = std::make_shared<CardData>();
    ShowParts(false);
    Show(m_spriteJobIcon, false);
    Show(m_spriteSPIcon, false);
    Show(m_spriteRareEffect, false);
    SetCollider(false);
}

// Switches the blank picture opposite to the five commander parts. The job mark, special mark and
// rarity glow are left to the callers, as they depend on the card.
void UnitIcon::ShowParts(bool commander) {
    for (const Ref<Component>& part :
         {Ref<Component>(m_labelLv), Ref<Component>(m_labelRarity), Ref<Component>(m_spriteFrame),
          Ref<Component>(m_spriteBG), Ref<Component>(m_spriteChara)}) {
        if (part) part->Object()->SetActive(commander);
    }
    PartShown::Show(m_spriteBlank, !commander);
}

void UnitIcon::SetCollider(bool enabled) {
    if (const Ref<BoxCollider> collider = GetComponent<BoxCollider>()) collider->SetEnabled(enabled);
}

void UnitIcon::SetJobIconTween(bool flg) {
    m_bBlink = flg;
    // Without this the mark would keep the dimmed colour of its last blink.
    if (!flg && m_spriteJobIcon) m_spriteJobIcon->SetColor(Color(1));
}

void UnitIcon::Update() {
    if (!m_bBlink || !m_spriteJobIcon) return;
    // The strength comes from the shared clock, not from when blinking began, so icons pulse in
    // step: 1 on the full second, 0.35 half a second later.
    const float strength = UnitUtil::BlinkStrength(Time::UnscaledNow());
    m_spriteJobIcon->SetColor({strength, strength, strength, 1});
}

}  // namespace tw
