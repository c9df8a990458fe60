/*
 * Feeds small texts to Load and reads them back through Get, GetOrNull and GetExpression. A Load
 * replaces the lines of the one before, so the tests do not depend on each other's text.
 */
#include "game/master/GameMessage.h"

#include <gtest/gtest.h>

namespace tw::GameMessage {
namespace {

TEST(GameMessage, LinesWithoutAnIdFollowTheOneAbove) {
    // The rows take the ids 1, 10, 11, 12, 11 and 20: a first cell without a usable id continues
    // from the row above, and the later 11 overwrites "second".
    Load("id,header\n10,a<br>b,dropped\n,second\n0,third\n11,again\n20");
    EXPECT_EQ(Get(eID{1}), "header");
    EXPECT_EQ(Get(eID{10}), "a\nb");
    EXPECT_EQ(Get(eID{11}), "again");
    EXPECT_EQ(Get(eID{12}), "third");
    EXPECT_EQ(GetOrNull(eID{20}), "");

    Load("");
    EXPECT_EQ(GetCnt(), 0);
    EXPECT_EQ(Get(eID{10}), "text not found");
    EXPECT_EQ(GetOrNull(eID{10}), std::nullopt);
}

TEST(GameMessage, PlaceholdersAreReplacedEverywhereAndInOrder) {
    Load("1,<NUM1>と<NUM1>、<STR3>");
    EXPECT_EQ(Get(eID{1}, eKeyword::NUM1, "3"), "3と3、<STR3>");
    // Entries apply in list order: STR3 first brings in a new <NUM1>, which the NUM1 entry then
    // replaces too.
    EXPECT_EQ(Get(eID{1}, {{eKeyword::STR3, "<NUM1>"}, {eKeyword{7}, "x"}, {eKeyword::NUM1, "3"}}), "3と3、3");
}

TEST(GameMessage, ExpressionsReachAsFarAsTheNavigatorsLinesDo) {
    Load("10742,last\n20001,battle");
    EXPECT_EQ(GetExpression(eID{10742}), eEmission::eHappy);
    EXPECT_EQ(GetExpression(eID{10080}), eEmission::eSuprise);
    EXPECT_EQ(GetExpression(eID{10012}), eEmission::eNormal);

    Load("20001,battle");
    EXPECT_EQ(GetExpression(eID{10742}), eEmission::eNormal);
    EXPECT_EQ(GetExpression(eID{10010}), eEmission::eNone);
}

}  // namespace
}  // namespace tw::GameMessage
