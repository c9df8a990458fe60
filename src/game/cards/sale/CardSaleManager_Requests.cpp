// The sale with its cautions, the generation with its presentation, and what their replies change.
#include "game/api/CommanderApi.h"
#include "game/cards/SpokenForCards.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/anim/CardGenerateAnimManager.h"
#include "game/cards/sale/CardSaleManager.h"
#include "game/core/ConnectionError.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/card_enpower.h"
#include "messages/card_sale.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

constexpr const char* kRetryQuestion = "通信エラーが発生しました。\nもう一度試しますか？";
/// Asked before every generation, after the warning of rare cards where there is one.
constexpr const char* kGenerateQuestion = "金の米俵丸の生成を行いますか？";

// Gaps are skipped, so a card behind an empty slot is sold too: slots [A, empty, B] give A and B.
// KickGenerate stops at the first gap instead and would take only A.
std::vector<CardPtr> FilledOf(const EnpowerMaterialSlots& slots) {
    std::vector<CardPtr> cards;
    for (const CardPtr& card : slots.Cards()) {
        if (card) cards.push_back(card);
    }
    return cards;
}

}  // namespace

// The sale, the generation and the retry all ask through here. `next` is the state whose update
// method polls the answer, so a caller must pass the one that belongs to its question.
void CardSaleManager::OpenQuestion(const std::string& text, const std::string& title, eState next) {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetText(text);
    confirm.SetSubTitle(title);
    m_Modal.OpenConfirm();
    m_State = next;
}

// ---- The sale ----

void CardSaleManager::OnClickDecideButton() {
    // Only the main state lets a press through, so a second press cannot put another question over
    // one that still waits for its answer.
    if (!IsMain() || m_TabState != eTab::Sale || m_Slots.IsEmpty()) return;
    m_Cautions = CardSaleRules::CautionsOf(m_Slots, PlayerData().kome, PlayerData().battlePoint,
                                           LevelParam::Get(PlayerData().level).get());
    // The plain confirmation borrows the caution state: its yes finds m_Cautions empty in
    // UpdateWaitCaution and goes straight on to the sale.
    if (m_Cautions.empty()) {
        OpenQuestion(GameMessage::Get(Msg::CardSale_Confirm), GameMessage::Get(Msg::CardSale_ConfirmTitle),
                     eState::eWaitCaution);
        return;
    }
    OpenNextCaution();
}

/// Each caution that applies is asked in turn; after the last yes the sale goes without a plain confirmation.
void CardSaleManager::OpenNextCaution() {
    // Read before OpenQuestion overwrites the state: the first caution comes from the main state,
    // a later one from the caution state. So a rare caution asked alone has its own title, and one
    // that follows a cap caution has the general title.
    const bool afterCap = m_State == eState::eWaitCaution;
    const CardSaleRules::eCaution caution = m_Cautions.front();
    // Taken off before it is asked, so that m_Cautions holds just the questions still to come and
    // an empty list on a yes means that the last one was answered.
    m_Cautions.erase(m_Cautions.begin());
    using C = CardSaleRules::eCaution;
    if (caution == C::eRare) {
        OpenQuestion(GameMessage::Get(Msg::CardSale_RareConfirm),
                     GameMessage::Get(afterCap ? Msg::CardSale_ConfirmTitle : Msg::CardSale_RareConfirmTitle),
                     eState::eWaitCaution);
        return;
    }
    const char* what = caution == C::eRice ? "食料" : "黄金";
    OpenQuestion(GameMessage::Get(Msg::CardSale_LimitConfirm, GameMessage::eKeyword::STR1, what),
                 GameMessage::Get(Msg::CardSale_LimitConfirmTitle), eState::eWaitCaution);
}

// A caution is answered by Yes or No only; its close button leaves it standing.
void CardSaleManager::UpdateWaitCaution() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, &ConfirmWindow::GetDecision, {Answer::eYes});
    if (!answer) return;
    // A no drops the cautions still waiting, or they would be left over in the list; the slots
    // keep their cards.
    if (*answer != Answer::eYes) {
        m_Cautions.clear();
        m_State = eState::eMain;
        return;
    }
    if (!m_Cautions.empty()) {
        OpenNextCaution();
        return;
    }
    // A newly confirmed sale has no earlier sending behind it. Resend calls KickCommanderSale
    // directly and so keeps the flag, by which CallbackCommanderSale judges a refusal.
    m_bResent = false;
    KickCommanderSale();
}

