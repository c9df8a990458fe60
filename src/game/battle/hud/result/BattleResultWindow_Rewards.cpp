// What the battle brought, on the description tab: the coin, rice and experience gauges that fill from the totals
// before the battle to those after it, the battle points, the commanders and gear won popping in, and the sale of
// marked commanders for rice straight from the result of a battle against the computer.
#include <fmt/format.h>

#include <algorithm>

#include "engine/Time.h"
#include "game/api/PlayerApi.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/hud/result/DropUnitIcon.h"
#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/GameMessage.h"
#include "game/master/GearData.h"
#include "game/master/LevelParam.h"
#include "game/net/KWwww.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "messages/card_sale.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// The gauges wait a moment after the description shows, then fill in this time; longer across two levels or more.
constexpr float kGaugeWait = 0.3f;
constexpr float kGaugeFill = 0.5f, kGaugeFillLong = 0.75f;
/// Each icon pops in this long after the one before it.
constexpr float kPopInterval = 0.15f;
constexpr const char* kDialogTitle = "UI_main_text_030";

float Ratio(int64_t value, int max) {
    return max > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
}

std::string Gain(int64_t value) {
    return "+" + std::to_string(value);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// A figure before and after, each shown in red at or over `max`, the after one capped at it.
std::string BeforeAfter(int64_t before, int64_t after, int64_t max) {
    std::string text = before < max ? fmt::format("{} → ", before) : fmt::format("[ff0000]{}[6C4001] → ", before);
    text += after < max ? fmt::format("{}\n", after) : fmt::format("[ff0000]{}[6C4001]\n", max);
    return text;
}

}  // namespace

void BattleResultWindow::SetupDesc() {
    if (m_descSetup) return;
    m_descSetup = true;
    PlayerDataManager& player = PlayerData();
    m_CurrentLv = player.level;
    const LevelParam::Ptr row = LevelParam::Get(m_CurrentLv);
    const int tradeMax = row ? row->trade_max : 0;
    const int foodMax = row ? row->food_max : 0;
    const int64_t coin = std::max<int64_t>(player.zeni, 0);
    const int64_t rice = std::max<int64_t>(player.kome, 0);
    m_CurrentRyoNum = m_NextRyoNum = coin;
    m_CurrentKomeNum = m_NextKomeNum = rice;
    m_CurrentBPointNum = m_NextBPointNum = player.battlePoint;
    const bool failed =
        !m_param.Succeeded() && m_param.resultCode != GameServer::eResult::BATTLE_REWARD_ALREADY_COLLECTED;
    m_bIncreaseAnimation = !failed && m_param.receipt == 0;
    if (!failed) {
        m_NextRyoNum = coin + m_param.dropZeni + m_param.rewardZeni;
        m_NextKomeNum = rice + m_param.dropKome + m_param.rewardKome;
        m_NextBPointNum = m_CurrentBPointNum + m_param.rewardBattlePoint;
    }
    m_GageRyo->SetFillAmount(Ratio(m_CurrentRyoNum, tradeMax));
    m_GageKome->SetFillAmount(Ratio(m_CurrentKomeNum, foodMax));
    m_LabelRyoNum->SetText(std::to_string(m_CurrentRyoNum));
    m_LabelKomeNum->SetText(std::to_string(m_CurrentKomeNum));
    m_LabelRyoAddNum->SetText(failed ? "" : Gain(m_param.dropZeni + m_param.rewardZeni));
    m_LabelKomeAddNum->SetText(failed ? "" : Gain(m_param.dropKome + m_param.rewardKome));
    SetText(m_LabelBPointNum, std::to_string(player.battlePoint));
    SetText(m_LabelBPointAddNum, Gain(failed ? 0 : m_param.rewardBattlePoint));
    // The lord's experience: a level the result does not change is the player's own.
    m_NextLv = !failed && m_param.rewardExp != 0 && m_param.lv > 0 ? m_param.lv : m_CurrentLv;
    m_CurrentEXPNum = m_NextEXPNum = player.exp;
    if (!failed) m_NextEXPNum = m_param.exp;
    if (m_LabelLVNum) m_LabelLVNum->SetText(std::to_string(m_CurrentLv));
    SetText(m_LabelEXPNum, Gain(failed ? 0 : m_param.rewardExp));
    // What a town skill added to that experience, in the battles where town skills count.
    const bool skillBonus =
        !failed && !BattleEntryInfo::vsCPU() && !BattleEntryInfo::isUnitedSiege() && m_param.rewardBonusExp > 0;
    SetText(m_LabelSkillBonus, skillBonus ? GameMessage::Get(Msg::BattleResultCitySkillBonus) : "");
    SetText(m_LabelSkillBonusAddNum, skillBonus ? std::to_string(m_param.rewardBonusExp) : "");
    ShowExp(m_CurrentEXPNum, row.get());
    if (m_objLvUp) m_objLvUp->SetActive(false);
    m_bRewardAnimate = false;
    m_RewardAnimationTime = 0;
    m_AnimationTimeReward = m_NextLv < m_CurrentLv + 2 ? kGaugeFill : kGaugeFillLong;

    // The commanders and gear are shown once, with the result that brought them; a result received before, or a
    // failed one, shows none.
    std::vector<RDHTypes::DeckCard> cards = m_param.rewardCommanders;
    cards.insert(cards.end(), m_param.dropCommanders.begin(), m_param.dropCommanders.end());
    std::vector<RDHTypes::DeckGear> gear = m_param.dropGears;
    if (failed || m_param.receipt != 0) {
        cards.clear();
        gear.clear();
    }
    ShowCards(cards);
    ShowGear(gear);
    // Commanders given as the battle's reward light up the row they open.
    if (m_spriteCardBLight) m_spriteCardBLight->SetActive(!cards.empty() && !m_param.rewardCommanders.empty());
}

