// The gacha screen's draw: the confirm window, the capacity test, the request, the drawn things written into the
// player's records, the favourites, the presentation, the result screen, and the draw errors.
#include <fmt/format.h>

#include "game/core/ConnectionError.h"
#include "game/core/assets/SharedIcons.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/GearData.h"
#include "game/master/LevelParam.h"
#include "game/master/item_param.h"
#include "game/net/GameServer.h"
#include "game/shop/gacha/GetCardTableManager.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/shop/gacha/ShopGachaConfirmWindow.h"
#include "game/shop/gacha/ShopGachaDetailController.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ItemParam.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/cards.h"
#include "messages/gacha.h"
#include "messages/shop.h"

namespace tw {
namespace {

using eAnswer = ShopGachaConfirmWindow::eAnswer;
using eResultAnswer = GetCardTableManager::eAnswer;

bool IsTutorial() {
    return static_cast<bool>(TutorialMainManager::Instance());
}

}  // namespace

// ---- The confirm window ----

// The draw buttons act only while the screen is idle: a page's cover does not block them while it comes.
void ShopGachaManager::OnClickGachaButton(Ref<SceneObject> button) {
    const ShopGachaDispData* row = SelectedRow();
    if (m_State != eState::eMain || !row || !button) return;
    const bool isMulti = button->Name() == "MultiButton";
    if (!isMulti && button->Name() != "SingleButton") return;
    const ShopGachaList::Gachas& gachas = m_RDHGachaGetList.gachas;
    const auto gacha =
        isMulti ? ShopGachaList::GetMultiGacha(gachas, row->Order) : ShopGachaList::GetSingleGacha(gachas, row->Order);
    if (!gacha) return;
    OpenConfirm(gacha, eState::eFromMainConfirm);
    TutorialMainManager::AdvanceFrom(TutorialMainManager::eState::eGacha_04_TouchLeftGachaButton);
}

// The gacha is kept in m_ConfirmGacha before the window opens, because UpdateConfirm draws from it
// on a yes and UpdateDispResult passes it in again on a retry. Both ways in share this method;
// `next` tells them apart and is also the state that waits for the answer.
void ShopGachaManager::OpenConfirm(const std::shared_ptr<RDHTypes::Gacha>& gacha, eState next) {
    m_ConfirmGacha = gacha;
    m_ConfirmWindow->UpdateData(*gacha);
    // Asked from the result screen, the window goes on the UiFrontGame layer instead of the
    // modal's usual one, as the result is still standing at that moment.
    m_Modal.Open(*m_ConfirmWindow,
                 next == eState::eFromDispResultConfirm ? clsCommonDefine::UiFrontGame : ScreenModal::kLayer);
    // m_State moves on as soon as the draw starts, so the origin is kept separately. StartDraw and
    // CardLimitOverError read it to choose between the list's states and the result screen's.
    m_ConfirmFrom = next;
    m_State = next;
}

// Polled while the window is open; no answer yet means trying again on the next call. An answer
// other than yes leads back to where the window was opened, and nothing has been sent by then.
void ShopGachaManager::UpdateConfirm() {
    const auto answer = m_Modal.Answer(*m_ConfirmWindow, {eAnswer::eYes});
    if (!answer) return;
    const bool fromResult = m_State == eState::eFromDispResultConfirm;
    if (*answer != eAnswer::eYes) {
        m_State = fromResult ? eState::eDispResult : eState::eMain;
        return;
    }
    StartDraw(*m_ConfirmGacha);
}

// The limit is the level's commander_max plus the player's extra capacity, and a missing record
// counts as 0. The comparison is strict: with a limit of 50, a lord with 50 commanders may still
// draw and one with 51 may not. The size of the coming draw plays no part.
bool ShopGachaManager::IsCardCapacityOver() const {
    const LevelParam::Ptr level = LevelParam::Get(PlayerData().level);
    const auto& player = GlobalData::GetInstance().playerGet;
    const int capacity = (level ? level->commander_max : 0) + (player ? player->extraCommanderCapacity : 0);
    return OwnedCards().GetCardNum() > capacity;
}

/// Which draw the gacha's price asks for: one draw, the point ten-draw or a ticket draw. A gacha without a price
/// asks for none, and the screen goes back to where the window was opened from.
void ShopGachaManager::StartDraw(const RDHTypes::Gacha& g) {
    // The order of the tests settles a gacha that carries several prices: gems come first, then
    // points, then the ticket. One with both ryo and a ticketId is therefore a gem draw.
    const bool isGems = g.ryo >= 1 || g.firstRyo >= 1;
    const bool isOnePoint = g.friendPoint >= 1 && g.friendPoint <= ShopGachaList::GACHA_POINT_PER_DRAW;
    int draws = 1;
    if (isGems || isOnePoint) {
        draws = 1;
    } else if (g.friendPoint > ShopGachaList::GACHA_POINT_PER_DRAW) {
        // The number of point draws follows from the points that the player holds, not from the
        // gacha's own price. In the other cases the count sent is 1, a gem multi-draw included,
        // since the gacha's id already tells the server which draw it is.
        draws = ShopGachaList::PointDrawCount(PlayerData().friendPoint);
    } else if (g.ticketId < 1) {
        m_Modal.End();
        m_State = m_ConfirmFrom == eState::eFromDispResultConfirm ? eState::eDispResult : eState::eMain;
        return;
    }
    // Tested before the animation is reset and the busy sign shown, so a refusal has neither to
    // undo.
    if (IsCardCapacityOver()) return CardLimitOverError();
    if (ShopGachaAnimManager::Get()) {
        // The reset has to precede the request: TakeDrawnThings queues the drawn commanders with
        // SetCardData once the reply is in, and a later Setup would drop them.
        ShopGachaAnimManager::Get()->Setup();
        // Gem draws and pure ticket draws get the rare presentation; a draw with a point price and
        // no gem price gets the free one.
        const bool isRare = g.ryo > 0 || g.firstRyo > 0 || (g.ticketId >= 1 && !isGems && g.friendPoint <= 0);
        ShopGachaAnimManager::Get()->SetAnimKind(isRare ? ShopGachaAnimManager::eKind::eRare
                                                        : ShopGachaAnimManager::eKind::eFree);
    }
    kit::ShowBusy(true);
    m_State = m_ConfirmFrom == eState::eFromDispResultConfirm ? eState::eWaitFromDispResultGachaPlay
                                                              : eState::eWaitMainGachaPlay;
    if (IsTutorial()) return;  // The tutorial's draw is simulated in the waiting state.
    // The ticket is passed on only when it is really what pays, because a ticket id above 0 makes
    // KickPlayGacha ask for a reload of the list.
    KickPlayGacha(g.id, draws, g.limit_num, isGems || g.friendPoint > 0 ? 0 : g.ticketId);
}

void ShopGachaManager::CardLimitOverError() {
    m_Modal.OpenMessage(GameMessage::Get(Msg::CardLimitOver));
    m_State = m_ConfirmFrom == eState::eFromDispResultConfirm ? eState::eFromDispResultCardLimitOver
                                                              : eState::eFromMainCardLimitOver;
}

// One handler serves both refusals. The state itself still says where the draw was asked for, so
// it is read before it is overwritten.
void ShopGachaManager::UpdateCardLimitOver() {
    if (!m_Modal.MessageDone()) return;
    m_State = m_State == eState::eFromDispResultCardLimitOver ? eState::eDispResult : eState::eMain;
}

// ---- The tutorial's draw ----

/// The tutorial sends nothing: each draw is the commander that the tutorial picks, new to the lord.
void ShopGachaManager::UpdateTutorialDraw() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    if (!tutorial) return;
    kit::ShowBusy(false);
    tutorial->HideCircleScope(false);
    const auto card = std::make_shared<CardData>(tutorial->GetGachaID(), 1);
    if (const Ref<ShopGachaAnimManager> anim = ShopGachaAnimManager::Get()) anim->SetCardData(card, true);
    // The list must not be empty, as UpdateWaitAnimation runs the animation only while it holds a
    // card.
    m_GetCardList = {card};
    m_GetGachaPresentList.clear();
    if (const Ref<ShopGachaAnimManager> anim = ShopGachaAnimManager::Get()) anim->Play();
    SetScreenShown(false);
    if (m_Result) m_Result->Object()->SetActive(false);
    m_Modal.End();
    m_State = eState::eWaitAnimation;
}

