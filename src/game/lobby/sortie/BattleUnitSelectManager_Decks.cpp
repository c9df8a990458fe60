// Buying one more deck slot, through the gem shop when gems are short, and swapping two decks by dragging one card
// onto another.
#include <algorithm>

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "game/api/PlayerApi.h"
#include "game/core/scene/SwapManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/lobby/sortie/BattleUnitSelectCommanderDispController.h"
#include "game/lobby/sortie/BattleUnitSelectManager.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/cards.h"
#include "messages/sortie.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"

namespace tw {

namespace {

constexpr auto kDeckSlot = UseGemConfirmWindow::eDispState::eDeckLimitInclease;
/// The lifted copy draws over the strip.
constexpr int kDragCopyDepth = 3;

bool HasLeader(const std::vector<CardPtr>& deck) {
    return !deck.empty() && deck.front() && deck.front()->cardID > 0 && CardParam::Get(deck.front()->cardID);
}

}  // namespace

// ---- One more deck slot ----

void BattleUnitSelectManager::OpenDeckLimitInclease() {
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    window.SetupData(kDeckSlot);
    m_Modal.Open(window, ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eConfirmAddDeckLimit;
}

void BattleUnitSelectManager::UpdateConfirmAddDeckLimit() {
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    if (!*agreed) {
        m_State = eState::eMain;
        return;
    }
    if (PlayerData().ryo < GlobalData::GetInstance().GetAddDeckCost()) {
        // Bought or not, the shop comes back to the offer; it lifts the dimmer itself.
        m_Modal.LeaveDimmer();
        m_GemShopFlow.Open(Object(), m_RyoLabel, false);
        m_bGemFromSlot = true;
        m_State = eState::eGemShopFlow;
        return;
    }
    kit::ShowBusy(true);
    KickAddDeck();
    m_State = eState::eWaitAddDeckLimit;
}

void BattleUnitSelectManager::OnClickRyouButton() {
    if (m_State != eState::eMain) return;
    m_GemShopFlow.OpenNoConfirm(Object(), m_RyoLabel, {}, true);
    m_bGemFromSlot = false;
    m_State = eState::eGemShopFlow;
}

void BattleUnitSelectManager::UpdateGemShopFlow() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    m_Modal.End();
    m_RyoLabel->SetPlainText(std::to_string(PlayerData().ryo));
    if (m_bGemFromSlot) return OpenDeckLimitInclease();
    m_State = eState::eMain;
}

void BattleUnitSelectManager::KickAddDeck() {
    GameServer::Player::Increase_Deck_Capacity(Bind(this, &BattleUnitSelectManager::CallbackAddDeck),
                                               GameServer::eRetry::DialogCancel);
}

void BattleUnitSelectManager::CallbackAddDeck(RDHPlayerIncrease_Deck_Capacity& reply) {
    kit::ShowBusy(false);
    GlobalData& session = GlobalData::GetInstance();
    if (reply.IsErrorHappened()) return OpenError(GameMessage::Get(Msg::SortieCommunicationError));
    session.UpdateDeckExtra(reply.deckExtra);
    if (!reply.Succeeded()) return OpenError(eResultExtension::ToMessageString(reply.GetResult()));
    if (session.playerGet) session.playerGet->extraDeckCapacity = reply.extraDeckCapacity;
    PlayerDataManager& player = PlayerData();
    player.UpdateDeckCapacity();
    player.ryo = reply.Ryo();
    m_RyoLabel->SetPlainText(std::to_string(player.ryo));
    LocalSaveDataManager::Instance().Save(0);
    RefreshStrip();
    OpenError(GameMessage::Get(Msg::AddDeckSuccess, GameMessage::eKeyword::NUM1, std::to_string(session.GetDeckNum())));
}

// ---- Swapping two decks ----

void BattleUnitSelectManager::OnLongTouchCommander(Ref<SceneObject> pushed) {
    if (m_State != eState::eMain) return;
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    if (tutorial && tutorial->Object()->IsActiveInTree()) return;
    const int deck = PushedDeck(pushed);
    if (deck < 0) return;
    if (options.raidBattleReaderNo == deck + 1) return OpenError(GameMessage::Get(Msg::UnitSelectDontRemoveReader));
    if (!m_ButtonArray[deck - m_TopIndex]->IsSwapEnable()) return;
    m_SwapSelectDataIndex = deck;
    m_State = eState::eCommanderSwap;
    BattleUnitSelectCommanderDispController& card = *m_ButtonArray[deck - m_TopIndex];
    m_SwapManager->OnStartSwap(card.Object(), kDragCopyDepth, m_EditObject, false);
    // The copy only shows the card: nothing on it takes a touch, so that the drop finds the card beneath.
    if (const Ref<SceneObject>& copy = m_SwapManager->dragObject()) {
        for (const Ref<BoxCollider>& collider : copy->GetComponentsInChildren<BoxCollider>(Search::IncludeInactive)) {
            collider->SetEnabled(false);
        }
    }
    RefreshStrip();
    // The lifted card looks like one that cannot be chosen until it is dropped.
    card.UpdateState(deck, sortie::eDispState::eCantSelect);
}

void BattleUnitSelectManager::OnDragCommander(Ref<SceneObject> pushed) {
    if (m_State == eState::eMain) OnLongTouchCommander(std::move(pushed));
}

void BattleUnitSelectManager::OnReleaseCommander(Ref<SceneObject>) {
    if (m_State != eState::eCommanderSwap) return;
    const int source = std::exchange(m_SwapSelectDataIndex, -1);
    m_SwapEndFrame = Time::FrameCount();
    const int target = PushedDeck(UICamera::HitTest(UICamera::LastTouchPosition()));
    m_SwapManager->OnEndSwap();
    m_State = eState::eMain;
    // A drop outside the strip, or beyond the decks owned, only ends the drag.
    if (target >= 0 && target < GlobalData::GetInstance().GetDeckNum()) SwapDecks(source, target);
    if (m_State == eState::eMain) RefreshStrip();
}

// The exchange is checked before it is made, so that a refused one leaves nothing to undo. The sortie flags and the
// gear follow their decks; the server learns the new order with the next upload.
void BattleUnitSelectManager::SwapDecks(int source, int dest) {
    if (source == dest) return;
    PlayerDataManager& player = PlayerData();
    auto& decks = player.unitDataArray;
    if (source < 0 || dest < 0 || source >= std::ssize(decks) || dest >= std::ssize(decks)) return;
    std::vector<bool> leaders;
    for (const auto& deck : decks) leaders.push_back(HasLeader(deck));
    if (!sortie::CanSwapDecks(GatherFacts(), source, dest, options.raidBattleReaderNo - 1, leaders)) {
        return OpenError(GameMessage::Get(Msg::ErrorDeckSwap));
    }
    std::swap(decks[source], decks[dest]);
    m_Choice.Swap(source, dest);
    if (std::max(source, dest) < std::ssize(m_AtlasHandleArray)) {
        std::swap(m_AtlasHandleArray[source], m_AtlasHandleArray[dest]);
    }
    GearManager::Decks& gear = OwnedGear().GetDeckArray();
    const int needed = std::max(source, dest) + 1;
    if (std::ssize(gear) < needed) gear.resize(needed);
    std::swap(gear[source], gear[dest]);
    if (gear[source]) gear[source]->id = source;
    if (gear[dest]) gear[dest]->id = dest;
    m_bSwapped = true;
    LocalSaveDataManager::Instance().Save(0);
}

void BattleUnitSelectManager::UpdateCommanderSwapSetDecks() {
    kit::ShowBusy(true);
    m_State = eState::eWaitCommanderSwapSetDecks;
    KickSetDecks([this](RDHBase& reply) {
        kit::ShowBusy(false);
        if (!reply.IsErrorHappened() && reply.Succeeded()) return LeaveForDeckEditor();
        // The cover comes off and the swap stays pending for the next upload.
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
        OpenError(reply.IsErrorHappened() ? GameMessage::Get(Msg::SortieCommunicationError)
                                          : eResultExtension::ToMessageString(reply.GetResult()));
    });
}

}  // namespace tw
