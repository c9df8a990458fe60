#pragma once

#include "engine/Component.h"
#include "game/shop/gacha/ShopGachaDispData.h"

namespace tw {

class Label;
class Sprite;

/// One draw button of the detail panel: its picture, the marks of its three currencies, its price and the tag with
/// its number of draws.
class ShopGachaDrawButton : public Component {
    COMPONENT(ShopGachaDrawButton, Component);

public:
    Ref<SceneObject> m_Ryo, m_Ticket, m_GachaP, m_CountTag;
    Ref<Sprite> m_Back;
    Ref<Sprite> m_TicketIcon;
    Ref<Label> m_Cost, m_Count;
};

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
    /// The price that a content's button shows, by the first of gems, ticket and points that it has.
    static Price PriceOf(const ShopGachaDispData::Content& content, eForm form, int heldPoints);
    /// The title of the limited-count line: "3連回数制限ガチャ", or "回数制限ガチャ" for one draw.
    static std::string LimitTitle(const ShopGachaDispData& row);
    /// "残り3回" of the content with a limit, the ten-draw's winning; empty without one.
    static std::string Remaining(const ShopGachaDispData& row);

private:
    void SetButton(ShopGachaDrawButton* button, const ShopGachaDispData::Content& content, eForm form);

    Ref<SceneObject> m_One;
    Ref<SceneObject> m_Two;
    Ref<ShopGachaDrawButton> m_OneButton;
    Ref<ShopGachaDrawButton> m_TwoSingle;
    Ref<ShopGachaDrawButton> m_TwoMulti;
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