/// Until the tutorial reaches its explanation it draws again; then the lord goes back to the town.
void ShopGachaManager::UpdateTutorialAfterDraw() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    if (tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::eGacha_07_Explanation)) {
        SetScreenShown(true);
        m_State = eState::eMain;
        OnClickCloseButton();
        return;
    }
    // Resets the animation and returns to the waiting state, where the next simulated draw starts
    // as if a retry had been confirmed.
    if (const Ref<ShopGachaAnimManager> anim = ShopGachaAnimManager::Get()) anim->Setup();
    kit::ShowBusy(true);
    m_State = eState::eWaitFromDispResultGachaPlay;
}

// ---- The request and its reply ----

// The reload flag of an earlier draw stays when this one fails: it is set only once the reply has succeeded.
void ShopGachaManager::KickPlayGacha(int id, int num, int limitNum, int ticketID) {
    GameServer::Gacha::Play(
        [self = Ref<ShopGachaManager>(this), reload = limitNum > 0 || ticketID > 0](RDHBase& base) {
            // The reply can come after the screen is destroyed, so the reference is tested before
            // anything else.
            if (!self) return;
            auto& reply = static_cast<RDHGachaPlay&>(base);
            if (reload && !reply.IsErrorHappened() && reply.Succeeded()) self->m_GachaListReload = true;
            self->CallbackPlayGacha(reply);
        },
        {.id = id, .cnt = num}, GameServer::eRetry::None);
}

