/*
 * Fills the panel with a route's finds and then steps through the icons' pop-up animations. Setup
 * clears the last result, adds cards, finds and gear while one running x position places the
 * icons, and picks the first state from the icon counts. PlayCardAnim has to be called once to
 * start the sequence; after that callbackEndAnim advances the counters and calls it again for the
 * next icon. m_Text and m_LineCount grow together through addLine, and ShowPanel reads both at the
 * end, so it must come after the adding.
 */
#include "game/search/SearchCardController.h"

#include <array>

#include "engine/SceneObject.h"
#include "game/cards/UnitIcon.h"
#include "game/gear/GearIcon.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "game/search/SearchTableManager.h"
#include "messages/search.h"
#include "messages/search_effects.h"
#include "widgets/Label.h"
#include "widgets/ScrollBar.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// The icons' pop-up tweens.
constexpr int kIconTweenGroup = 0;

}  // namespace

DEFINE_COMPONENT(SearchCardController) {
    BINDS(m_UnitIconArray, m_GearIconArray, m_GetCardText, m_IconRow, m_ScrollBar);
    HANDLERS(callbackEndAnim);
}

std::string_view SearchCardController::RarityLabel(int rarity) {
    // This panel's own list: no "XR", so rarity 6 reads "SSSR" and 7 "UR".
    static constexpr std::array<std::string_view, 10> kLabels = {"N",   "HN",   "R",  "HR",  "SR",
                                                                 "SSR", "SSSR", "UR", "XXR", "XXXR"};
    // The range check covers negative values and anything from 10 up, which give an empty label
    // instead of reading past the table.
    if (rarity < 0 || rarity >= static_cast<int>(kLabels.size())) return {};
    return kLabels[static_cast<size_t>(rarity)];
}

void SearchCardController::addLine(const std::string& line) {
    // m_bFirst turns true once a line exists, so the line break goes before every line but the
    // first and the text never ends with an empty line.
    m_Text += m_bFirst ? "\n" + line : line;
    m_bFirst = true;
    ++m_LineCount;
}

void SearchCardController::Setup(const std::vector<std::shared_ptr<CardData>>& cards,
                                 const RDHTypes::SearchResultData& result) {
    Clear();
    // Where the next icon of the row stands; the cards' icons come first, then the gear's.
    float x = 0;
    AddCards(cards, x);
    AddFinds(result);
    AddGears(result.gears, x);
    ShowPanel(x);
    // Cards go before gear, and a phase without icons is skipped. With no icons at all the state
    // is eIdle, which the first PlayCardAnim turns into eEnd.
    m_eState = m_iAnimMax > 0 ? State::eAnimeCard : m_GearAnimeMax > 0 ? State::eAnimeGear : State::eIdle;
}

void SearchCardController::Clear() {
    m_bFirst = false;
    m_LineCount = 0;
    m_iAnimMax = m_iCurrentAnimCount = m_GearAnimeMax = m_GearCurrentAnimeCount = 0;
    m_Text.clear();
    m_ShownGears.clear();
    // One slot for each icon, all null, so that CardOfIcon can use the same index in both lists
    // and an unused icon yields no card.
    m_IconCards.assign(m_UnitIconArray.size(), nullptr);
    for (const auto& icon : m_UnitIconArray)
        if (icon) icon->Object()->SetActive(false);
    for (const auto& icon : m_GearIconArray)
        if (icon) icon->Object()->SetActive(false);
}

void SearchCardController::PlaceIcon(SceneObject& icon, float& x) {
    icon.SetLocalPosition({x, 0, -1});
    x += kIconStep;
}

void SearchCardController::AddCards(const std::vector<std::shared_ptr<CardData>>& cards, float& x) {
    for (const auto& card : cards) {
        if (!card || card->cardID == -1 || card->cardID <= 0) continue;
        // Every commander gets a line; the first five also an icon.
        if (m_iAnimMax < MAX_GET_CARD_NUM && m_iAnimMax < static_cast<int>(m_UnitIconArray.size())) {
            const size_t i = static_cast<size_t>(m_iAnimMax);
            if (const auto& icon = m_UnitIconArray[i]) {
                PlaceIcon(*icon->Object(), x);
                icon->Set(card->cardID, card->lv, false, card->limitBreakNum, card->premiumLimitBreakNum,
                          card->superpremiumLimitBreakNum, card->arousal, 0);
                m_IconCards[i] = card;
                ++m_iAnimMax;
            }
        }
        if (!m_GetCardText) continue;
        // A card that the tables lack still gets its line, with an empty name and no rarity.
        const CardParam::Ptr row = CardParam::Get(card->cardID);
        std::string name = row ? row->m_Name : "";
        if (row) {
            name += " ";
            name += RarityLabel(row->m_Rarity);
        }
        if (card->arousal > 0) name += "+";
        addLine(GameMessage::Get(Msg::SearchText_Add_Card, GameMessage::eKeyword::STR1, name));
    }
}

