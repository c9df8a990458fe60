// The enhancement screen's requests, what their replies change, and the presentation that follows them.
#include "game/cards/SpokenForCards.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/enpower/CardEnpowerBaseDispController.h"
#include "game/cards/enpower/CardEnpowerManager.h"
#include "game/core/ConnectionError.h"
#include "game/core/SoundManager.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/ui/ConfirmWindow.h"
#include "messages/card_enpower.h"
#include "widgets/Label.h"

namespace tw {

namespace {

// One fade length serves both directions: StartPresentation fades the music out, and
// UpdateWaitAnimation brings it back.
constexpr float kMusicFadeSec = 1;

void FadeMusic(float volume) {
    if (SoundManager::Instance) SoundManager::Instance->SetVolumBgm(volume, kMusicFadeSec);
}

}  // namespace

// ---- Enhancement ----

void CardEnpowerManager::KickCommanderPowerUp() {
    // The base and the materials are remembered at sending time, because the reply comes later and
    // StartPresentation empties the slots. RemoveSpent and the animation work from this list,
    // which holds no empty entries.
    m_SentBase = m_BaseCardData;
    m_SentMaterials.clear();
    for (const CardPtr& card : m_Materials.Cards()) {
        if (card) m_SentMaterials.push_back(card);
    }
    PowerupBody body;
    body.foodTotal = static_cast<int>(PlayerData().kome);
    body.baseCommander = m_SentBase->managementID;
    body.manageIds = m_Materials.ManageIds();
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // The state is set before the request goes out. Set afterwards, it would overwrite whatever
    // state the callback chose if that ran at once.
    m_State = eState::eWaitCommanderPowerUp;
    GameServer::Commander::Powerup(Bind(this, &CardEnpowerManager::CallbackCommanderPowerUP), body,
                                   GameServer::eRetry::None);
}

// The checks run from the transport inwards: a failed connection first, then the one result with a
// message of its own, then any other refusal. Player data, cards and save are touched only after
// all of them have passed.
void CardEnpowerManager::CallbackCommanderPowerUP(const RDHCommanderPowerup& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) {
        // After a timeout it is unknown whether the server has already spent the materials, so the
        // player gets a message and not the question that would send the request again.
        if (KWwww::Instance().error() == KWwww::eError::Timeout) {
            m_Modal.OpenMessage(GameMessage::Get(Msg::CardEnpower_API_Error_Timeout));
            m_State = eState::eErrorNotExistCardofCommanderPowerUp;
            return;
        }
        OpenRetry();
        return;
    }
    if (reply.GetResult() == GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST) {
        m_Modal.OpenMessage(GameMessage::Get(Msg::CardEnpower_API_Error_ManageIDNotExist));
        m_State = eState::eErrorNotExistCardofCommanderPowerUp;
        return;
    }
    if (!reply.Succeeded()) {
        OpenRetry();
        return;
    }
    m_Modal.End();
    m_IconList->ResetScroll();
    // The reply carries the new total, not the cost, so it is passed on as it is and nothing is
    // subtracted here.
    PlayerData().UpdateKome(reply.foodTotal);
    UpdateRiceDisp();
    // This pointer keeps the old card object for the presentation. ReplaceInCollection puts a new
    // object in its place and does not alter the old one, so the level before the enhancement can
    // still be read from it.
    const CardPtr before = m_SentBase;
    const CardPtr result = ReplaceInCollection(reply.card);
    RemoveSpent();
    if (reply.limitbreak == 1) ++PlayerData().limitBreakCount;
    // The save follows the whole reply, so that it never holds spent cards or the old base.
    LocalSaveDataManager::Instance().SaveBoth();
    m_ResultCard = result;
    StartPresentation(before,
                      {.fever = reply.success == 1,
                       .limitBreak = reply.limitbreak == 1,
                       .premiumLimitBreak = reply.p_limitbreak == 1,
                       .sPremiumLimitBreak = reply.sp_limitbreak == 1},
                      nullptr);
}

// Shared by connection errors other than a timeout and by refusals without a message of their own.
// It only opens the question; UpdateErrorCommanderPowerUp reads the answer in the state set here.
void CardEnpowerManager::OpenRetry() {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetText(GameMessage::Get(Msg::CardEnpower_API_Error_Message));
    confirm.SetSubTitle(GameMessage::Get(Msg::CardEnpower_API_Error_Title));
    m_Modal.OpenConfirm();
    m_State = eState::eErrorCommanderPowerUp;
}

