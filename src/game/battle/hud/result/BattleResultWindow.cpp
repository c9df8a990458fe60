// The frame of the result window: its display states, the tabs, the touch anywhere and its prompt, the next button,
// the questions that run over it (the retreat from a lost raid, the continue for gems and the gem shop), and its
// opening and closing.
#include "game/battle/hud/result/BattleResultWindow.h"

#include <algorithm>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/detail/BattleUnitDetailSide.h"
#include "game/battle/hud/result/DropUnitIcon.h"
#include "game/battle/hud/result/ResultRankList.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/eResultExtension.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/PartShown.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr const char* kDialogTitle = "UI_main_text_030";
/// The active tab stands over the others.
constexpr int kActiveTabDepth = 6;
constexpr int kTabDepth = 5;
/// The words of the active tab and of the others, as on the town's windows.
constexpr Color kSelectedTabText = Color::FromBytes(104, 27, 0);
constexpr Color kTabText = Color::FromBytes(255, 241, 148);

// Gives a reference, so writing ryo through it, as the continue does, changes the shared player
// data.
PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

}  // namespace

DEFINE_COMPONENT(BattleResultWindow) {
    BINDS(m_TouchBlocker, m_TouchAnyWhere, m_LeadObject, m_Edit, m_TabButtons, m_TabSprite, m_TabLabels, m_DispRoot,
          m_spriteResult, m_spriteCoprsL, m_spriteCoprsR, m_spriteTitleBG, m_labelTitle, m_labelTitleShadow,
          m_rewardObject, m_DropGearObject, m_singleScoreObject, m_objBattleReward, m_GageRyo, m_GageKome, m_GageEXP,
          m_LabelLVNum, m_LabelEXPNum, m_objLvUp, m_LabelRyoNum, m_LabelRyoAddNum, m_LabelKomeNum, m_LabelKomeAddNum,
          m_LabelBPointNum, m_LabelBPointAddNum, m_LabelHoGyokuNum, m_LabelHoGyokuAddNum, m_labelEmpty, m_CardRow,
          m_GetCardList, m_GearIcons, m_labelRecordLeft, m_labelRecordRight, m_FPObject, m_labelEastFP, m_labelWestFP,
          m_objRewardUS, m_spriteTreasureBox, m_labelTreasure, m_buttonNext, m_buttonSell, m_buttonRetry,
          m_buttonRevive, m_buttonReplay, m_labelBtnNext, m_RyoObj, m_RyoLabel, m_RankListController);
    SETTINGS(m_LabelSkillBonus, m_LabelSkillBonusAddNum, m_spriteCardBLight);
    HANDLERS(OnClickNext, OnClickAnyWhere, OnClickDesc, OnClickPersonal, OnClickDropGears, OnClickRecord,
             OnClickSingleScore, OnEndScoreAnim, OnClickDropUnitIcon, OnLongTouchDropUnitIcon, OnClickGear,
             OnClickSell);
}

void BattleResultWindow::Awake() {
    Instance = this;
}

// ---- Tabs and display states

void BattleResultWindow::SetTabDisp(int activeIndex) {
    // The tabs count 0 for the rewards, 1 for the personal ranking, 2 for the gear, 3 for the
    // record and 4 for the single score. An index outside the list paints them all as inactive.
    for (int i = 0; i < std::ssize(m_TabSprite); ++i) {
        const bool active = i == activeIndex;
        if (m_TabSprite[i]) {
            m_TabSprite[i]->SetSpriteName(active ? SPRITENAME_TAB_YELLOW : SPRITENAME_TAB_BLACK);
            m_TabSprite[i]->SetDepth(active ? kActiveTabDepth : kTabDepth);
        }
        if (i < std::ssize(m_TabLabels) && m_TabLabels[i]) {
            // The active plate lies at depth 6 with its words at 7, the others at 5 with their
            // words at 6.
            kit::PaintTabCaption(*m_TabLabels[i], active ? kSelectedTabText : kTabText, active);
            // The words stand over their plate, whichever depth the plate takes.
            m_TabLabels[i]->SetDepth((active ? kActiveTabDepth : kTabDepth) + 1);
        }
    }
}

// A page that the layout does not have is passed over, so callers need not check the size of the
// list.
void BattleResultWindow::ShowRoot(int index, bool shown) {
    if (index < std::ssize(m_DispRoot)) PartShown::Show(m_DispRoot[index], shown);
}

