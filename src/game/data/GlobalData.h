#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "game/api/CommanderApi.h"
#include "game/api/PlayerApi.h"
#include "game/master/CardData.h"
#include "game/master/PrefParam.h"

namespace tw {

class Curve;

/// What this run of the game has learnt from the server, and what screens hand to each other. None of it is saved.
/// Before the login every switch is off and every price is 0.
class GlobalData {
public:
    /// The town's view cycle: with the banner, without it, and without any controls.
    enum class CastleDispState {
        eBannerOn,
        eBannerOnToOff,
        eBannerOff,
        eBannerOffToAllOff,
        eBannerAllOff,
        eBannerAllOffToOn,
    };
    enum class eCurve { Liner_Normal, Liner_Wait };
    using FriendPtr = std::shared_ptr<RDHTypes::Friendship>;

    /// The battle being chosen, from the lobby's entry button until it starts.
    struct TempBattleEntryInfo {
        bool isSingle() const;

        bool vsCPU = false;
        std::shared_ptr<RDHTypes::BattleRegulation> regulation = std::make_shared<RDHTypes::BattleRegulation>();
        /// 1 east, 2 west, 0 when the sides are drawn.
        int battleEntrySide = 0;
        /// The player id of the rival named for a one-to-one battle, as typed.
        std::string targetID;
    };

    /// When an ally last helped in a battle.
    struct BattleHelperData {
        int userID = 0;
        DateTime useTime;
    };

    /// The largest statistic of a unit that screens print.
    static constexpr int ParameterDispMax = 999999;
    static constexpr int DEFAULT_DECK_NUM = 5;
    static constexpr int DECK_CARD_NUM = 6;

    static GlobalData& GetInstance();

    /// The ally's units that the friend table hands to the deck editor, which shows them in place of the player's
    /// own; none once a lobby or a mail's sortie has cleared them.
    std::optional<std::vector<std::vector<CardPtr>>> friendUnitArray;
    /// The easing of the overlays on the battle grid.
    static const Curve& GetAnimationCurve(eCurve curve);

    /// Null before the login.
    const std::shared_ptr<RDHPlayerLogin>& playerLogin() const { return m_PlayerLogin; }
    void SetPlayerLogin(const RDHPlayerLogin& reply);

    // ---- Presents and allies ----

    int GetPresentAndTreasureBoxCount() const { return static_cast<int>(presentList.size() + treasureBoxList.size()); }
    void UpdateFriendState(int playerID, GameServer::eFriendState state);
    FriendPtr SearchFriendData(int playerID) const;
    void RemoveFriendData(const RDHTypes::Friendship& friendship);

    // ---- Decks ----

    void SetDeckStatus(std::vector<eDeckStatus> status) { m_DeckStatusList = std::move(status); }
    bool IsBattling(int deckNo) const { return StatusOf(deckNo) == eDeckStatus::InBattle; }
    bool IsSearch(int deckNo) const { return StatusOf(deckNo) == eDeckStatus::OnSearch; }
    /// The deck exists and has a leader.
    bool IsEnableDeck(int deckNo) const;
    /// All of the deck's cards stood in the last battle against the computer.
    bool IsCPULastBattleExistDeck(int deckNo) const;

    int GetDeckCardNum() const { return DECK_CARD_NUM; }
    int GetAddDeckNum() const { return playerGet ? playerGet->extraDeckCapacity : 0; }
    int GetDeckNum() const { return DEFAULT_DECK_NUM + GetAddDeckNum(); }
    int GetDeckAndHelperNum() const { return GetDeckNum() + 1; }
    int GetMaxDeckNum() const { return DEFAULT_DECK_NUM + GetAddDeckExtraLimit(); }

    PrefParam::eCorps GetBattleCorps() const;

    // ---- Capacity for sale: the gems for one increase, what it adds, and the most that can be bought ----

    int GetCommanderExtraCost() const { return Login().commanderExtra[RDHTypes::kCapacityCost]; }
    int GetCommanderExtraAddNum() const { return Login().commanderExtra[RDHTypes::kCapacityStep]; }
    int GetCommanderExtraLimit() const { return Login().commanderExtra[RDHTypes::kCapacityLimit]; }
    int GetTownExtraCost() const { return Login().townExtra[RDHTypes::kCapacityCost]; }
    int GetTownExtraLimit() const { return Login().townExtra[RDHTypes::kCapacityLimit]; }
    int GetFriendExtraCost() const { return Login().friendExtra[RDHTypes::kCapacityCost]; }
    int GetFriendExtraAddNum() const { return Login().friendExtra[RDHTypes::kCapacityStep]; }
    int GetFriendExtraLimit() const { return Login().friendExtra[RDHTypes::kCapacityLimit]; }
    int GetBuildingStorageCost() const { return Login().bldgStorage[RDHTypes::kCapacityCost]; }
    int GetBuildingStorageAddNum() const { return Login().bldgStorage[RDHTypes::kCapacityStep]; }
    int GetBuildingStorageLimit() const { return Login().bldgStorage[RDHTypes::kCapacityLimit]; }
    int GetAddDeckCost() const { return Login().deckExtra[RDHTypes::kCapacityCost]; }
    int GetAddDeckExtraLimit() const { return Login().deckExtra[RDHTypes::kCapacityLimit]; }

    // These take the terms from the reply to a purchase. A reply without terms changes nothing.
    void UpdateCommanderExtra(const RDHTypes::CapacityTerms& terms) { Update(&RDHPlayerLogin::commanderExtra, terms); }
    void UpdateTownExtra(const RDHTypes::CapacityTerms& terms) { Update(&RDHPlayerLogin::townExtra, terms); }
    void UpdateFriendExtra(const RDHTypes::CapacityTerms& terms) { Update(&RDHPlayerLogin::friendExtra, terms); }
    void UpdateStorageExtra(const RDHTypes::CapacityTerms& terms) { Update(&RDHPlayerLogin::bldgStorage, terms); }
    void UpdateDeckExtra(const RDHTypes::CapacityTerms& terms) { Update(&RDHPlayerLogin::deckExtra, terms); }