// Reads the slots afresh at each sending and keeps the cards in m_SentCards, so that the reply
// removes exactly what was sent. The state changes before the request goes out; changed
// afterwards, it could overwrite the one that the callback chose.
void CardSaleManager::KickCommanderSale() {
    m_SentCards = FilledOf(m_Slots);
    CardSaleBody body;
    body.foodTotal = static_cast<int>(PlayerData().kome);
    for (const CardPtr& card : m_SentCards) body.manageIds.push_back(card->managementID);
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eWaitCommanderSale;
    GameServer::Commander::Sell(Bind(this, &CardSaleManager::CallbackCommanderSale), body, GameServer::eRetry::None);
}

// The order of the tests matters: a time-out or an unknown card ends at the title, any other
// failure offers a retry, and only what is left takes effect. The result code counts as a refusal
// only where no transport error happened.
void CardSaleManager::CallbackCommanderSale(const RDHCommanderSell& reply) {
    kit::ShowBusy(false);
    const bool transport = reply.IsErrorHappened();
    const bool timeout = transport && KWwww::Instance().error() == KWwww::eError::Timeout;
    const bool refused = !transport && reply.GetResult() == GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST;
    if (timeout || refused) {
        // The rice is the device's to count. After a time-out the server may have sold the cards; a refusal of a
        // resend means that the first sending, whose answer was lost, did. A plain refusal sold nothing.
        if (timeout || m_bResent) {
            // The slots are still filled here, because only a successful reply clears them, so the
            // gain can be worked out from them. Two cards that sell for 300 and 200 rice add 500.
            const CardSaleRules::Totals totals = CardSaleRules::TotalsOf(m_Slots);
            PlayerData().AddKome(totals.rice);
            PlayerData().AddBattlePoint(totals.battlePoint);
        }
        LeaveToTitle(timeout ? Msg::CardSale_API_Error_Timeout : Msg::CardSale_API_Error_ManageIDNotExist);
        return;
    }
    if (transport || !reply.Succeeded()) {
        // Kept for Resend: a failure in transit leaves open whether the server carried out the
        // sale, whereas an answer that reports failure does not.
        m_bLastFailedInTransit = transport;
        OpenRetry(eRequest::eSale, GameMessage::Get(Msg::CardSale_API_Error_Message),
                  GameMessage::Get(Msg::CardSale_API_Error_Title));
        return;
    }
    m_Modal.End();
    // The reply brings new totals, so they go to the Update calls and not to the Add calls used
    // above for a gain. The missions are told the gain alone, which is reply.food.
    PlayerData().UpdateKome(reply.foodTotal);
    PlayerData().UpdateBattlePoint(reply.battlePointTotal);
    UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(0, reply.food);
    for (const CardPtr& card : m_SentCards) OwnedCards().Remove(card);
    // The save follows the removal, so that it never holds a sold card.
    LocalSaveDataManager::Instance().SaveBoth();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
    m_Slots.Clear();
    m_SortieCardDataArray = SpokenForCards::InDecks();
    RebuildList();
    UpdateUnitsDisp();
    UpdateEstateDisp();
}

// Meant for the cases where device and server may disagree on which cards exist: it opens a plain
// message instead of a question, so no retry is offered.
void CardSaleManager::LeaveToTitle(GameMessage::eID text) {
    m_Modal.OpenMessage(GameMessage::Get(text));
    m_State = eState::eErrorToTitle;
}

// ---- Retrying ----

void CardSaleManager::OpenRetry(eRequest request, const std::string& text, const std::string& title) {
    // The requests share one question and one state, so the failed one has to be remembered for
    // Resend.
    m_RetryRequest = request;
    OpenQuestion(text, title, eState::eRetryQuestion);
}

