#pragma once

#include <memory>
#include <string>

#include "game/api/records/Cards.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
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
    void JustOpen() override;
    void BeforeClose() override;

private:
    /// Shows the panel of the cost's currency with its figures, or its shortage line, and hides the other two.
    void ShowPanel();
    /// The ticket's or item's own small icon, when its atlas is loaded; the panel's ticket mark otherwise.
    void ShowItemIcon(int itemId);

    eAnswer m_Answer = eAnswer::eNone;
    /// The panel's own ticket mark, shown while an item's icon is not loaded.
    std::shared_ptr<Atlas> m_ItemMarkAtlas;
    std::string m_ItemMarkSprite;
    RDHTypes::Gacha m_Gacha;
    Cost m_Cost;

    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelCostExplain;
    Ref<Button> m_ButtonYes;
    Ref<Sprite> m_SpriteButtonYes;
    Ref<SceneObject> m_ButtonBlocker;
    // One panel for each currency: the holdings before and after the draw, or the shortage line.
    Ref<SceneObject> m_Ryo;
    Ref<SceneObject> m_RyoCostObject;
    Ref<Label> m_LabelRyoBeforeCost;
    Ref<Label> m_LabelRyoAfterCost;
    Ref<SceneObject> m_RyoShortObject;
    Ref<Label> m_LabelRyoShort;
    Ref<SceneObject> m_Item;
    Ref<SceneObject> m_ItemCostObject;
    Ref<Label> m_LabelItemBeforeCost;
    Ref<Label> m_LabelItemAfterCost;
    Ref<Sprite> m_SpriteItem;
    Ref<SceneObject> m_ItemShortObject;
    Ref<Label> m_LabelItemShort;
    Ref<SceneObject> m_GachaP;
    Ref<SceneObject> m_GachaPCostObject;
    Ref<Label> m_LabelGachaPBeforeCost;
    Ref<Label> m_LabelGachaPAfterCost;
    Ref<SceneObject> m_GachaPShortObject;
    Ref<Label> m_LabelGachaPShort;
    /// The sizes of the description and of the cost line, and how much each line of their text takes off.
    float m_ExplainTextDefaultSize = EXPLAIN_TEXT_DEFAULT_SIZE;
    float m_ExplainTextIncrementScaleValue = EXPLAIN_TEXT_INCREMENT;
    float m_CostExplainTextDefaultSize = COST_EXPLAIN_TEXT_DEFAULT_SIZE;
    float m_CostExplainTextIncrementScaleValue = COST_EXPLAIN_TEXT_INCREMENT;
};

}  // namespace tw