void BattleResultWindow::ShowCards(const std::vector<RDHTypes::DeckCard>& cards) {
    m_GetCards = cards;
    m_shownCards = std::min<int>(static_cast<int>(cards.size()), std::min<int>(UNITICON_MAX, m_GetCardList.size()));
    if (!m_labelEmpty.empty() && m_labelEmpty[0]) m_labelEmpty[0]->Object()->SetActive(m_shownCards == 0);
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

void BattleResultWindow::ShowGear(const std::vector<RDHTypes::DeckGear>& gear) {
    m_GetGears = gear;
    // At most ten, as for the cards: a longer list would lay its icons over one another.
    m_shownGear = std::min<int>(static_cast<int>(gear.size()), std::min<int>(GEARICON_MAX, m_GearIcons.size()));
    if (m_labelEmpty.size() > 1 && m_labelEmpty[1]) m_labelEmpty[1]->Object()->SetActive(m_shownGear == 0);
    for (int j = 0; j < std::ssize(m_GearIcons); ++j) {
        const Ref<SceneObject>& icon = m_GearIcons[j];
        if (!icon) continue;
        icon->SetActive(j < m_shownGear);
        if (j >= m_shownGear) continue;
        if (const Ref<UnitEditIconGearListButtonController> cell =
                icon->GetComponent<UnitEditIconGearListButtonController>())
            cell->UpdateData(std::make_shared<GearData>(gear[j]));
        if (const Ref<TweenScale> pop = icon->GetComponent<TweenScale>()) {
            pop->forwardDelay = kPopInterval * static_cast<float>(j);
            pop->ForceReset(true);
            pop->Play(true);
        }
    }
}

bool BattleResultWindow::IconsPopping() const {
    for (int j = 0; j < m_shownCards; ++j) {
        const Ref<TweenScale> pop = ComponentOf<TweenScale>(m_GetCardList[j]);
        if (pop && pop->IsEnabled()) return true;
    }
    return false;
}

void BattleResultWindow::UpdateRewardGageAnim() {
    const float t = std::clamp((m_RewardAnimationTime - kGaugeWait) / m_AnimationTimeReward, 0.0f, 1.0f);
    if (t >= 1) {
        m_bRewardAnimate = false;
        // With a treasure box the clear bonus lets the player go on. A touch can end the bonus while the gauges
        // still fill, and coming back to this tab then puts the touch area up again: once both have played out it
        // would only cover the next button.
        if (m_param.treasureBoxId < 1 || !m_bUSClearBonusAnimate) SetNextEnabled(true);
        if (!m_bUSClearBonusAnimate && m_TouchAnyWhere) m_TouchAnyWhere->SetActive(false);
    }
    const LevelParam::Ptr row = LevelParam::Get(m_CurrentLv);
    const int foodMax = row ? row->food_max : 0;
    const int tradeMax = row ? row->trade_max : 0;
    const auto lerp = [t](int64_t from, int64_t to) {
        return static_cast<int64_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
    };
    const int64_t rice = std::clamp<int64_t>(lerp(m_CurrentKomeNum, m_NextKomeNum), 0, std::max(foodMax, 0));
    m_GageKome->SetFillAmount(Ratio(rice, foodMax));
    m_LabelKomeNum->SetText(std::to_string(rice));
    const int64_t coin = std::clamp<int64_t>(lerp(m_CurrentRyoNum, m_NextRyoNum), 0, std::max(tradeMax, 0));
    m_GageRyo->SetFillAmount(Ratio(coin, tradeMax));
    m_LabelRyoNum->SetText(std::to_string(coin));
    if (!BattleEntryInfo::vsCPU() && m_param.rewardExp > 0) {
        const int exp = static_cast<int>(lerp(m_CurrentEXPNum, m_NextEXPNum));
        LevelParam::Ptr shown = row;
        // At most one level a frame, so that each rise is seen.
        if (m_CurrentLv < m_NextLv && shown && exp >= shown->exp + shown->exp_next) {
            ++m_CurrentLv;
            if (m_LabelLVNum) {
                m_LabelLVNum->SetText(std::to_string(m_CurrentLv));
                if (const Ref<TweenColor> flash = m_LabelLVNum->Object()->GetComponent<TweenColor>();
                    flash && !flash->IsEnabled()) {
                    flash->ForceReset(true);
                    flash->Play(true);
                }
            }
            shown = LevelParam::Get(m_CurrentLv);
            if (m_objLvUp) {
                m_objLvUp->SetActive(true);
                for (const Ref<UITweener>& tween : m_objLvUp->GetComponents<UITweener>()) {
                    tween->ForceReset(true);
                    tween->Play(true);
                }
            }
        }
        ShowExp(exp, shown.get());
    }
    SetText(m_LabelBPointNum, std::to_string(lerp(m_CurrentBPointNum, m_NextBPointNum)));
    m_RewardAnimationTime += Time::Delta();
}

void BattleResultWindow::ShowExp(int exp, const LevelRow* row) {
    if (!m_GageEXP) return;
    m_GageEXP->SetFillAmount(
        row && row->exp_next > 0
            ? std::clamp(static_cast<float>(exp - row->exp) / static_cast<float>(row->exp_next), 0.0f, 1.0f)
            : 0.0f);
}

// ---- The card and gear icons

namespace {

/// The icons answer only once the battle shows its result, and never in the tutorial.
bool IconsListen() {
    if (TutorialFlow::Instance) return false;
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    return !manager || manager->mode() == BattleMode::ResultConfirmation;
}

}  // namespace

int BattleResultWindow::ShownCardIndex(const Ref<SceneObject>& icon) const {
    if (!IconsListen() || m_DispState != eDispState::eDesc || !icon) return -1;
    const auto found = std::ranges::find_if(
        m_GetCardList, [&](const Ref<DropUnitIcon>& each) { return each && each->Object() == icon; });
    const int index = static_cast<int>(found - m_GetCardList.begin());
    return found == m_GetCardList.end() || index >= m_shownCards || index >= std::ssize(m_GetCards) ? -1 : index;
}

void BattleResultWindow::OnClickDropUnitIcon(Ref<SceneObject> icon) {
    const int index = ShownCardIndex(icon);
    if (index < 0) return;
    // Only cards won against the computer may be sold; elsewhere a tap shows the commander as a long touch does.
    if (!BattleEntryInfo::vsCPU()) return OpenCommanderDetail(index);
    const Ref<DropUnitIcon>& card = m_GetCardList[index];
    using eState = DropUnitIcon::eState;
    card->SetState(card->state() == eState::Normal ? eState::SellSelect : eState::Normal);
    SetSellEnabled(std::ranges::any_of(m_GetCardList, [](const Ref<DropUnitIcon>& each) {
        return each && each->state() == DropUnitIcon::eState::SellSelect;
    }));
}

void BattleResultWindow::OnLongTouchDropUnitIcon(Ref<SceneObject> icon) {
    if (const int index = ShownCardIndex(icon); index >= 0) OpenCommanderDetail(index);
}

void BattleResultWindow::OpenCommanderDetail(int index) {
    const Ref<CommanderDetailController>& detail = CommanderDetailController::Instance;
    if (!detail) return;
    detail->UpdateData(std::make_shared<CardData>(m_GetCards[index]));
    detail->Disp();
    Object()->SetLocalScale({0, 0, 1});
    m_DispState = eDispState::eCommanderDetail;
}

void BattleResultWindow::UpdateCommanderDetail() {
    const Ref<CommanderDetailController>& detail = CommanderDetailController::Instance;
    if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
    if (detail) detail->Hide();
    Object()->SetLocalScale({1, 1, 1});
    ChangeState(eDispState::eDesc);
}

void BattleResultWindow::OnClickGear(Ref<SceneObject> icon) {
    // The icon is found in the list, never from its name: every shown icon answers for its own gear.
    if (TutorialFlow::Instance) return;
    const auto found = std::ranges::find(m_GearIcons, icon);
    const auto index = found - m_GearIcons.begin();
    if (!icon || found == m_GearIcons.end() || index >= m_shownGear || !GearWindow::Instance) return;
    const bool popping = std::ranges::any_of(m_GearIcons, [](const Ref<SceneObject>& each) {
        const Ref<TweenScale> pop = ComponentOf<TweenScale>(each);
        return pop && pop->IsEnabled();
    });
    if (popping) return;
    GearWindow::Instance->UpdateData(std::make_shared<GearData>(m_GetGears[index]));
    GearWindow::Instance->Open();
    Object()->SetLocalScale({0, 0, 1});
    m_DispState = eDispState::eGearDetail;
}

// ---- The sale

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
    PlayerDataManager& player = PlayerData();
    const LevelParam::Ptr row = LevelParam::Get(player.level);
    const auto& extra = GlobalData::GetInstance().playerGet;
    const int max = (row ? row->commander_max : 0) + (extra ? extra->extraCommanderCapacity : 0);
    const int have = UserDataManager::Instance().GetCardManager().GetCardNum();
    int sold = 0;
    const int rice = CalcSaleKome(sold);
    const int points = CalcSaleBattlePoint();
    const int foodMax = row ? row->food_max : 0;
    std::string text = "選択した武将カードを売却します。\nよろしいですか？\n武将カード: ";
    text += fmt::format("{}{}[6C4001]/{} → ", have > max ? "[ff0000]" : "", have, max);
    text += fmt::format("{}{}[6C4001]/{}\n", have - sold > max ? "[ff0000]" : "", have - sold, max);
    text += "米: " + BeforeAfter(player.kome, player.kome + rice, foodMax);
    if (points >= 1) {
        const int maxPoints = row ? row->battle_point_max : 0;
        text += "黄金: " + BeforeAfter(player.battlePoint, player.battlePoint + points, maxPoints);
    }
    ConfirmWindow::Instance->SetSubTitle(GameMessage::Get(Msg::BattleReturnToCastle));
    ConfirmWindow::Instance->SetText(text);
    ConfirmWindow::Instance->SetTextSize({21, 21});
    kit::Dim();
    ConfirmWindow::Instance->Open(kDialogTitle);
    m_DispState = eDispState::eWaitSellConfirm;
}

