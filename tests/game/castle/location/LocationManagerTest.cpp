#include "game/castle/location/LocationManager.h"

#include <gtest/gtest.h>

#include "support/MasterData.h"

namespace tw {
namespace {

TEST(LocationManager, TheCountDownRunsItsPartsTogether) {
    EXPECT_EQ(LocationManager::CountDownText(TimeSpan::FromSeconds(125)), "次回の登録までの時間:2分5秒");
    EXPECT_EQ(LocationManager::CountDownText(TimeSpan::FromSeconds(59.5)), "次回の登録までの時間:0分59秒");
}

// Kyoto's area is number 28, whose speciality, Uji tea, opens the tea field.
TEST(LocationManager, ThePostTextTellsWhatTheCheckInBrought) {
    LoadMasterData();
    RDHLocationCheckin reply;
    reply.areaCode = 28;
    reply.areaName = "京";
    reply.movement = 12'500;
    EXPECT_EQ(LocationManager::TweetText(reply), "『たーんうぃっく』で京都府の京を検地しました（12.5km）。");
    reply.specialityIds = {0};
    EXPECT_EQ(LocationManager::TweetText(reply), "『たーんうぃっく』で京都府の京を検地しました（12.5km）。");
    reply.specialityIds = {28};
    EXPECT_EQ(LocationManager::TweetText(reply),
              "『たーんうぃっく』で京都府の京を検地しました（12.5km）。特産品「宇治茶」を手に入れました！");
    reply.buildingIds = {304001};
    EXPECT_EQ(
        LocationManager::TweetText(reply),
        "『たーんうぃっく』で京都府の京を検地しました（12.5km）。特産品「宇治茶」を手に入れ、城下に茶畑が建てられる"
        "ようになりました！");
    // An area that the table does not know still gives a text, without its prefecture.
    reply = {};
    reply.areaCode = 999;
    reply.areaName = "どこか";
    EXPECT_EQ(LocationManager::TweetText(reply), "『たーんうぃっく』でのどこかを検地しました（0km）。");
}

}  // namespace
}  // namespace tw
