#pragma once

#include <string>

#include "game/api/records/Cards.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;

/// The window before every draw: the gacha's name and description, what the draw costs in gems, a ticket or an
/// item, or gacha points, what the player holds before and after it, and when that is too little a shortage line and
/// a yes button that cannot be pressed. It reports the button pressed; the gacha screen draws.
class ShopGachaConfirmWindow : public CommonWindowController {
    COMPONENT(ShopGachaConfirmWindow, CommonWindowController);

public:
    enum class eAnswer { eNone = 0, eClose = 1, eYes = 2, eNo = 3 };
    /// The figures of the window for a gacha and the player's holdings.
    struct Cost {
        enum class eKind { eNone, eRyo, eItem, eGachaP };
        eKind kind = eKind::eNone;
        std::string costText;  ///< What one press costs.
        bool isEnough = false;
        int before = 0;
        int after = 0;
        std::string shortText;
    };

    /// Fills the window for a gacha with the player's holdings as they are now, and keeps it.
    void UpdateData(const RDHTypes::Gacha& data);
    /// Reads once.
    eAnswer GetAnswer() {
        const eAnswer answer = m_Answer;
        m_Answer = eAnswer::eNone;
        return answer;
    }
    const RDHTypes::Gacha& gacha() const { return m_Gacha; }
    bool IsYesUsable() const { return m_Cost.isEnough; }
    void OnClickButton(Ref<SceneObject> button);

    /// The cost of a gacha by the first of its prices: gems, then a ticket or item, then gacha points, which go at
    /// 500 a draw, as many draws as `points` allow up to ten for a point ten-draw.
    static Cost CostOf(const RDHTypes::Gacha& data, int gems, int items, int points);
    /// The font sizes of the description and of the cost line, which shrink with each line of the text.
    static constexpr float EXPLAIN_TEXT_DEFAULT_SIZE = 26;
    static constexpr float EXPLAIN_TEXT_INCREMENT = -2.1f;
    static constexpr float COST_EXPLAIN_TEXT_DEFAULT_SIZE = 30;
    static constexpr float COST_EXPLAIN_TEXT_INCREMENT = -3.41f;
    static float CostTextSize(int lines);
    static float ExplainTextSize(int lines);
    /// The number of lines of a text.
    static int GetCharCount(const std::string& searchTarget, const std::string& searchString);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    RDHTypes::Gacha m_Gacha;
    Cost m_Cost;

    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelCostExplain;
    Ref<Button> m_ButtonYes;
    Ref<Label> m_LabelBeforeCost;
    Ref<Label> m_LabelAfterCost;
    Ref<SceneObject> m_CostObject;
    Ref<SceneObject> m_ShortObject;
    Ref<Label> m_LabelShort;
    Ref<SceneObject> m_RyoMark;
    Ref<SceneObject> m_ItemMark;
    Ref<SceneObject> m_GachaPMark;
};

}  // namespace tw
