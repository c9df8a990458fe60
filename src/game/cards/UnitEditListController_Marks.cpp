// The marks of the cells (greyed with a state text, dimmed, the sortie background) and the enhancement flags that the
// base card of the enhancement screen sets.
#include "game/cards/CardUtil.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/UnitEditListHost.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/GameMessage.h"
#include "messages/card_list.h"

namespace tw {

namespace {

using Host = UnitEditListHost;

}  // namespace

// Null entries and entries with management id 0 are empty slots and do not count, so an array that
// holds just those is as empty as one that was never set.
bool UnitEditListController::isNullOrEmpty(const std::optional<std::vector<CardPtr>>& cards) {
    return !cards || std::ranges::none_of(*cards, [](const CardPtr& card) { return card && card->managementID != 0; });
}

bool UnitEditListController::IsMaterialChosen() const {
    return !isNullOrEmpty(m_EnpowerMaterialCardArray);
}

// The temporary list has the first word: an entry there with isSelect false hides a tick in the
// decided list. The decided list is asked when the temporary one has no entry for the card, and a
// card in neither list is unticked. The card must not be null.
bool UnitEditListController::IsRosterTicked(const CardPtr& card) const {
    const auto ticked = [&](const std::vector<SelectInfoData>& list) -> std::optional<bool> {
        for (const SelectInfoData& entry : list) {
            if (entry.cardData && entry.cardData->managementID == card->managementID) return entry.isSelect;
        }
        return std::nullopt;
    };
    if (const std::optional<bool> temporary = ticked(m_SelectInfoDataTempList)) return *temporary;
    return ticked(m_SelectInfoDataList).value_or(false);
}

// Marks stay on a cell until something changes them, so each call first puts the cell back to its
// plain look and then marks it for the card at dataIndex. A negative index hides the cell. An
// index past the last card hides it in the split layout; otherwise it goes on as "outside", with a
// null card.
void UnitEditListController::UpdateSelectedDisp(int cellIndex, int dataIndex) {
    UnitEditIconListButtonController& cell = *m_ButtonIconArray.at(cellIndex);
    // The reset also gives back the button that a dimmed look switched off.
    cell.SetActiveColor(true);
    cell.SetStateText(std::nullopt, true, false);
    cell.SetActiveSortieBG(false);
    cell.SetActiveCollider(true);
    const auto& cards = m_Sort.GetCardList();
    if (dataIndex < 0 || (m_isSplit && dataIndex >= std::ssize(cards))) {
        cell.SetDisp(false);
        return;
    }
    // A card that the filter rejects loses its collider and gets none of the marks below.
    if (m_Sort.IsFilterEnable() && dataIndex < std::ssize(m_Sort.GetFilterData()) && !m_Sort.IsPassing(dataIndex)) {
        cell.SetActiveCollider(false);
        return;
    }
    const bool outside = dataIndex >= std::ssize(cards);
    const CardPtr card = outside ? nullptr : cards[dataIndex];
    if (m_bPremiumLimitBreak || m_bSPremiumLimitBreak) {
        MarkPremium(cell, card, outside);
    } else {
        MarkOthers(cell, card, outside);
    }
}

// The tests run by rank and the first text wins: base card, chosen material, favourite, then
// half-done arousal. Past the first line the card is read without a null check, so a null card
// must come with outside set.
void UnitEditListController::MarkPremium(UnitEditIconListButtonController& cell, const CardPtr& card,
                                         bool outside) const {
    if (outside) return;
    if (m_EnpowerBaseCard && card->managementID == m_EnpowerBaseCard->managementID) {
        cell.SetActiveDisp(false);
        cell.SetStateText(ENPOWERBASE_TEXT, true, false);
        return;
    }
    // One chosen material dims the cells of all other cards too. There is no return here, so the
    // chosen card still gets its own text below, and a favourite or half-aroused card keeps its
    // text on the dimmed cell.
    if (IsMaterialChosen()) cell.SetActiveDisp(false);
    if (m_EnpowerMaterialCardArray && Holds(*m_EnpowerMaterialCardArray, card)) {
        cell.SetActiveDisp(false);
        cell.SetStateText(ENPOWERMATERIAL_TEXT, true, false);
        return;
    }
    if (m_bFavoriteDisable && card->isFavorite) {
        cell.SetActiveDisp(false);
        cell.SetStateText(FAVORITE_TEXT, true, false);
        return;
    }
    if (m_EnpowerBaseCard && card->beforeArousalNum >= 1) cell.SetStateText(HALF_AROUSAL_TEXT, true, true);
}

// Tells whether the card can't be added as a material for the present base card. The caller must
// have checked that the base card and its Param() exist, as both are used at once. The base card's
// kind picks one of three rules, each with its own row and limit.
bool UnitEditListController::IsArousalMaterialBlocked(const CardPtr& card) const {
    const CardData& base = *m_EnpowerBaseCard;
    const CardParam::Ptr row = base.Param();
    std::vector<CardPtr> materials;
    if (m_EnpowerMaterialCardArray) {
        // Empty slots are left out, so that chosen counts real materials and front() is the first
        // real one.
        for (const CardPtr& material : *m_EnpowerMaterialCardArray) {
            if (material && material->managementID != 0) materials.push_back(material);
        }
    }
    const int chosen = static_cast<int>(materials.size());
    const bool hasArray = m_EnpowerMaterialCardArray.has_value();
    const CardEvolutionParam::Ptr evolution = CardEvolutionParam::OfRarity(row->m_Rarity);
    if (base.isUsableOnlyLimitBreakKey()) {
        // Earlier progress and the present choice count together: with 5 needed, 2 done before and
        // 3 chosen, 2 + 3 >= 5 blocks further cards. Without an evolution row the need is 0, so a
        // material array, even an empty one, blocks every card. The first chosen material also
        // fixes the cardID that the others must share.
        const int needed = evolution ? evolution->m_ArousalUseCount : 0;
        if (hasArray && (base.beforeArousalNum + chosen >= needed ||
                         (!materials.empty() && materials.front()->cardID != card->cardID))) {
            return true;
        }
        // Progress made earlier binds the base card to the cardID used then, even before a
        // material is chosen now.
        return base.beforeArousalNum > 0 && base.useBeforeArousalCardID != card->cardID;
    }
    if (base.isUsableOnlyPremiumLimitBreakKey()) {
        // Same sum as above with the premium count, but materials may differ in cardID.
        const int needed = evolution ? evolution->m_PremiumLimitBreakArousalUseCount : 0;
        return hasArray && base.beforeArousalNum + chosen >= needed;
    }
    // Here beforeArousalNum plays no part: the limit is compared with the present choice alone,
    // and a base card whose arousal is above 0 takes no material at all.
    const CardArousalParam::Ptr arousal = CardArousalParam::Get(static_cast<int>(row->m_JobType));
    return (hasArray && arousal && chosen >= arousal->m_CardUseCount) || base.arousal > 0;
}

// The arousal and limit break looks come first and do not end the method, so a text from below can
// be added to them. After that, the first matching mark with a return decides the text.
void UnitEditListController::MarkOthers(UnitEditIconListButtonController& cell, const CardPtr& card,
                                        bool outside) const {
    if (m_bArousal && m_EnpowerBaseCard && card && m_EnpowerBaseCard->Param() && IsArousalMaterialBlocked(card)) {
        cell.SetActiveDisp(false);
    }
    if (m_bLimitbreak && card) {
        // Until a material is chosen, cards that can't serve as a key for the base card lose their
        // colour; cardID 0 is passed when there is no base card. Once one is chosen, all cards are
        // dimmed.
        if (!IsMaterialChosen()) {
            if (!card->isUsableLimitBreakKey(m_EnpowerBaseCard ? m_EnpowerBaseCard->cardID : 0)) {
                cell.SetActiveColor(false);
            }
        } else {
            cell.SetActiveDisp(false);
        }
    }
    // From here on the card is read without a null check, which holds because an outside cell has
    // left.
    if (outside) return;
    const auto greyWith = [&](const char* text) {
        cell.SetActiveDisp(false);
        cell.SetStateText(text, true, false);
    };
    if (m_EnpowerBaseCard && card->managementID == m_EnpowerBaseCard->managementID) return greyWith(ENPOWERBASE_TEXT);
    const Host::eEnpowerPage page = Host::EnpowerPage();
    // This branch returns in both cases, so a deck's card never shows the material, sale, lord,
    // search or favourite text, even when it stays free to pick.
    if (IsSortie(card)) {
        cell.SetActiveSortieBG(true);
        // On the enhancement page without a base card, and in the roster, a deck's card may still be picked.
        const bool enpowering = Host::IsEnpowerActive() && page == Host::eEnpowerPage::eEnpower;
        const bool roster = Host::FindActive(Host::eScreen::eCardTable) && !Host::IsEnpowerActive();
        if (!(m_EnpowerBaseCard == nullptr && (enpowering || roster))) greyWith(SORTIE_TEXT);
        return;
    }
    if (m_EnpowerMaterialCardArray && Holds(*m_EnpowerMaterialCardArray, card)) {
        return greyWith(page == Host::eEnpowerPage::eArousal ? AROUSALMATERIAL_TEXT : ENPOWERMATERIAL_TEXT);
    }
    if (Holds(m_SaleCardArray, card)) return greyWith(SALE_TEXT);
    if (Holds(m_LordCardArray, card)) return greyWith(LORD_TEXT);
    if (Holds(m_SearchCardArray, card)) return greyWith(SEARCH_TEXT);
    if (m_bFavoriteDisable && card->isFavorite) return greyWith(FAVORITE_TEXT);
    if (m_EnpowerBaseCard && card->beforeArousalNum >= 1) {
        cell.SetStateText(HALF_AROUSAL_TEXT, true, true);
        return;
    }
    // Just the cards that no test above has sent back get here, so this dims without replacing a
    // text.
    if (m_bDisableAll) cell.SetActiveDisp(false);
    // Two ways lead to the top level notice: the base card itself is judged to be at its top
    // outside arousal, or the enhancement page reports its lock while a material is chosen. Cells
    // whose Active() is false by now keep the look they have.
    const bool baseAtTop = m_EnpowerBaseCard && CardUtil::JudgeMaxLevel(*m_EnpowerBaseCard) && !m_bArousal;
    const Host* enpower = Host::Find(Host::eScreen::eCardEnpower);
    const bool lockedAtTop = enpower && enpower->GetEnpowerPage() == Host::eEnpowerPage::eEnpower &&
                             enpower->IsLockBaseCardMaxLv() && IsMaterialChosen();
    if ((baseAtTop || lockedAtTop) && cell.Active()) {
        cell.SetActiveColor(false);
        cell.SetStateText(GameMessage::Get(Msg::CardEnpower_BaseMaxLv), false, false);
    }
}

// Returns true when a flag changed and the list was rebuilt. On false the new base card is stored
// all the same, but no cell has been redrawn here. The card is stored before the flags are judged,
// so the judgement and the rebuild both see the new one. On a page other than the two handled,
// nothing else happens.
bool UnitEditListController::SetEnpowerBaseCard(CardPtr card) {
    m_EnpowerBaseCard = std::move(card);
    const Host::eEnpowerPage page = Host::EnpowerPage();
    if (page == Host::eEnpowerPage::eArousal) {
        // These three are cleared without a rebuild of their own; the list is built again when
        // m_bArousal changes.
        m_bLimitbreak = false;
        m_bPremiumLimitBreak = false;
        m_bSPremiumLimitBreak = false;
        const bool arousal = m_EnpowerBaseCard && CardUtil::JudgeArousalEnable(*m_EnpowerBaseCard);
        if (arousal == m_bArousal) return false;
        m_bArousal = arousal;
        RebuildForEnpower();
        return true;
    }
    if (page != Host::eEnpowerPage::eEnpower) return false;
    m_bArousal = false;
    const CardData* base = m_EnpowerBaseCard.get();
    // Only the first flag that differs changes; the next call takes the next one.
    const std::array<std::pair<bool*, bool>, 3> flags{{
        {&m_bLimitbreak, base && CardUtil::JudgeLimitBreakEnable(*base)},
        {&m_bPremiumLimitBreak, base && CardUtil::JudgePremiumLimitBreakEnable(*base)},
        {&m_bSPremiumLimitBreak, base && CardUtil::JudgeSPremiumLimitBreakEnable(*base)},
    }};
    // Going from a base card judged for limit break alone to one judged for premium alone takes
    // two calls: the first clears m_bLimitbreak, the second sets m_bPremiumLimitBreak, and both
    // return true. A null base card judges all three false.
    for (const auto& [flag, judged] : flags) {
        if (*flag == judged) continue;
        *flag = judged;
        RebuildForEnpower();
        return true;
    }
    return false;
}

// Call this after the flags are set, since the enhancement screen's filter may read them. The
// materials go first, so no choice made under the old flags survives. The fresh list is then put
// back into the order in use, and the cells are updated last, from the finished list.
void UnitEditListController::RebuildForEnpower() {
    m_EnpowerMaterialCardArray.reset();
    CreateCardList();
    SetupRoop();
    Sort(m_Sort.GetSortState(), m_Sort.GetSortType());
    UpdateCell();
}

}  // namespace tw
