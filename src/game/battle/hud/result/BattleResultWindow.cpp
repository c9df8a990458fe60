#include "game/battle/hud/result/BattleResultWindow.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Time.h"
#include "game/battle/hud/result/DropUnitIcon.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/KWwww.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// The gauges wait a moment after the description shows, then fill in this time.
constexpr float kGaugeWait = 0.3f;
constexpr float kGaugeFill = 0.5f;
/// Each card pops in this long after the one before it.
constexpr float kPopInterval = 0.15f;
constexpr const char* kDialogTitle = "UI_main_text_030";

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

LevelParam::Ptr LevelOf(int level) {
    return LevelParam::Get(level);
}

float Ratio(int64_t value, int max) {
    return max > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
}

std::string Gain(int64_t value) {
    return "+" + std::to_string(value);
}

/// The dimmer lies between the result window and the shared windows that ask over it.
void Dim(bool shown) {
    shown ? kit::Dim() : kit::Undim();
}

/// A figure before and after, the after capped at `max` in red.
std::string BeforeAfter(int64_t before, int64_t after, int64_t max) {
    std::string text = before < max ? fmt::format("{} → ", before) : fmt::format("[ff0000]{}[6C4001] → ", before);
    text += after < max ? fmt::format("{}\n", after) : fmt::format("[ff0000]{}[6C4001]\n", max);
    return text;
}

}  // namespace

DEFINE_COMPONENT(BattleResultWindow) {
    BINDS(m_TouchBlocker, m_TouchAnyWhere, m_LeadObject, m_LabelResult, m_GageRyo, m_GageKome, m_LabelRyoNum,
          m_LabelRyoAddNum, m_LabelKomeNum, m_LabelKomeAddNum, m_LabelBPointNum, m_LabelBPointAddNum, m_labelEmpty,
          m_GetCardList, m_buttonNext, m_buttonSell, m_buttonRetry);
    HANDLERS(OnClickNext, OnClickAnyWhere, OnClickDropUnitIcon, OnClickSell);
}

void BattleResultWindow::Awake() {
    Instance = this;
}

void BattleResultWindow::SetResult(const RDHBattleGetresult& result) {
    m_DispState = eDispState::eNone;
    m_param = result;
    m_descSetup = false;
    SetupDesc();
    if (m_LabelResult) {
        using enum GameServer::eBattleResult;
        m_LabelResult->SetText(GameMessage::Get(result.result == Win    ? Msg::BattleResultWin
                                                : result.result == Lose ? Msg::BattleResultLose
                                                                        : Msg::BattleResultDraw));
    }
    SetNextEnabled(false);
    SetSellEnabled(false);
    ChangeState(m_bIncreaseAnimation ? eDispState::eWaitToDesc : eDispState::eDesc);
}

void BattleResultWindow::SetupDesc() {
    if (m_descSetup) return;
    m_descSetup = true;
    PlayerDataManager& player = Player();
    m_CurrentLv = player.level;
    const LevelParam::Ptr row = LevelOf(m_CurrentLv);
    const int tradeMax = row ? row->trade_max : 0;
    const int foodMax = row ? row->food_max : 0;
    const int64_t coin = std::max<int64_t>(player.zeni, 0);
    const int64_t rice = std::max<int64_t>(player.kome, 0);
    m_CurrentRyoNum = m_NextRyoNum = coin;
    m_CurrentKomeNum = m_NextKomeNum = rice;
    const bool failed = !m_param.Succeeded();
    m_bIncreaseAnimation = !failed && m_param.receipt == 0;
    if (!failed) {
        m_NextRyoNum = coin + m_param.dropZeni + m_param.rewardZeni;
        m_NextKomeNum = rice + m_param.dropKome + m_param.rewardKome;
    }
    m_GageRyo->SetFillAmount(Ratio(m_CurrentRyoNum, tradeMax));
    m_GageKome->SetFillAmount(Ratio(m_CurrentKomeNum, foodMax));
    m_LabelRyoNum->SetText(std::to_string(m_CurrentRyoNum));
    m_LabelKomeNum->SetText(std::to_string(m_CurrentKomeNum));
    m_LabelRyoAddNum->SetText(failed ? "" : Gain(m_param.dropZeni + m_param.rewardZeni));
    m_LabelKomeAddNum->SetText(failed ? "" : Gain(m_param.dropKome + m_param.rewardKome));
    m_LabelBPointNum->SetText(std::to_string(player.battlePoint));
    m_LabelBPointAddNum->SetText(Gain(failed ? 0 : m_param.rewardBattlePoint));
    m_bRewardAnimate = false;
    m_RewardAnimationTime = 0;

    // The cards are shown once, with the result that brought them; a result received before shows none.
    std::vector<RDHTypes::DeckCard> cards = m_param.rewardCommanders;
    cards.insert(cards.end(), m_param.dropCommanders.begin(), m_param.dropCommanders.end());
    if (failed || m_param.receipt != 0 || cards.empty()) cards.clear();
    ShowCards(cards);
}