// A lasting refusal would trap the lord in a one-button loop, so each failure may also be given up.
void CardSaleManager::UpdateRetryQuestion() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer == Answer::eYes) {
        Resend();
        return;
    }
    // The blocker went up with the request or the presentation and would come down only on
    // success, so giving up has to lower it.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // Giving up after the generation went through still shows it; otherwise the slots stay as they were.
    if (m_RetryRequest == eRequest::eFavorites) {
        m_State = eState::eWaitGenerateAnim;
        return;
    }
    m_State = eState::eMain;
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
        LoadAnimManager::Instance->FadeOut(true);
}

void CardSaleManager::Resend() {
    switch (m_RetryRequest) {
        // The flag sticks once set. Say the first sending is lost in transit, the second is
        // answered with an ordinary failure and the third with unknown ids: m_bResent is still
        // true, so the gain of the first is credited.
        case eRequest::eSale: m_bResent = m_bResent || m_bLastFailedInTransit; return KickCommanderSale();
        case eRequest::eGenerate: return KickGenerate();
        case eRequest::eFavorites: return KickCommanderFavorites();
        case eRequest::eGenerateInfo: return KickGetGenerateInfo();
    }
}

// ---- The generation ----

void CardSaleManager::OnClickGenerateButton() {
    if (!IsMain() || m_TabState != eTab::Generate || m_Slots.IsEmpty()) return;
    // The master rarity: a cost that reads as no rarity would slip an aroused or key card through.
    if (m_Slots.ContainsRarity(2)) {
        OpenQuestion("レア度R以上の武将が含まれています。\n生成してもよろしいですか?", "確認",
                     eState::eWaitWarningRare);
        return;
    }
    OpenQuestion(kGenerateQuestion, "確認", eState::eWaitGenerateConfirm);
}

// A yes only leads on to the ordinary question, so a generation with rare cards takes two
// confirmations. A no at either one leaves the slots as they are.
void CardSaleManager::UpdateWaitWarningRare() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer != Answer::eYes) {
        m_State = eState::eMain;
        return;
    }
    OpenQuestion(kGenerateQuestion, "確認", eState::eWaitGenerateConfirm);
}

void CardSaleManager::UpdateWaitGenerateConfirm() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer != Answer::eYes) {
        m_State = eState::eMain;
        return;
    }
    KickGenerate();
}

// Takes the cards up to the first empty slot, the same rule by which
// CardSaleRules::GenerationValueOf counts, so that the value counted and the cards sent agree.
// Change both together.
void CardSaleManager::KickGenerate() {
    m_SentCards.clear();
    for (const CardPtr& card : m_Slots.Cards()) {
        if (!card) break;
        m_SentCards.push_back(card);
    }
    ManageIdsBody body;
    for (const CardPtr& card : m_SentCards) body.manageIds.push_back(card->managementID);
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eWaitGenerate;
    GameServer::Commander::Generate(Bind(this, &CardSaleManager::CallbackGenerate), body, GameServer::eRetry::None);
}

void CardSaleManager::CallbackGenerate(const RDHCommanderGenerate& reply) {
    kit::ShowBusy(false);
    if (!reply.IsErrorHappened() && reply.GetResult() == GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST) {
        LeaveToTitle(Msg::CardEnpower_API_Error_ManageIDNotExist);
        return;
    }
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        OpenRetry(eRequest::eGenerate, kRetryQuestion, "通信エラー");
        return;
    }
    m_Modal.End();
    int value = 0;
    for (const CardPtr& card : m_SentCards) {
        value += card->GetSellPrice();
        OwnedCards().Remove(card);
    }
    // Progress is advanced here so that the presentation knows at once whether the generation is
    // complete. With 70 of 100 reached and cards worth 40 sent, the value becomes 110 and the flag
    // is set even if the reply names no commander.
    m_GenerateValue += value;
    m_bGenerateCompleted = reply.commander != nullptr || m_GenerateValue >= m_NeedGenerateValue;
    // Emptied first, so that a generation that yields no card does not keep the one from an
    // earlier round.
    m_GeneratedCard = nullptr;
    if (reply.commander) {
        m_GeneratedCard = std::make_shared<CardData>(*reply.commander);
        OwnedCards().Add(m_GeneratedCard);
        OwnedCards().AddAutoFavorite(m_GeneratedCard);
    }
    // Saved before the favourites are sent, so that the spent cards and the new one are recorded
    // whatever becomes of that request.
    LocalSaveDataManager::Instance().SaveBoth();
    if (OwnedCards().NeedSetAutoFavorite()) {
        KickCommanderFavorites();
        return;
    }
    StartGenerateAnim();
}

