// The speciality collection: its pictures, set-up, tabs, badges and replies.
#include "game/location/speciality/SpecialityTableManager.h"

#include "game/api/LocationApi.h"
#include "game/api/PlayerApi.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/MemoryController.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/location/speciality/SpecialityAreaPoint.h"
#include "game/location/speciality/SpecialityCollectList.h"
#include "game/location/speciality/SpecialityCollectWindow.h"
#include "game/location/speciality/SpecialityDetailWindow.h"
#include "game/location/speciality/SpecialityShared.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/ListHintLine.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/PartShown.h"
#include "messages/castle_hints.h"
#include "messages/search.h"
#include "messages/speciality.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eRetry = GameServer::eRetry;

void FadeOutLoadAnim() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
}

}  // namespace

// ---- A tab

DEFINE_COMPONENT(SpecialityTableTab) {
    BINDS(m_Label, m_TabBG);
}

void SpecialityTableTab::Enable() {
    m_TabBG->SetSpriteName(SPRITENAME_TAB_ACTIVE);
    m_Label->SetColor(kSelectedText);
}

void SpecialityTableTab::Disable() {
    m_TabBG->SetSpriteName(SPRITENAME_TAB_PASSIVE);
    m_Label->SetColor(kUnselectedText);
}

void SpecialityTableTab::SetLabel(const std::string& text) {
    m_Label->SetText(text);
}

// ---- The screen

DEFINE_COMPONENT(SpecialityTableManager) {
    BINDS(m_CollectFactory, m_AreaPointFactory, m_SortSelect, m_DetailWindow, m_InfoWindow, m_LabelSortType, m_Terop,
          m_Tab, m_TabText, m_Badge, m_TouchBlocker, m_TouchBlockerInfo, m_EditObject);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickSortButton, OnClickTab);
}

void SpecialityTableManager::Awake() {
    // The screen makes itself reachable through Instance and the scene name before it switches its
    // object off, and it stays inactive until it is shown.
    Instance = Ref<SpecialityTableManager>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    Object()->SetActive(false);
}

void SpecialityTableManager::OnDestroy() {
    // Compares first, so that destroying an old screen does not clear the reference to a newer
    // one.
    if (Instance.Get() == this) Instance = {};
}

void SpecialityTableManager::DestructForReturnTitle() {
    // The windows go before the pictures, because they draw with the atlases that ReleasePictures
    // gives back.
    Destroy();
    ReleasePictures();
    Object()->Destroy();
    Instance = {};
    SetVisitFriendID(-1);
}

bool SpecialityTableManager::IsReturnTitleEnable() const {
    // A window that is not bound counts as closed.
    return m_State == eState::eMain && !(m_SortSelect && m_SortSelect->isOpen()) &&
           !(m_DetailWindow && m_DetailWindow->isOpen());
}

// Stops the dialog and the modal window without waiting, then clears the blockers and the busy
// sign. m_State is left as it was, so the caller must see to it.
void SpecialityTableManager::EndFlows() {
    m_Dialog.EndAtOnce();
    m_Modal.EndAtOnce();
    PartShown::Show(m_TouchBlocker, false);
    PartShown::Show(m_TouchBlockerInfo, false);
    kit::ShowBusy(false);
}

// Unlike DestructForReturnTitle, keeps the object and Instance, and puts the states back so that
// Setup can run again on the same screen.
void SpecialityTableManager::Delete() {
    Destroy();
    ReleasePictures();
    m_Modal.End();
    SetVisitFriendID(-1);
    m_MoveState = MOVE_NONE;
    m_State = eState::eMain;
}

// ---- Pictures and windows

void SpecialityTableManager::RequestPictures() {
    // Unused resources are let go before the new atlases are requested, so that both sets need not
    // be in memory together.
    if (MemoryController::Instance)
        MemoryController::Instance->UnloadUnusedResources(MemoryController::eProcess::SpecialityTable);
    SpecialityAtlasLoader::GetInstance().Load();
    // Records that a load was requested, so that ReleasePictures also releases one that has not
    // finished.
    m_bLoadingSpecialityIcon = true;
    if (DynamicAssetMaker::Instance) {
        m_JapanMap = DynamicAssetMaker::Instance->CreateAtlas(
            kMapAtlas, 0,
            {.loadType = AtlasDynamicMaker::eLoadType::RSWithTXT, .order = clsCommonDefine::SpecialiteLow});
    }
}