void BattleResultWindow::ShowCards(const std::vector<RDHTypes::DeckCard>& cards) {
    m_GetCards = cards;
    m_shownCards = std::min<int>(static_cast<int>(cards.size()), std::min<int>(UNITICON_MAX, m_GetCardList.size()));
    if (m_labelEmpty) m_labelEmpty->Object()->SetActive(m_shownCards == 0);
    const bool salable = BattleEntryInfo::vsCPU();
    for (int j = 0; j < std::ssize(m_GetCardList); ++j) {
        const Ref<DropUnitIcon>& icon = m_GetCardList[j];
        if (!icon) continue;
        icon->Object()->SetActive(j < m_shownCards);
        if (j >= m_shownCards) continue;
        const CardData card(cards[j]);
        icon->Set(card.cardID, card.lv, card.managementID, salable, false, card.limitBreakNum,
                  card.premiumLimitBreakNum, card.superpremiumLimitBreakNum, card.arousal);
        if (const Ref<TweenScale> pop = icon->Object()->GetComponent<TweenScale>()) {
            pop->forwardDelay = kPopInterval * static_cast<float>(j);
            pop->ForceReset(true);
            pop->Play(true);
        }
    }
}

bool BattleResultWindow::IconsPopping() const {
    for (int j = 0; j < m_shownCards; ++j) {
        const Ref<TweenScale> pop = m_GetCardList[j] ? m_GetCardList[j]->Object()->GetComponent<TweenScale>() : nullptr;
        if (pop && pop->IsEnabled()) return true;
    }
    return false;
}

void BattleResultWindow::ChangeState(eDispState nextState) {
    if (nextState == m_DispState) return;
    m_DispState = nextState;
    switch (nextState) {
        case eDispState::eWaitToDesc:
            m_TouchAnyWhere->SetActive(true);
            m_LeadObject->SetActive(false);
            break;
        case eDispState::eDesc:
            // Nothing is left to skip: the gauges fill on their own.
            m_TouchAnyWhere->SetActive(false);
            m_LeadObject->SetActive(false);
            break;
        default: break;
    }
}

void BattleResultWindow::UpdateMain() {
    switch (m_DispState) {
        case eDispState::eDesc:
            if (m_bRewardAnimate) UpdateRewardGageAnim();
            break;
        case eDispState::eWaitToDesc:
            if (!IconsPopping() && !m_LeadObject->IsActive()) {
                m_LeadObject->SetActive(true);
                if (const Ref<TweenAlpha> blink = m_LeadObject->GetComponent<TweenAlpha>()) blink->Play(true);
            }
            break;
        case eDispState::eWaitSellConfirm:
        case eDispState::eErrorCommanderSale: UpdateSaleQuestion(); break;
        case eDispState::eErrorNotExistCardofCommanderSale:
            if (ErrorWindow::Instance && ErrorWindow::Instance->isOpen()) {
                if (ErrorWindow::Instance->IsPushButton()) ErrorWindow::Instance->Close();
                break;
            }
            Dim(false);
            ChangeState(eDispState::eDesc);
            break;
        default: break;
    }
}

void BattleResultWindow::UpdateRewardGageAnim() {
    const float t = std::clamp((m_RewardAnimationTime - kGaugeWait) / kGaugeFill, 0.0f, 1.0f);
    if (t >= 1) {
        m_bRewardAnimate = false;
        SetNextEnabled(true);
    }
    const LevelParam::Ptr row = LevelOf(m_CurrentLv);
    const int foodMax = row ? row->food_max : 0;
    const int tradeMax = row ? row->trade_max : 0;
    const auto lerp = [t](int64_t from, int64_t to, int max) {
        const auto value = static_cast<int64_t>(static_cast<double>(from) + static_cast<double>(to - from) * t);
        return std::clamp<int64_t>(value, 0, std::max(max, 0));
    };
    const int64_t rice = lerp(m_CurrentKomeNum, m_NextKomeNum, foodMax);
    m_GageKome->SetFillAmount(Ratio(rice, foodMax));
    m_LabelKomeNum->SetText(std::to_string(rice));
    const int64_t coin = lerp(m_CurrentRyoNum, m_NextRyoNum, tradeMax);
    m_GageRyo->SetFillAmount(Ratio(coin, tradeMax));
    m_LabelRyoNum->SetText(std::to_string(coin));
    m_RewardAnimationTime += Time::Delta();
}

