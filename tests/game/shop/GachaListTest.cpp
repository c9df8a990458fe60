// The gacha list's rows, and what the detail panel and the confirm window show for a gacha's price.
#include <gmock/gmock.h>

#include "game/shop/gacha/GachaRateWebViewWindow.h"
#include "game/shop/gacha/GetCardTableList.h"
#include "game/shop/gacha/ShopGachaConfirmWindow.h"
#include "game/shop/gacha/ShopGachaDetailController.h"
#include "game/shop/gacha/ShopGachaDispData.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace List = ShopGachaList;

// The id and order given here overwrite those in fields, so callers name only the prices and
// tickets that matter to their case.
std::shared_ptr<RDHTypes::Gacha> Make(int id, int order, RDHTypes::Gacha fields = {}) {
    fields.id = id;
    fields.order = order;
    return std::make_shared<RDHTypes::Gacha>(fields);
}

// Each pointer is read without a check, so the list must hold no null. The ticket test may call
// this because the filter has already taken its null entry out.
std::vector<int> Ids(const List::Gachas& gachas) {
    std::vector<int> ids;
    for (const auto& gacha : gachas) ids.push_back(gacha->id);
    return ids;
}

TEST(GachaList, RowsFollowTheFirstAppearanceOfEachOrderAndShowTwoDrawsAtMost) {
    // Orders appear as 5, 2, 7 and the rows keep that sequence instead of being sorted. Within an
    // order the first gacha becomes the single draw and the second the multi draw. Order 2 has one
    // gacha, so its row is single only.
    const List::Gachas gachas = {Make(1, 5), Make(2, 2), Make(3, 5), Make(4, 5), Make(5, 7)};
    const std::vector<ShopGachaDispData> rows = List::CreateGachaDispDataArray(gachas);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].Order, 5);
    EXPECT_EQ(rows[0].single().GachaID, 1);
    EXPECT_EQ(rows[0].multi().GachaID, 3);  // the third of order 5 is not shown
    EXPECT_TRUE(rows[1].IsSingleData());
    EXPECT_EQ(rows[2].single().GachaID, 5);
}

TEST(GachaList, APointGachaGetsATenDrawOfItsOwnUnlessItsOrderHasOne) {
    // The added ten-draw is a further entry at the end of the list with the same id 7, ten times
    // the points (50 to 500) and the next dispId (24 to 25). As it shares order 1 with its source,
    // the row builder pairs the two. Gacha 8 costs gems and gets no such entry.
    List::Gachas alone = {Make(7, 1, {.friendPoint = 50, .dispId = 24}), Make(8, 2, {.ryo = 30})};
    List::AddFriendPointMultis(alone);
    ASSERT_THAT(Ids(alone), testing::ElementsAre(7, 8, 7));
    EXPECT_EQ(alone[2]->friendPoint, 500);
    EXPECT_EQ(alone[2]->dispId, 25);
    EXPECT_EQ(alone[2]->ticketCnt, 0);
    const auto rows = List::CreateGachaDispDataArray(alone);
    EXPECT_EQ(rows[0].multi().GachaP, 500);

    // Order 1 already has a second gacha here, so gacha 9 holds the multi place and no ten-draw
    // made from gacha 7 is shown there.
    List::Gachas paired = {Make(7, 1, {.friendPoint = 50}), Make(9, 1, {.ryo = 300})};
    List::AddFriendPointMultis(paired);
    EXPECT_EQ(List::CreateGachaDispDataArray(paired)[0].multi().GachaID, 9);
}

TEST(GachaList, TicketGachasStayOnlyWithTheirTicketButTheFirstGachaAlwaysStays) {
    List::Gachas gachas = {Make(1, 1, {.ticketId = 4}), Make(2, 2, {.ticketId = 4}), Make(3, 3, {.ticketId = 2}),
                           Make(4, 4, {.ryo = 30}), nullptr};
    // The callback gives the number held of an item, and only item 2 is held. Gacha 2 goes for
    // want of ticket 4, while gacha 1 stays although it asks for the same ticket. Gacha 4 needs no
    // ticket, and the null entry is removed.
    List::FilterByTickets(gachas, [](int item) { return item == 2 ? 1 : 0; });
    EXPECT_THAT(Ids(gachas), testing::ElementsAre(1, 3, 4));
}