void SpecialityTableManager::ReleasePictures() {
    // The ticket is cleared right after, so a second call does not destroy the same asset again.
    if (DynamicAssetMaker::Instance && m_JapanMap != kNoTicket) DynamicAssetMaker::Instance->DestroyAsset(m_JapanMap);
    m_JapanMap = kNoTicket;
    m_Atlas = nullptr;
    if (m_bLoadingSpecialityIcon || SpecialityAtlasLoader::GetInstance().IsEnd())
        SpecialityAtlasLoader::GetInstance().Release();
    m_bLoadingSpecialityIcon = false;
}

void SpecialityTableManager::Create() {
    m_CollectWindow = m_CollectFactory->Create();
    m_AreaPointWindow = m_AreaPointFactory->Create();
    m_SetupCount = 0;
}

void SpecialityTableManager::Destroy() {
    // The emptied references also serve as a signal: the reply callbacks test them to notice that
    // the screen has ended while a request was under way.
    m_CollectWindow = {};
    m_AreaPointWindow = {};
    if (m_CollectFactory) m_CollectFactory->Destroy();
    if (m_AreaPointFactory) m_AreaPointFactory->Destroy();
}

// Meant to be called repeatedly: until both the speciality icons and the map atlas are ready it
// returns without changing anything. Without a DynamicAssetMaker only the icons are waited for,
// and the windows get a null map atlas.
void SpecialityTableManager::UpdateLoadTexture() {
    if (!SpecialityAtlasLoader::GetInstance().IsEnd()) return;
    if (DynamicAssetMaker::Instance && !DynamicAssetMaker::Instance->Sync(m_JapanMap)) return;
    SpecialityAtlasLoader::GetInstance().CreateAtlas();
    m_Atlas = DynamicAssetMaker::Instance ? DynamicAssetMaker::Instance->GetAtlas(m_JapanMap) : nullptr;
    // Must come before StartScreen, which shows the busy sign again when an ally's specialities
    // are requested.
    kit::ShowBusy(false);
    Create();
    m_CollectWindow->SetMapAtlas(m_Atlas);
    m_AreaPointWindow->SetMapAtlas(m_Atlas);
    StartScreen();
}

// ---- Set-up

void SpecialityTableManager::Setup() {
    m_Modal.End();
    m_MoveState = m_NextMoveState = MOVE_NONE;
    // Keeps touches off while the pictures load; StartScreen takes over the blocker afterwards.
    PartShown::Show(m_TouchBlocker, true);
    PartShown::Show(m_TouchBlockerInfo, false);
    kit::ShowBusy(true);
    RequestPictures();
    m_State = eState::eLoadTexture;
}

void SpecialityTableManager::StartScreen() {
    // An ally's collection needs two requests in a row, first the specialities and then the
    // records, which CallbackFriendSpecialities asks for. The lord's own needs only the records.
    if (IsFriend()) {
        kit::ShowBusy(true);
        GameServer::Player::Get_Specialities(Bind(this, &SpecialityTableManager::CallbackFriendSpecialities),
                                             {.playerId = GetVisitFriendID()}, eRetry::DialogCancel);
    } else {
        KickGetRecords();
    }
    // Done before the windows are set up, so that the filter window and label they receive already
    // stand at the whole country.
    ResetSortData();
    for (const Ref<SpecialityCollectWindow>& window :
         {m_CollectWindow, Ref<SpecialityCollectWindow>(m_AreaPointWindow)})
        window->Setup(m_SortSelect, m_LabelSortType);
    m_MoveState = MOVE_NONE;
    if (m_Terop) m_Terop->UpdateText(GameMessage::Get(Msg::BottomText_SpecialtyTable));
    PartShown::Show(m_TouchBlocker, false);
    PartShown::Show(m_TouchBlockerInfo, false);
    // Raises the touch blocker again, which was lowered just above, and sets the state to
    // eChangeTabAnim. The replies move the state on from there.
    setTab(Tab::eCollect);
    if (m_TabText.size() >= 2) {
        m_TabText[0]->SetText(GameMessage::Get(Msg::Speciality_Tab_Collect));
        m_TabText[1]->SetText(GameMessage::Get(Msg::Speciality_Tab_AreaPoint));
    }
    UpdateBadge();
    m_CollectWindow->InitFade();
}