// Handles three outcomes in order: a reply that nobody waits for, a failure, and a success. Until
// success is certain, the card and present lists stay untouched, because after a failed retry the
// old result screen is shown again.
void ShopGachaManager::CallbackPlayGacha(RDHGachaPlay& reply) {
    // A screen ended while the draw was on its way, as another mode took the screen, presents nothing; the draw
    // that the server made is the lord's all the same.
    if (m_State != eState::eWaitMainGachaPlay && m_State != eState::eWaitFromDispResultGachaPlay) {
        if (!reply.IsErrorHappened() && reply.Succeeded()) {
            TakeDrawnThings(reply);
            // Nobody is left to play the cards that were queued for it.
            if (const Ref<ShopGachaAnimManager> anim = ShopGachaAnimManager::Instance) anim->Setup();
        }
        return;
    }
    kit::ShowBusy(false);
    const bool fromResult = m_State == eState::eWaitFromDispResultGachaPlay;
    // The limit has its own state because its message ends in a reload of the list instead of a
    // plain return. The result code counts only when the connection itself did not fail.
    if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::GACHA_COUNT_EXCEEDED) {
        return ShowDrawError(GameMessage::Get(Msg::ShopGachaLimitErrorMessage), eState::eGachaLimitError);
    }
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        std::string text;
        if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::GACHA_NOT_AVAILABLE) {
            text = GameMessage::Get(Msg::GachaPlayNotAvailable);
        } else {
            // The general text ends with the numeric result code, and a connection failure adds
            // its own message on a second line.
            text = GameMessage::Get(Msg::ShopGachaErrorMessage) + std::to_string(static_cast<int>(reply.resultCode));
            if (reply.IsErrorHappened()) text += "\n" + reply.GetNetErrorMsg();
        }
        return ShowDrawError(text, fromResult ? eState::eFromDispResultGachaError : eState::eGachaError);
    }
    // The lists that the result screen shows change only now that the draw has succeeded.
    m_GetCardList.clear();
    m_GetGachaPresentList.clear();
    // TakeDrawnThings appends to both lists, so it has to come after the clearing. It also has to
    // come before ShowHoldings and the detail panel, which would otherwise show the amounts from
    // before the draw.
    TakeDrawnThings(reply);
    ShowHoldings();
    if (m_Detail) m_Detail->SetDispData(SelectedRow());
    SetScreenShown(false);
    if (m_Result) m_Result->Object()->SetActive(false);
    m_Modal.End();
    // Overwritten by each successful draw, unlike m_GachaListReload, which once set is not reset
    // by later draws.
    m_GachaListRefresh = reply.refresh == 1;
    // Asked after TakeDrawnThings, which is where the new commanders are put forward as
    // favourites. The presentation waits until the server has accepted them.
    if (OwnedCards().NeedSetAutoFavorite()) {
        m_State = eState::eSetAutoFavorites;
        return;
    }
    StartIconLoads();
}