TEST(GachaList, TheTutorialGachaTakesThePlaceOfTheFirstOrComesFirst) {
    LoadMasterData();
    // The first gacha is the one with id 1, not the one at the front: it stands second here, and
    // the tutorial gacha with id -1 takes over that second place. Its ticket is cleared and its
    // price is 500 gems. Without an id 1 the tutorial gacha goes to the front.
    List::Gachas withFirst = {Make(2, 2), Make(1, 1, {.ticketId = 3, .friendPoint = 10})};
    List::TutorialSetup(withFirst);
    EXPECT_THAT(Ids(withFirst), testing::ElementsAre(2, -1));
    EXPECT_EQ(withFirst[1]->ryo, 500);
    EXPECT_EQ(withFirst[1]->ticketId, 0);
    EXPECT_EQ(withFirst[1]->short_name, "チュートリアル");

    List::Gachas without = {Make(2, 2)};
    List::TutorialSetup(without);
    EXPECT_THAT(Ids(without), testing::ElementsAre(-1, 2));
}

TEST(GachaList, AStepLabelLeavesTheNameAndIsShownApart) {
    struct Case {
        std::string name, step, left;
    };
    for (const auto& [name, step, left] : std::vector<Case>{
             {"名将登用 \"第二段\"", "第二段", "名将登用"},
             {"名将登用\"第二段\"", "第二段", "名将登用\""},
             {"名将登用 \"第二段", "", "名将登用 \"第二段"},
             {"名将登用", "", "名将登用"},
         }) {
        // Set changes the record it is given: the label is cut from record.name, while
        // content.Name keeps the full name. The record is therefore built afresh for each case. A
        // label whose closing quote is missing is no label, and the name stays whole.
        RDHTypes::Gacha record{.name = name};
        ShopGachaDispData::Content content;
        content.Set(&record);
        EXPECT_EQ(content.Step, step) << name;
        EXPECT_EQ(content.Name, name);
        EXPECT_EQ(record.name, left) << name;
    }
}

TEST(GachaList, ThePeriodReadsInJapaneseWithItsWeekday) {
    ShopGachaDispData row;
    row.SetOverview({.startAt = DateTime(2019, 3, 31), .endAt = DateTime(2019, 4, 1)});
    EXPECT_EQ(row.StartAt, "2019年03月31日(日)から");
    EXPECT_EQ(row.EndAt, "2019年04月01日(月)まで");
    // A day number of 7 lies past the week and gives an empty text.
    EXPECT_EQ(ShopGachaDispData::GetWeekString(7), "");
}

TEST(GachaList, OnlyWebAddressesGoToTheWebView) {
    for (const auto& [url, isWeb] : std::vector<std::pair<std::string, bool>>{{"https://example.jp/gacha", true},
                                                                              {"HTTP://example.jp/", true},
                                                                              {"http://", false},
                                                                              {"", false},
                                                                              {"file:///etc/passwd", false},
                                                                              {"javascript:alert(1)", false},
                                                                              {" https://example.jp/", false}}) {
        EXPECT_EQ(List::IsWebAddress(url), isWeb) << url;
    }
}

// A draw costs 500 points and ten is the most at once: 1234 points pay for 2, and 5500 would pay
// for 11 but give 10. Below 500 the answer is 10 and not 0, so a player who can't pay sees the
// full ten-draw.
TEST(GachaList, PointDrawsFollowTheHeldPoints) {
    for (const auto& [held, draws] : std::vector<std::pair<int, int>>{
             {499, 10}, {500, 1}, {1000, 2}, {1234, 2}, {5499, 10}, {5500, 10}, {7000, 10}}) {
        EXPECT_EQ(List::PointDrawCount(held), draws) << held;
    }
}

// ---- The detail panel and the confirm window ----

using eForm = ShopGachaDetailController::eForm;