// The presentation waits for this request and starts from its success branch. The callback holds a
// Ref and tests it, because the screen may be gone when the reply arrives.
void CardSaleManager::KickCommanderFavorites() {
    kit::ShowBusy(true);
    m_State = eState::eWaitSetAutoFavorites;
    OwnedCards().KickFavorites([self = Ref<CardSaleManager>(this)](RDHBase& reply) {
        if (!self) return;
        kit::ShowBusy(false);
        if (reply.IsErrorHappened() || !reply.Succeeded()) {
            self->OpenRetry(eRequest::eFavorites, kRetryQuestion, "通信エラー");
            return;
        }
        self->m_Modal.End();
        self->StartGenerateAnim();
    });
}

// The cards in m_SentCards have already left the holdings, but its pointers keep them alive for
// the presentation. The flags for other kinds of presentation are turned off explicitly, so that
// none stays on from an earlier play.
void CardSaleManager::StartGenerateAnim() {
    m_EditObject->SetActive(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    if (m_SkipObject) m_SkipObject->SetActive(true);
    m_Anim->SetMaterialArray(m_SentCards);
    m_Anim->SetArousalFlag(false);
    m_Anim->SetFeverFlg(false);
    m_Anim->SetLimitBreakFlg(false);
    m_Anim->SetPremiumLimitBreakFlag(false);
    m_Anim->SetGenerateFlag(true, m_bGenerateCompleted);
    m_Anim->SetBaseChara(std::make_shared<CardData>(CardSaleRules::kGeneratedCard, 1));
    m_Anim->Play();
    m_State = eState::eWaitGenerateAnim;
}

void CardSaleManager::OnClickSkipButton() {
    if (m_State == eState::eWaitGenerateAnim) m_Anim->OnClickSkipButton();
}

void CardSaleManager::UpdateWaitGenerateAnim() {
    if (m_Anim->IsPlaying()) return;
    if (m_SkipObject) m_SkipObject->SetActive(false);
    // A full gauge starts again from nothing: 110 of 100 becomes 0, not 10. This stands until
    // CallbackGetGenerateInfo brings the server's figures.
    if (m_GenerateValue >= m_NeedGenerateValue) m_GenerateValue = 0;
    m_Slots.Clear();
    m_EditObject->SetActive(true);
    RebuildList();
    UpdateUnitsDisp();
    KickGetGenerateInfo();
}

// During setup the state stays eSetup and no busy sign is raised. A retry arrives from the
// question's state, so it waits in eWaitGetGenerateInfo even when the first request was made
// during setup.
void CardSaleManager::KickGetGenerateInfo() {
    if (m_State != eState::eSetup) kit::ShowBusy(true);
    m_State = m_State == eState::eSetup ? eState::eSetup : eState::eWaitGetGenerateInfo;
    GameServer::Commander::Getgenerateinfo(Bind(this, &CardSaleManager::CallbackGetGenerateInfo),
                                           GameServer::eRetry::None);
}

void CardSaleManager::CallbackGetGenerateInfo(const GenerateInfoReply& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
            LoadAnimManager::Instance->FadeOut(true);
        OpenRetry(eRequest::eGenerateInfo, kRetryQuestion, "通信エラー");
        return;
    }
    // The server's figures replace the progress that was added up locally, so a difference between
    // the two lasts no longer than this reply.
    m_NeedGenerateValue = reply.requireCount;
    m_GenerateValue = reply.useCount;
    m_Modal.End();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
    // The gauge and the value still needed follow the new progress at once.
    UpdateUnitsDisp();
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
        LoadAnimManager::Instance->FadeOut(true);
}

}  // namespace tw