// The stored choice, the label and the filter window are set together so that they agree.
void SpecialityTableManager::ResetSortData() {
    m_SortData = SpecialitySortSelectWindow::kWholeCountry;
    if (m_LabelSortType) m_LabelSortType->SetText(GameMessage::Get(Msg::Speciality_Sort_All));
    if (m_SortSelect) m_SortSelect->SetSortParam(m_SortData);
}

void SpecialityTableManager::UpdateBadge() {
    if (m_Badge.size() < 2) return;
    const bool ally = IsFriend();
    // The counts come from the player's own check-ins and say nothing about an ally, so an ally's
    // collection shows 0 on both tabs.
    m_Badge[0]->SetNum(ally ? 0 : SpecialityShared::Location().GetNewSpecialityNum(), true);
    m_Badge[1]->SetNum(ally ? 0 : SpecialityShared::Location().GetNewAreaNum(), true);
}

// ---- Replies

void SpecialityTableManager::KickGetRecords() {
    const auto& login = GlobalData::GetInstance().playerLogin();
    // Falls back to 0 when there is no login data.
    const int playerID = IsFriend() ? GetVisitFriendID() : (login ? login->playerId : 0);
    // No retry is left to the server layer here, because CallbackGetRecords opens a retry dialog
    // of its own.
    GameServer::Location::Getrecords(Bind(this, &SpecialityTableManager::CallbackGetRecords), {.playerId = playerID},
                                     eRetry::None);
}

void SpecialityTableManager::CallbackFriendSpecialities(RDHPlayerGet_Specialities& reply) {
    // The collection has gone with a screen that ended while the ally's specialities were on their way.
    if (!m_CollectWindow) return;
    // Without the ally's specialities there is nothing to list, so the screen heads back to the
    // ally's town and does not ask for the records.
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        kit::ShowBusy(false);
        FadeOutLoadAnim();
        m_MoveState = MOVE_FRIEND_MAIN;
        return;
    }
    // The IDs have to be in the list before CallbackGetRecords sets it up for an ally, which is
    // why the records are requested only now.
    m_CollectWindow->GetList()->SetFriendSpecialityIDList(reply.specialityIds);
    KickGetRecords();
    m_State = eState::eWaitGetRecored;
}

void SpecialityTableManager::CallbackGetRecords(RDHLocationGetrecords& reply) {
    // Comes before the test for the windows, so the busy sign goes away even when the screen has
    // ended in the meantime.
    kit::ShowBusy(false);
    if (!m_CollectWindow || !m_AreaPointWindow) return;
    // A failed connection offers a yes or no choice about retrying. A reply that arrived but was
    // refused shows the server's result as text with a single button. Each has its own state, so
    // that the dialog's answer can be handled differently.
    if (reply.IsErrorHappened()) {
        ConfirmWindowLight::DIALOG_ARG arg;
        arg.m_eType = ConfirmWindowLight::DialogType::eYesNo;
        arg.m_strSubTitle = GameMessage::Get(Msg::SearchText_Network_Error_Retry_SubTitle);
        arg.m_strText = GameMessage::Get(Msg::SearchText_Network_Error_Retry_Text);
        OpenDialog(arg);
        m_State = eState::eCheckinErrorRetry;
        return;
    }
    if (!reply.Succeeded()) {
        ConfirmWindowLight::DIALOG_ARG arg;
        arg.m_eType = ConfirmWindowLight::DialogType::eYes;
        arg.m_strText = eResultExtension::ToMessageString(reply.GetResult());
        OpenDialog(arg);
        m_State = eState::eCheckinError;
        return;
    }
    const bool ally = IsFriend();
    // Filled now although the collection tab opens first, because tabAreaPoint sends no request of
    // its own.
    m_AreaPointWindow->SetAreaPointData(reply.records, ally);
    m_CollectWindow->GetList()->SetUp(ally);
    m_CollectWindow->Reset();
    m_CollectWindow->Open();
    m_CollectWindow->InitFade();
    UpdateBadge();
    m_State = eState::eSetup;
}

void SpecialityTableManager::OpenDialog(const ConfirmWindowLight::DIALOG_ARG& arg) {
    m_Dialog.Setup(arg);
    m_Dialog.Open();
}

// ---- Controls