TEST(GachaPrices, TheDetailPanelShowsTheFirstPriceOfAContent) {
    // The ticket id alone does not make this a ticket price: TicketCount is not set, so the 300
    // gems are shown with mark 0. Once a count is given, as in the last of these cases, the mark
    // becomes 1.
    const ShopGachaDispData::Content gems{.TicketID = 4, .NormalRyo = 300, .DrawCount = 10};
    const auto gemPrice = ShopGachaDetailController::PriceOf(gems, eForm::eOne, 0);
    EXPECT_EQ(gemPrice.mark, 0);
    EXPECT_EQ(gemPrice.cost, 300);
    EXPECT_EQ(gemPrice.count, 10);
    EXPECT_EQ(ShopGachaDetailController::PriceOf({.FirstRyo = 50}, eForm::eOne, 0).cost, 0);
    EXPECT_EQ(ShopGachaDetailController::PriceOf({.TicketID = 4, .TicketCount = 1}, eForm::eOne, 0).mark, 1);

    const ShopGachaDispData::Content points{.GachaP = 5000};
    // For the multi form the held points set the offer: 1234 points make it 2 draws for 1000. With
    // 499 it falls back to the full 5000 for 10, and 7000 is held to that same limit.
    for (const auto& [held, cost, count] :
         std::vector<std::array<int, 3>>{{1234, 1000, 2}, {499, 5000, 10}, {7000, 5000, 10}}) {
        const auto price = ShopGachaDetailController::PriceOf(points, eForm::eTwoMulti, held);
        EXPECT_EQ(price.cost, cost) << held;
        EXPECT_EQ(price.count, count) << held;
    }
    // The single form works from the price and not from the points held: 1500 at 500 a draw is 3,
    // though the player holds none.
    EXPECT_EQ(ShopGachaDetailController::PriceOf({.GachaP = 1500}, eForm::eOne, 0).count, 3);
}

TEST(GachaPrices, TheLimitLineNamesTheDrawsAndTheTenDrawsCountWins) {
    ShopGachaDispData row;
    // No draw count is given, so it comes from the price: 1500 gems read as 3 draws, while 999
    // read as one, for which the title names no number.
    row.m_Single = {.GachaID = 1, .NormalRyo = 1500, .LimitNum = 3};
    EXPECT_EQ(ShopGachaDetailController::LimitTitle(row), "3連回数制限ガチャ");
    EXPECT_EQ(ShopGachaDetailController::Remaining(row), "残り3回");
    row.m_Single.NormalRyo = 999;
    EXPECT_EQ(ShopGachaDetailController::LimitTitle(row), "回数制限ガチャ");
    // Once the multi draw has a limit, both texts come from it. Its DrawCount of 10 goes into the
    // title although 300 gems would not give that number, and its 2 remaining draws replace the
    // single's 3.
    row.m_Multi = {.GachaID = 2, .NormalRyo = 300, .LimitNum = 2, .DrawCount = 10};
    EXPECT_EQ(ShopGachaDetailController::LimitTitle(row), "10連回数制限ガチャ");
    EXPECT_EQ(ShopGachaDetailController::Remaining(row), "残り2回");
}

class GachaConfirm : public testing::Test {
protected:
    GachaConfirm() { LoadMasterData(); }
};

TEST_F(GachaConfirm, GemsBeforeAndAfterOrTheShortage) {
    // The numbers after the record are the gems, the tickets or items, and the points held, in
    // that order. A ticket id without a ticket count still leaves this a gem price, so 1000 goes
    // to 700.
    const auto enough = ShopGachaConfirmWindow::CostOf({.ryo = 300, .ticketId = 4}, 1000, 5, 0);
    EXPECT_EQ(enough.kind, ShopGachaConfirmWindow::Cost::eKind::eRyo);
    EXPECT_TRUE(enough.isEnough);
    EXPECT_EQ(enough.before, 1000);
    EXPECT_EQ(enough.after, 700);
    const auto tooFew = ShopGachaConfirmWindow::CostOf({.ryo = 300}, 250, 0, 0);
    EXPECT_FALSE(tooFew.isEnough);
    EXPECT_THAT(tooFew.shortText, testing::EndsWith(" 所持数 250/300"));
}

TEST_F(GachaConfirm, PointsGoAtFiveHundredADraw) {
    struct Case {
        int price, held, after;
        bool isEnough;
        std::string shortTail;
    };
    // Held points are spent in whole draws up to the price: 2750 pay for 5 draws at 2500 and leave
    // 250, and 7000 lose no more than 5000. With less than one draw's worth the full price counts,
    // so 300 ends at -4700. A price under 500 is raised to one draw, so 499 points fall one short
    // of a price of 200.
    for (const auto& [price, held, after, isEnough, shortTail] : std::vector<Case>{
             {5000, 2750, 250, true, ""},
             {5000, 7000, 2000, true, ""},
             {5000, 300, -4700, false, " 所持数 300/5000"},
             {200, 499, -1, false, " 所持数 499/500"},
         }) {
        const auto cost = ShopGachaConfirmWindow::CostOf({.friendPoint = price}, 0, 0, held);
        EXPECT_EQ(cost.isEnough, isEnough) << price << " " << held;
        EXPECT_EQ(cost.after, after) << price << " " << held;
        if (!isEnough) {
            EXPECT_THAT(cost.shortText, testing::EndsWith(shortTail));
        }
    }
}

