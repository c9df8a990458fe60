/*
 * Lays out the exchange's building panel in a frame above two buttons, fills it with one building
 * good and measures where its parts land on the screen. The fixture's constructor does all the
 * preparation: master data, scene, activation of the panel, the fill, and frames after the scene
 * and after the fill. The test then compares screen rectangles, so it sees the layout as drawn and
 * not the numbers in the markup.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/exchange/ExchangeWidgets.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kMerchantsHouse = 5001001;  // two lines of explanation

/// Holds the panel as the exchange's frame does.
class BuildingPanelHolder : public Component {
    COMPONENT(BuildingPanelHolder, Component);

public:
    Ref<ExchangeBuildingInfo> m_BuildingInfo;
};

DEFINE_COMPONENT(BuildingPanelHolder) {
    BINDS(m_BuildingInfo);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with x 0 and
// width 10 against x 10, the test 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges count as inside here, so a rectangle holds another of exactly its own size and place.
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

/// The chosen building in the exchanges' panel, as the exchange lays it out.
struct ExchangeBuildingPanel : testing::Test, Driving {
    ExchangeBuildingPanel() {
        LoadMasterData();
        Scenes::LoadText("Building", R"(
            <Camera name="Camera" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Front" layer="19">
              <Frame name="Chosen" size="360 470" at="290 -30" style="paper" script="BuildingPanelHolder">
                <ExchangeBuildingPanel/>
                <Row at="0 -196" align="Center" spacing="16">
                  <Button name="ButtonBuy" size="150 56">交換</Button>
                  <Button name="ButtonCancel" size="150 56" style="quiet">やめる</Button>
                </Row>
              </Frame>
            </UIRoot>)");
        Frames(2);
        panel = World::FindComponent<BuildingPanelHolder>()->m_BuildingInfo;
        panel->Object()->SetActive(true);
        auto good = std::make_shared<RDHTypes::ExchangeShopItem>(
            RDHTypes::ExchangeShopItem{.id = 1, .kind = GameServer::ePresentKind::BUILDING, .itemId = kMerchantsHouse});
        panel->UpdateInfo(std::make_shared<ExchangeItemInfo>(ExchangeItemInfo{.m_Item = good}));
        Frames(2);
    }

    // Searches from the panel's parent, which also reaches the two buttons beside the panel;
    // LabelAt starts at the panel itself.
    Rect SpriteAt(const char* path) const {
        return panel->Object()->Parent()->FindRecursive(path)->GetComponent<Sprite>()->ScreenRect();
    }
    Rect LabelAt(const char* path) const {
        return panel->Object()->FindRecursive(path)->GetComponent<Label>()->ScreenRect();
    }

    Ref<ExchangeBuildingInfo> panel;
};

TEST_F(ExchangeBuildingPanel, TheExplanationAndTheKindStayClearOfTheFrameTheFiguresAndTheButtons) {
    const Rect frame = SpriteAt("Body/Plate");
    const Rect ground = SpriteAt("ExplainGround");
    EXPECT_TRUE(Holds(frame, ground)) << "the explanation's ground stays inside the panel";
    // A ratio does not depend on the screen's scale. 100 / 310 is about 0.323, so a ground 310
    // wide may be roughly 97 to 103 high.
    EXPECT_NEAR(ground.height / ground.width, 100.0f / 310, 0.01f) << "two lines keep the short ground";
    EXPECT_TRUE(Holds(ground, LabelAt("Explain")));
    for (const char* button : {"ButtonBuy/Background", "ButtonCancel/Background"}) {
        EXPECT_FALSE(Overlap(ground, SpriteAt(button))) << button;
    }

    // The building's kind reads above the first row of figures.
    const Rect kind = LabelAt("Type");
    // A label that takes no room would prove nothing about the layout below.
    ASSERT_GT(kind.width, 0);
    for (const Ref<Sprite>& sprite : panel->Object()->GetComponentsInChildren<Sprite>()) {
        if (sprite->Object()->Name() != "Ground") continue;
        EXPECT_FALSE(Overlap(kind, sprite->ScreenRect())) << sprite->Object()->Path();
    }
}

}  // namespace
}  // namespace tw