void SpecialityTableManager::OnClickReturnButton() {
    // The menu list belongs to the lord's own town: from an ally's collection the way back is the ally's town, or the
    // list would stand over the ally's town and close onto it as if it were his own.
    if (m_State == eState::eMain) m_MoveState = IsFriend() ? MOVE_FRIEND_MAIN : MOVE_LIST;
}

void SpecialityTableManager::OnClickCloseButton() {
    // Sets the move in any state, whereas the return button does so only in eMain.
    m_MoveState = IsFriend() ? MOVE_FRIEND_MAIN : MOVE_MAIN;
}

// Goes by the selected tab and not by which window is open. The result is empty until Create has
// run, so callers must test it.
Ref<SpecialityCollectWindow> SpecialityTableManager::OpenWindow() const {
    return m_eTabType == Tab::eCollect ? m_CollectWindow : Ref<SpecialityCollectWindow>(m_AreaPointWindow);
}

void SpecialityTableManager::OnClickSortButton() {
    if (m_State != eState::eMain || (m_DetailWindow && m_DetailWindow->isOpen()) || !m_SortSelect) return;
    // A second tap on the button dismisses the filter window.
    if (m_SortSelect->isOpen()) {
        m_Modal.Dismiss();
        return;
    }
    const Ref<SpecialityCollectWindow> window = OpenWindow();
    if (!window) return;
    // The allies' filter is offered on the collection tab only.
    m_SortSelect->DispFriendButton(m_eTabType == Tab::eCollect);
    // Both tabs share one filter window, so it is loaded with the current tab's choice each time
    // before it opens.
    m_SortSelect->SetSortParam(window->GetSortData());
    m_Modal.Open(*m_SortSelect, clsCommonDefine::eLayer::UiFrontGame);
}

// Looks at both windows, whichever tab is selected. A tab change during a blink or a change of
// scale would close the window in the middle of it, so OnClickTab refuses while this is true.
bool SpecialityTableManager::IsMapBusy() const {
    const auto busy = [](const Ref<SpecialityCollectWindow>& window) {
        return window && (window->IsBlinkAnim() || window->IsWaitMapScale());
    };
    return busy(m_CollectWindow) || busy(Ref<SpecialityCollectWindow>(m_AreaPointWindow));
}

void SpecialityTableManager::OnClickTab(Ref<SceneObject> go) {
    if (!go || IsMapBusy()) return;
    if (go->Name() == "Collect") tabCollect();
    if (go->Name() == "AreaPoint") tabAreaPoint();
}

// Marks the tab and blocks touches but opens no window; that is left to the caller. Leaving eMain
// also makes tabCollect and tabAreaPoint refuse another change until the state has returned to it.
void SpecialityTableManager::setTab(Tab tab) {
    m_eTabType = tab;
    for (size_t t = 0; t < m_Tab.size(); ++t) {
        if (static_cast<int>(t) == static_cast<int>(tab)) {
            m_Tab[t]->Enable();
        } else {
            m_Tab[t]->Disable();
        }
    }
    PartShown::Show(m_TouchBlocker, true);
    m_State = eState::eChangeTabAnim;
}

void SpecialityTableManager::tabCollect() {
    // Testing one window is enough, since Create and Destroy handle both together. A window that
    // is already open means its tab is showing, and the tap is ignored.
    if (m_State != eState::eMain || m_Modal.IsHeld() || !m_CollectWindow || m_CollectWindow->isOpen()) return;
    // A filter does not carry over from one tab to the other: each change starts again at the
    // whole country.
    ResetSortData();
    setTab(Tab::eCollect);
    m_AreaPointWindow->EnableButton(false, true);
    m_AreaPointWindow->Close();
    // The list is filled and the window reset before it opens, in the same order as after the
    // first reply.
    m_CollectWindow->GetList()->SetUp(IsFriend());
    m_CollectWindow->Reset();
    m_CollectWindow->Open();
    m_CollectWindow->InitFade();
}

void SpecialityTableManager::tabAreaPoint() {
    if (m_State != eState::eMain || m_Modal.IsHeld() || !m_AreaPointWindow || m_AreaPointWindow->isOpen()) return;
    ResetSortData();
    setTab(Tab::eAreaPoint);
    m_CollectWindow->EnableButton(false, true);
    m_CollectWindow->Close();
    // Prepares the list from the records that CallbackGetRecords passed to this window.
    m_AreaPointWindow->InitList();
    m_AreaPointWindow->Open();
    m_AreaPointWindow->InitFade();
}

}  // namespace tw