// Writes a successful reply into the player's records and fills the lists for the result screen.
// It neither touches m_State nor shows anything, so the callback can also use it for a draw whose
// screen has ended.
void ShopGachaManager::TakeDrawnThings(const RDHGachaPlay& reply) {
    constexpr size_t kGridCards = 10;
    CardManager& cards = OwnedCards();
    for (size_t i = 0; i < reply.commanders.size(); ++i) {
        const auto card = std::make_shared<CardData>(reply.commanders[i]);
        // Whether the commander is new has to be asked before it is added. When the same one comes
        // twice in a draw, the second is asked about with the first already added.
        if (ShopGachaAnimManager::Get()) ShopGachaAnimManager::Get()->SetCardData(card, !cards.IsGotCard(card->cardID));
        cards.Add(card);
        cards.AddAutoFavorite(card);
        m_GetCardList.push_back(card);
        // The first ten commanders fill the grid, and those after them are listed among the
        // presents as well. With 11 commanders, m_GetCardList holds 11 and the present list gets
        // the one at index 10.
        if (i >= kGridCards) m_GetGachaPresentList.push_back({.type = GachaPresentInfo::eType::Card, .card = card});
    }
    for (const RDHTypes::DeckGear& gear : reply.gears) {
        OwnedGear().Add(std::make_shared<GearData>(gear));
        m_GetGachaPresentList.push_back({.type = GachaPresentInfo::eType::Gear, .gear = gear});
    }
    for (const RDHTypes::DeckItem& item : reply.playersItems) {
        AddGachaPresentList(item);
        // m_HeldItems still holds the amounts from before this draw, as it is replaced further
        // down. A ticket that the player had none of therefore asks for a reload; after the
        // replacement this test would no longer see that it is new.
        if (item_param::GetType(item.itemId) == item_param::eType::e_GachaTicket && HeldItemCount(item.itemId) < 1) {
            m_GachaListReload = true;
        }
    }
    PlayerDataManager& player = PlayerData();
    player.ryo = reply.Ryo();
    // A reply without the points or the items leaves what the player holds as it was.
    if (reply.friendPoint) player.friendPoint = *reply.friendPoint;
    // The reply brings the complete item list, so both copies are replaced rather than added to.
    if (reply.resultItems) {
        m_HeldItems = *reply.resultItems;
        if (ItemParam::Instance) {
            ItemParam::Instance->Clear();
            ItemParam::Instance->Set(*reply.resultItems);
        }
    }
}

// Ordinary items get an entry each, while tickets of one kind share an entry. Three reply items
// with the same ticket id give one entry whose getGachaTicketNum has gone up by three; it counts
// the reply's items, not the amount inside each.
void ShopGachaManager::AddGachaPresentList(const RDHTypes::DeckItem& item) {
    if (item_param::GetType(item.itemId) != item_param::eType::e_GachaTicket) {
        m_GetGachaPresentList.push_back({.type = GachaPresentInfo::eType::Item, .item = item});
        return;
    }
    auto entry = std::ranges::find_if(m_GetGachaPresentList, [&](const GachaPresentInfo& present) {
        // The type is tested first because card and gear entries have an item field too, which
        // they leave unset.
        return present.type == GachaPresentInfo::eType::Item && present.item.itemId == item.itemId;
    });
    if (entry == m_GetGachaPresentList.end()) {
        m_GetGachaPresentList.push_back({.type = GachaPresentInfo::eType::Item, .item = item});
        // push_back may move the vector's storage, so the iterator is taken anew.
        entry = std::prev(m_GetGachaPresentList.end());
    }
    ++entry->getGachaTicketNum;
}

// The reload flag stays as an earlier draw left it: a failed draw has changed nothing.
void ShopGachaManager::ShowDrawError(const std::string& text, eState state) {
    m_Modal.OpenMessage(text, clsCommonDefine::UiFrontGame);
    m_State = state;
}

void ShopGachaManager::UpdateGachaError() {
    if (!m_Modal.MessageDone()) return;
    switch (m_State) {
        case eState::eFromDispResultGachaError: m_State = eState::eDispResult; return;
        case eState::eGachaLimitError:
            // The list on screen no longer matches what the server allows, so it is loaded again
            // even though nothing was drawn.
            m_GachaListReload = true;
            m_State = eState::eStartLoadAnimRefresh;
            return;
        default: m_State = eState::eMain; return;
    }
}

// ---- The favourites ----