void BattleResultWindow::ShowTab(int index, bool shown) {
    if (index < std::ssize(m_TabButtons) && m_TabButtons[index]) m_TabButtons[index]->Object()->SetActive(shown);
}

// The player cannot change tabs while the tutorial runs; code that calls ChangeState directly
// still can.
void BattleResultWindow::OnClickTab(eDispState state) {
    if (TutorialFlow::Instance) return;
    ChangeState(state);
}

// The way to change a page together with its state. The questions that run over the window set
// m_DispState by hand instead, which leaves the page beneath them as it was. Asking for the
// current state does nothing, so a page is not built twice.
void BattleResultWindow::ChangeState(eDispState nextState) {
    if (nextState == m_DispState) return;
    m_DispState = nextState;
    ChangePage(nextState);
    ShowClearBonusSparkleWithBox();
}

// The sparkle is reached through the effect manager by its handle, so it has to be shown and
// hidden along with the reward object whenever the page changes. Without a live effect there is
// nothing to do.
void BattleResultWindow::ShowClearBonusSparkleWithBox() {
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    const Ref<AnimEffectBase> sparkle =
        effects && m_AnimEffectHandle > 0 ? effects->GetAnimEffect(m_AnimEffectHandle) : Ref<AnimEffectBase>();
    if (sparkle) sparkle->Object()->SetActive(m_objRewardUS && m_objRewardUS->IsActiveInTree());
}

void BattleResultWindow::ChangePage(eDispState nextState) {
    using PartShown::Show;
    // A siege result never counts as having a box here, whatever id m_param holds.
    const bool box = !m_siegeResult && m_param.treasureBoxId >= 1;
    switch (nextState) {
        case eDispState::eWaitToDesc:
            Show(m_TouchAnyWhere, true);
            // The prompt starts hidden; UpdateMain brings it up once the drop icons have finished
            // popping.
            Show(m_LeadObject, false);
            Show(m_singleScoreObject, false);
            ShowRoot(0, true);
            SetTabDisp(0);
            break;
        case eDispState::eWaitToSingleScore:
            Show(m_TouchAnyWhere, true);
            Show(m_LeadObject, false);
            Show(m_DropGearObject, false);
            Show(m_rewardObject, false);
            Show(m_singleScoreObject, true);
            ShowRoot(4, true);
            SetTabDisp(4);
            break;
        case eDispState::eDesc: ShowRewardPage(); break;
        case eDispState::ePersonal:
            ShowRoot(0, false);
            ShowRoot(3, false);
            ShowRoot(1, true);
            SetTabDisp(1);
            break;
        case eDispState::eDispDropGear:
            // Gear and rewards share root 0, so this page swaps the two objects inside it instead
            // of changing the root.
            ShowRoot(0, true);
            Show(m_rewardObject, false);
            Show(m_DropGearObject, true);
            SetTabDisp(2);
            break;
        case eDispState::eRecord:
            ShowRoot(0, false);
            ShowRoot(1, false);
            ShowRoot(3, true);
            if (box) Show(m_objRewardUS, false);
            SetTabDisp(3);
            break;
        case eDispState::eSingleScore: ShowSingleScorePage(); break;
        default: break;
    }
}

void BattleResultWindow::ShowRewardPage() {
    using PartShown::Show;
    // This may be taken back at once: an ordinary result without a box ends with the touch layer
    // off, even while its gauges still fill.
    if (m_bRewardAnimate) Show(m_TouchAnyWhere, true);
    // Without a box nothing is left to skip: the gauges fill on their own.
    if (!m_siegeResult && m_param.treasureBoxId < 1) Show(m_TouchAnyWhere, false);
    Show(m_LeadObject, false);
    Show(m_rewardObject, true);
    Show(m_DropGearObject, false);
    Show(m_singleScoreObject, false);
    ShowRoot(0, true);
    ShowRoot(1, false);
    ShowRoot(3, false);
    SetTabDisp(0);
    const bool box = !m_siegeResult && m_param.treasureBoxId >= 1;
    // A siege shows this object without any box id; an ordinary result needs an id of at least 1.
    if (box || m_siegeResult) Show(m_objRewardUS, true);
}

void BattleResultWindow::ShowSingleScorePage() {
    using PartShown::Show;
    // The score counts up once; coming back to the page shows where it ended.
    if (m_scoreAnimated) {
        Show(m_TouchAnyWhere, false);
    } else {
        // The touch layer lets the player hurry the rows along in OnClickAnyWhere, and
        // OnEndScoreAnim takes it off again.
        Show(m_TouchAnyWhere, true);
        PlayScoreAnim();
    }
    Show(m_LeadObject, false);
    Show(m_DropGearObject, false);
    Show(m_rewardObject, false);
    Show(m_singleScoreObject, true);
    ShowRoot(0, true);
    SetTabDisp(4);
}