void SearchCardController::AddFinds(const RDHTypes::SearchResultData& result) {
    struct Find {
        int amount;
        GameMessage::eID message;
    };
    const Find finds[] = {
        {result.food, Msg::SearchText_Success_Find_Rice}, {result.zeni, Msg::SearchText_Success_Find_Zeni},
        {result.ryo, Msg::SearchText_Success_Find_Ryo},   {result.card_exp, Msg::SearchText_Success_Find_CardExp},
        {result.exp, Msg::SearchText_Success_Find_Exp},   {result.battle_point, Msg::SearchText_Success_Find_Ougon},
    };
    for (const Find& find : finds) {
        // An amount of zero gets no line, so a result with nothing in it leaves m_LineCount at 0
        // and ShowPanel can tell that it was empty.
        if (find.amount != 0)
            addLine(GameMessage::Get(find.message, GameMessage::eKeyword::STR1, std::to_string(find.amount)));
    }
}

void SearchCardController::AddGears(const std::vector<RDHTypes::DeckGear>& gears, float& x) {
    for (size_t i = 0; i < gears.size(); ++i) {
        const RDHTypes::DeckGear& gear = gears[i];
        const GearParam::Ptr row = GearParam::Get(gear.gearId, 1);
        if (!row) continue;
        addLine(GameMessage::Get(Msg::SearchText_Add_Gear, GameMessage::eKeyword::STR1, row->m_Name));
        // The icon is chosen by the gear's place in the result, not by the number shown: if gear 0
        // is unknown, gear 1 still uses icon 1. Gear beyond the icons keeps its line but gets no
        // icon.
        if (i >= m_GearIconArray.size() || !m_GearIconArray[i]) continue;
        PlaceIcon(*m_GearIconArray[i]->Object(), x);
        m_GearIconArray[i]->SetupIcon(gear);
        // This list closes the gaps that skipped gear leaves in m_GearIconArray. Its size always
        // equals m_GearAnimeMax, so the animation counter can index it directly.
        m_ShownGears.push_back(m_GearIconArray[i]);
        ++m_GearAnimeMax;
    }
}

void SearchCardController::ShowPanel(float rowEnd) {
    // An empty panel says that nothing was found; the line is no find, so it counts for nothing.
    if (m_GetCardText) m_GetCardText->SetText(m_LineCount > 0 ? m_Text : GameMessage::Get(Msg::SearchText_Found_None));
    // The row stands centred under the panel's middle.
    if (m_IconRow && rowEnd > 0) {
        // x has moved one step past the last icon, so that step is taken off before halving. Three
        // icons stand at 0, 100 and 200 and rowEnd is 300; the row moves to -(300 - 100) / 2 =
        // -100, and the icons appear at -100, 0 and 100. A single icon gives 0.
        const Vector3 at = m_IconRow->LocalPosition();
        m_IconRow->SetLocalPosition({-(rowEnd - kIconStep) / 2, at.y, at.z});
    }
    if (m_ScrollBar) {
        // The bar goes back to its start because it may still stand where the last result was
        // scrolled to.
        m_ScrollBar->SetValue(0);
        m_ScrollBar->Object()->SetActive(m_LineCount > kVisibleLines);
    }
}

void SearchCardController::PlayIcon(const Ref<SceneObject>& icon) {
    icon->SetActive(true);
    // The reset comes before the play so that an icon used for an earlier result pops up from the
    // beginning again.
    ResetTween(icon, true, kIconTweenGroup);
    PlayTween(icon, true, kIconTweenGroup);
}

// Shows the icon that the current counter points at without moving the counter; callbackEndAnim
// does that. A second call before the animation ends would therefore restart the same icon.
void SearchCardController::PlayCardAnim() {
    switch (m_eState) {
        case State::eAnimeCard: PlayIcon(m_UnitIconArray[static_cast<size_t>(m_iCurrentAnimCount)]->Object()); break;
        case State::eAnimeGear: PlayIcon(m_ShownGears[static_cast<size_t>(m_GearCurrentAnimeCount)]->Object()); break;
        case State::eIdle: m_eState = State::eEnd; break;
        case State::eEnd: break;
    }
    if (SearchTableManager::Instance) SearchTableManager::Instance->EnableTapText(SearchTableManager::GET_CARD_TAP_POS);
}

// Runs when an icon's pop-up has ended. With two cards and one gear, the first call raises the
// card counter to 1 and plays card 1; the second raises it to 2, switches to eAnimeGear and plays
// gear 0; the third raises the gear counter to 1 and sets eEnd.
void SearchCardController::callbackEndAnim() {
    switch (m_eState) {
        case State::eAnimeCard:
            if (++m_iCurrentAnimCount < m_iAnimMax) return PlayCardAnim();
            m_eState = m_GearAnimeMax > 0 ? State::eAnimeGear : State::eEnd;
            if (m_eState == State::eAnimeGear) PlayCardAnim();
            return;
        case State::eAnimeGear:
            if (++m_GearCurrentAnimeCount < m_GearAnimeMax) return PlayCardAnim();
            m_eState = State::eEnd;
            return;
        default: m_eState = State::eEnd; return;
    }
}

std::shared_ptr<CardData> SearchCardController::CardOfIcon(const Ref<SceneObject>& button) const {
    // The second bound matters before the first Setup, when m_IconCards is still empty while the
    // icons may already be bound.
    for (size_t i = 0; i < m_UnitIconArray.size() && i < m_IconCards.size(); ++i) {
        if (m_UnitIconArray[i] && m_UnitIconArray[i]->Object() == button) return m_IconCards[i];
    }
    return nullptr;
}

}  // namespace tw
