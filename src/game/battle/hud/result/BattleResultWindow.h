// The window that ends a battle: the banner of the outcome, the battle's name, and up to five tabs over one frame:
// what the battle brought (the coin and rice gauges filling from the totals before it to those after it, the
// commanders won popping in, their sale for rice, a treasure box), the players' ranking, the gear won, the record of a
// series of battles, and the rates behind a single battle's score. The battle screen fills it with SetResult, opens
// it, and goes on once it has closed: closing is its answer. A lost local raid asks before it closes, and may be
// continued for gems.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/WtbApi.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class Button;
class DropUnitIcon;
class Label;
class ResultRankListController;
class Sprite;
struct LevelRow;
struct GemReply;
struct RDHPlayerGet;
struct CommandersReply;

class BattleResultWindow : public CommonWindowController {
    COMPONENT(BattleResultWindow, CommonWindowController);

public:
    enum class eDispState {
        eNone = -10,
        eWaitToDesc = -9,
        eWaitToSingleScore = -8,
        eDesc = 0,
        ePersonal = 1,
        eDispDropGear = 2,
        eRecord = 3,
        eSingleScore = 4,
        eCommanderDetail = 5,
        eGearDetail = 6,
        eRetreatConfirm = 7,
        eContinueConfirm = 8,
        eGemShopFlow = 9,
        eWaitContinue = 10,
        eWaitSellConfirm = 11,
        eWaitCommanderSale = 12,
        eErrorCommanderSale = 13,
        eErrorNotExistCardofCommanderSale = 14,
    };
    /// The rows of the reward figures.
    enum class eDispReward { Exp, Hogyoku, Money, Meal, Gold };

    static constexpr int UNITICON_MAX = 10;
    static constexpr int GEARICON_MAX = 10;
    static constexpr int TAB_COUNT = 5;
    static constexpr const char* SPRITENAME_TAB_YELLOW = "UI_main_window_menu_tab02";
    static constexpr const char* SPRITENAME_TAB_BLACK = "UI_main_window_menu_tab03";
    static constexpr float RAID_CARD_REWARD_POS_X = -85;
    static inline Ref<BattleResultWindow> Instance;

    // ---- The layout
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_TouchAnyWhere;
    Ref<SceneObject> m_LeadObject;
    Ref<SceneObject> m_Edit;
    std::vector<Ref<Button>> m_TabButtons;
    std::vector<Ref<Sprite>> m_TabSprite;
    std::vector<Ref<Label>> m_TabLabels;
    std::vector<Ref<SceneObject>> m_DispRoot;
    Ref<Sprite> m_spriteResult, m_spriteCoprsL, m_spriteCoprsR, m_spriteTitleBG;
    Ref<Label> m_labelTitle, m_labelTitleShadow;
    Ref<SceneObject> m_rewardObject, m_DropGearObject, m_singleScoreObject;
    std::vector<Ref<SceneObject>> m_objBattleReward;
    Ref<Sprite> m_GageRyo, m_GageKome, m_GageEXP;
    Ref<Label> m_LabelLVNum, m_LabelEXPNum;
    /// The caption and the amount of a town skill's bonus to the lord's experience.
    Ref<Label> m_LabelSkillBonus, m_LabelSkillBonusAddNum;
    /// The glow behind the row of cards when the battle's reward brought commanders.
    Ref<Sprite> m_spriteCardBLight;
    Ref<SceneObject> m_objLvUp;
    Ref<Label> m_LabelRyoNum, m_LabelRyoAddNum, m_LabelKomeNum, m_LabelKomeAddNum;
    Ref<Label> m_LabelBPointNum, m_LabelBPointAddNum, m_LabelHoGyokuNum, m_LabelHoGyokuAddNum;
    /// 0 no cards, 1 no gear, 2 no treasure box.
    std::vector<Ref<Label>> m_labelEmpty;
    Ref<SceneObject> m_CardRow;
    std::vector<Ref<DropUnitIcon>> m_GetCardList;
    std::vector<Ref<SceneObject>> m_GearIcons;
    std::vector<Ref<Label>> m_labelRecordLeft, m_labelRecordRight;
    Ref<SceneObject> m_FPObject;
    std::vector<Ref<Label>> m_labelEastFP, m_labelWestFP;
    Ref<SceneObject> m_objRewardUS;
    std::vector<Ref<Sprite>> m_spriteTreasureBox;
    Ref<Label> m_labelTreasure;
    Ref<Button> m_buttonNext, m_buttonSell, m_buttonRetry, m_buttonRevive, m_buttonReplay;
    Ref<Label> m_labelBtnNext;
    Ref<SceneObject> m_RyoObj;
    Ref<Label> m_RyoLabel;
    Ref<ResultRankListController> m_RankListController;

    /// Takes the result before its rewards are booked: the gauges run from the player's totals now.
    void SetResult(const RDHBattleGetresult& result);
    /// A united siege's result, with the boxes of the estate row: `boxSprites` are the boxes' pictures, in order.
    void SetResult(const RDHWtbResult& result, const std::vector<std::string>& boxSprites);
    GameServer::eBattleResult GetResult() const { return m_param.result; }
    GameServer::eWTBattleResult GetResultUS() const { return m_paramUS.result; }
    eDispState dispState() const { return m_DispState; }
    int clearBonusIndex() const { return m_ClearBonusIndex; }
    void ChangeState(eDispState nextState);
    /// Shows the page of the state.
    void ChangePage(eDispState nextState);
    /// Opens the question whether to spend gems to fight the lost raid on; the battle screen's revive button calls it
    /// and then enters eContinueConfirm.
    void openContinueDialog();
    /// Hides the icons and sets the gauges back to zero for the next result.
    void Delete();