// The same materials go again; a no keeps them in their slots.
void CardEnpowerManager::UpdateErrorCommanderPowerUp() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
    if (!answer) return;
    if (*answer != ConfirmWindow::eAnswer::eYes) {
        m_State = eState::eSelectMaterial;
        return;
    }
    // A failed reply leaves the base and the slots as they were, so the whole request can be built
    // again from them, with the current rice total.
    KickCommanderPowerUp();
}

// ---- Arousal ----

void CardEnpowerManager::KickCommanderArousal() {
    m_SentBase = m_BaseCardData;
    m_SentMaterials.clear();
    for (const CardPtr& card : m_Materials.Cards()) {
        if (card) m_SentMaterials.push_back(card);
    }
    ArousalBody body;
    body.baseCommander = m_SentBase->managementID;
    body.manageIds = m_Materials.ManageIds();
    // The kind is settled once, before sending, and travels with the callback. The reply is then
    // read as the answer to the request that was really made, whatever the base is by then.
    const bool special = EnpowerRules::IsSpecialArousalBase(*m_SentBase);
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eWaitCommanderArousal;
    const auto callback = [self = Ref<CardEnpowerManager>(this), special](CardReply& reply) {
        // The reply is dropped if the reference no longer leads to a manager.
        if (self) self->CallbackCommanderArousal(reply, special);
    };
    if (special) {
        GameServer::Commander::Special_Arousal(callback, body, GameServer::eRetry::None);
    } else {
        GameServer::Commander::Arousal(callback, body, GameServer::eRetry::None);
    }
}

void CardEnpowerManager::CallbackCommanderArousal(const CardReply& reply, bool special) {
    kit::ShowBusy(false);
    // Every failure ends in a message here; unlike the enhancement, there is no question that
    // sends the request again. The result code is read only when the connection itself worked,
    // otherwise the general connection text stays.
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        std::string text = kConnectionErrorText;
        if (!reply.IsErrorHappened() && reply.GetResult() == GameServer::eResult::COMMANDER_AROUSAL_ERROR) {
            text = GameMessage::Get(Msg::CardEnpower_API_Error_Message_Aroused);
        } else if (!reply.IsErrorHappened() && !special &&
                   reply.GetResult() == GameServer::eResult::COMMANDER_AROUSAL_ERROR_USAGI) {
            text = GameMessage::Get(Msg::CardEnpower_API_Error_Message_Arousal_Usagi);
        }
        // The dimmer that the confirmation left up stays behind the message: lifted and asked for again in one frame,
        // it would still be fading out and refuse to come back.
        m_Modal.OpenMessage(text);
        // The slots have not been cleared, so the player returns to the same selection.
        m_ErrorReturnState = eState::eSelectMaterial;
        m_State = eState::eErrorCommanderArousal;
        return;
    }
    m_Modal.End();
    const CardPtr before = m_SentBase;
    CardPtr switchCard;
    // A special request can also succeed without completing the arousal. A reply with arousal 0
    // keeps its management id and takes the other branch as an update of the same card; with
    // arousal 1 the card is exchanged.
    if (special && reply.card.arousal >= 1) {
        // The base has turned into another card with a management id of its own.
        switchCard = std::make_shared<CardData>(reply.card);
        // Replacing by management id would not find the old card here, as the new one has a
        // different id. So the old card is taken out, the new one is added, and deck slots that
        // point to the old object are switched over.
        OwnedCards().Remove(before);
        OwnedCards().Add(switchCard);
        for (auto& deck : PlayerData().unitDataArray) std::ranges::replace(deck, before, switchCard);
        m_ResultCard = switchCard;
    } else {
        m_ResultCard = ReplaceInCollection(reply.card);
    }
    RemoveSpent();
    LocalSaveDataManager::Instance().SaveBoth();
    StartPresentation(before, {.arousal = reply.card.arousal > 0}, switchCard);
}

// ---- What a reply changes ----

CardPtr CardEnpowerManager::ReplaceInCollection(const RDHTypes::DeckCard& record) {
    const CardPtr card = std::make_shared<CardData>(record);
    // The old card must be looked up before Replace, since afterwards the same id leads to the new
    // object and the favourite mark would be lost.
    const CardPtr old = OwnedCards().GetCardDataByManageId(card->managementID);
    if (old) card->isFavorite = old->isFavorite;
    OwnedCards().Replace(card);
    // Decks hold pointers of their own, so replacing the card in the collection alone would leave
    // them with the old level and experience. Empty slots are passed over.
    for (auto& deck : PlayerData().unitDataArray) {
        for (CardPtr& slot : deck) {
            if (slot && slot->managementID == card->managementID) slot = card;
        }
    }
    return card;
}

