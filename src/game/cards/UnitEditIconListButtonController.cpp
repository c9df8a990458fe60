/*
 * Draws one commander card into a cell, or the look of an empty slot or of the admin entry. The
 * one-argument UpdateData fills each part from the card and its table row, and the sorted overload
 * then turns the name label into a caption for the sort key. SetEmpty switches groups of parts on
 * and off and drops the card, so the fill calls it first and sets the details afterwards. The
 * blinking job mark runs separately through Update, and the special mark depends on the battle
 * being entered as well as on the card.
 */
#include "game/cards/UnitEditIconListButtonController.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"

#include "base/Lists.h"
#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditListHost.h"
#include "game/cards/UnitUtil.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_special_busho.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

/// Above SSR a commander wears the gold job mark.
constexpr int kHighRarity = 5;
/// The caption of a sort key that has a value; yellow, and green for a level that can still rise.
constexpr Color kCaptionColor{1.0f, 0.86f, 0.30f, 1};
constexpr Color kCaptionGrowing{0.55f, 0.92f, 0.40f, 1};

}  // namespace

DEFINE_COMPONENT(UnitEditIconListButtonController) {
    BINDS(m_SpriteChara);
    SETTINGS(m_SpriteBack, m_SpriteJobType, m_SpriteSPIcon, m_SpriteFavorite, m_SpriteRareEffect, m_SpriteFrame,
             m_LabelName, m_LabelLevel, m_LabelRarity, m_SpriteNew, m_CitySkillIcon, m_FavoriteCircle, m_SpriteSelected,
             m_bOwnCollider);
}

void UnitEditIconListButtonController::ShowSpecialMark(bool shown) {
    PartShown::Show(m_SpriteSPIcon, shown);
}

void UnitEditIconListButtonController::AfterSetUp() {
    // Has to match the parts lit below, because SetEmpty does nothing to them when its flag
    // already agrees.
    m_bEmpty = false;
    for (const Ref<Sprite>& part :
         {m_SpriteBack, m_SpriteChara, m_SpriteFavorite, m_SpriteJobType, m_SpriteRareEffect, m_SpriteFrame}) {
        PartShown::Show(part, true);
    }
    for (const Ref<Label>& part : {m_LabelState, m_LabelName, m_LabelLevel, m_LabelRarity}) {
        if (part) part->Object()->SetActive(true);
    }
    SetActiveCollider(true);
    PartShown::Show(m_CitySkillIcon, false);
    if (m_FavoriteCircle) m_FavoriteCircle->SetActive(false);
    PartShown::Show(m_SpriteSelected, false);
    // A prepared cell starts without a card, so it cannot answer with the one it showed before.
    m_cardData = nullptr;
}

// The atlas is set before the name, so that the sprite is looked for on the right page. Without a
// frame there is nothing to measure against and the portrait keeps its scale.
void UnitEditIconListButtonController::ShowPortrait(const std::shared_ptr<Atlas>& atlas, const std::string& sprite) {
    m_SpriteChara->SetAtlas(atlas);
    m_SpriteChara->SetSpriteName(sprite);
    if (m_SpriteFrame) {
        const Vector3 frame = m_SpriteFrame->Object()->LocalScale();
        m_SpriteChara->Object()->SetLocalScale({frame.x * CHARA_IN_FRAME, frame.y * CHARA_IN_FRAME, 1});
    }
}

