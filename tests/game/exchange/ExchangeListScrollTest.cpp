/*
 * Opens the goods' list with a few goods and checks that it starts scrolled to its top. The scene
 * supplies eight cells under a holder with empty handlers; Setup then gives the controller its
 * goods, and a few frames pass before the positions are read. The list and its scroll bar each
 * report a value, and both must be 0.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/exchange/ExchangeListController.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/ScrollBar.h"

namespace tw {

/// Stands in for the exchange's frame, whose handlers the cells name.
class GoodsHolder : public Component {
    COMPONENT(GoodsHolder, Component);

private:
    void OnClickItem(Ref<SceneObject>) {}
    void OnLongTouchListIcon(Ref<SceneObject>) {}
};

DEFINE_COMPONENT(GoodsHolder) {
    HANDLERS(OnClickItem, OnLongTouchListIcon);
}

namespace {

/// The goods' list laid out in the scene's list frame, as the exchanges lay it out.
struct ExchangeListScroll : testing::Test, Driving {
    ExchangeListScroll() {
        LoadMasterData();
        Scenes::LoadText("Goods", R"(
            <Camera name="Camera" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Front" layer="19">
              <Object name="ListSide" script="GoodsHolder">
                <List name="List" size="540 470" bindPanel="">
                  <Object name="Cells" script="ExchangeListController" draggablePanel=".." scrollBar="../../../ScrollBar">
                    <Repeat count="8"><ExchangeCell i="{i}" cost="icon_gem"/></Repeat>
                  </Object>
                </List>
              </Object>
            </UIRoot>)");
        Frames(2);
        list = World::FindComponent<ExchangeListController>();
    }

    Ref<ExchangeListController> list;
};

TEST_F(ExchangeListScroll, AListOpenedAtItsTopShowsTheThumbAtTheTop) {
    std::vector<ExchangeItemPtr> goods;
    // Six goods for eight cells, so there are fewer goods than cells. They are built with default
    // values, since the test looks at nothing but the scroll position.
    for (int k = 0; k < 6; ++k) goods.push_back(std::make_shared<ExchangeItemInfo>());
    list->Setup(goods);
    Frames(3);
    EXPECT_FLOAT_EQ(list->GetScrollValue(), 0);
    // Read from the bar itself, because a list at 0 does not prove that the thumb was moved there
    // too.
    EXPECT_FLOAT_EQ(World::FindComponent<ScrollBar>()->Value(), 0);
}

}  // namespace
}  // namespace tw
