/*
 * Picks the hint for a castle screen and sets it scrolling. Three constant tables map a hub list
 * state, a castle scene state or a building kind to a message. The UpdateText overloads that take
 * such a key look the message up through TextOf, fetch its string and hand it to the overload that
 * takes a string. There the path is worked out from the text's width and the screen's shape, and
 * the scroll is moved on to where the text can be read.
 */
#include "game/castle/navi/CastleBottomTextController.h"

#include <cmath>
#include <utility>

#include "engine/render/Screen.h"
#include "game/castle/ui/CastleListManager.h"
#include "messages/castle_hints.h"
#include "messages/common.h"
#include "messages/friends.h"
#include "messages/siegetable.h"
#include "widgets/Label.h"
#include "widgets/ScreenFit.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using L = CastleList::eState;
using K = clsCastleManage::eState;
using ItemKind = BuildingParam::eBuildingItem;
using ID = GameMessage::eID;

// At this shape, 960 / 640 = 1.5, the widening worked out in UpdateText is zero; a wider screen
// moves both ends of the scroll outwards.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
/// The visible stretch of the scroll on a screen of the design size: the text first shows this far in.
constexpr float kVisibleRun = 800;

// Several states may share a text, as eBattleFriendTable and eBattleMemberTable do. The rows of
// the two ranking states count only when the hub was not opened from the consecutive battles'
// list.
constexpr std::pair<L, ID> kListTexts[] = {
    {L::eShopTop, Msg::BottomText_ShopTop},
    {L::eShopMeal, Msg::BottomText_ShopMeal},
    {L::eShopCommerce, Msg::BottomText_ShopCommerce},
    {L::eShopDecorate, Msg::BottomText_ShopDecoration},
    {L::eShopCastle, Msg::BottomText_ShopCastle},
    {L::eShopBG, Msg::BottomText_ShopBG},
    {L::eShopRyo, Msg::BottomText_ShopJewel},
    {L::eShopBuildingCooper, Msg::BottomText_ShopFriendSelect},
    {L::eShopPlayerSearch, Msg::BottomText_FriendSearchResult},
    {L::eFriendTop, Msg::BottomText_FriendTop},
    {L::eFriendTable, Msg::BottomText_FriendTable},
    {L::eFriendApplication, Msg::BottomText_FriendApprication},
    {L::eFriendSearch, Msg::BottomText_FriendSearchResult},
    {L::eFriendMailReceive, Msg::BottomText_MailRecieve},
    {L::eFriendIineHistory, Msg::BottomText_IineHistory},
    {L::eBattleTop, Msg::BottomText_BattleTop},
    {L::eQuestTop, Msg::BottomText_QuestTable},
    {L::eQuestBuildingShop, Msg::BottomText_ShopTop},
    {L::eOtherTop, Msg::BottomText_OtherTop},
    {L::eOtherGameSetting, Msg::BottomText_GameSetting},
    {L::eRankingTop, Msg::BottomText_RankingTop},
    {L::eRankingList, Msg::BottomText_RankingTable},
    {L::eFriendSearchList, Msg::BottomText_FriendSearchMenu},
    {L::ePresentTop, Msg::BottomText_PresentTable},
    {L::eBattleHelperList, Msg::BottomText_HelperSelect},
    {L::eBattleFriendInvite, Msg::BottomText_BattleFriendInvite},
    {L::eBattleFriendTable, Msg::BottomText_BattleMemberTable},
    {L::eBattleMemberTable, Msg::BottomText_BattleMemberTable},
    {L::eBuildingStore, Msg::BottomText_BuildingStore},
    {L::eTreasureTop, Msg::BottomText_TreasureTable},
    {L::eFriendMailSendList, Msg::BottomText_MailSendList},
};

constexpr std::pair<K, ID> kSceneTexts[] = {
    {K::Gacha, Msg::BottomText_GachaTop},
    {K::UnitEdit, Msg::BottomText_UnitEdit},
    {K::CardEnpower, Msg::BottomText_CardEnpower},
    {K::CardTable, Msg::BottomText_CardTable},
    {K::CardSale, Msg::BottomText_CardSale},
    {K::MailReceive, Msg::BottomText_MailReceiveBody},
    {K::MailSend, Msg::BottomText_MailCreate},
    {K::MailSendInfo, Msg::BottomText_MailSendInfo},
    {K::LordSelect, Msg::BottomText_LordSelect},
    {K::CastleSelect, Msg::BottomText_CastleTable},
    {K::SpecialityTable, Msg::BottomText_SpecialtyTable},
    {K::BattleTable, Msg::BottomText_BattleTable},
    {K::ConsecutiveBattle, Msg::BottomText_ConsecutiveBattle},
    {K::BattleUnitSelect, Msg::BottomText_BattleUnitSelect},
    {K::Profile, Msg::BottomText_Profile},
    {K::GameSetting, Msg::BottomText_GameSetting},
    {K::SearchTable, Msg::BottomText_Search},
    {K::RaidTable, Msg::BottomText_RaidTable},
    {K::RaidMultiTable, Msg::BottomText_RaidMultiTable},
    {K::GearSale, Msg::BottomText_GearSale},
};