// There are three outcomes: no card gives a visible empty slot, a card without a table row hides
// the cell but stays in m_cardData, and any other card is drawn in full.
void UnitEditIconListButtonController::UpdateData(const CardPtr& card) {
    EnsureSetUp();
    m_cardData = card;
    // No card is an empty slot, which the deck pages show as such to take a commander; a card that the tables lack
    // is hidden.
    if (!card) {
        SetDisp(true);
        SetEmpty(true);
        return;
    }
    const CardParam::Ptr row = card->Param();
    if (!row) {
        if (m_LabelName) m_LabelName->SetPlainText("");
        SetDisp(false);
        return;
    }
    SetDisp(true);
    SetEmpty(false);
    // SetEmpty has just cleared m_cardData, even if the cell was not empty, so the card is stored
    // again.
    m_cardData = card;
    m_cardID = card->cardID;
    ShowPortrait(SmallIconLoader::GetInstance().GetIcon(card->cardID), SmallIconLoader::GetSpriteName(card->cardID));
    if (m_SpriteJobType) {
        // At rarity 5 with arousal 0 the plain mark is used; rarity 6, or arousal 1 at any rarity,
        // selects the high one.
        const bool high = card->arousal == 1 || card->GetRarity() > kHighRarity;
        const std::string job = UnitUtil::JobIconName(static_cast<int>(row->m_JobType), high);
        // A job outside the six has no mark.
        m_SpriteJobType->Object()->SetActive(!job.empty() && !m_bEmpty);
        m_SpriteJobType->SetSpriteName(job);
    }
    if (m_LabelName) m_LabelName->SetPlainText(row->m_Name);
    if (m_LabelLevel) m_LabelLevel->SetPlainText("Lv." + std::to_string(card->lv));
    if (m_LabelRarity) m_LabelRarity->SetPlainText(UnitUtil::RarityName(row->m_Rarity, card->arousal));
    // SetEmpty hides this mark but never lights it, so each fill has to decide it anew.
    PartShown::Show(m_SpriteSPIcon, IsSpecialCommander(card->cardID));
    PartShown::Show(m_SpriteFavorite, card->isFavorite);
    if (m_SpriteRareEffect) {
        // A rarity without a glow yields no name. The part is then hidden, and its old sprite name
        // does not matter.
        const std::optional<std::string> glow = CardUtil::CreateIconRareEffectTextureName(row->m_Rarity);
        m_SpriteRareEffect->Object()->SetActive(glow.has_value());
        if (glow) m_SpriteRareEffect->SetSpriteName(*glow);
    }
    PartShown::Show(m_SpriteNew, OwnedCards().IsNewCard(card->managementID));
    if (m_SpriteFrame) {
        // The frame depends on the job and on whether each of the three limit break counts is
        // above 0, not on how high they are. SetEmpty may have put the plain frame back, so this
        // is set on every fill.
        m_SpriteFrame->SetSpriteName(CardUtil::CreateCardIconFrameTextureName(row->m_JobType, card->limitBreakNum > 0,
                                                                              card->premiumLimitBreakNum > 0,
                                                                              card->superpremiumLimitBreakNum > 0));
    }
}

void UnitEditIconListButtonController::UpdateData(const CardPtr& card, UnitEditListSort::eSortState sortState,
                                                  [[maybe_unused]] bool favoriteSettingMenu) {
    m_cardData = card;
    // The plain fill writes the commander's name into m_LabelName, and the rest of this method
    // replaces it. Sorted by cost, a card of cost 12 reads "12"; sorted by level, one at 30 reads
    // "Lv.30".
    UpdateData(card);
    if (!m_LabelName) return;
    if (!card || !card->Param()) {
        m_LabelName->SetPlainText("");
        return;
    }
    using S = UnitEditListSort;
    std::string caption;
    switch (sortState) {
        case S::eLevel: caption = "Lv." + std::to_string(card->lv); break;
        case S::eCost: caption = std::to_string(card->cost); break;
        case S::eRarity: caption = UnitUtil::RarityName(card->Param()->m_Rarity, card->arousal); break;
        case S::eSoldier: caption = std::to_string(card->soldier); break;
        case S::eAttack: caption = std::to_string(card->attack); break;
        case S::eDefence: caption = std::to_string(card->defence); break;
        case S::eInteligence: caption = std::to_string(card->inteligence); break;
        // A key without a case leaves the caption empty, which also removes the name that the
        // plain fill wrote.
        default: break;
    }
    m_LabelName->SetPlainText(caption);
    // On the enhancement screen a level that can still rise reads green.
    const bool growing =
        UnitEditListHost::IsEnpowerActive() && sortState == S::eLevel && CardUtil::JudgeLevelUpEnable(*card);
    // The colour is set on every fill, since a reused cell could otherwise stay green under
    // another key or card.
    SetInitialLabelColor(growing ? kCaptionGrowing : kCaptionColor);
}

void UnitEditIconListButtonController::SetEmpty(bool flag) {
    EnsureSetUp();
    // The card is dropped before the early return, so it is gone even when the look does not
    // change. Whoever wants to keep a card has to store it after this call.
    m_cardData = nullptr;
    if (flag == m_bEmpty) return;
    m_bEmpty = flag;
    const bool shown = !flag;
    // Going from empty to filled lights all of these, including marks that may not suit the card.
    // UpdateData then switches the favourite, new, job and rarity parts to what the card calls
    // for.
    for (const Ref<Sprite>& part :
         {m_SpriteBack, m_SpriteChara, m_SpriteFavorite, m_SpriteJobType, m_SpriteRareEffect, m_SpriteNew}) {
        PartShown::Show(part, shown);
    }
    if (m_LabelState) m_LabelState->Object()->SetActive(shown);
    for (const Ref<Label>& part : {m_LabelLevel, m_LabelRarity}) {
        if (part) part->Object()->SetActive(shown);
    }
    PartShown::Show(m_SpriteSPIcon, false);
    if (m_LabelName) m_LabelName->SetPlainText("");
    if (m_SpriteFrame) {
        // Both directions put this neutral frame on, so a filled cell needs its own frame set
        // afterwards.
        m_SpriteFrame->SetSpriteName(
            CardUtil::CreateCardIconFrameTextureName(CardParam::eJobType::eArtillery, false, false, false));
    }
    SetActiveCollider(shown);
}