    void OnClickNext();
    void OnClickAnyWhere();
    void OnClickDesc() { OnClickTab(eDispState::eDesc); }
    void OnClickPersonal() { OnClickTab(eDispState::ePersonal); }
    void OnClickDropGears() { OnClickTab(eDispState::eDispDropGear); }
    void OnClickRecord() { OnClickTab(eDispState::eRecord); }
    void OnClickSingleScore() { OnClickTab(eDispState::eSingleScore); }
    void OnEndScoreAnim();
    /// A tap selects a card won against the computer for sale; elsewhere it opens the commander, as a long touch
    /// does everywhere.
    void OnClickDropUnitIcon(Ref<SceneObject> icon);
    void OnLongTouchDropUnitIcon(Ref<SceneObject> icon);
    void OnClickGear(Ref<SceneObject> icon);
    void OnClickSell();
    /// The rice that the marked cards fetch, and how many they are.
    int CalcSaleKome(int& sellNum) const;
    int CalcSaleBattlePoint() const;
    /// One step of the treasure box's clear bonus; the description tab runs it each frame while it is armed.
    void UpdateUSClearBonusAnim();

protected:
    void Awake() override;
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void JustClose() override;

private:
    /// The place of a shown card's icon in the list, while the window answers its cards; -1 otherwise.
    int ShownCardIndex(const Ref<SceneObject>& icon) const;
    void OpenCommanderDetail(int index);
    void UpdateCommanderDetail();
    void OnClickTab(eDispState state);
    void SetTabDisp(int activeIndex);
    void ShowRoot(int index, bool shown);
    /// The first page: the rewards, with the treasure box or the siege's boxes.
    void ShowRewardPage();
    /// A one-to-one's score, which counts up the first time the page shows.
    void ShowSingleScorePage();
    void ShowTab(int index, bool shown);
    void SetTitle();
    void LayTabsOut();
    /// The tabs that an ordinary result has, by the kind of battle.
    void ShowResultTabs();
    /// The banner of the outcome between the badges of the player's army.
    void SetResultBanner();
    void PlaceRewardRows();
    void ShowFiercePoints();
    /// A siege's result shows the gold and the gems, and its treasure boxes in place of the cards.
    void PlaceSiegeRewards();
    /// The siege's boxes side by side about the middle, which pop in one after another but for the clear bonus's, and
    /// the line that says where they go.
    void LaySiegeBoxesOut(const std::vector<std::string>& boxSprites, bool victory);
    void SetBanner(const char* sprite, float width, float badgeX, const char* leftBadge, const char* rightBadge);
    void SetupRecord();
    void SetupTreasureBox();
    void SetupRanking();
    void PlayScoreAnim();
    void SetupDesc();
    void ShowCards(const std::vector<RDHTypes::DeckCard>& cards);
    void ShowGear(const std::vector<RDHTypes::DeckGear>& gear);
    void UpdateRewardGageAnim();
    bool IconsPopping() const;
    void EndClearBonus();
    /// The clear bonus's sparkle belongs to its box: it shows only while the box's panel does.
    void ShowClearBonusSparkleWithBox();
    void UpdateSaleQuestion();
    void KickCommanderSale();
    void CallbackCommanderSale(RDHCommanderSell& reply);
    void ResyncAfterSale();
    void CallbackSalePlayer(RDHPlayerGet& reply);
    void CallbackSaleCards(CommandersReply& reply);
    void UpdateRetreatConfirm();
    /// The squad of the rank list's chosen unit, in place of this window.
    void OpenDeckDetail();
    void UpdateContinueConfirm();
    void UpdateGemShop();
    void kickBattleContinue();
    void CallbackkickBattleContinue(GemReply& reply);
    void SetNextEnabled(bool enabled);
    void SetSellEnabled(bool enabled);
    void ShowRice(int64_t rice);
    void ShowExp(int exp, const LevelRow* row);
    void ShowGems();

    RDHBattleGetresult m_param;
    RDHWtbResult m_paramUS;
    eDispState m_DispState = eDispState::eNone;
    eDispState m_preDispState = eDispState::eNone;
    bool m_descSetup = false;
    bool m_scoreAnimated = false;
    bool m_bRewardAnimate = false;
    bool m_bIncreaseAnimation = false;
    float m_RewardAnimationTime = 0;
    float m_AnimationTimeReward = 0.5f;
    int64_t m_CurrentRyoNum = 0, m_NextRyoNum = 0, m_CurrentKomeNum = 0, m_NextKomeNum = 0;
    int m_CurrentBPointNum = 0, m_NextBPointNum = 0;
    int m_CurrentLv = 1, m_NextLv = 1;
    int m_CurrentEXPNum = 0, m_NextEXPNum = 0;
    /// Where the reward rows stand in the layout, before a siege moves two of them.
    std::vector<Vector3> m_rewardRowHome;
    std::vector<RDHTypes::DeckCard> m_GetCards;
    int m_shownCards = 0;
    int m_shownGear = 0;
    std::vector<RDHTypes::DeckGear> m_GetGears;
    bool m_bUSClearBonusAnimate = false;
    float m_USClearBonusAnimationTime = 0;
    int m_ClearBonusIndex = -1;
    int m_AnimEffectHandle = 0;
    bool m_siegeResult = false;
    /// Where the first tab stands in the layout.
    std::optional<Vector3> m_tabHome;
    /// A sale whose reply was lost: the marks wait for the server's word on what is still owned.
    bool m_saleResync = false;
    /// The message of such a sale, or of one whose card was unknown.
    ErrorMessage m_SaleError;
    GemShopFlow m_GemShopFlow;
};

}  // namespace tw
