#pragma once

#include <functional>
#include <vector>

#include "game/cards/detail/UnitStatusBreakdown.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class BattleUnit;
class Label;
class UnitEditPageObject;
struct BattleSettings;

/// The breakdown of a squad's five values into the cards, the shared job, arousal, skill factor, gear and extra
/// abilities, for a battle unit, an ally's squad or the deck page on screen. Callers switch its object on, fill it and
/// Open it; the close callback runs as it starts to close.
class UnitStatusInfoWindow : public CommonWindowController {
    COMPONENT(UnitStatusInfoWindow, CommonWindowController);

public:
    using eParamType = UnitStatusBreakdown::eParamType;

    /// The deck page shown: a card is favoured when its cell shows the favour mark; the lord's battle skill is the town
    /// lord's, and the gear's extra abilities those of the owned gear.
    void UpdateData(const UnitEditPageObject& page, const std::vector<CardPtr>& cardData,
                    const std::vector<GearPtr>& gearData, std::function<void()> callbackClose);
    /// An ally's squad, with the skill of its lord.
    void UpdateData(const CityBattleSkillRow* cb_elem, const std::vector<bool>& dispSPIcon,
                    const std::vector<CardPtr>& cardData, const GearParam::Ptr& gearElem,
                    const ExtraAbilities& extraAbilities, std::function<void()> callbackClose);
    /// A unit of the battle that `settings` describe.
    void UpdateData(const BattleUnit& unit, const BattleSettings& settings, std::function<void()> callbackClose);

    void SetCallbackClose(std::function<void()> act) { m_callbackClose = std::move(act); }
    void OnClickButton() { Close(); }
    const UnitStatusBreakdown::Texts& Shown() const { return m_Texts; }

    /// The favour of a card in the castle, by the battle being prepared; null for none.
    static cpu_special_busho::Ptr CastleSpecialOf(int cardID);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void Fill(const UnitStatusBreakdown::Source& source);

    // Each indexed by column.
    std::vector<Ref<Label>> m_LabelSoldier, m_LabelAttack, m_LabelDefence, m_LabelIntelligence, m_LabelAgility;
    Ref<SceneObject> m_Blocker;
    std::function<void()> m_callbackClose;
    UnitStatusBreakdown::Texts m_Texts{};
};

}  // namespace tw
