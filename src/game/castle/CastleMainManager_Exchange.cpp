// The town's own dealings with the server and the shops: backgrounds and town effects bought with gems, the gem shop
// and its return, the exchanges over the hub list, and the battles that search expeditions meet on their way.
#include "game/api/PlayerApi.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchData.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/lobby/sortie/SearchBattle.h"
#include "game/master/GameMessage.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "messages/search.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

SearchManager& Searches() {
    return UserDataManager::Instance().GetSearchManager();
}

// Every search method below asks this before it acts, so while the feature is closed the checks
// return false and the other steps do nothing.
bool SearchOpen() {
    return GlobalData::GetInstance().IsSearchOpen();
}

ConfirmWindowLight::DIALOG_ARG SearchBattleQuestion(int id) {
    ConfirmWindowLight::DIALOG_ARG arg;
    arg.m_eType = ConfirmWindowLight::DialogType::eYesNo;
    arg.m_strText = Searches().BattleConfirmText(id);
    arg.m_strSubTitle = GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Sub);
    arg.m_strYesText = GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Btn_Yes);
    arg.m_strNoText = GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Btn_No);
    return arg;
}

}  // namespace

// ---- Backgrounds and town effects bought with gems

void CastleMainManager::CallbackPlayerExchangeForBG(RDHPlayerExchange& reply) {
    TakeLookExchange(reply, false);
}

void CastleMainManager::CallbackPlayerExchangeForEffect(RDHPlayerExchange& reply) {
    TakeLookExchange(reply, true);
}

// Shared end of both purchases; bEffect tells a town effect from a background. A refused purchase
// goes back to the matching preview state. An accepted one takes the coin balance from the reply,
// marks the look as owned, returns to the main view and saves.
void CastleMainManager::TakeLookExchange(const RDHPlayerExchange& reply, bool bEffect) {
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
    if (!reply.Succeeded()) {
        // Nothing was bought: the coins, gems and ownership stay, and the preview offers it again.
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        // ShowLookOffer takes no argument, so the kind is stored before the call.
        m_bPreviewIsEffect = bEffect;
        ShowLookOffer();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        State(bEffect ? eState::eEffectPreview : eState::eBGPreview);
        return;
    }
    PlayerData().ryo = reply.Ryo();
    OwnSelectedLook(bEffect);
    RefreshEstate();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    HideBuildingBackButton();
    TweenToMain();
    clearBuildingList();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    if (m_Storehouse) m_Storehouse->Disp();
    // Both saves come last, after the new balance and the ownership are in place, so what is
    // written already holds the purchase.
    LocalSaveDataManager::Instance().Save();
    LocalSaveDataManager::Instance().SaveSystem();
}

// ---- The battle-point exchange from the list

void CastleMainManager::OnClickBattlePointButton() {
    if (m_State != eState::eList) return;
    m_StateStack.clear();
    PushState(eState::eList);
    // ReturnBackFromExchange puts the list back only when it finds eList here. The stack is cut
    // down to the same single state, so no older entry lies beneath it.
    m_OldState = eState::eList;
    OpenPointExchange(true);
}

void CastleMainManager::ReturnBackFromExchange() {
    SetupEstate();
    if (m_OldState != eState::eList) return;
    if (const Ref<CastleListManager> list = List()) {
        // The list is set up with the state it already had, so the player returns to the same
        // list, and it is shown only after that.
        list->Setup(list->GetState(), true);
        list->Object()->SetActive(true);
    }
}

// ---- Battles met by a search expedition

bool CastleMainManager::openSearchConfirm() {
    if (!SearchOpen()) return false;
    const int id = Searches().CheckHappenBattle();
    if (id < 0) return false;
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    // startSearchBattle reads the ID from here once the player says yes, so it must be set with
    // every question.
    Searches().CheckID = id;
    m_Dialog.Setup(SearchBattleQuestion(id));
    m_Dialog.Open();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    return true;
}

bool CastleMainManager::checkSearchBattle() {
    if (!SearchOpen()) return false;
    updateSearch();
    return openSearchConfirm();
}

void CastleMainManager::searchCancelSave() {
    if (!SearchOpen()) return;
    // The refusal is recorded and the expeditions are updated before saving, so the save holds the
    // result of the refusal.
    Searches().CancelCheckBattle();
    Searches().UpdateCastle();
    LocalSaveDataManager::Instance().Save();
}

void CastleMainManager::closeSearchDialog() {
    if (!SearchOpen()) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

void CastleMainManager::openSearch() {
    if (!SearchOpen()) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_NextState = eState::eOtherScene;
    State(eState::eWaitSearchListLoadAnim);
}

// Carries out a yes: SetupBattle decides where the expedition leads, and that result goes into
// m_MoveState as a number before the state turns to eMain. The deck and the enemy are prepared
// only for Battle; InitRaidTable instead resets the raid table's opening values.
void CastleMainManager::startSearchBattle() {
    if (!SearchOpen()) return;
    SearchManager& searches = Searches();
    const auto search = searches.GetData(searches.CheckID);
    const SearchManager::eCastleState next = searches.SetupBattle(searches.CheckID);
    if (search && next == SearchManager::eCastleState::Battle) {
        sortie::PrepareSearchBattle(search->m_iDeckNo, search->m_eCPUBattleID);
    }
    StopTownEffect();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (next == SearchManager::eCastleState::InitRaidTable) {
        RaidTableScreen::opening.missionID = -1;
        RaidTableScreen::opening.conditionIndex = 0;
    }
    m_MoveState = static_cast<int>(next);
    State(eState::eMain);
}

// Returns true only when the questions are over and no battle was chosen, so the caller may go on.
// With two battles waiting, the first no saves the refusal and asks about the second, returning
// false; the second no finds none left, closes the dialog's cover and returns true.
bool CastleMainManager::AnswerSearchBattle() {
    if (!m_Dialog.UpdateMain()) return false;
    if (m_Dialog.GetAnswer() == ConfirmWindow::eAnswer::eYes) {
        startSearchBattle();
        // False here as well, because startSearchBattle has set the next state and a caller acting
        // on true would overwrite it.
        return false;
    }
    searchCancelSave();
    // A further battle is asked about at once, in the same state.
    if (openSearchConfirm()) return false;
    closeSearchDialog();
    return true;
}

void CastleMainManager::loginCheckSearchBattle() {
    State(SearchOpen() && checkSearchBattle() ? eState::eLoginSearchBattleConfirm : eState::eMain);
}

void CastleMainManager::loginSearchBattleConfirm() {
    if (AnswerSearchBattle()) State(eState::eMain);
}

// The search screen opens at once when no battle waits; otherwise it opens from
// onClickSearchBattleConfirm, after the last refusal.
void CastleMainManager::onClickCheckSearchBattle() {
    if (checkSearchBattle()) {
        State(eState::eOnClickSearchBattleConfirm);
        return;
    }
    openSearch();
}

void CastleMainManager::onClickSearchBattleConfirm() {
    if (AnswerSearchBattle()) openSearch();
}

}  // namespace tw