// ---- Each frame

void BattleResultWindow::OpenDeckDetail() {
    // Everything the detail needs is looked up first. If the battle, the chosen row, the detail
    // window or the unit is missing, or the detail is not fully closed, the result window stays
    // where it is.
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const ResultRankListController::Row* row = m_RankListController->SeletedUnit();
    const Ref<UnitDetailWindow> detail = UnitDetailWindow::Instance;
    if (!battle || !row || !detail || detail->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    BattleUnit* unit = battle->GetUnitManager().GetUnit(row->userID, row->deckID);
    if (!unit) return;
    // This window steps aside until the detail's back button brings it again.
    detail->SetBackToResult([self = Ref<BattleResultWindow>(this)] {
        // Runs later, on the way back from the detail, so the reference is tested first.
        if (self) self->Object()->SetLocalScale({1, 1, 1});
    });
    detail->Object()->SetActive(true);
    detail->UpdateInfo(*unit, true, BattleUnitDetailSide());
    detail->Open();
    // Only the scale goes to zero: the object stays active and the state stays ePersonal, so the
    // ranking is there again as soon as the scale returns.
    Object()->SetLocalScale({0, 0, 0});
}

// Each state looks after its own page or question once a frame. eWaitContinue has no case here on
// purpose of its own: the server's reply is what ends it.
void BattleResultWindow::UpdateMain() {
    if (m_DispRoot.empty()) return;
    switch (m_DispState) {
        case eDispState::eDesc:
            if (m_bRewardAnimate) UpdateRewardGageAnim();
            if (m_bUSClearBonusAnimate) UpdateUSClearBonusAnim();
            break;
        case eDispState::ePersonal:
            if (m_RankListController && m_DispRoot[1] && m_DispRoot[1]->IsActive())
                m_RankListController->AfterUpdateMain();
            if (m_RankListController &&
                m_RankListController->GetAnswer() == ResultRankListController::eAnswer::eDeckDetail) {
                OpenDeckDetail();
            }
            break;
        case eDispState::eCommanderDetail: UpdateCommanderDetail(); break;
        case eDispState::eGearDetail:
            if (!GearWindow::Instance || !GearWindow::Instance->isOpen()) break;
            // Any answer but eBack keeps the gear window up and has it drawn again by Disp.
            if (kit::AnswerOnceOpen(GearWindow::Instance) != GearWindow::eAnswer::eBack) {
                GearWindow::Instance->Disp();
                break;
            }
            Object()->SetLocalScale({1, 1, 1});
            GearWindow::Instance->Close();
            // Goes through ChangeState so that the gear page and its tab are set up again beneath
            // the window that closes.
            ChangeState(eDispState::eDispDropGear);
            break;
        case eDispState::eRetreatConfirm: UpdateRetreatConfirm(); break;
        case eDispState::eContinueConfirm: UpdateContinueConfirm(); break;
        case eDispState::eGemShopFlow: UpdateGemShop(); break;
        case eDispState::eWaitSellConfirm:
        case eDispState::eErrorCommanderSale: UpdateSaleQuestion(); break;
        case eDispState::eErrorNotExistCardofCommanderSale:
            // Two things must be over before the dimming goes: the error dialog, and after it the
            // resync.
            m_SaleError.Dismissed();
            if (!m_SaleError.IsGone()) break;
            // The marks wait for the server's word on what the player still owns.
            if (m_saleResync) break;
            kit::Undim();
            ChangeState(eDispState::eDesc);
            break;
        case eDispState::eWaitToDesc:
            // Shares the prompt below with eWaitToSingleScore, but only after the icons have come
            // to rest.
            if (IconsPopping()) break;
            [[fallthrough]];
        case eDispState::eWaitToSingleScore:
            // The check for an inactive prompt makes the blink start once, not anew in every
            // frame.
            if (m_LeadObject && !m_LeadObject->IsActive()) {
                m_LeadObject->SetActive(true);
                if (const Ref<TweenAlpha> blink = m_LeadObject->GetComponent<TweenAlpha>()) blink->Play(true);
            }
            break;
        default: break;
    }
}

void BattleResultWindow::OnClickAnyWhere() {
    // While the box grows, a touch is spent on finishing it and does not reach the page below.
    if (m_AnimEffectHandle != 0 && m_bUSClearBonusAnimate) {
        // The box takes its end size at once, and the player may go on.
        if (m_ClearBonusIndex < std::ssize(m_spriteTreasureBox) && m_spriteTreasureBox[m_ClearBonusIndex]) {
            const Ref<SceneObject> box = m_spriteTreasureBox[m_ClearBonusIndex]->Object();
            if (const Ref<TweenScale> grow = box->GetComponent<TweenScale>()) {
                // The tween is stopped before the scale is set, or its next step would overwrite
                // the end size.
                grow->SetEnabled(false);
                box->SetLocalScale(grow->to);
            }
            if (const Ref<TweenAlpha> fade = box->GetComponent<TweenAlpha>()) fade->ForceEnd();
        }
        EndClearBonus();
        return;
    }
    switch (m_DispState) {
        case eDispState::eSingleScore: {
            if (!m_TouchAnyWhere || !m_TouchAnyWhere->IsActive() || !m_singleScoreObject) break;
            // The score rows are found by this name in the layout; if it is not there, the touch
            // has no effect. Skipping the delays lets the rows pop without waiting for their turn.
            const Ref<SceneObject> rows = m_singleScoreObject->FindRecursive("Point_root");
            if (!rows) break;
            for (const Ref<SceneObject>& row : rows->GetChildren()) {
                if (const Ref<TweenScale> pop = row->GetComponent<TweenScale>()) pop->SkipDelay();
            }
            break;
        }
        case eDispState::eWaitToSingleScore: ChangeState(eDispState::eSingleScore); break;
        case eDispState::eWaitToDesc:
            // The same condition that holds back the prompt, so a touch cannot get ahead of the
            // icons.
            if (IconsPopping()) break;
            ChangeState(eDispState::eDesc);
            break;
        default: break;
    }
}

void BattleResultWindow::OnEndScoreAnim() {
    // JustOpen leaves the next button alone for a result that begins with the score, so it is
    // freed here when the count is done.
    SetNextEnabled(true);
    PartShown::Show(m_TouchAnyWhere, false);
}

// ---- The next button and the retreat from a lost raid

namespace {

/// A local raid against the computer that brought no battle points: lost, so the player is asked before leaving.
bool IsLostRaid(const RDHBattleGetresult& result) {
    // The loss is read from the reward of zero points, not from a result of its own. Without a
    // regulation the battle does not count as a raid.
    const auto regulation = BattleEntryInfo::regulation();
    return regulation && regulation->rb_id >= 1 && BattleEntryInfo::vsCPU() && result.rewardBattlePoint == 0;
}

}  // namespace

void BattleResultWindow::OnClickNext() {
    using PartShown::Show;
    if (m_WindowState != eWindowState::eOpen) return;
    // Only a lost raid is worth the question. A siege, any other battle, or a missing confirm
    // window closes at once.
    if (m_siegeResult || !IsLostRaid(m_param) || !ConfirmWindow::Instance) return Close();
    Show(m_TouchBlocker, true);
    Show(m_TouchAnyWhere, true);
    Show(m_Edit, false);
    ConfirmWindow::Instance->SetSubTitle(GameMessage::Get(Msg::BattleMessageRaidLoseEnd00));
    ConfirmWindow::Instance->SetText(GameMessage::Get(Msg::BattleMessageRaidLoseEnd01));
    kit::Dim();
    ConfirmWindow::Instance->Open(kDialogTitle);
    // The state is kept and replaced by hand, without ChangeState, so the page stays as it is and
    // UpdateRetreatConfirm can return to it.
    m_preDispState = m_DispState;
    m_DispState = eDispState::eRetreatConfirm;
}

// Yes tidies up and closes the result at once. No only closes the question; the lines after the
// branch then run in the first frame that finds it no longer open.
void BattleResultWindow::UpdateRetreatConfirm() {
    using PartShown::Show;
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    if (confirm.isOpen()) {
        const ConfirmWindow::eAnswer answer = confirm.GetAnswer();
        if (answer == ConfirmWindow::eAnswer::eYes) {
            confirm.Close();
            kit::Undim();
            Show(m_TouchBlocker, false);
            Show(m_TouchAnyWhere, false);
            // The state goes back before Close, so later frames do not come here again.
            m_DispState = m_preDispState;
            Close();
        } else if (answer == ConfirmWindow::eAnswer::eNo || answer == ConfirmWindow::eAnswer::eClose) {
            confirm.Close();
        }
        return;
    }
    kit::Undim();
    Show(m_TouchBlocker, false);
    Show(m_TouchAnyWhere, false);
    Show(m_Edit, true);
    m_DispState = m_preDispState;
}

// ---- The continue of a lost raid

void BattleResultWindow::openContinueDialog() {
    // Puts the question on screen but leaves m_DispState alone; its answer is read only while the
    // state is eContinueConfirm.
    if (!UseGemConfirmWindow::Instance) return;
    PartShown::Show(m_Edit, false);
    PartShown::Show(m_TouchAnyWhere, true);
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    // A gem window left open from another question is shut first, so that the new data goes into a
    // fresh opening.
    if (window.isOpen()) window.ForceClose();
    window.SetupData(UseGemConfirmWindow::eDispState::eBattleContinue);
    kit::Dim();
    window.Open();
}

void BattleResultWindow::UpdateContinueConfirm() {
    using PartShown::Show;
    if (!UseGemConfirmWindow::Instance) return;
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    using eAnswer = UseGemConfirmWindow::eAnswerState;
    // Until the player answers, the default case returns and the question is asked again in the
    // next frame.
    switch (window.GetPurchaseAnswer()) {
        case eAnswer::eYes:
            window.Close();
            // Having exactly the cost is enough: at a cost of 100, a player with 100 gems goes on
            // and one with 99 is sent to the shop.
            if (Player().ryo < GlobalData::GetInstance().GetBattleContinueCost()) {
                // Short of gems: the shop, and the question again on the way back.
                Show(m_Edit, false);
                m_GemShopFlow.Open(m_RyoObj, m_RyoLabel, true);
                // Both layers are down while the shop runs; UpdateGemShop raises them again
                // afterwards.
                Show(m_TouchBlocker, false);
                Show(m_TouchAnyWhere, false);
                m_DispState = eDispState::eGemShopFlow;
                return;
            }
            kit::Undim();
            // The busy sign stays until CallbackkickBattleContinue takes it off, whether the
            // continue succeeds or fails.
            kit::ShowBusy(true);
            Show(m_Edit, true);
            kickBattleContinue();
            m_DispState = eDispState::eWaitContinue;
            return;
        case eAnswer::eClose:
            window.Close();
            kit::Undim();
            Show(m_Edit, true);
            Show(m_TouchAnyWhere, false);
            m_DispState = eDispState::eDesc;
            return;
        default: return;
    }
}

void BattleResultWindow::UpdateGemShop() {
    m_GemShopFlow.UpdateMain();
    // However the shop ends, the question comes back with the new number of gems. A player who is
    // still short and says yes lands in the shop once more.
    if (!m_GemShopFlow.IsEnd()) return;
    PartShown::Show(m_TouchBlocker, true);
    PartShown::Show(m_TouchAnyWhere, true);
    ShowGems();
    if (UseGemConfirmWindow::Instance) {
        UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eBattleContinue);
        kit::Dim();
        UseGemConfirmWindow::Instance->Open();
    }
    m_DispState = eDispState::eContinueConfirm;
}

