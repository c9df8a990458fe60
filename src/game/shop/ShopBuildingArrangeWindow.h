#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// Lets the player pick how a list of buildings is arranged: one type first, then an order, which decides. The
/// building catalogue and the storehouse list use it, each offering its own types.
class ShopBuildingArrangeWindow : public CommonWindowController {
    COMPONENT(ShopBuildingArrangeWindow, CommonWindowController);

public:
    enum class eArrangeType {
        eID,
        eName,
        eOpen,
        eCost,
        eSpecialite,
        eBuildingTime,
        eZeniProduction,
        eKomeProduction,
        eAnimation,
        eFavorite,
        eMax
    };
    enum class eSortOrder { eAsc, eDesc };
    using DecideCallback = std::function<void(eArrangeType, eSortOrder)>;

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";
    static constexpr Vector2 POSITION_FIRST_BUTTON_TYPE{-140, 173};
    static constexpr Vector2 POSITION_SPACE_BUTTON_TYPE{140, -80};
    static constexpr int BUTTON_TYPE_COLUMN = 3;
    static constexpr size_t kTypeCount = static_cast<size_t>(eArrangeType::eMax);

    /// Shows the offered types only, filling rows of three from the top left.
    void Setup(std::span<const eArrangeType> activeType);
    /// Highlights the chosen type and opens; `decide` is called when an order button is pressed.
    void Open(DecideCallback decide);
    /// Sets the shown type and order without opening, as after a decision.
    void SetArrange(eArrangeType arrangeType, eSortOrder sortOrder);
    /// The caption of the chosen type.
    std::string GetSelectedArrangeName() const;
    eSortOrder GetSortOrder() const { return m_SortOrder; }

    void OnClickTypeButton(Ref<SceneObject> button);
    void OnClickOrderButton(Ref<SceneObject> button);
    void OnClickCloseButton();

protected:
    void BeforeOpen() override;
    void JustClose() override;

private:
    void UpdateHighlight();

    std::array<Ref<SceneObject>, kTypeCount> m_ButtonTypeArray;
    std::array<Ref<Sprite>, kTypeCount> m_SpriteTypeArray;
    std::array<Ref<Label>, kTypeCount> m_LabelTypeArray;
    std::array<Ref<SceneObject>, 2> m_ButtonOrderArray;
    Ref<SceneObject> m_Blocker;
    eArrangeType m_ArrangeType = eArrangeType::eID;
    eArrangeType m_preArrangeType = eArrangeType::eID;
    eSortOrder m_SortOrder = eSortOrder::eAsc;
    DecideCallback onDecide;
};

ENUM_NAMES(ShopBuildingArrangeWindow::eArrangeType, eID, eName, eOpen, eCost, eSpecialite, eBuildingTime,
           eZeniProduction, eKomeProduction, eAnimation, eFavorite, eMax);
ENUM_NAMES(ShopBuildingArrangeWindow::eSortOrder, eAsc, eDesc);

}  // namespace tw