void BattleResultWindow::OnClickAnyWhere() {
    if (m_DispState != eDispState::eWaitToDesc || IconsPopping()) return;
    ChangeState(eDispState::eDesc);
    m_bRewardAnimate = m_bIncreaseAnimation;
    if (!m_bRewardAnimate) SetNextEnabled(true);
}

void BattleResultWindow::OnClickNext() {
    if (m_WindowState != eWindowState::eOpen) return;
    Close();
}

void BattleResultWindow::OnClickDropUnitIcon(Ref<SceneObject> icon) {
    if (m_DispState != eDispState::eDesc || !icon || !BattleEntryInfo::vsCPU()) return;
    const auto found = std::ranges::find_if(
        m_GetCardList, [&](const Ref<DropUnitIcon>& each) { return each && each->Object() == icon; });
    const auto index = found - m_GetCardList.begin();
    if (found == m_GetCardList.end() || index >= m_shownCards) return;
    using eState = DropUnitIcon::eState;
    (*found)->SetState((*found)->state() == eState::Normal ? eState::SellSelect : eState::Normal);
    SetSellEnabled(std::ranges::any_of(m_GetCardList, [](const Ref<DropUnitIcon>& each) {
        return each && each->state() == DropUnitIcon::eState::SellSelect;
    }));
}

int BattleResultWindow::CalcSaleKome(int& sellNum) const {
    int rice = 0;
    for (int j = 0; j < m_shownCards; ++j) {
        if (m_GetCardList[j]->state() != DropUnitIcon::eState::SellSelect) continue;
        rice += CardData(m_GetCards[j]).GetSellPrice();
        ++sellNum;
    }
    return rice;
}

int BattleResultWindow::CalcSaleBattlePoint() const {
    int points = 0;
    for (int j = 0; j < m_shownCards; ++j) {
        if (m_GetCardList[j]->state() == DropUnitIcon::eState::SellSelect)
            points += CardData(m_GetCards[j]).GetSellBattlePoint();
    }
    return points;
}

void BattleResultWindow::OnClickSell() {
    if (m_DispState != eDispState::eDesc || !ConfirmWindow::Instance) return;
    PlayerDataManager& player = Player();
    const LevelParam::Ptr row = LevelOf(player.level);
    const auto& extra = GlobalData::GetInstance().playerGet;
    const int max = (row ? row->commander_max : 0) + (extra ? extra->extraCommanderCapacity : 0);
    const int have = UserDataManager::Instance().GetCardManager().GetCardNum();
    int sold = 0;
    const int rice = CalcSaleKome(sold);
    const int points = CalcSaleBattlePoint();
    const int64_t food = player.kome;
    const int foodMax = row ? row->food_max : 0;
    std::string text = "選択した武将カードを売却します。\nよろしいですか？\n武将カード: ";
    text += fmt::format("{}{}[6C4001]/{} → ", have > max ? "[ff0000]" : "", have, max);
    text += fmt::format("{}{}[6C4001]/{}\n", have - sold > max ? "[ff0000]" : "", have - sold, max);
    text += "米: " + BeforeAfter(food, food + rice, foodMax);
    if (points >= 1) {
        const int maxPoints = row ? row->battle_point_max : 0;
        text += "黄金: " + BeforeAfter(player.battlePoint, player.battlePoint + points, maxPoints);
    }
    ConfirmWindow::Instance->SetSubTitle(GameMessage::Get(Msg::BattleReturnToCastle));
    ConfirmWindow::Instance->SetText(text);
    ConfirmWindow::Instance->SetTextSize({21, 21});
    Dim(true);
    ConfirmWindow::Instance->Open(kDialogTitle);
    m_DispState = eDispState::eWaitSellConfirm;
}

void BattleResultWindow::UpdateSaleQuestion() {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    if (confirm.isOpen()) {
        const ConfirmWindow::eAnswer answer = confirm.GetAnswer();
        if (answer == ConfirmWindow::eAnswer::eNo || answer == ConfirmWindow::eAnswer::eClose) {
            confirm.Close();
            Dim(false);
            ChangeState(eDispState::eDesc);
        } else if (answer == ConfirmWindow::eAnswer::eYes) {
            confirm.Close();
            Dim(false);
            kit::ShowBusy(true);
            KickCommanderSale();
            ChangeState(eDispState::eWaitCommanderSale);
        }
    }
}