void BattleResultWindow::kickBattleContinue() {
    const auto regulation = BattleEntryInfo::regulation();
    // Each attempt asks for a request id of its own, and a missing regulation sends raid 0.
    GameServer::Local_Raid::Cont(
        Bind(this, &BattleResultWindow::CallbackkickBattleContinue),
        {.raidId = regulation ? regulation->rb_id : 0, .requestId = BattleMainManager::NewClaimId()},
        GameServer::eRetry::None);
}

void BattleResultWindow::CallbackkickBattleContinue(GemReply& reply) {
    kit::ShowBusy(false);
    PartShown::Show(m_Edit, true);
    if (!reply.Succeeded()) {
        // A continue that failed has spent nothing: the player sees why and may try again or leave.
        PartShown::Show(m_TouchAnyWhere, false);
        m_DispState = eDispState::eDesc;
        if (ErrorWindow::Instance) {
            // An error in the call itself gets a fixed text; a refusal by the server is worded
            // from its result code.
            ErrorWindow::Instance->SetText(reply.IsErrorHappened()
                                               ? GameMessage::Get(Msg::BattleResultContinueFailed)
                                               : eResultExtension::ToMessageString(reply.resultCode));
            ErrorWindow::Instance->Open(kDialogTitle);
        }
        return;
    }
    // The new balance is what the server reports, with no cost taken off here: 30 limited and 120
    // unlimited gems make 150. It is shown and saved before the battle goes on, and the state
    // stays eWaitContinue.
    Player().ryo = reply.limitedRyo + reply.unlimitedRyo;
    ShowGems();
    LocalSaveDataManager::Instance().Save(0);
    if (const Ref<BattleMainManager> manager = BattleMainManager::Instance()) manager->ContinueProc();
}

