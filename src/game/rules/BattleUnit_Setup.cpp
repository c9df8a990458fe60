// From a deck to a unit's statistics.
#include <algorithm>

#include "game/api/records/Siege.h"
#include "game/master/JobUnificationParam.h"
#include "game/master/cpu_special_busho.h"
#include "game/rules/AI.h"
#include "game/rules/Battle.h"

namespace tw {

namespace {

// Turns a deck into the numbers that a unit fights with. An InitMemberInfo overload first fills
// deckCards with the leader in slot 0, and SetupMembers then builds cardData from it, sums the
// statistics and sets the AI. BuildCards writes into slot 0 unasked, so deckCards must not be
// empty by then, which each overload ensures. The sums run through arrays in the order of this
// enum, so the lists that fill them and the pointer tables that read them must keep that order.
// Values whose names end in `_origin` leave out the bonuses for favoured commanders, shared jobs
// and gear.
enum Statistic { kSoldiers, kAttack, kDefence, kIntelligence, kAgility, kStatisticCount };
using Statistics = std::array<int, kStatisticCount>;
using Rates = std::array<float, kStatisticCount>;

constexpr Rates kNeutralRates{1, 1, 1, 1, 1};
constexpr float kMemberWeight = 0.5f;
/// Slot i of a computer battle has the player's id plus this plus i.
constexpr int kFirstComputerID = 100;

/// The commanders that this battle makes stronger in this unit.
std::vector<cpu_special_busho::Ptr> FavouredCommanders(const BattleUnit& unit) {
    const Battle& battle = unit.GetBattle();
    const RDHTypes::BattleRegulation& regulation = *battle.settings.regulation;
    if (unit.corps == BattleUtil::eCorps::Enemy) return {};
    // Rows of type 0 belong to battles against the computer: a siege of type 0 favours no one.
    if (battle.isUnitedSiege()) {
        if (regulation.special_busho_type <= 0) return {};
        return cpu_special_busho::GetWTBList({regulation.special_busho_type});
    }
    // Outside a united siege, favour exists just in battles against the computer, and not for
    // units marked isAllied.
    if (unit.isAllied || !battle.settings.vsCPU) return {};
    return cpu_special_busho::Get(regulation.battle_id);
}

float CardWeight(const BattleUnit& unit, size_t slot) {
    if (slot == 0) return 1;
    const BattleSettings& settings = unit.GetBattle().settings;
    const bool onPlayersSide =
        unit.corps != BattleUtil::eCorps::Enemy && (!settings.vsCPU || unit.corps == settings.ownCorps);
    // A follower counts half, so 101 attack adds 50 after truncation. On the player's side a
    // follower with the leader's card ID takes the coefficient from the settings instead.
    return onPlayersSide && unit.cardData[slot].cardID == unit.unitID ? settings.sameFollowerCoef : kMemberWeight;
}

/// What the unit earns for the cards that share the job of its first card.
Statistics JobUnificationBonus(const BattleUnit& unit) {
    if (unit.GetBattle().isUnitedSiege() && unit.corps == BattleUtil::eCorps::Enemy) return {};
    // A unit whose party has no row goes on to the bonus; a row must switch it off explicitly.
    if (const auto party = cpu_party_list::Get(unit.partyID); party && !party->m_JobUnification) return {};

    std::vector<CardParam::eJobType> jobs;
    for (const RDHTypes::BattleUnitCard& card : unit.deckCards) {
        if (card.cardId < 1) continue;
        const auto row = CardParam::Get(card.cardId);
        // A card without a row still takes its place in the list, so it can neither pass the lead
        // to the next card nor swell another job's count.
        jobs.push_back(row ? row->m_JobType : CardParam::eJobType::eInvalid);
    }
    if (jobs.empty()) return {};
    // The cards need not stand together: jobs A, B, A look up the bonus of A for 2 cards.
    const auto bonus = JobUnificationParam::GetJobParam(jobs[0], static_cast<int>(std::ranges::count(jobs, jobs[0])));
    if (!bonus) return {};
    return {bonus->m_soldier, bonus->m_attack, bonus->m_defence, bonus->m_intelligence, bonus->m_agillity};
}

}  // namespace

void BattleUnit::InitMemberInfo(std::span<const RDHTypes::BattleUnitCard> deck_cards) {
    deckCards.assign(deck_cards.begin(), deck_cards.end());
    // BuildCards needs a slot 0 to write the unit's own card into, even for an empty record.
    if (deckCards.empty()) deckCards.emplace_back();
}

void BattleUnit::InitMemberInfo(const cpu_party_list::Element& party) {
    // The leader gets just its arousal here; BuildCards adds card ID and level from the unit.
    deckCards = {{.arousal = party.m_LeaderArousal}};
    for (size_t i = 0; i < party.m_CommanderID.size(); ++i) {
        deckCards.push_back({party.m_CommanderID[i], party.m_CommanderLv[i], party.m_CommanderArousal[i]});
    }
}

void BattleUnit::InitMemberInfo(std::span<const std::shared_ptr<CardData>> entryDeck) {
    deckCards = {{}};
    for (size_t slot = 0; slot < entryDeck.size(); ++slot) {
        const CardData* card = entryDeck[slot].get();
        // Empty follower slots are dropped and later cards move up: with slot 1 empty, the card of
        // slot 2 lands at index 1. An empty leader slot leaves the blank entry in place, so
        // followers still begin at index 1.
        if (!card || card->cardID == 0) continue;
        (slot == 0 ? deckCards[0] : deckCards.emplace_back()) = {card->cardID,
                                                                 card->lv,
                                                                 card->arousal,
                                                                 card->limitBreakNum,
                                                                 card->premiumLimitBreakNum,
                                                                 card->superpremiumLimitBreakNum};
    }
}

void BattleUnit::SetupMembers(int aiLevel, eAIType aiType, const RDHTypes::WTBUnitData* wtb_ud) {
    directionBeforeMove = direction;
    BuildCards();
    specialUnitEff = {};
    // Sized by cardData, so it must follow BuildCards, and cleared before DeriveStatistics, which
    // just switches flags on.
    isSpecialUnit.assign(cardData.size(), false);

    if (UnitType == eUnitType::Tower) {
        m_AI->setAIParam(m_battle.settings.enemyAILevel, eAIType::NoMove);
    } else if (IsBuilding()) {
        m_AI->setAIParam(aiLevel, aiType);
    } else {
        DeriveStatistics();
        BindCommanderAI(aiLevel);
    }

    // The record's strength, attack, defence and intelligence replace the derived ones along with
    // their origins, so this must come after DeriveStatistics. Agility stays as derived.
    if (wtb_ud && !IsBuilding()) {
        maxHP = maxHP_origin = wtb_ud->str;
        attack = attack_origin = wtb_ud->atk;
        defence = defence_origin = wtb_ud->def;
        intelligence = intelligence_origin = wtb_ud->intl;
        if (!wtb_ud->coefficient.empty()) param_coefficient = wtb_ud->coefficient;
    }
    // Copied last, so that it holds the maximum after gear or the record.
    HPinAI = maxHP;
}

void BattleUnit::BuildCards() {
    deckCards[0].cardId = unitID;
    deckCards[0].lv = unitLv;

    enableMembersCount = 0;
    for (const RDHTypes::BattleUnitCard& member : std::span(deckCards).subspan(1)) {
        if (member.cardId == 0) continue;
        ++enableMembersCount;
        if (!CardParam::Get(member.cardId)) break;
    }

    // Cleared ahead of the return for buildings, which thus end with neither clan nor cards.
    clan = {};
    cardData.clear();
    if (IsBuilding()) return;
    for (const RDHTypes::BattleUnitCard& card : deckCards) {
        cardData.emplace_back().SetParameterByLevel(card.cardId, card.lv,
                                                    {card.breakcnt, card.p_breakcnt, card.sp_breakcnt, card.arousal});
    }
    if (const auto commander = CardParam::Get(unitID)) clan = {commander->m_Family1, commander->m_Family2};
}

void BattleUnit::DeriveStatistics() {
    Statistics total{}, origin{}, arousalBonus{};
    Rates arousalRates = kNeutralRates;
    cost = 0;

    const auto favoured = FavouredCommanders(*this);
    for (size_t slot = 0; slot < cardData.size(); ++slot) {
        const CardData& card = cardData[slot];
        Rates rates = kNeutralRates;
        const auto favour = std::ranges::find(favoured, card.cardID, [](auto& row) { return row->m_bushoID; });
        if (favour != favoured.end()) {
            isSpecialUnit[slot] = true;
            rates[kAgility] = (*favour)->m_speedRate;
            for (size_t i = 0; i < specialUnitEff.size(); ++i) {
                rates[i] = (*favour)->m_rates[i];
                // One favoured card with a rate above 1 is enough to set the flag for the unit. A
                // rate of 1 or less still applies but sets nothing.
                specialUnitEff[i] |= rates[i] > 1;
            }
        }

        const float weight = CardWeight(*this, slot);
        const Statistics own{card.soldier, card.attack, card.defence, card.inteligence, card.agility};
        for (int i = 0; i < kStatisticCount; ++i) {
            // Truncation happens per card, before the sum. With weight 0.5, a value of 101 and a
            // rate of 1.2, the total gains 60 and the origin 50.
            total[i] += static_cast<int>(weight * (own[i] * rates[i]));
            origin[i] += static_cast<int>(weight * own[i]);
        }

        cost += card.cost;
        if (card.arousal > 0) {
            // Neither the slot's weight nor the arousal level goes in: a follower's arousal counts
            // like the leader's once it is above 0.
            CardParam::CalcUnitArousalParams(card.cardID, arousalBonus, arousalRates);
            // The card's cost holds the offset already, so a cheap card pays it twice.
            if (card.cost <= CardParam::eRarityCost::eRarity_SSR) cost += CardParam::ArousalCostOffset();
        }
    }

    const Statistics unification = JobUnificationBonus(*this);
    int* const totals[] = {&maxHP, &attack, &defence, &intelligence, &agility};
    int* const origins[] = {&maxHP_origin, &attack_origin, &defence_origin, &intelligence_origin, &agility_origin};
    // The shared-job bonus is scaled by the arousal rate, the arousal bonus is not. A total of
    // 1000 with 50 for shared jobs, a rate of 1.5 and a bonus of 20 gives 1595, while an origin of
    // 900 gives 1370.
    for (int i = 0; i < kStatisticCount; ++i) {
        *totals[i] = arousalBonus[i] + static_cast<int>((total[i] + unification[i]) * arousalRates[i]);
        *origins[i] = arousalBonus[i] + static_cast<int>(origin[i] * arousalRates[i]);
    }

    // The gear's attack and defence enter in the damage formula, and its agility in AvoidRate.
    if (const auto gear = Gear()) {
        maxHP += GearParam::GetAddValue(gear, GearParam::eStat::Strength, maxHP, gearExtraAbilities);
        // Gear can take away as well as add, so the result is held at PARAM_MIN or above.
        maxHP = std::max(maxHP, BattleUtil::PARAM_MIN);
        intelligence += GearParam::GetAddValue(gear, GearParam::eStat::Intelligence, intelligence, gearExtraAbilities);
        intelligence = std::max(intelligence, BattleUtil::PARAM_MIN);
    }
}

void BattleUnit::BindCommanderAI(int aiLevel) {
    const BattleSettings& settings = m_battle.settings;
    eAIType type = partyID != 0 ? m_AI->AIType : eAIType::Advance;
    // A level of -1 asks for the battle's table. Any other level is kept, along with the type that
    // the AI already has.
    if (partyID != 0 && aiLevel == -1) {
        // With player ID 7, user 109 is slot 2. An ID outside the table's slots gets Advance, and
        // its level stays -1.
        const int slot = userID - kFirstComputerID - settings.playerID;
        const auto& row = settings.currentCPUBattle;
        const bool listed = row && slot >= 0 && slot < cpu_battle_list::kSlotCount;
        if (listed) aiLevel = row->m_AILevel[slot];
        type = listed ? row->m_AIType[slot] : eAIType::Advance;
    }
    m_AI->setAIParam(aiLevel, type);
}

}  // namespace tw