void CardEnpowerManager::RemoveSpent() {
    // Goes by the list made at sending time, not by the slots. The list is not emptied, because
    // StartPresentation still hands it to the animation.
    for (const CardPtr& card : m_SentMaterials) OwnedCards().Remove(card);
}

// ---- The presentation ----

void CardEnpowerManager::StartPresentation(const CardPtr& before, const CardEnpowerAnimManager::Flags& flags,
                                           const CardPtr& switchCard) {
    m_bLockBaseCardMaxLv = false;
    // The slots can be emptied before the animation starts, since it gets the cards from
    // m_SentMaterials. Clearing comes before UpdateMaterialDisp so that the display is drawn from
    // empty slots.
    m_Materials.Clear();
    UpdateMaterialDisp();
    SetDecideEnabled(false);
    ShowMaterialPanel(false, false);
    m_LabelExplain->Object()->SetActive(false);
    m_EditObject->SetActive(false);
    // The blocker and the skip button stay up through the flight and the count-up;
    // FinishPresentation takes both down.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    if (m_SkipObject) m_SkipObject->SetActive(true);
    FadeMusic(0);
    m_Anim->Play(before, m_SentMaterials, flags, switchCard);
    m_State = eState::eWaitAnimation;
}

void CardEnpowerManager::UpdateWaitAnimation() {
    if (m_Anim->IsPlaying()) return;
    FadeMusic(1);
    m_EditObject->SetActive(true);
    // Until this point m_BaseCardData is still the card from before the request. The list and the
    // level display below must be built from the new one.
    m_BaseCardData = m_ResultCard;
    // During the count-up no card shows a mark: a commander away on a search neither, or it would read 探索中
    // here and 出撃 (the deck's mark, which comes first) once the count has ended.
    m_IconList->SetSortieCardArray({});
    m_IconList->SetLordCardArray({});
    m_IconList->SetSearchCardArray({});
    m_IconList->SetEnpowerMaterialCardArray(std::nullopt);
    // The work is in the call itself, which is repeated until it returns false; only then is the
    // list created.
    while (m_IconList->SetEnpowerBaseCard(m_BaseCardData)) {
    }
    m_IconList->CreateCardList();
    m_IconList->SetupRoop();
    m_IconList->Sort(m_Order.Key(), m_IconList->GetSortType());
    m_IconList->UpdateCard();
    if (m_Page == ePage::eEnpower) {
        // The cap is worked out from the new card, so a limit break just gained already counts in
        // it.
        m_BaseDispController->SetNextData(m_BaseCardData, EnpowerRules::GetBaseMaxLv(*m_BaseCardData));
        m_BaseDispController->StartDirection();
        m_State = eState::eWaitLvUPDirection;
    } else {
        m_BaseDispController->UpdateData(m_BaseCardData, false);
        m_State = eState::eWaitArousalAfter;
    }
}

void CardEnpowerManager::OnClickSkipButton() {
    // One tap skips one part: the flight first, then the count-up.
    if (m_State == eState::eWaitAnimation) {
        m_Anim->Skip();
        // Called directly so that the count-up can begin with this same tap. It checks IsPlaying
        // again and does nothing if the animation has not ended. The return keeps the tap from
        // skipping the count-up as well.
        UpdateWaitAnimation();
        return;
    }
    if (m_State == eState::eWaitLvUPDirection && m_BaseDispController->IsPlayDirection()) {
        m_BaseDispController->SkipDirection();
        UpdateWaitLvUPDirection();
    }
}

void CardEnpowerManager::UpdateWaitLvUPDirection() {
    if (m_BaseDispController->IsPlayDirection()) return;
    FinishPresentation();
}

void CardEnpowerManager::FinishPresentation() {
    if (m_SkipObject) m_SkipObject->SetActive(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_BaseDispController->UpdateData(m_BaseCardData, m_Page == ePage::eEnpower);
    m_BaseDispController->UpdateNumbers(0, m_BaseCardData->useBeforeArousalCardID);
    // The three arrays are read again because the reply has replaced the base object and removed
    // spent cards. The list's own arrays were emptied before the count-up and need filling again
    // before UpdateCard.
    m_SortieCardDataArray = SpokenForCards::InDecks();
    m_LordCardDataArray = SpokenForCards::TownLords();
    m_SearchCardDataArray = SpokenForCards::OnSearch();
    HandToList();
    m_IconList->UpdateCard();
    m_IconList->UpdateSelectedDisp();
    SetDecideCaption();
    m_NextState = eState::eSelectMaterial;
    OpenMaterialWindow();
    RecomputeLocks();
    UpdateMaterialDisp();
}

}  // namespace tw
