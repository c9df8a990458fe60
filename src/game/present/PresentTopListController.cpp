#include "game/present/PresentTopListController.h"

#include <algorithm>

#include "game/core/ConnectionError.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/master/ABVersionParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/present/PresentGetWindow.h"
#include "game/present/PresentTaken.h"
#include "game/present/PresentTopCellController.h"
#include "game/present/PresentTopInfoWindow.h"
#include "game/present/PresentTreasureBoxSwitcher.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/title/TutorialConfirmWindows.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/presents.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;
using Kind = GameServer::ePresentKind;

/// A present's detail dims the whole box, its tabs and currency bar too, since the box waits on it; the windows that
/// follow from it, and a take of all that was refused, stand over the same dimmer.
constexpr ScreenModal::eLayer kDetailLayer = ScreenModal::eLayer::UiFrontGame;

}  // namespace

DEFINE_COMPONENT(PresentTopListController) {
    BINDS(m_InfoWindow, m_PresentGetWindow, m_TouchBlocker, m_PresentTreasureBoxSwitcher, m_LabelEmptyPresent);
    // The treasure tab has cells of its own.
    SETTINGS(m_ButtonArray, m_EstateDisp);
    HANDLERS(OnClickButton);
}

void PresentTopListController::Awake() {
    Super::Awake();
    m_Modal.SetBlocker(m_TouchBlocker);
    if (m_PresentTreasureBoxSwitcher)
        m_PresentTreasureBoxSwitcher->SetPage(Ref<PresentTopListController>(this), TabType());
}

PresentTreasureBoxSwitcher::ListType PresentTopListController::TabType() const {
    return IsTreasure() ? PresentTreasureBoxSwitcher::ListType::Treasure
                        : PresentTreasureBoxSwitcher::ListType::Present;
}

PresentList& PresentTopListController::List() {
    return GlobalData::GetInstance().presentList;
}

// ---- The list

void PresentTopListController::AfterSetup(CastleList::eState state) {
    if (state != ServedState()) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    m_AnswerState = eAnswerState::eUnknown;
    if (m_PresentTreasureBoxSwitcher) m_PresentTreasureBoxSwitcher->Init(TabType());
    ShowList();
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
    m_State = eState::eMain;
}

void PresentTopListController::AfterDelete() {
    // A window open as the menu closes goes with it, as the ally search's windows do; an answer still on its way is
    // no longer the page's.
    m_Modal.Dismiss();
    ++m_Visit;
    // The busy sign of a load is the page's own, and no answer will come to lower it; one of a request is lowered
    // by its late answer.
    if (WaitsForPictures()) kit::ShowBusy(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    ReleaseResources();
    m_State = eState::eMain;
}

void PresentTopListController::LayOutCells() {
    const int count = static_cast<int>(List().size());
    SetupRoop(count, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    // The panel measures the cells where they now stand, so that the first row rests at its top.
    ResetLoop();
}

void PresentTopListController::ShowList() {
    const int count = static_cast<int>(List().size());
    LayOutCells();
    for (int cell = 0; cell < CellCount(); ++cell) UpdateCell(cell, GetDataIndex(cell));
    if (m_ArrowController) {
        m_ArrowController->Show(count >= ARROW_MIN_SHOWN);
    }
    RefreshCounts();
}

void PresentTopListController::RefreshCounts() {
    if (m_PresentTreasureBoxSwitcher) m_PresentTreasureBoxSwitcher->UpdatePresentAndTreasureCount();
    if (m_LabelEmptyPresent) {
        m_LabelEmptyPresent->Object()->SetActive(List().empty());
        m_LabelEmptyPresent->SetText(GameMessage::Get(IsTreasure() ? Msg::TreasureBoxEmpty : Msg::PresentBoxEmpty));
    }
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
}

void PresentTopListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    PresentTopCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(List().size());
    cell.Object()->SetActive(shown);
    if (shown) cell.UpdateData(*List()[static_cast<size_t>(dataIndex)]);
}

// The yellow tab holds the presents and the pink one the boxes; the tab on show asks for nothing.
void PresentTopListController::OnChangeTab(eTabState tab) {
    if (!m_PresentTreasureBoxSwitcher) return;
    using ListType = PresentTreasureBoxSwitcher::ListType;
    if (tab == eTabState::ePink) m_PresentTreasureBoxSwitcher->ChangeList(ListType::Treasure);
    if (tab == eTabState::eYellow) m_PresentTreasureBoxSwitcher->ChangeList(ListType::Present);
}

void PresentTopListController::AskForTab(eAnswerState tab) {
    if (m_State == eState::eMain) m_AnswerState = tab;
}

int PresentTopListController::DataIndexOf(const Ref<SceneObject>& cell) const {
    const auto found =
        std::ranges::find_if(m_ButtonArray, [&](const auto& each) { return each->Object() == cell.Get(); });
    return found == m_ButtonArray.end() ? -1 : GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
}

// ---- The buttons

void PresentTopListController::OnClickButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain) return;
    const int data = DataIndexOf(cell);
    if (data < 0 || data >= static_cast<int>(List().size())) return;
    m_selectedDataIndex = data;
    m_Selected = List()[static_cast<size_t>(data)];
    // A box is opened at once.
    if (IsTreasure()) {
        if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
        return KickPresentBoxTake();
    }
    StartTake(false);
}

