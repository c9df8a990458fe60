#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/data/UserDataManager.h"
#include "game/exchange/KomeZeniTrade.h"
#include "support/FreshLord.h"
#include "widgets/Stacking.h"
#include "widgets/Widget.h"

namespace tw {
namespace {

/// Half the height of a row's ground.
constexpr float kHalfRow = 35;

/// The merchant's amount window, as the screen's own scene lays it out.
struct MerchantPictures : testing::Test {
    MerchantPictures() {
        LoadFreshLord();
        Scenes::Load("AddKomeZeniTrade");
        World::Step();
        window = World::FindComponent<KomeZeniTradeWindow>(Search::IncludeInactive);
    }
    ~MerchantPictures() override { World::Clear(); }

    /// Where the widget of an object under the window stands in the drawing, from the back.
    static std::ptrdiff_t Drawn(const std::vector<Stacking::Entry>& order, const Ref<SceneObject>& object) {
        const auto entry =
            std::ranges::find_if(order, [&](const Stacking::Entry& e) { return e.widget->Object() == object; });
        return entry == order.end() ? -1 : entry - order.begin();
    }

    Ref<KomeZeniTradeWindow> window;
};

// Either way of trading swaps the two currency pictures between the rows; each shows over the ground it stands on.
TEST_F(MerchantPictures, BothCurrencyPicturesShowOverTheRowsInEitherDirection) {
    using merchant::TradeType;
    ASSERT_TRUE(window);
    for (Ref<SceneObject> above = window->Object(); above; above = above->Parent()) above->SetActive(true);
    const Ref<SceneObject> receive = window->Object()->FindRecursive("Receive");
    const Ref<SceneObject> give = window->Object()->FindRecursive("Give");
    ASSERT_TRUE(receive && give);
    for (const TradeType type : {TradeType::Kome, TradeType::Zeni}) {
        window->Setup(type, 80);
        const std::vector<Stacking::Entry> order = Stacking::Gather();
        for (const Ref<SceneObject>& row : {receive, give}) {
            const std::ptrdiff_t picture = Drawn(order, row->FindRecursive("Picture")->FindRecursive("Icon"));
            ASSERT_GE(picture, 0);
            // The rows stand at the window's middle, so their pictures and grounds share one space.
            const float height = row->FindRecursive("Picture")->LocalPosition().y;
            int under = 0;
            for (const Ref<SceneObject>& other : {receive, give}) {
                const Ref<SceneObject> ground = other->FindRecursive("Ground");
                if (std::abs(ground->LocalPosition().y - height) > kHalfRow) continue;
                ++under;
                EXPECT_GT(picture, Drawn(order, ground))
                    << (type == TradeType::Zeni ? "coins for rice: " : "rice for coins: ") << row->Name()
                    << "'s picture is under " << other->Name() << "'s ground";
            }
            EXPECT_EQ(under, 1) << row->Name();
        }
    }
}

}  // namespace
}  // namespace tw