// Shows a fixed portrait and caption that come from no card. The marks hidden here are decided
// again by the next UpdateData that draws a card.
void UnitEditIconListButtonController::DispAdmin() {
    EnsureSetUp();
    SetDisp(true);
    const SmallIconLoader& icons = SmallIconLoader::GetInstance();
    ShowPortrait(icons.GetAdminIcon(), icons.GetAdminSpriteName());
    for (const Ref<Sprite>& part : {m_SpriteJobType, m_SpriteFavorite, m_SpriteNew, m_SpriteRareEffect}) {
        PartShown::Show(part, false);
    }
    if (m_LabelName) m_LabelName->SetPlainText(ADMIN_CAPTION);
    if (m_SpriteFrame) {
        m_SpriteFrame->SetSpriteName(
            CardUtil::CreateCardIconFrameTextureName(CardParam::eJobType::eArtillery, false, false, false));
    }
}

// Without m_bOwnCollider this does nothing, so an empty cell of that kind does not change how it
// takes touches.
void UnitEditIconListButtonController::SetActiveCollider(bool isActive) {
    if (!m_bOwnCollider) return;
    if (const Ref<BoxCollider> collider = Object()->GetComponent<BoxCollider>()) collider->SetEnabled(isActive);
}

void UnitEditIconListButtonController::SetJobIconTween(bool flag) {
    if (!m_SpriteJobType) return;
    m_bBlink = flag;
    // Blinking can stop at any brightness, so the mark gets its full colour back; otherwise it
    // would stay dimmed.
    if (!flag) m_SpriteJobType->SetColor(Color(1));
}

void UnitEditIconListButtonController::Update() {
    if (!m_bBlink || !m_SpriteJobType) return;
    // The strength comes from the unscaled clock, so the blink does not depend on the game's time
    // scale, and cells updated in the same frame blink together. A strength of 0.5 gives half
    // brightness at full opacity: the mark darkens but does not turn transparent.
    const float strength = UnitUtil::BlinkStrength(Time::UnscaledNow());
    m_SpriteJobType->SetColor({strength, strength, strength, 1});
}

void UnitEditIconListButtonController::Select(bool enable) {
    PartShown::Show(m_SpriteSelected, enable);
}

// The selection is read back from the mark itself, so a layout without that sprite reports false
// even after Select(true).
bool UnitEditIconListButtonController::IsSelected() const {
    return m_SpriteSelected && m_SpriteSelected->Object()->IsActive();
}

bool UnitEditIconListButtonController::IsSpecialMarkShown() const {
    return m_SpriteSPIcon && m_SpriteSPIcon->Object()->IsActive();
}

// Chooses one of three lists. Without a battle entry or regulation, or with battle_id 0, the
// session's list decides. With a battle_id, the computer battle's list decides if it has rows and
// the entry is against the computer; otherwise the single battle's list does, and only for a
// single entry.
bool UnitEditIconListButtonController::IsSpecialCommander(int cardID) {
    const GlobalData& session = GlobalData::GetInstance();
    const auto& entry = session.tempBattleEntryInfo;
    if (!entry || !entry->regulation || entry->regulation->battle_id == 0) {
        return Contains(session.m_SPBushoList, cardID);
    }
    const int battleID = entry->regulation->battle_id;
    // The regulation names no united siege, so only the computer battles' own lists apply.
    const std::vector<cpu_special_busho::Ptr> candidates = cpu_special_busho::Get(battleID);
    // Say the battle has computer rows for 101 and 205. Against the computer, 205 is marked and
    // 300 is not. If the entry is not against the computer, those rows are ignored, and in a
    // battle that is not single nobody is marked.
    if (candidates.empty() || !entry->vsCPU) {
        return entry->isSingle() && std::ranges::any_of(ps_special_busho::Get(battleID), [&](const auto& row) {
                   return row && row->m_bushoID == cardID;
               });
    }
    // Reached only with a non-empty list and a computer opponent. Null rows are skipped, not
    // matched.
    return std::ranges::any_of(candidates, [&](const auto& row) { return row && row->m_bushoID == cardID; });
}

}  // namespace tw