void PresentTopListController::OnButtonAllGet() {
    if (m_State != eState::eMain || List().empty()) return;
    if (!IsTreasure()) return StartTake(true);
    KickPresentBoxTakeMany();
}

void PresentTopListController::OnButtonGold() {
    if (m_State != eState::eMain) return;
    OnClickGoToGold();
}

void PresentTopListController::OnClickGoToGold() {
    recievedItems.clear();
    m_AnswerState = eAnswerState::ePointExchange;
}

// ---- The tip on gold

bool PresentTopListController::IsClosable() {
    // A window of the box, the receipt above all, is answered first: the box closed under it had left the receipt
    // over the town, where nothing answered it any more.
    if (m_Modal.IsHeld()) return false;
    const GoldTutorialConfirmWindow* tip = GoldTutorialConfirmWindow::Instance.Get();
    if (!tip || SystemDataManager::Instance().goldTips || tip->IsCheckedNeverAskAgain()) return true;
    if (m_State == eState::eGoldTutorial || m_State == eState::eGoldTutorialWaitLoad) return false;
    if (m_State != eState::eMain) return true;
    const bool gold =
        std::ranges::any_of(recievedItems, [](const PresentPtr& p) { return p->kind == Kind::BATTLE_POINT; });
    if (!gold) return true;
    recievedItems.clear();
    OpenGoldTutorial();
    return m_State == eState::eMain;
}