void BattleResultWindow::UpdateSaleQuestion() {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    if (!confirm.isOpen()) return;
    const ConfirmWindow::eAnswer answer = confirm.GetAnswer();
    if (answer == ConfirmWindow::eAnswer::eNo || answer == ConfirmWindow::eAnswer::eClose) {
        confirm.Close();
        kit::Undim();
        ChangeState(eDispState::eDesc);
    } else if (answer == ConfirmWindow::eAnswer::eYes) {
        confirm.Close();
        kit::Undim();
        kit::ShowBusy(true);
        KickCommanderSale();
        ChangeState(eDispState::eWaitCommanderSale);
    }
}

void BattleResultWindow::KickCommanderSale() {
    CardSaleBody body{.foodTotal = static_cast<int>(PlayerData().kome)};
    for (int j = 0; j < m_shownCards; ++j) {
        if (m_GetCardList[j]->state() == DropUnitIcon::eState::SellSelect)
            body.manageIds.push_back(m_GetCards[j].manageId);
    }
    GameServer::Commander::Sell(Bind(this, &BattleResultWindow::CallbackCommanderSale), body, GameServer::eRetry::None);
}

void BattleResultWindow::CallbackCommanderSale(RDHCommanderSell& reply) {
    // Every answer takes the busy sign down, so that nothing hides the question or the message that follows.
    kit::ShowBusy(false);
    if (reply.Succeeded()) {
        PlayerDataManager& player = PlayerData();
        player.UpdateKome(reply.foodTotal);
        player.UpdateBattlePoint(reply.battlePointTotal);
        ShowRice(player.kome);
        SetText(m_LabelBPointNum, std::to_string(player.battlePoint));
        UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(0, reply.food);
        // The sold cards leave the collection before it is saved.
        CardManager& cards = UserDataManager::Instance().GetCardManager();
        for (int j = 0; j < m_shownCards; ++j) {
            if (m_GetCardList[j]->state() != DropUnitIcon::eState::SellSelect) continue;
            if (const CardPtr card = cards.GetCardDataByManageId(m_GetCards[j].manageId)) cards.Remove(card);
            m_GetCardList[j]->SetState(DropUnitIcon::eState::Selled);
        }
        LocalSaveDataManager::Instance().SaveBoth();
        ChangeState(eDispState::eDesc);
        SetSellEnabled(false);
        return;
    }
    // A lost reply or an unknown card may hide a sale that went through: nothing is credited here, the message says
    // so, and the cards and the rice are read again from the server.
    const bool timeout = reply.IsErrorHappened() && reply.GetNetErrorMsg().find("タイムアウト") != std::string::npos;
    const bool unknownCard = reply.resultCode == GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST;
    if ((timeout || unknownCard) && ErrorWindow::Instance) {
        kit::Dim();
        m_SaleError.Open(
            GameMessage::Get(timeout ? Msg::CardSale_API_Error_Timeout : Msg::CardSale_API_Error_ManageIDNotExist),
            kDialogTitle);
        m_DispState = eDispState::eErrorNotExistCardofCommanderSale;
        ResyncAfterSale();
        return;
    }
    if (!ConfirmWindow::Instance) return ChangeState(eDispState::eDesc);
    ConfirmWindow::Instance->SetSubTitle(GameMessage::Get(Msg::CardSale_API_Error_Title));
    ConfirmWindow::Instance->SetText(GameMessage::Get(Msg::CardSale_API_Error_Message));
    kit::Dim();
    ConfirmWindow::Instance->Open(kDialogTitle);
    ChangeState(eDispState::eErrorCommanderSale);
}

