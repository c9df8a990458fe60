#pragma once

#include "engine/Component.h"
#include "game/shop/gacha/ShopGachaDispData.h"

namespace tw {

class Label;
class Sprite;

/// The selected gacha beside the list: its large picture, its draw buttons with their prices, and the line on its
/// limit or its step. It only shows; the gacha screen handles the buttons.
class ShopGachaDetailController : public Component {
    COMPONENT(ShopGachaDetailController, Component);

public:
    /// What a button shows for a content: its mark (0 gems, 1 ticket, 2 points, -1 none), price and draws.
    struct Price {
        int mark = -1;
        int cost = 0;
        int count = 0;
        bool hasCount = true;
    };
    enum class eForm { eOne, eTwoSingle, eTwoMulti };

    /// Fills the whole panel for a row; a null row hides the draw buttons.
    void SetDispData(const ShopGachaDispData* row);
    /// Puts the gacha's large picture on the panel: the ten-draw's when there is one.
    void LoadLargeTexture(const ShopGachaDispData& row);
    /// The price that a content's button shows, by the first of gems, ticket and points that it has.
    static Price PriceOf(const ShopGachaDispData::Content& content, eForm form, int heldPoints);
    /// The title of the limited-count line: "3連回数制限ガチャ", or "回数制限ガチャ" for one draw.
    static std::string LimitTitle(const ShopGachaDispData& row);
    /// "残り3回" of the content with a limit, the ten-draw's winning; empty without one.
    static std::string Remaining(const ShopGachaDispData& row);

private:
    /// A draw button's parts: the marks of its three currencies, its picture, the ticket's icon, price and draws.
    struct ButtonParts {
        const Ref<SceneObject>& ryo;
        const Ref<SceneObject>& ticket;
        const Ref<SceneObject>& gachaP;
        const Ref<Sprite>& back;
        const Ref<Sprite>& ticketIcon;
        const Ref<Label>& cost;
        const Ref<Label>& count;
    };
    void SetButton(const ButtonParts& button, const ShopGachaDispData::Content& content, eForm form);

    // The one-button form, for a gacha of a single draw.
    Ref<SceneObject> m_One;
    Ref<SceneObject> m_OneRyoObject;
    Ref<SceneObject> m_OneTicketObject;
    Ref<SceneObject> m_OneGachaPObject;
    Ref<Sprite> m_OneSpriteBack;
    Ref<Sprite> m_OneSpriteTicket;
    Ref<Label> m_OneLabelCost;
    Ref<Label> m_OneLabelCount;
    // The two-button form: the single draw, then the ten-draw.
    Ref<SceneObject> m_Two;
    Ref<SceneObject> m_TwoSingleButtonRyoObject;
    Ref<SceneObject> m_TwoSingleButtonTicketObject;
    Ref<SceneObject> m_TwoSingleButtonGachaPObject;
    Ref<Sprite> m_TwoSingleButtonSpriteBack;
    Ref<Sprite> m_TwoSingleSpriteTicket;
    Ref<Label> m_TwoSingleLabelCost;
    Ref<Label> m_TwoSingleLabelCount;
    Ref<SceneObject> m_TwoMultiButtonRyoObject;
    Ref<SceneObject> m_TwoMultiButtonTicketObject;
    Ref<SceneObject> m_TwoMultiButtonGachaPObject;
    Ref<Sprite> m_TwoMultiButtonSpriteBack;
    Ref<Sprite> m_TwoMultiSpriteTicket;
    Ref<Label> m_TwoMultiLabelCost;
    Ref<Label> m_TwoMultiLabelCount;
    Ref<Sprite> m_SpriteLargeImage;
    Ref<Label> m_LabelLargeName;
    Ref<Label> m_LabelDescription;
    Ref<SceneObject> m_LimitObject;
    Ref<Label> m_LabelLimitTitle;
    Ref<Label> m_LabelLimitNum;
    Ref<SceneObject> m_StepObject;
    Ref<Label> m_LabelStepName;
    Ref<Label> m_LabelStepLimitNum;
};

}  // namespace tw
