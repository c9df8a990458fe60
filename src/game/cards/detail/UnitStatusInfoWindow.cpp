/*
 * Three overloads gather a squad from different places, the deck page, an ally's cards or a battle
 * unit, into one UnitStatusBreakdown::Source. Fill then has Calc turn it into texts and writes
 * them to the labels at once, so a later change to the squad shows only after another UpdateData.
 * In each overload the specials run parallel to the cards, with null for a card that has no
 * favour. The open and close hooks touch only the blocker and the stored callback.
 */
#include "game/cards/detail/UnitStatusInfoWindow.h"

#include "base/Lists.h"
#include "game/api/records/StatusChange.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/deck/UnitEditPageObject.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_party_list.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(UnitStatusInfoWindow) {
    BINDS(m_LabelSoldier, m_LabelAttack, m_LabelDefence, m_LabelIntelligence, m_LabelAgility);
    SETTINGS(m_Blocker);
    HANDLERS(OnClickButton);
}

// Picks the lookup by the battle being prepared. With no entry, no regulation or a battle ID of 0
// it searches the session's list of battles; against the computer, that one battle; otherwise the
// GetWTBElem rows, and only with a positive rb_id.
cpu_special_busho::Ptr UnitStatusInfoWindow::CastleSpecialOf(int cardID) {
    const GlobalData& session = GlobalData::GetInstance();
    const auto& entry = session.tempBattleEntryInfo;
    const auto& regulation = entry ? entry->regulation : nullptr;
    const int battleID = regulation ? regulation->battle_id : 0;
    if (battleID == 0) return cpu_special_busho::Get(session.m_CPUBattleIDList, cardID);
    // A battle ID other than 0 can only have come through an entry and its regulation, so both
    // pointers are set from here on.
    if (entry->vsCPU) return cpu_special_busho::Get(std::vector<int>{battleID}, cardID);
    if (regulation->rb_id > 0) return cpu_special_busho::GetWTBElem(cardID);
    return nullptr;
}

void UnitStatusInfoWindow::UpdateData(const UnitEditPageObject& page, const std::vector<CardPtr>& cardData,
                                      const std::vector<GearPtr>& gearData, std::function<void()> callbackClose) {
    UnitStatusBreakdown::Source source{.cards = cardData};
    for (size_t i = 0; i < cardData.size(); ++i) {
        // Cells and cards are matched by index. A card beyond the last cell, or one whose cell is
        // null, counts as unmarked.
        const bool marked =
            i < page.m_UnitDispArray.size() && page.m_UnitDispArray[i] && page.m_UnitDispArray[i]->IsSpecialMarkShown();
        // A null card still pushes a null, or the favours of the cards after it would move up one
        // place.
        source.specials.push_back(marked && cardData[i] ? CastleSpecialOf(cardData[i]->cardID) : nullptr);
    }
    // Only the first gear of the list counts. The extra abilities are looked up by the gear's own
    // ID, and only when a GearParam was found.
    const GearPtr gear = gearData.empty() ? nullptr : gearData.front();
    source.gear = GearParam::Get(gear);
    if (source.gear) source.extraAbilities = OwnedGear().GetExtraAbilities(gear->gearId);
    // Source holds the skill as a bare pointer, so this local keeps the row until Fill has
    // returned.
    const CitySkillParam_Battle::Ptr lordSkill = UnitEditStrength::LordBattleSkill();
    source.skill = lordSkill.get();
    source.sameFollowerCoef = GlobalData::GetInstance().GetSameFollowerCoef();
    Fill(source);
    m_callbackClose = std::move(callbackClose);
}

void UnitStatusInfoWindow::UpdateData(const CityBattleSkillRow* cb_elem, const std::vector<bool>& dispSPIcon,
                                      const std::vector<CardPtr>& cardData, const GearParam::Ptr& gearElem,
                                      const ExtraAbilities& extraAbilities, std::function<void()> callbackClose) {
    UnitStatusBreakdown::Source source{.cards = cardData, .gear = gearElem, .extraAbilities = extraAbilities};
    for (size_t i = 0; i < cardData.size(); ++i) {
        // A flag list shorter than the squad means unmarked for the rest: with two flags and three
        // cards, the third gets no favour.
        const bool marked = i < dispSPIcon.size() && dispSPIcon[i];
        source.specials.push_back(marked && cardData[i] ? CastleSpecialOf(cardData[i]->cardID) : nullptr);
    }
    source.skill = cb_elem;
    source.sameFollowerCoef = GlobalData::GetInstance().GetSameFollowerCoef();
    Fill(source);
    m_callbackClose = std::move(callbackClose);
}