void PresentTopListController::OpenGoldTutorial() {
    GoldTutorialConfirmWindow& tip = *GoldTutorialConfirmWindow::Instance;
    if (!tip.IsLoaded()) {
        tip.LoadRequest();
        // A picture that the bundle table does not have is never asked for, so waiting for it would leave the box
        // unable to close; it closes without the tip instead.
        if (!tip.IsLoading()) return;
        kit::ShowBusy(true);
        m_State = eState::eGoldTutorialWaitLoad;
        return;
    }
    m_Modal.Open(tip, ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eGoldTutorial;
}

void PresentTopListController::UpdateGoldTutorialWaitLoad() {
    GoldTutorialConfirmWindow& tip = *GoldTutorialConfirmWindow::Instance;
    tip.LoadingUpdate();
    if (!tip.IsLoaded()) return;
    kit::ShowBusy(false);
    OpenGoldTutorial();
}

void PresentTopListController::UpdateGoldTutorial() {
    using eAnswer = GoldTutorialConfirmWindow::eAnswerState;
    // The box is read as the tip answers, before its closing clears it.
    const auto answer = m_Modal.Answer(*GoldTutorialConfirmWindow::Instance, [this](GoldTutorialConfirmWindow& tip) {
        const eAnswer pressed = tip.GetAnswerState();
        if (pressed != eAnswer::eNone) m_bGoldNeverAgain = tip.IsCheckedNeverAskAgain();
        return pressed;
    });
    if (!answer) return;
    if (std::exchange(m_bGoldNeverAgain, false)) {
        SystemDataManager::Instance().goldTips = true;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    m_State = eState::eMain;
    if (*answer == eAnswer::eYes) return OnClickGoToGold();
    m_AnswerState = eAnswerState::eCloseList;
}

// ---- The step

void PresentTopListController::AfterUpdateMain() {
    switch (m_State) {
        case eState::eLoadTokusanResourceRequest:
            kit::ShowBusy(true);
            m_bSpecialityLoaded = SpecialityAtlasLoader::GetInstance().Load() || m_bSpecialityLoaded;
            m_State = eState::eLoadTokusanResourceWait;
            return;
        case eState::eLoadTokusanResourceWait: return UpdateLoadTokusanResourceWait();
        case eState::eLoadBGAndEffectResourceRequest: return RequestBGAndEffectResource();
        case eState::eLoadBGAndEffectResourceWait: return UpdateLoadBGAndEffectResourceWait();
        case eState::eDetail: return UpdateDetail();
        case eState::eConfirmOverEstateLimit: return UpdateConfirmOverEstateLimit();
        case eState::eResult: return UpdateResult();
        case eState::eWaitCardGetDirection: return UpdateWaitCardGetDirection();
        case eState::eRegetPresentList:
            if (std::exchange(m_isRegetList, false)) return KickPresentGetList();
            m_State = eState::eMain;
            return;
        case eState::ePresentGetWindowCloseWait: return UpdatePresentGetWindowCloseWait();
        case eState::ePresentGetErrorWindowCloseWait: return UpdateAllGetErrorCloseWait();
        case eState::eErrorSetAutoFavorites: return UpdateErrorSetAutoFavorites();
        case eState::eGoldTutorialWaitLoad: return UpdateGoldTutorialWaitLoad();
        case eState::eGoldTutorial: return UpdateGoldTutorial();
        case eState::eMain:
        case eState::eOpening:
        case eState::eWaitPresentBoxTake:
        case eState::eWaitSetAutoFavorites:
        case eState::eWaitGetPresentList:
        case eState::eAllGetRequestWait: return;
    }
}

void PresentTopListController::BackToMain() {
    m_Modal.End();
    m_State = eState::eMain;
}

// ---- One present

void PresentTopListController::UpdateDetail() {
    using eAnswer = PresentTopInfoWindow::eAnswer;
    const auto answer = m_Modal.Answer(*m_InfoWindow, {eAnswer::eDecide});
    if (!answer) return;
    if (*answer != eAnswer::eDecide) {
        m_State = eState::eMain;
        return;
    }
    // Coin and rice past the level's cap are lost, so the lord is asked first; reaching the cap is no loss.
    const PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    const auto level = LevelParam::Get(player.level);
    const bool overCoin =
        m_Selected->kind == Kind::ZENI && level && player.zeni + m_Selected->amount > level->trade_max;
    const bool overRice = m_Selected->kind == Kind::FOOD && level && player.kome + m_Selected->amount > level->food_max;
    if (!overCoin && !overRice) return KickPresentBoxTake();
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetSubTitle(overCoin ? Msg::PresentTopList_ZeniLimitTitle : Msg::PresentTopList_KomeLimitTitle);
    confirm.SetText(overCoin ? Msg::PresentTopList_ZeniLimit : Msg::PresentTopList_KomeLimit);
    m_Modal.OpenConfirm(kDetailLayer);
    m_State = eState::eConfirmOverEstateLimit;
}

void PresentTopListController::UpdateConfirmOverEstateLimit() {
    using eAnswer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {eAnswer::eYes});
    if (!answer) return;
    if (*answer == eAnswer::eYes) return KickPresentBoxTake();
    m_State = eState::eMain;
}

void PresentTopListController::KickPresentBoxTake() {
    kit::ShowBusy(true);
    m_State = eState::eWaitPresentBoxTake;
    GameServer::Present_Box::Take(
        [self = Ref<PresentTopListController>(this), visit = m_Visit, list = &List(), treasure = IsTreasure(),
         present = m_Selected](RDHPresent_BoxTake& reply) {
            if (self && self->m_Visit == visit) return self->CallbackPresentBoxTake(reply);
            KeepLateTake(*list, treasure, present, reply);
        },
        {.id = m_Selected->id}, GameServer::eRetry::DialogCancel);
}

void PresentTopListController::CallbackPresentBoxTake(RDHPresent_BoxTake& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return BackToMain();
    const eResult result = reply.GetResult();
    // A box that could not be opened leaves the list; a present only when it has expired.
    if (result == eResult::PRESENT_BOX_ENTRY_EXPIRATION || (IsTreasure() && result != eResult::SUCCESS)) {
        RemovePresents(List(), {m_Selected});
        ShowList();
        return BackToMain();
    }
    if (result != eResult::SUCCESS) return BackToMain();

    // The receipt reads the lord's values before the present is applied, and the presentation whether each
    // commander is new to the lord.
    recievedItems.push_back(m_Selected);
    const bool shown = m_PresentGetWindow->SetPresentList({m_Selected}, &reply, nullptr);
    const CardManager& cards = UserDataManager::Instance().GetCardManager();
    std::vector<std::pair<CardPtr, bool>> revealed;
    if (!IsTreasure() && m_Selected->kind == Kind::COMMANDER) {
        for (const RDHTypes::DeckCard& card : reply.commanders) {
            revealed.emplace_back(std::make_shared<CardData>(card), !cards.IsGotCard(card.cardId));
        }
    }
    ApplyTaken(IsTreasure(), *m_Selected, reply);
    if (shown && !revealed.empty()) return PlayCardGetDirection(revealed);
    if (!shown) {
        m_isRegetList = !IsTreasure() && static_cast<int>(List().size()) >= LIST_NUM_MAX;
        RemovePresents(List(), {m_Selected});
        ShowList();
        m_Modal.End();
        m_State = eState::eRegetPresentList;
        return;
    }
    OpenReceipt(eState::eResult);
}

// A taken commander is revealed as a draw's card is, the short way, before the receipt names it.
void PresentTopListController::PlayCardGetDirection(const std::vector<std::pair<CardPtr, bool>>& cards) {
    const Ref<ShopGachaAnimManager> reveal = ShopGachaAnimManager::Get();
    if (!reveal) return OpenReceipt(eState::eResult);
    reveal->Setup();
    for (const auto& [card, isNew] : cards) reveal->SetCardData(card, isNew);
    reveal->ShortPlay();
    m_Modal.HideDimmerForNow();
    m_State = eState::eWaitCardGetDirection;
}

void PresentTopListController::UpdateWaitCardGetDirection() {
    if (const Ref<ShopGachaAnimManager> reveal = ShopGachaAnimManager::Instance) {
        reveal->UpdateMain();
        if (reveal->IsPlaying()) return;
    }
    m_Modal.ShowDimmerAgain();
    OpenReceipt(eState::eResult);
}

void PresentTopListController::UpdateResult() {
    if (!m_Modal.Answer(*m_PresentGetWindow)) return;
    m_isRegetList = !IsTreasure() && static_cast<int>(List().size()) >= LIST_NUM_MAX;
    RemovePresents(List(), {m_Selected});
    ShowList();
    m_State = eState::eRegetPresentList;
}

void PresentTopListController::KickPresentGetList() {
    kit::ShowBusy(true);
    m_State = eState::eWaitGetPresentList;
    GameServer::Present_Box::Get_List(
        [self = Ref<PresentTopListController>(this), visit = m_Visit](RDHPresent_BoxGet_List& reply) {
            if (self && self->m_Visit == visit) return self->CallbackPresentGetList(reply);
            // The box as the server holds it is still the truth, after the page has closed too.
            kit::ShowBusy(false);
            if (reply.IsErrorHappened() || !reply.Succeeded()) return;
            GlobalData::GetInstance().presentList = reply.entries;
            RefreshTown();
        },
        {.kind = 0, .limit = LIST_NUM_MAX, .offset = 0}, GameServer::eRetry::None);
}

void PresentTopListController::CallbackPresentGetList(RDHPresent_BoxGet_List& reply) {
    kit::ShowBusy(false);
    if (!reply.IsErrorHappened() && reply.Succeeded()) {
        List() = reply.entries;
        ShowList();
    }
    m_State = eState::eMain;
}

// ---- The pictures of the receipt

void PresentTopListController::StartTake(bool all) {
    m_bAllGetFlag = all;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eLoadTokusanResourceRequest;
}

bool PresentTopListController::WaitsForPictures() const {
    switch (m_State) {
        case eState::eLoadTokusanResourceRequest:
        case eState::eLoadTokusanResourceWait:
        case eState::eLoadBGAndEffectResourceRequest:
        case eState::eLoadBGAndEffectResourceWait:
        case eState::eGoldTutorialWaitLoad: return true;
        default: return false;
    }
}

void PresentTopListController::UpdateLoadTokusanResourceWait() {
    SpecialityAtlasLoader& specialities = SpecialityAtlasLoader::GetInstance();
    if (!specialities.IsEnd()) return;
    specialities.CreateAtlas();
    m_State = eState::eLoadBGAndEffectResourceRequest;
}

// The icons come once for the visit; the maker shows the retry message of a failed download itself and fetches
// again when its button is pressed.
void PresentTopListController::RequestBGAndEffectResource() {
    const auto bundle = ABVersionParam::Get(ABVersionParam::eABVersion_ShopBGEffectIcon);
    if (bundle && DynamicAssetMaker::Instance && m_BGEffectIconHandle == kNoTicket) {
        m_BGEffectIconHandle = DynamicAssetMaker::Instance->CreateAtlas(
            bundle->Path(), bundle->m_Version, {.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT});
    }
    m_State = eState::eLoadBGAndEffectResourceWait;
}

void PresentTopListController::UpdateLoadBGAndEffectResourceWait() {
    DynamicAssetMaker* maker = DynamicAssetMaker::Instance.Get();
    if (maker && m_BGEffectIconHandle != kNoTicket && !maker->Sync(m_BGEffectIconHandle)) return;
    if (maker && m_BGEffectIconHandle != kNoTicket) {
        m_PresentGetWindow->SetAtlasBGEffect(maker->GetAtlas(m_BGEffectIconHandle));
    }
    kit::ShowBusy(false);
    if (m_bAllGetFlag) return KickPresentBoxTakeMany();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_InfoWindow->UpdateData(*m_Selected);
    m_Modal.Open(*m_InfoWindow, kDetailLayer);
    m_State = eState::eDetail;
}

void PresentTopListController::ReleaseResources() {
    if (m_BGEffectIconHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_BGEffectIconHandle);
    }
    m_BGEffectIconHandle = kNoTicket;
    if (m_PresentGetWindow) m_PresentGetWindow->SetAtlasBGEffect(nullptr);
    if (std::exchange(m_bSpecialityLoaded, false)) SpecialityAtlasLoader::GetInstance().Release();
}

