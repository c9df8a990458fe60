// The states, tabs and answers of the castle's hub menu window, shared by its pages, the hint text and the town
// screen.
#pragma once

#include "base/Fields.h"

namespace tw::CastleList {

/// Values 0 to 46 are pages; 48 to 62 are the window's own wait states; 63 to 65 are entry values only.
enum class eState {
    // Pages are numbered from 0 because their values index the window's arrays; an entry added
    // among them shifts the values of all that follow.
    eShopTop,
    eShopMeal,
    eShopCommerce,
    eShopDecorate,
    eShopCastle,
    eShopBG,
    eShopSPItem,
    eShopRyo,
    eShopBuildingCooper,
    eShopPlayerSearch,
    eShopDeck,
    eFriendTop,
    eFriendTable,
    eFriendApplication,
    eFriendSearch,
    eFriendMailReceive,
    eFriendMailSend,
    eFriendLobby,
    eFriendIineHistory,
    eBattleTop,
    eBattleTable,
    eBattleUnitEdit,
    eBattleCardEnpower,
    eBattleCardSale,
    eBattleCardTable,
    eBattleFriendInvite,
    eBattleFriendTable,
    eBattleMemberTable,
    eQuestTop,
    eQuestBuildingShop,
    eOtherTop,
    eOtherProfile,
    eOtherGameSetting,
    eRankingTop,
    eRankingList,
    // The name groups are not contiguous: eFriendTop to eFriendIineHistory are 11 to 18, but this
    // one is 35 and eFriendMailSendList is 42. A range test over a group would miss such later
    // entries.
    eFriendSearchList,
    eLordTop,
    ePresentTop,
    eBattleHelperList,
    eBuildingStore,
    eSpecialityBuildingShop,
    eTreasureTop,
    eFriendMailSendList,
    eRaidTable,
    ePointExchange,
    eBattleGearSale,
    eTicketTrade,
    // The count of the pages, 47, and no page itself. A new page belongs above this line, or
    // IsPageState refuses it.
    eListMax,
    eWaitAdultCheck,
    eWaitBattleGetList,
    eWaitFriendGetList,
    eWaitFriendGetMailList,
    eWaitFriendGetMailSendList,
    eWaitFriendGetLikeList,
    eWaitRankingGetList,
    eWaitRenewalRanking,
    eWaitFriendSearch,
    eErrorFriendSearch,
    eWaitFriendGetCandidates,
    eWaitBattleGetTurnInfo,
    eWaitFriendSearchBySpeciality,
    eWaitLoadAnim,
    eWaitChangeAnim,
    // From here on the values, 63 to 65, lie beyond the page arrays and must not be used as an
    // index into them.
    eConsecutiveRankingTop,
    eShopPointExchange,
    eShopTicketExchange,
    // Also the "not set up yet" value: a page's stored state starts as this.
    eMax
};

// Follows the enum by itself, so arrays sized by it grow with each page added before eListMax.
inline constexpr int LIST_MAX = static_cast<int>(eState::eListMax);

/// A page state: one that has an entry in the window's page and scroll arrays.
constexpr bool IsPageState(eState state) {
    // eTicketTrade, 46, passes; eListMax, 47, and eMax, 66, do not. The lower bound matters
    // because a cast can put a negative number into the enum.
    return static_cast<int>(state) >= 0 && static_cast<int>(state) < LIST_MAX;
}

// eMax is the count of the tabs and also the value a page holds before it has a tab.
enum class eTabState { eYellow, ePink, eBlue, eMax };

/// What the window tells the town screen to do.
enum class eAnswerState {
    // Zero, so a value-initialised answer asks for nothing.
    eNone,
    eBack,
    eBuildingAnswer,
    eBGAnswer,
    eEffectAnswer,
    eBuildingStore,
    eGacha,
    eBattle,
    // Some names occur in eState too, with other values: eBattleTable is 8 here and 20 there. A
    // cast between the two enums would land on an unrelated entry.
    eBattleTable,
    eUnitEdit,
    eUnitSelect,
    eCardEnpower,
    eRaidTable,
    eExchange,
    eCardTable,
    eCardSale,
    eGearSale,
    eLordSelect,
    eMailReceive,
    eMailSend,
    eMailSendInfo,
    eVisitFriend,
    eVisitOtherTown,
    eSpecialityTable,
    eProfile,
    eGameSetting,
    eTitle,
    eCommanderDetail,
    eCPUBattle,
    eGPS,
    eSearchTable,
    eGearTable,
    eGearEnpower,
    eRyoExchange,
    eKomeZeniTrade
};

// Repeats the enumerators in their declared order, markers such as eListMax included; a change to
// the enum has to be made here as well.
ENUM_NAMES(eState, eShopTop, eShopMeal, eShopCommerce, eShopDecorate, eShopCastle, eShopBG, eShopSPItem, eShopRyo,
           eShopBuildingCooper, eShopPlayerSearch, eShopDeck, eFriendTop, eFriendTable, eFriendApplication,
           eFriendSearch, eFriendMailReceive, eFriendMailSend, eFriendLobby, eFriendIineHistory, eBattleTop,
           eBattleTable, eBattleUnitEdit, eBattleCardEnpower, eBattleCardSale, eBattleCardTable, eBattleFriendInvite,
           eBattleFriendTable, eBattleMemberTable, eQuestTop, eQuestBuildingShop, eOtherTop, eOtherProfile,
           eOtherGameSetting, eRankingTop, eRankingList, eFriendSearchList, eLordTop, ePresentTop, eBattleHelperList,
           eBuildingStore, eSpecialityBuildingShop, eTreasureTop, eFriendMailSendList, eRaidTable, ePointExchange,
           eBattleGearSale, eTicketTrade, eListMax, eWaitAdultCheck, eWaitBattleGetList, eWaitFriendGetList,
           eWaitFriendGetMailList, eWaitFriendGetMailSendList, eWaitFriendGetLikeList, eWaitRankingGetList,
           eWaitRenewalRanking, eWaitFriendSearch, eErrorFriendSearch, eWaitFriendGetCandidates, eWaitBattleGetTurnInfo,
           eWaitFriendSearchBySpeciality, eWaitLoadAnim, eWaitChangeAnim, eConsecutiveRankingTop, eShopPointExchange,
           eShopTicketExchange, eMax);

ENUM_NAMES(eTabState, eYellow, ePink, eBlue, eMax);
ENUM_NAMES(eAnswerState, eNone, eBack, eBuildingAnswer, eBGAnswer, eEffectAnswer, eBuildingStore, eGacha, eBattle,
           eBattleTable, eUnitEdit, eUnitSelect, eCardEnpower, eRaidTable, eExchange, eCardTable, eCardSale, eGearSale,
           eLordSelect, eMailReceive, eMailSend, eMailSendInfo, eVisitFriend, eVisitOtherTown, eSpecialityTable,
           eProfile, eGameSetting, eTitle, eCommanderDetail, eCPUBattle, eGPS, eSearchTable, eGearTable, eGearEnpower,
           eRyoExchange, eKomeZeniTrade);

}  // namespace tw::CastleList