// Reads the unit and the battle's settings instead of the session. No lord's skill is set here;
// the unit's own status factors on attack and defence go in with source.unit.
void UnitStatusInfoWindow::UpdateData(const BattleUnit& unit, const BattleSettings& settings,
                                      std::function<void()> callbackClose) {
    using eCorps = BattleUtil::eCorps;
    UnitStatusBreakdown::Source source{.gear = GearParam::Get(unit.gearID, unit.gearLV),
                                       .extraAbilities = unit.gearExtraAbilities,
                                       .sameFollowerCoef = settings.sameFollowerCoef};
    const auto& regulation = settings.regulation;
    for (size_t i = 0; i < unit.cardData.size(); ++i) {
        const int id = unit.cardData[i].cardID;
        // Source takes shared pointers, so each card of the unit is copied and the breakdown works
        // on the copies.
        source.cards.push_back(std::make_shared<CardData>(unit.cardData[i]));
        cpu_special_busho::Ptr special;
        if (i < unit.isSpecialUnit.size() && unit.isSpecialUnit[i]) {
            // The same choice as in CastleSpecialOf, but without the session's list to fall back
            // on: a marked card in a battle of neither kind gets null.
            if (settings.vsCPU && regulation) {
                special = cpu_special_busho::Get(std::vector<int>{regulation->battle_id}, id);
            } else if (regulation && regulation->rb_id > 0) {
                special = cpu_special_busho::GetWTBElem(id);
            }
        }
        source.specials.push_back(special);
    }
    const bool enemy = unit.corps == eCorps::Enemy;
    const cpu_party_list::Ptr party = cpu_party_list::Get(unit.partyID);
    const RDHTypes::StatusChange& status = unit.GetStatusChange();
    // An enemy is halved in either kind of battle, any other corps only against the computer and
    // when it is not ownCorps. A unit without a party row may have the job bonus, yet an enemy in
    // a united front loses it whatever its party says.
    source.unit = UnitStatusBreakdown::Unit{
        .coefficient = unit.param_coefficient,
        .halfWeight = enemy || (settings.vsCPU && unit.corps != settings.ownCorps),
        .jobUnification = (!party || party->m_JobUnification) && !(settings.isUnitedFront && enemy),
        .atk = status.atk,
        .def = status.def};
    Fill(source);
    m_callbackClose = std::move(callbackClose);
}

void UnitStatusInfoWindow::Fill(const UnitStatusBreakdown::Source& source) {
    m_Texts = UnitStatusBreakdown::Calc(source);
    // The order must be that of the rows in Texts, soldiers first and agility last, or values
    // would appear under the wrong heading.
    const std::array<const std::vector<Ref<Label>>*, UnitStatusBreakdown::kStatNum> rows{
        &m_LabelSoldier, &m_LabelAttack, &m_LabelDefence, &m_LabelIntelligence, &m_LabelAgility};
    for (int k = 0; k < UnitStatusBreakdown::kStatNum; ++k) {
        // The shorter of the two lists sets the limit, so a row with six labels shows Total to
        // Skill and leaves out both gear columns.
        for (size_t column = 0; column < rows[k]->size() && column < m_Texts[k].size(); ++column) {
            if (const Ref<Label>& label = (*rows[k])[column]) label->SetPlainText(m_Texts[k][column]);
        }
    }
}

void UnitStatusInfoWindow::BeforeOpen() {
    if (m_Blocker) m_Blocker->SetActive(true);
}

// The callback is not cleared after it runs, so it stays for the next close unless UpdateData or
// SetCallbackClose replaces it.
void UnitStatusInfoWindow::BeforeClose() {
    if (m_callbackClose) m_callbackClose();
}

void UnitStatusInfoWindow::JustClose() {
    if (m_Blocker) m_Blocker->SetActive(false);
}

}  // namespace tw