    // ---- Prices in gems, and tuning ----

    int GetCorpsChangeCost() const { return Login().Param(eLoginParam::ChangeSideCost); }
    int GetSearchSkipCost() const { return Login().Param(eLoginParam::SearchSkipCost); }
    int GetSearchContinueCost() const { return Login().Param(eLoginParam::SearchContinueCost); }
    int GetBattleContinueCost() const { return Login().Param(eLoginParam::BattleContinueCost); }
    int GetWTBContinueCost() const { return Login().Param(eLoginParam::SiegeContinueCost); }
    int GetWTBTimeExtendCost() const { return Login().Param(eLoginParam::SiegeExtendCost); }
    int GetArousalBushoCostOffset() const { return Login().Param(eLoginParam::ArousalCostOffset); }
    /// In seconds.
    float GetWaitTimeRebootForceUS() const;
    // -1 when the server sells no further challenges.
    int GetIncreaseChallengeNumCost() const { return Login().Param(eLoginParam::ChallengeIncreaseCost, -1); }
    int GetIncreaseChallengeNum() const { return Login().Param(eLoginParam::ChallengeIncreaseCount, -1); }

    float GetSameFollowerCoef() const { return Login().followerCoefficient; }
    int GetAvoidMax() const { return Login().avoidMax; }
    float GetAvoidRate() const { return Login().avoidRate; }
    int GetAvoidSkillMax() const { return Login().avoidSkillMax; }

    // ---- Features that the server can switch ----

    bool IsFlagSet(int bit) const { return (Login().flag >> bit & 1) != 0; }
    /// Bits 0 to 5 each open one entry of the ranking menu.
    bool IsOpenRanking() const { return (Login().flag & 0b111111) != 0; }
    bool IsOpenSingleRanking() const { return IsFlagSet(7); }
    bool IsSingleRankingMonthly() const { return IsFlagSet(8); }
    bool IsSimpleIndirectEffectAll() const { return IsFlagSet(9); }
    bool IsSearchOpen() const { return IsFlagSet(10); }
    bool IsGoogleMapOpen() const { return IsFlagSet(11); }
    bool IsOpenRaidMultiBattleShortcutMenu() const { return IsFlagSet(12); }
    bool IsOpenGachaRateButton() const { return IsFlagSet(13); }
    bool IsOpenKomeZeniTradeButton() const { return IsFlagSet(14); }
    bool IsOpenDangerRangeButton() const { return IsFlagSet(15); }
    bool IsOpenGearLevelUpItem() const { return IsFlagSet(16); }
    bool IsOpenCPUStrongAI() const { return IsFlagSet(17); }
    bool IsOpenGachaRatePrint() const { return IsFlagSet(18); }
    bool IsOpenSupportersLinkButtonPrint() const { return IsFlagSet(19); }
    bool IsOpenRebootForceToBattleUS() const { return IsFlagSet(20); }
    bool IsOpenCardDataDownloadButtonPrint() const { return IsFlagSet(21); }
    bool IsOpenTicketExchangeButton() const { return IsFlagSet(22); }
    bool IsEnableDownloadConfirmation() const { return true; }
    bool IsWideScreen() const { return true; }

    // ---- Series of battles ----

    /// The fewest turns in which the series was cleared, today or ever; -1 without a record.
    int GetConsecutiveTurn(int seriesID, bool daily) const;
    /// Keeps the lower of the record and `turn`.
    void SetConsecutiveTurn(int seriesID, int turn, bool daily);

    /// Works out `m_CPUBattleIDList` and `m_SPBushoList` from the open missions, raids and sieges.
    void InitSPBushoList();

    /// Null until the player's record has been fetched.
    std::shared_ptr<RDHTypes::Player> playerGet;
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> presentList;
    std::vector<std::shared_ptr<RDHTypes::PresentBox>> treasureBoxList;
    std::vector<FriendPtr> friendList;
    RDHTypes::MerchantData merchantGetList;
    RDHTypes::BattleRecord battleRecord;
    RDHTypes::BattleRecord singleBattleRecord;
    int mailUnReadNum = 0;

    /// Null until a battle is first chosen.
    std::shared_ptr<TempBattleEntryInfo> tempBattleEntryInfo;
    /// The commanders that earn a bonus at the moment, and the computer battles in which they do.
    std::vector<int> m_SPBushoList;
    std::vector<int> m_CPUBattleIDList;
    std::vector<BattleHelperData> m_BattleHelperList;

    // What one scene leaves for the next.
    CastleDispState castleDispState = CastleDispState::eBannerOn;
    /// The login bonus has been shown.
    bool bPlayLoginBonusDirection = false;
    bool justTutorialEnd = false;
    /// The town should offer to return to an unfinished battle.
    bool jampBattle = false;
    /// The town should open the entry to the united siege.
    bool jumpRaidTable = false;
    /// The town must be built anew, from transferred data.
    bool dataTransfer = false;
    /// A save file could not be read at start-up.
    bool loadFailed = false;

private:
    const RDHPlayerLogin& Login() const;
    void Update(RDHTypes::CapacityTerms RDHPlayerLogin::*kind, const RDHTypes::CapacityTerms& terms);
    eDeckStatus StatusOf(int deckNo) const;

    std::shared_ptr<RDHPlayerLogin> m_PlayerLogin;
    std::vector<eDeckStatus> m_DeckStatusList;
};

}  // namespace tw