// Both cases go through ticketId and ticketCnt, and the id decides the wording. For id 4 the text
// ends in the count, 0/1, and for id 1 it leaves the numbers out. A record with no price at all is
// of kind eNone, whatever the player holds.
TEST_F(GachaConfirm, ATicketShortageCountsAndAnItemShortageOnlySaysSo) {
    const auto ticket = ShopGachaConfirmWindow::CostOf({.ticketId = 4, .ticketCnt = 1}, 0, 0, 0);
    EXPECT_FALSE(ticket.isEnough);
    EXPECT_THAT(ticket.shortText, testing::EndsWith(" 所持数 0/1"));
    const auto item = ShopGachaConfirmWindow::CostOf({.ticketId = 1, .ticketCnt = 2}, 0, 1, 0);
    EXPECT_FALSE(item.isEnough);
    EXPECT_THAT(item.shortText, testing::Not(testing::HasSubstr("所持数")));
    EXPECT_EQ(ShopGachaConfirmWindow::CostOf({}, 100, 100, 100).kind, ShopGachaConfirmWindow::Cost::eKind::eNone);
}

TEST(GachaConfirmText, ShrinksWithEachLine) {
    EXPECT_EQ(ShopGachaConfirmWindow::GetCharCount("一行", "\n"), 1);
    // The result is the number of lines, one more than the separators found: two breaks make three
    // lines.
    EXPECT_EQ(ShopGachaConfirmWindow::GetCharCount("一\n二\n三", "\n"), 3);
    EXPECT_FLOAT_EQ(ShopGachaConfirmWindow::ExplainTextSize(1), 23.9f);
    EXPECT_FLOAT_EQ(ShopGachaConfirmWindow::ExplainTextSize(3), 19.7f);
    EXPECT_FLOAT_EQ(ShopGachaConfirmWindow::CostTextSize(1), 30);
    EXPECT_FLOAT_EQ(ShopGachaConfirmWindow::CostTextSize(2), 26.59f);
}

TEST(GachaResult, RowsOfFiveAndAPartialRowStandCentred) {
    // Cards stand 145 apart, five to a row, so the outer ones lie at 290 on either side of the
    // centre. Of 7 cards the last two share the second row and stand half a step, 72.5, to each
    // side.
    EXPECT_EQ(GetCardTableListFor10::GridX(0, 10), -290);
    EXPECT_EQ(GetCardTableListFor10::GridX(9, 10), 290);
    EXPECT_EQ(GetCardTableListFor10::GridX(5, 7), -72.5f);
    EXPECT_EQ(GetCardTableListFor10::GridX(6, 7), 72.5f);
    EXPECT_EQ(GetCardTableListFor10::GridX(0, 1), 0);
    EXPECT_EQ(GetCardTableListGeneral::PresentX(0, 1), 0);
    EXPECT_EQ(GetCardTableListGeneral::PresentX(0, 2), -72.5f);
    EXPECT_EQ(GetCardTableListGeneral::PresentX(4, 5), 290);
}

TEST(GachaPages, TheProbabilityPageTakesItsRectangleScaledToTheScreen) {
    Vector2 position;
    Vector2 size;
    // The expected size is a 720 by 490 rectangle scaled by 1.6875, which is 1080 / 640. It is
    // centred across the screen, as -607.5 is half of 1215, but not in height: half of 826.875 is
    // 413.4375, so its middle lies 33.75 off the screen's.
    GachaRateWebViewWindow::PlaceWebView({1920, 1080}, position, size);
    EXPECT_FLOAT_EQ(size.x, 1215);
    EXPECT_FLOAT_EQ(size.y, 826.875f);
    EXPECT_FLOAT_EQ(position.x - 960, -607.5f);
    EXPECT_FLOAT_EQ(position.y - 540, -379.6875f);
}

}  // namespace
}  // namespace tw