void BattleResultWindow::ResyncAfterSale() {
    m_saleResync = true;
    kit::ShowBusy(true);
    const std::string self = std::to_string(LocalSaveDataManager::GetSystemData().playerID);
    GameServer::Player::Get(Bind(this, &BattleResultWindow::CallbackSalePlayer), {.playerId = self},
                            GameServer::eRetry::None);
}

void BattleResultWindow::CallbackSalePlayer(RDHPlayerGet& reply) {
    if (reply.Succeeded()) {
        PlayerData().UpdateKome(reply.player.food);
        PlayerData().UpdateBattlePoint(reply.player.battlePoint);
        ShowRice(PlayerData().kome);
        SetText(m_LabelBPointNum, std::to_string(PlayerData().battlePoint));
    }
    GameServer::Commander::Getlist(Bind(this, &BattleResultWindow::CallbackSaleCards), {}, GameServer::eRetry::None);
}

void BattleResultWindow::CallbackSaleCards(CommandersReply& reply) {
    kit::ShowBusy(false);
    m_saleResync = false;
    // Without the server's list the marks stay as they were, and the player may sell again.
    if (!reply.Succeeded()) return;
    CardManager& cards = UserDataManager::Instance().GetCardManager();
    bool sold = false;
    for (int j = 0; j < m_shownCards; ++j) {
        if (m_GetCardList[j]->state() != DropUnitIcon::eState::SellSelect) continue;
        const int id = m_GetCards[j].manageId;
        if (std::ranges::any_of(reply.commanders, [id](const RDHTypes::DeckCard& card) { return card.manageId == id; }))
            continue;
        // The server no longer holds it: it was sold.
        if (const CardPtr card = cards.GetCardDataByManageId(id)) cards.Remove(card);
        m_GetCardList[j]->SetState(DropUnitIcon::eState::Selled);
        sold = true;
    }
    if (sold) LocalSaveDataManager::Instance().Save(0);
    SetSellEnabled(std::ranges::any_of(m_GetCardList, [](const Ref<DropUnitIcon>& each) {
        return each && each->state() == DropUnitIcon::eState::SellSelect;
    }));
}

void BattleResultWindow::ShowRice(int64_t rice) {
    const LevelParam::Ptr row = LevelParam::Get(m_CurrentLv);
    const int foodMax = row ? row->food_max : 0;
    const int64_t shown = foodMax > 0 ? std::min<int64_t>(rice, foodMax) : rice;
    m_GageKome->SetFillAmount(Ratio(shown, foodMax));
    m_LabelKomeNum->SetText(std::to_string(shown));
}

}  // namespace tw