constexpr std::pair<ItemKind, ID> kBuildingTexts[] = {
    {ItemKind::eCastle, Msg::BottomText_ShopCastle},
    {ItemKind::eMeal, Msg::BottomText_ShopMeal},
    {ItemKind::eDecoration, Msg::BottomText_ShopDecoration},
    {ItemKind::eCommerce, Msg::BottomText_ShopCommerce},
};

// A linear search in which the first row with the key wins. N is deduced from the array, so a
// table can grow without a count to keep in step.
template <class Key, size_t N>
ID Find(const std::pair<Key, ID> (&table)[N], Key key) {
    for (const auto& [k, id] : table) {
        if (k == key) return id;
    }
    return Msg::Castle;
}

/// Whether the town's hub list was opened from the consecutive battles' list.
bool IsFromConsecutiveList() {
    // Without a list manager the answer is false, and the ranking pages take their ordinary text.
    const Ref<CastleListManager> list = CastleListManager::Instance;
    return list && list->fromConsecutiveList();
}

}  // namespace

DEFINE_COMPONENT(CastleBottomTextController) {
    BINDS(m_LabelText, m_Tween);
}

void CastleBottomTextController::Start() {
    ContentsSafeAreaSupport::AdjustBottomContents(Object());
}

GameMessage::eID CastleBottomTextController::TextOf(CastleList::eState state, bool fromConsecutiveList) {
    // This has to come before the table, which has rows for both ranking states and would return
    // their ordinary texts.
    if (fromConsecutiveList && (state == L::eRankingTop || state == L::eRankingList))
        return Msg::BottomText_ConsecutiveRanking;
    return Find(kListTexts, state);
}

GameMessage::eID CastleBottomTextController::TextOf(clsCastleManage::eState state) {
    return Find(kSceneTexts, state);
}

GameMessage::eID CastleBottomTextController::TextOf(BuildingParam::eBuildingItem eItem) {
    return Find(kBuildingTexts, eItem);
}

void CastleBottomTextController::UpdateText(CastleList::eState state) {
    UpdateText(GameMessage::Get(TextOf(state, IsFromConsecutiveList())));
}

void CastleBottomTextController::UpdateText(clsCastleManage::eState state) {
    UpdateText(GameMessage::Get(TextOf(state)));
}

void CastleBottomTextController::UpdateText(BuildingParam::eBuildingItem eItem) {
    UpdateText(GameMessage::Get(TextOf(eItem)));
}

// The scroll runs from just beyond the right edge until the whole text has left the left edge; a new text is put at
// once where the scroll would be after its first stretch, so that it can be read without waiting.
void CastleBottomTextController::UpdateText(const std::string& text) {
    m_LabelText->SetText(text);
    // Read after SetText so that it measures the new text. A relative width of 15 gives 15 * 20 =
    // 300 units.
    const float width = m_LabelText->RelativeSize().x * kFontUnits;
    // Half of the width by which the screen exceeds the design, for each side. At 1920 by 1080,
    // 1.7778 * 640 - 960 = 177.8, so extra is 88.9; it is negative on a screen narrower than 3:2.
    // The casts keep the ratio from being cut to a whole number.
    const float extra =
        (static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) * kDesignHeight - kDesignWidth) *
        0.5f;
    TweenPosition& tween = *m_Tween;
    tween.ForceEnd();
    tween.ForceReset(true);
    tween.forwardDelay = kStartDelay;
    tween.from = {START_POS.x + extra, START_POS.y, START_POS.z};
    tween.to = {END_POS.x - extra - width, END_POS.y, END_POS.z};
    const float distance = std::abs(tween.from.x - tween.to.x);
    // Dividing by the speed makes long and short texts pass equally fast. With extra 0 and a width
    // of 300 the way is 1300 units and takes 16.25 seconds.
    tween.duration = distance / static_cast<float>(TEXT_SPEED_SEC);
    tween.Play(true);
    // On an even scroll this puts the text at x = -300 - extra, whatever its width. For the way of
    // 1300 units the factor is 800 / 1300, about 0.62. It stays below 1, since the way is at least
    // 1000 + 2 * extra.
    const float progress = (2 * extra + kVisibleRun) / distance;
    tween.SetTweenFactor(progress);
    tween.Sample(progress);
}

}  // namespace tw