void BattleResultWindow::KickCommanderSale() {
    CardSaleBody body{.foodTotal = static_cast<int>(Player().kome)};
    for (int j = 0; j < m_shownCards; ++j) {
        if (m_GetCardList[j]->state() == DropUnitIcon::eState::SellSelect)
            body.manageIds.push_back(m_GetCards[j].manageId);
    }
    GameServer::Commander::Sell(Bind(this, &BattleResultWindow::CallbackCommanderSale), body, GameServer::eRetry::None);
}

void BattleResultWindow::CallbackCommanderSale(RDHCommanderSell& reply) {
    kit::ShowBusy(false);
    if (reply.Succeeded()) {
        PlayerDataManager& player = Player();
        player.UpdateKome(reply.foodTotal);
        player.UpdateBattlePoint(reply.battlePointTotal);
        ShowRice(player.kome);
        m_LabelBPointNum->SetText(std::to_string(player.battlePoint));
        LocalSaveDataManager::Instance().Save(0);
        LocalSaveDataManager::Instance().SaveSystem();
        CardManager& cards = UserDataManager::Instance().GetCardManager();
        for (int j = 0; j < m_shownCards; ++j) {
            if (m_GetCardList[j]->state() != DropUnitIcon::eState::SellSelect) continue;
            cards.Remove(cards.GetCardDataByManageId(m_GetCards[j].manageId));
            m_GetCardList[j]->SetState(DropUnitIcon::eState::Selled);
        }
        ChangeState(eDispState::eDesc);
        SetSellEnabled(false);
        return;
    }
    // A sale that failed has changed nothing here: the marks stay, and the player may sell again.
    const bool timeout = reply.IsErrorHappened() && reply.GetNetErrorMsg().find("タイムアウト") != std::string::npos;
    const bool unknownCard = reply.resultCode == GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST;
    if ((timeout || unknownCard) && ErrorWindow::Instance) {
        ErrorWindow::Instance->SetText(
            GameMessage::Get(timeout ? Msg::CardSale_API_Error_Timeout : Msg::CardSale_API_Error_ManageIDNotExist));
        Dim(true);
        ErrorWindow::Instance->Open(kDialogTitle);
        m_DispState = eDispState::eErrorNotExistCardofCommanderSale;
        return;
    }
    if (!ConfirmWindow::Instance) return ChangeState(eDispState::eDesc);
    ConfirmWindow::Instance->SetSubTitle(GameMessage::Get(Msg::CardSale_API_Error_Title));
    ConfirmWindow::Instance->SetText(GameMessage::Get(Msg::CardSale_API_Error_Message));
    Dim(true);
    ConfirmWindow::Instance->Open(kDialogTitle);
    ChangeState(eDispState::eErrorCommanderSale);
}

void BattleResultWindow::ShowRice(int64_t rice) {
    const LevelParam::Ptr row = LevelOf(m_CurrentLv);
    const int foodMax = row ? row->food_max : 0;
    const int64_t shown = foodMax > 0 ? std::min<int64_t>(rice, foodMax) : rice;
    m_GageKome->SetFillAmount(Ratio(shown, foodMax));
    m_LabelKomeNum->SetText(std::to_string(shown));
}

void BattleResultWindow::SetNextEnabled(bool enabled) {
    if (m_buttonNext) m_buttonNext->SetAvailable(enabled);
}

void BattleResultWindow::SetSellEnabled(bool enabled) {
    if (m_buttonSell) m_buttonSell->SetAvailable(enabled);
}

void BattleResultWindow::BeforeOpen() {
    m_TouchBlocker->SetActive(true);
    // A battle against the computer may be fought again, unless it is part of a series or came from a search.
    const auto regulation = BattleEntryInfo::regulation();
    const auto row = BattleEntryInfo::vsCPU() && regulation ? cpu_battle_list::Get(regulation->battle_id) : nullptr;
    const bool retry = row && !Player().fromSearchBattle && row->m_ConsecutiveBattleID == 0 && row->m_RetryFlag;
    if (m_buttonRetry) m_buttonRetry->Object()->SetActive(retry);
}

void BattleResultWindow::JustOpen() {
    if (m_DispState == eDispState::eDesc) {
        m_bRewardAnimate = m_bIncreaseAnimation;
        if (!m_bRewardAnimate) SetNextEnabled(true);
    }
}

void BattleResultWindow::JustClose() {
    m_TouchBlocker->SetActive(false);
    m_descSetup = false;
}

void BattleResultWindow::Delete() {
    for (const Ref<DropUnitIcon>& icon : m_GetCardList) {
        if (icon) icon->Object()->SetActive(false);
    }
    m_GetCards.clear();
    m_shownCards = 0;
    m_CurrentRyoNum = m_NextRyoNum = m_CurrentKomeNum = m_NextKomeNum = 0;
    m_CurrentLv = 1;
}

}  // namespace tw