void ShopGachaManager::UpdateSetAutoFavorites() {
    kit::ShowBusy(true);
    OwnedCards().KickFavorites([self = Ref<ShopGachaManager>(this)](RDHBase& reply) {
        if (self) self->CallbackSetAutoFavorites(reply);
    });
    m_State = eState::eWaitSetAutoFavorites;
}

void ShopGachaManager::CallbackSetAutoFavorites(RDHBase& reply) {
    if (m_State != eState::eWaitSetAutoFavorites) return;
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorSetAutoFavorites;
        return;
    }
    StartIconLoads();
}

// A failure leads back to sending the favourites again, for as long as it takes. The drawn
// commanders are already recorded, and the presentation starts only after a success.
void ShopGachaManager::UpdateErrorSetAutoFavorites() {
    if (m_Modal.MessageDone()) m_State = eState::eSetAutoFavorites;
}

// ---- The presentation and the result ----

void ShopGachaManager::StartIconLoads() {
    SharedIcons::Load();
    m_State = eState::eWaitLoadTextureBeforeGachaPlay;
}

// Called repeatedly until the shared icons are built; only then does the animation start.
void ShopGachaManager::UpdateWaitLoadTextureBeforeGachaPlay() {
    if (!SharedIcons::BuildWhenLoaded()) return;
    // A reply without a commander has nothing to reveal: the result screen shows what else it brought.
    if (m_GetCardList.empty() || !ShopGachaAnimManager::Get()) {
        m_State = eState::eWaitAnimation;
        return;
    }
    ShopGachaAnimManager::Get()->Play();
    m_State = eState::eWaitAnimation;
}

void ShopGachaManager::UpdateWaitAnimation() {
    // The same two conditions decided whether Play was called, so a draw that had nothing to play
    // passes straight through.
    if (ShopGachaAnimManager::Get() && !m_GetCardList.empty()) {
        ShopGachaAnimManager::Get()->UpdateMain();
        if (!ShopGachaAnimManager::Get()->IsIdle()) return;
    }
    if (IsTutorial()) return UpdateTutorialAfterDraw();
    // The result screen is left out only for exactly one commander without presents, which the
    // animation has already shown. One commander and a ticket, or items alone, do open it.
    if (m_GetCardList.size() > 1 || !m_GetGachaPresentList.empty() || m_GetCardList.empty()) {
        m_Result->SetCardDataList(m_GetCardList, m_GetGachaPresentList, m_GachaListRefresh);
        m_Result->SetLimitedCommanderID(m_ConfirmGacha ? m_ConfirmGacha->limited_commander_id : 0);
        m_Result->Object()->SetActive(true);
        m_Result->Setup();
        m_State = eState::eDispResult;
        std::vector<int> drawn;
        for (const CardPtr& card : m_GetCardList) drawn.push_back(card->cardID);
        TutorialMainManager::StartSpecialBushoChapter(drawn);
        return;
    }
    SetScreenShown(true);
    m_State = m_GachaListReload ? eState::eStartLoadAnimRefresh : eState::eMain;
}

// Back and confirm both leave the result. Retry keeps it standing beneath the confirm window, so
// that a no can return to it.
void ShopGachaManager::UpdateDispResult() {
    m_Result->UpdateMain();
    switch (m_Result->GetAnswer()) {
        case eResultAnswer::eBack:
        case eResultAnswer::eConfirm:
            m_Result->Object()->SetActive(false);
            SetScreenShown(true);
            m_State = m_GachaListRefresh || m_GachaListReload ? eState::eStartLoadAnimRefresh : eState::eMain;
            return;
        case eResultAnswer::eRetry:
            if (m_ConfirmGacha) OpenConfirm(m_ConfirmGacha, eState::eFromDispResultConfirm);
            return;
        default: return;
    }
}

void ShopGachaManager::UpdateStartLoadAnimRefresh() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_State = eState::eWaitLoadAnimRefresh;
}

// Waits for the loading cover to close, or goes on at once without a LoadAnimManager. The state is
// not changed afterwards: the move state tells the castle to enter the screen again.
void ShopGachaManager::UpdateWaitLoadAnimRefresh() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    if (m_GachaListReload) {
        if (m_Result) m_Result->Object()->SetActive(false);
        SetScreenShown(true);
    }
    m_MoveState = MOVE_LIST;
}

}  // namespace tw
