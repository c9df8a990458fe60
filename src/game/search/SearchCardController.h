// The panel that lists what a route found: up to five commander icons and the gear icons in one row, a line of text
// for every find, and the icons popping up one after the other.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/api/records/Search.h"

namespace tw {

class CardData;
class GearIcon;
class Label;
class ScrollBar;
class UnitIcon;

class SearchCardController : public Component {
    COMPONENT(SearchCardController, Component);

public:
    enum class State { eIdle = 0, eAnimeCard = 1, eAnimeGear = 2, eEnd = 3 };

    static constexpr int MAX_GET_CARD_NUM = 5;
    /// The distance between two icons of the row.
    static constexpr float kIconStep = 100;
    /// More lines than this need the scroll bar.
    static constexpr int kVisibleLines = 5;

    /// The label of a rarity; an unknown one has none.
    static std::string_view RarityLabel(int rarity);

    /// Lays out the icons and writes the lines; empty entries and cards with id -1 or 0 are skipped, and gear that
    /// the tables lack gets neither a line nor an icon.
    void Setup(const std::vector<std::shared_ptr<CardData>>& cards, const RDHTypes::SearchResultData& result);
    /// Pops up the next icon; with no icons the panel ends at once.
    void PlayCardAnim();
    bool IsEnd() const { return m_eState == State::eEnd; }
    State GetState() const { return m_eState; }
    int GetLineCount() const { return m_LineCount; }
    /// The card that the commander icon `button` shows; null for another object.
    std::shared_ptr<CardData> CardOfIcon(const Ref<SceneObject>& button) const;

    // Handlers of the scene
    void callbackEndAnim();

    std::vector<Ref<UnitIcon>> m_UnitIconArray;
    std::vector<Ref<GearIcon>> m_GearIconArray;
    Ref<Label> m_GetCardText;
    /// The object that holds the icons, moved so that the row stands centred.
    Ref<SceneObject> m_IconRow;
    Ref<ScrollBar> m_ScrollBar;

private:
    /// Hides every icon and forgets the last result's lines.
    void Clear();
    /// Puts the icon at `x` in the row, and moves `x` on to the next place.
    static void PlaceIcon(SceneObject& icon, float& x);
    void AddCards(const std::vector<std::shared_ptr<CardData>>& cards, float& x);
    /// A line for each amount that the search found.
    void AddFinds(const RDHTypes::SearchResultData& result);
    void AddGears(const std::vector<RDHTypes::DeckGear>& gears, float& x);
    /// Shows the lines, centres the row of icons that ends at `rowEnd`, and shows the scroll bar where the lines need
    /// it.
    void ShowPanel(float rowEnd);
    void addLine(const std::string& line);
    void PlayIcon(const Ref<SceneObject>& icon);

    /// The record of each commander icon, so that an icon never points at another card than its own.
    std::vector<std::shared_ptr<CardData>> m_IconCards;
    /// The gear icons shown, in the order they pop up.
    std::vector<Ref<GearIcon>> m_ShownGears;
    std::string m_Text;
    int m_iAnimMax = 0;
    int m_iCurrentAnimCount = 0;
    int m_GearAnimeMax = 0;
    int m_GearCurrentAnimeCount = 0;
    State m_eState = State::eIdle;
    bool m_bFirst = false;
    int m_LineCount = 0;
};

}  // namespace tw