// The label does not follow the balance by itself, so this has to be called after each change of
// ryo.
void BattleResultWindow::ShowGems() {
    if (m_RyoLabel) m_RyoLabel->SetText(std::to_string(Player().ryo));
}

// ---- Opening and closing

void BattleResultWindow::BeforeOpen() {
    ShowGems();
    PartShown::Show(m_TouchBlocker, true);
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    const auto regulation = BattleEntryInfo::regulation();
    bool revive = false;
    if (BattleEntryInfo::vsCPU() && !m_siegeResult) {
        // A battle against the computer may be fought again, unless it is part of a series or came from a search.
        const auto row = regulation ? cpu_battle_list::Get(regulation->battle_id) : nullptr;
        // Without a regulation there is no row, and then no retry either.
        const bool retry = row && !Player().fromSearchBattle && row->m_ConsecutiveBattleID == 0 && row->m_RetryFlag;
        if (m_buttonRetry) m_buttonRetry->Object()->SetActive(retry);
        // A lost raid may fight on while at least two turns are left.
        const int turn = manager ? manager->turnCount() : 0;
        // With a turn_max of 10 the offer stands up to a turnCount of 7, since 7 + 2 is below 10,
        // and is gone at 8. Without a manager the count is taken as 0.
        revive =
            regulation && regulation->rb_id >= 1 && m_param.rewardBattlePoint == 0 && turn + 2 < regulation->turn_max;
    } else if (m_buttonRetry) {
        m_buttonRetry->Object()->SetActive(false);
    }
    // A battle that the server played may be watched again from its first turn; a one-to-one battle keeps no list of
    // turns, and a siege has its own.
    const bool served = !BattleEntryInfo::vsCPU() && !BattleEntryInfo::isSingle() && !BattleEntryInfo::isUnitedSiege();
    const BattleEntryInfo::Turns* turns = manager ? &manager->battle().turnHistories : nullptr;
    // The record of the first turn lies at index 1, so the size is checked before that entry is
    // read.
    const bool replay = served && turns && turns->size() > 1 && (*turns)[1];
    if (m_buttonReplay) m_buttonReplay->Object()->SetActive(replay);
    if (m_buttonRevive) m_buttonRevive->Object()->SetActive(revive);
    // The gem count is of use only beside the continue, which is paid in gems.
    PartShown::Show(m_RyoObj, revive);
}