// ---- All of them

void PresentTopListController::KickPresentBoxTakeMany() {
    IdListBody body;
    for (const PresentPtr& present : List()) body.ids.push_back(present->id);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eAllGetRequestWait;
    GameServer::Present_Box::Take_Many(
        [self = Ref<PresentTopListController>(this), visit = m_Visit, list = &List(),
         treasure = IsTreasure()](RDHPresent_BoxTake_Many& reply) {
            if (self && self->m_Visit == visit) return self->CallbackPresentBoxTakeMany(reply);
            KeepLateTakeMany(*list, treasure, reply);
        },
        body, GameServer::eRetry::DialogCancel);
}

void PresentTopListController::CallbackPresentBoxTakeMany(RDHPresent_BoxTake_Many& reply) {
    kit::ShowBusy(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    if (reply.IsErrorHappened()) return BackToMain();
    // A refusal may come without its map of results, and then nothing was taken.
    TakeManyOutcome outcome = SortTakeMany(List(), reply);
    m_TakeManyErrorMessage = std::move(outcome.detail);
    m_PresentGetSuccessList = std::move(outcome.accepted);
    if (m_PresentGetSuccessList.empty()) return OpenAllGetError();

    recievedItems.insert(recievedItems.end(), m_PresentGetSuccessList.begin(), m_PresentGetSuccessList.end());
    const bool shown = m_PresentGetWindow->SetPresentList(m_PresentGetSuccessList, nullptr, &reply);
    ApplyTakenMany(IsTreasure(), reply);
    if (!shown) {
        // Only kinds that show nothing were taken: the box is brought up to date without a receipt.
        RemovePresents(List(), std::exchange(m_PresentGetSuccessList, {}));
        ShowList();
        if (!List().empty()) return OpenAllGetError();
        return BackToMain();
    }
    OpenReceipt(eState::ePresentGetWindowCloseWait);
}

void PresentTopListController::UpdatePresentGetWindowCloseWait() {
    using eAnswer = PresentGetWindow::eAnswer;
    const bool remains = List().size() > m_PresentGetSuccessList.size();
    // A refused present follows with the error window, which opens over the same dimmer.
    const auto answer =
        remains ? m_Modal.Answer(*m_PresentGetWindow, {eAnswer::eDone}) : m_Modal.Answer(*m_PresentGetWindow);
    if (!answer) return;
    RemovePresents(List(), std::exchange(m_PresentGetSuccessList, {}));
    ShowList();
    if (!List().empty()) return OpenAllGetError();
    m_State = eState::eMain;
}

void PresentTopListController::OpenAllGetError() {
    m_Modal.OpenMessage(GameMessage::Get(IsTreasure() ? Msg::TreasureAllGetError : Msg::PresentAllGetError),
                        kDetailLayer);
    m_State = eState::ePresentGetErrorWindowCloseWait;
}

void PresentTopListController::UpdateAllGetErrorCloseWait() {
    // The detail of the refusals follows as a second page.
    const bool more = !m_TakeManyErrorMessage.empty();
    if (!m_Modal.MessageDone(more)) return;
    if (more) {
        m_Modal.OpenMessage(std::exchange(m_TakeManyErrorMessage, {}), kDetailLayer);
        return;
    }
    m_State = eState::eMain;
}

// ---- The receipt and the favourite flags

void PresentTopListController::OpenReceipt(eState next) {
    m_AfterFavorites = next;
    if (UserDataManager::Instance().GetCardManager().NeedSetAutoFavorite()) return KickCommanderFavorites();
    ShowReceipt(next);
}

void PresentTopListController::OpenReceiptWindow(eState next) {
    // What one present's detail led to stands over the detail's dimmer.
    const bool fromDetail = next == eState::eResult && !IsTreasure();
    m_Modal.Open(*m_PresentGetWindow, fromDetail ? kDetailLayer : ScreenModal::kLayer);
    m_State = next;
}

PresentList PresentTopListController::TakenPresents(eState next) const {
    return next == eState::eResult ? PresentList{m_Selected} : m_PresentGetSuccessList;
}

void PresentTopListController::KickCommanderFavorites() {
    kit::ShowBusy(true);
    m_State = eState::eWaitSetAutoFavorites;
    UserDataManager::Instance().GetCardManager().KickFavorites(
        [self = Ref<PresentTopListController>(this), visit = m_Visit, list = &List(),
         taken = TakenPresents(m_AfterFavorites)](RDHBase& reply) {
            // The take is applied already; a page closed meanwhile leaves only its entries to clear from the box.
            if (!self || self->m_Visit != visit) {
                kit::ShowBusy(false);
                RemovePresents(*list, taken);
                return RefreshTown();
            }
            kit::ShowBusy(false);
            if (reply.IsErrorHappened() || !reply.Succeeded()) {
                self->m_Modal.OpenMessage(kConnectionErrorText);
                self->m_State = eState::eErrorSetAutoFavorites;
                return;
            }
            self->ShowReceipt(self->m_AfterFavorites);
        });
}

void PresentTopListController::UpdateErrorSetAutoFavorites() {
    // The flags must reach the server, so the request is sent again until it does.
    if (m_Modal.MessageDone(true)) KickCommanderFavorites();
}

}  // namespace tw