void BattleResultWindow::JustOpen() {
    // UpdateMain fills the gauges only while this flag is set, so they do not start before the
    // window stands open.
    m_bRewardAnimate = m_bIncreaseAnimation;
    // With the score, the gauges or the box still to come, the next button is not freed here.
    if (m_buttonNext && m_DispState != eDispState::eWaitToSingleScore && !m_bRewardAnimate && !m_bUSClearBonusAnimate)
        SetNextEnabled(true);
}

void BattleResultWindow::JustClose() {
    PartShown::Show(m_TouchBlocker, false);
    // Both marks last for one opening; clearing them lets the score count up again the next time.
    m_descSetup = false;
    m_scoreAnimated = false;
}

// Empties the window for another result. Card and gear icons are only hidden, so the same objects
// can be filled again.
void BattleResultWindow::Delete() {
    EndClearBonus();
    for (const Ref<DropUnitIcon>& icon : m_GetCardList) {
        if (icon) icon->Object()->SetActive(false);
    }
    for (const Ref<SceneObject>& icon : m_GearIcons) PartShown::Show(icon, false);
    m_GetCards.clear();
    m_GetGears.clear();
    m_shownCards = 0;
    m_shownGear = 0;
    m_CurrentRyoNum = m_NextRyoNum = m_CurrentKomeNum = m_NextKomeNum = 0;
    m_CurrentLv = 1;
    // A resync left pending would otherwise hold the next sale error open.
    m_saleResync = false;
}

void BattleResultWindow::SetNextEnabled(bool enabled) {
    if (m_buttonNext) m_buttonNext->SetAvailable(enabled);
}

void BattleResultWindow::SetSellEnabled(bool enabled) {
    if (m_buttonSell) m_buttonSell->SetAvailable(enabled);
}

}  // namespace tw
