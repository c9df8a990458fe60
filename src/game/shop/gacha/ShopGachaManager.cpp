// The gacha screen: entering, the version check, the list and its selection, and leaving.
#include "game/shop/gacha/ShopGachaManager.h"

#include <algorithm>

#include "game/core/ConnectionError.h"
#include "game/core/Version.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/social/WebViewAccess.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/shop/gacha/GachaRateWebViewWindow.h"
#include "game/shop/gacha/GetCardTableManager.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/shop/gacha/ShopGachaConfirmWindow.h"
#include "game/shop/gacha/ShopGachaDetailController.h"
#include "game/shop/gacha/ShopGachaListButtonController.h"
#include "game/shop/gacha/ShopGachaTicketTableWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/ItemParam.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gacha.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

constexpr const char* kNewData = "更新データが見つかりました。\nタイトルに戻ります。";
constexpr int kDevicePlatform = 2;

// The mere existence of the tutorial's manager counts as a running tutorial; its state is not
// looked at.
bool IsTutorial() {
    return static_cast<bool>(TutorialMainManager::Instance());
}

// A reply counts as good only when no error was flagged and it also reports success.
bool HasFailed(const RDHBase& reply) {
    return reply.IsErrorHappened() || !reply.Succeeded();
}

}  // namespace

DEFINE_COMPONENT(ShopGachaManager) {
    BINDS(m_EditObject, m_FooterObject, m_Detail, m_List, m_ArrowController, m_ConfirmWindow, m_Result, m_TouchBlocker,
          m_LabelGachaRateListButtonName, m_RyoLabel, m_GachaPLabel, m_LabelEmpty, m_DetailButtons,
          m_CastleInitialInfoWindow, m_GachaRateWebViewWindow, m_GachaTicketTableWindow);
    HANDLERS(OnClickButton, OnClickGachaButton, OnClickReturnButton, OnClickCloseButton, OnClickRyoButton,
             OnClickGachaRateListButton, OnClickGachaDetailButton, OnClickGachaRateButton,
             OnClickGachaTicketListButton);
}

void ShopGachaManager::Awake() {
    Instance = Ref<ShopGachaManager>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // Hidden last, so the screen starts inactive but can already be reached through Instance and
    // its registration.
    Object()->SetActive(false);
}

void ShopGachaManager::OnDestroy() {
    // Clears the pointer only if it still names this object, so the late destruction of an old
    // screen cannot wipe out a newer one.
    if (Instance.Get() == this) Instance = {};
}

void ShopGachaManager::DestructForReturnTitle() {
    // The result has an object of its own outside the screen, so it is hidden separately. Instance
    // is cleared at once below rather than left until OnDestroy runs.
    if (m_Result) m_Result->Object()->SetActive(false);
    Object()->Destroy();
    Instance = {};
}

// ---- Entering ----

void ShopGachaManager::Setup() {
    m_Modal.End();
    SetHeaderShown(true);
    if (const Ref<ShopGachaAnimManager> anim = ShopGachaAnimManager::Get()) anim->Setup();
    if (GlobalData::GetInstance().m_SPBushoList.empty()) GlobalData::GetInstance().InitSPBushoList();
    m_GetCardList.clear();
    // Drops a request to leave that was left from the previous visit.
    m_MoveState = MOVE_NONE;
    ShowHoldings();
    if (m_Result) m_Result->Object()->SetActive(false);
    m_GachaListRefresh = false;
    m_GachaListReload = false;
    if (m_LabelGachaRateListButtonName) {
        m_LabelGachaRateListButtonName->SetText(GameMessage::Get(Msg::ShopGachaButtonGachaGet));
    }
    SetScreenShown(true);
    // The selection goes back to the first row only when this flag was raised. Otherwise the list
    // keeps its index, and UpdateWaitLoadTexture applies it to the new rows.
    if (m_InitSelectedIndex) {
        if (m_List) m_List->SelectCell(0);
        m_InitSelectedIndex = false;
    }
    if (IsTutorial()) {
        // A tutorial skips the version check and asks for the list directly. CallbackGetGachaList
        // ignores a reply in any state but eWaitGetGachaList, so that state has to be in place by
        // the time the answer arrives.
        KickGetGachaList();
        m_State = eState::eWaitGetGachaList;
    } else {
        // Nothing is sent yet; the next UpdateMain finds this state and sends the version check.
        m_State = eState::eCheckABVersion;
    }
}

void ShopGachaManager::ShowHoldings() {
    const PlayerDataManager& player = PlayerData();
    if (m_RyoLabel) m_RyoLabel->SetText(std::to_string(player.ryo));
    if (m_GachaPLabel) m_GachaPLabel->SetText(std::to_string(player.friendPoint));
}

void ShopGachaManager::SetScreenShown(bool shown) {
    if (m_EditObject) m_EditObject->SetActive(shown);
    if (m_FooterObject) m_FooterObject->SetActive(shown);
}

// The opening's three requests are answered only while the screen waits on them. The lord may leave while they are
// under way (the close works in every state but a draw); a reply that comes after that, to a screen put away, would
// open its message over the town with nobody to read its press, or carry on the opening there.
void ShopGachaManager::KickCheckABVersion() {
    // On the good path the busy sign stays up through the version check, both lists and the
    // texture loading, and UpdateWaitLoadTexture takes it down. Each failure branch has to lower
    // it itself.
    kit::ShowBusy(true);
    GameServer::App::Check_Version(
        Bind(this, &ShopGachaManager::CallbackCheckABVersion),
        {.appVersion = Version::CurrentVersion, .platform = static_cast<GameServer::eDevicePlatform>(kDevicePlatform)},
        GameServer::eRetry::None);
    // Leaving eCheckABVersion keeps UpdateMain from sending the request again on the next frame.
    m_State = eState::eWaitCheckABVersion;
}

void ShopGachaManager::CallbackCheckABVersion(RDHAppCheck_Version& reply) {
    if (m_State != eState::eWaitCheckABVersion) return;
    if (HasFailed(reply)) {
        kit::ShowBusy(false);
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorCheckABVersion;
        return;
    }
    // Only a higher number on the server forces the return to the title: 120 here against 121
    // there does, while equal numbers go on to the list.
    if (SystemDataManager::Instance().assetNumber < reply.abVer) {
        kit::ShowBusy(false);
        // Requests still queued are dropped before the way back to the title is offered.
        GameServer::ClearAllRequest();
        m_Modal.OpenMessage(kNewData);
        m_State = eState::eWaitConfirmReturnTitle;
        return;
    }
    KickGetGachaList();
    m_State = eState::eWaitGetGachaList;
}

void ShopGachaManager::UpdateErrorCheckABVersion() {
    // Closing the message returns to eCheckABVersion, so the check is sent again, as often as it
    // fails.
    if (m_Modal.MessageDone()) m_State = eState::eCheckABVersion;
}

void ShopGachaManager::UpdateWaitConfirmReturnTitle() {
    if (m_Modal.MessageDone()) m_MoveState = MOVE_TITLE;
}

// ---- The list ----

void ShopGachaManager::KickGetGachaList() {
    kit::ShowBusy(true);
    GameServer::Gacha::Get_List(Bind(this, &ShopGachaManager::CallbackGetGachaList),
                                IsTutorial() ? GameServer::eRetry::DialogRetry : GameServer::eRetry::DialogCancel);
}

void ShopGachaManager::CallbackGetGachaList(RDHGachaGet_List& reply) {
    if (m_State != eState::eWaitGetGachaList) return;
    if (HasFailed(reply)) {
        kit::ShowBusy(false);
        // A failed list leaves the screen by MOVE_LIST, in a tutorial as well; there is no error
        // state for it here.
        m_MoveState = MOVE_LIST;
        return;
    }
    // The reply is moved into the member and must not be read afterwards. The reference below
    // points into that member, so the changes made here are what the ticket filter and UpdateSetup
    // later work on.
    m_RDHGachaGetList = std::move(reply);
    ShopGachaList::Gachas& gachas = m_RDHGachaGetList.gachas;
    // Has to run before the ten-draws are made: it sets the point price to 0, which keeps the
    // tutorial's gacha from getting one.
    if (IsTutorial()) ShopGachaList::TutorialSetup(gachas);
    ShopGachaList::AddFriendPointMultis(gachas);
    CreateIDArray();
    InitializeKey();
    if (m_ArrowController) {
        if (static_cast<int>(gachas.size()) > MAX_CELL_INSIDE_PANEL) {
            m_ArrowController->Disp();
        } else {
            m_ArrowController->Hide();
        }
    }
    DropStaleCache(m_RDHGachaGetList.bannerABVer);
    // The state is set before the request goes out, because CallbackGetItemList drops a reply in
    // any other state.
    m_State = eState::eWaitGetItemList;
    KickGetItemList();
}

void ShopGachaManager::KickGetItemList() {
    GameServer::Item::Getlist(Bind(this, &ShopGachaManager::CallbackGetItemList), GameServer::eRetry::DialogCancel);
}

void ShopGachaManager::CallbackGetItemList(ItemsReply& reply) {
    if (m_State != eState::eWaitGetItemList) return;
    if (HasFailed(reply)) {
        kit::ShowBusy(false);
        m_MoveState = MOVE_LIST;
        return;
    }
    // Stored before the filter below, whose lambda reads m_HeldItems through HeldItemCount.
    m_HeldItems = reply.items;
    if (ItemParam::Instance) ItemParam::Instance->SetItemList(reply.items);
    ShopGachaList::FilterByTickets(m_RDHGachaGetList.gachas, [this](int itemId) { return HeldItemCount(itemId); });
    // Taken over only after both the gacha list and the item list have arrived without failure.
    m_ABVer = m_RDHGachaGetList.bannerABVer;
    m_State = eState::eSetup;
}

void ShopGachaManager::UpdateSetup() {
    // Builds the rows from the filtered list. This also cuts the step labels off the names of the
    // records in m_RDHGachaGetList, while the rows keep them.
    m_GachaDispDataArray = ShopGachaList::CreateGachaDispDataArray(m_RDHGachaGetList.gachas);
    LoadTexture();
    m_State = eState::eWaitLoadTexture;
}

void ShopGachaManager::UpdateWaitLoadTexture() {
    // Checked again each frame. The list must not be filled earlier, since its cells ask for the
    // banner atlas and show the name instead when there is none.
    if (!isLoadEnd()) return;
    // The remembered selection is a cell of the list; after a reload it may lie past the rows that are left.
    const int remembered = m_List ? m_List->selectedDataIndex() : 0;
    if (m_List) m_List->Setup(m_GachaDispDataArray, IsTutorial());
    // Comes after Setup, which sets the row count that the index is checked against: a remembered
    // 5 with three rows left becomes 0. ShowSelected then reads the corrected index.
    if (m_List) m_List->SelectCell(remembered);
    ShowSelected();
    if (m_LabelEmpty) m_LabelEmpty->SetActive(m_GachaDispDataArray.empty());
    kit::ShowBusy(false);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    m_State = eState::eWaitOpenLoadAnim;
}

void ShopGachaManager::UpdateWaitOpenLoadAnim() {
    // Scrolling and eMain wait until the cover has faded out. Without a loading animation the step
    // passes at once.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) return;
    if (m_List) m_List->SetScrollable(!IsTutorial());
    m_State = eState::eMain;
}

// Null when the list is empty, since the index is then 0 and no row exists. The pointer leads into
// m_GachaDispDataArray and is valid only until the rows are rebuilt.
const ShopGachaDispData* ShopGachaManager::SelectedRow() const {
    const int index = SelectedIndex();
    return index >= 0 && index < static_cast<int>(m_GachaDispDataArray.size()) ? &m_GachaDispDataArray[index] : nullptr;
}

int ShopGachaManager::HeldItemCount(int itemId) const {
    const auto held = std::ranges::find(m_HeldItems, itemId, &RDHTypes::DeckItem::itemId);
    // An item that is absent from the reply counts as 0, which makes FilterByTickets drop its
    // gachas.
    return held == m_HeldItems.end() ? 0 : held->count;
}

int ShopGachaManager::SelectedIndex() const {
    return m_List ? m_List->selectedDataIndex() : 0;
}

void ShopGachaManager::ShowSelected() {
    const ShopGachaDispData* row = SelectedRow();
    // The row may be null here, and the detail view is told so; the tests below then treat it as
    // neither gem nor ticket.
    if (m_Detail) m_Detail->SetDispData(row);
    // The rates list serves gem gachas, the probability page gem and ticket gachas; the information page stays.
    const bool isOpen = GlobalData::GetInstance().IsOpenGachaRateButton();
    const bool isGem = row && (row->single().NormalRyo > 0 || row->single().FirstRyo > 0);
    const bool isTicket = row && row->single().TicketID > 0;
    const auto show = [&](eDetailButtonID id, bool shown) {
        const auto index = static_cast<size_t>(id);
        // A button that is not bound is skipped.
        if (index < m_DetailButtons.size() && m_DetailButtons[index]) m_DetailButtons[index]->SetActive(shown);
    };
    show(eDetailButtonID::eRate, isOpen && (isGem || isTicket));
    show(eDetailButtonID::eRateList, isOpen && isGem);
    // Must follow the two calls above, because the centering counts the buttons that are active at
    // that moment.
    SetCenterPositionDetailButtons();
}

void ShopGachaManager::SetCenterPositionDetailButtons() {
    std::vector<Ref<SceneObject>> shown;
    for (const Ref<SceneObject>& button : m_DetailButtons) {
        if (button && button->IsActive()) shown.push_back(button);
    }
    const int n = static_cast<int>(shown.size());
    const float w = DETAIL_BUTTON_WIDTH;
    // Three buttons give an offset of w and stand at -w, 0 and w. Two give w - w/2 = w/2 and stand
    // at -w/2 and w/2. With none the loop below does not run.
    const float offset = n % 2 == 1 ? static_cast<float>(n / 2) * w : static_cast<float>(n / 2) * w - w / 2;
    for (int k = 0; k < n; ++k) {
        // Only x changes; the buttons keep their own height and depth.
        Vector3 at = shown[k]->LocalPosition();
        at.x = static_cast<float>(k) * w - offset;
        shown[k]->SetLocalPosition(at);
    }
}

void ShopGachaManager::OnClickButton(Ref<SceneObject> cell) {
    if (!m_List) return;
    const int before = SelectedIndex();
    m_List->SelectCell(m_List->GetPushButtonIndex(cell));
    // Pressing the row already selected does not refresh the detail.
    if (SelectedIndex() != before) ShowSelected();
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
        // The tutorial moves on even if the selection did not change, which is the usual case
        // there, as only the first cell takes touches.
        if (tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::eGacha_04_TouchRGacha)) {
            tutorial->gotoNextState();
        }
    }
}

// ---- Leaving ----

// The castle takes the list's answer back to where the gacha was opened from, the raid table included.
void ShopGachaManager::OnClickReturnButton() {
    if (m_State != eState::eMain) return;
    if (WebViewAccess::Instance) WebViewAccess::Instance->WebViewClose();
    m_MoveState = MOVE_LIST;
}

// A draw under way keeps the screen. Between the draw's reply and its presentation the screen's blocker is down while
// the presentation loads its icons, and a close then would leave the presentation to nothing that drives it: its doors
// would stay shut over the town and take no touch again.
void ShopGachaManager::OnClickCloseButton() {
    if (IsDrawUnderWay()) return;
    if (WebViewAccess::Instance) WebViewAccess::Instance->WebViewClose();
    m_MoveState = MOVE_MAIN;
}

void ShopGachaManager::OnClickGachaRateListButton() {
    if (m_State != eState::eMain) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    // The move waits for the cover in UpdateWaitForCover. Leaving eMain also makes the other
    // buttons that test for it ignore presses meanwhile.
    m_State = eState::eWaitLoadAnimCloseForGachaRate;
}

void ShopGachaManager::OnClickRyoButton() {
    if (m_State != eState::eMain) return;
    m_GemShopFlow.OpenNoConfirm(
        m_EditObject, m_RyoLabel,
        [self = Ref<ShopGachaManager>(this)] {
            // The callback holds a Ref and tests it, so a call that comes after the screen is gone
            // does nothing.
            if (self) self->ShowHoldings();
        },
        false);
    m_State = eState::eRyoShop;
}

void ShopGachaManager::UpdateRyoShop() {
    // The shop flow is driven from here each frame. The holdings are written again at its end,
    // whether or not the callback ran.
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    ShowHoldings();
    m_State = eState::eMain;
}

/// The two ways out that wait under the cover of the loading animation.
void ShopGachaManager::UpdateWaitForCover() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    if (WebViewAccess::Instance) WebViewAccess::Instance->WebViewClose();
    // The state is left as it is while waiting, because it alone tells the two ways out apart.
    m_MoveState = m_State == eState::eWaitLoadAnimCloseForGachaRate ? MOVE_GACHA_RATE : MOVE_LIST;
}

void ShopGachaManager::EndFlows() {
    // The presentation and the result stand over the whole screen, apart from the screen's own object.
    if (const Ref<ShopGachaAnimManager> anim = ShopGachaAnimManager::Instance) anim->EndNow();
    // An inactive result has nothing to end and is left alone.
    if (m_Result && m_Result->Object()->IsActive()) m_Result->EndAtOnce();
    m_Modal.EndAtOnce();
    m_GemShopFlow.EndAtOnce();
    // The blocker is lowered after the modal and the shop flow have ended, so no touch cover
    // outlasts them.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    kit::ShowBusy(false);
    SetHeaderShown(true);
    SetScreenShown(true);
    // In eMain the three opening callbacks ignore replies that are still on their way.
    m_State = eState::eMain;
}

void ShopGachaManager::Delete() {
    // Also makes replies of the opening that come later fall flat, before the textures are let go.
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
    ReleaseTextures();
}

// ---- The frame ----

void ShopGachaManager::UpdateMain() {
    // Runs one handler a frame, chosen by state. eMain and the waits for the opening's replies
    // have no case and fall to the default, since a button or a callback moves them on. Where two
    // states share a handler, m_State still tells it where the flow came from. A new state that
    // needs work each frame must get a case here, or the screen stays in it.
    switch (m_State) {
        case eState::eCheckABVersion: return KickCheckABVersion();
        case eState::eErrorCheckABVersion: return UpdateErrorCheckABVersion();
        case eState::eWaitConfirmReturnTitle: return UpdateWaitConfirmReturnTitle();
        case eState::eSetup: return UpdateSetup();
        case eState::eWaitLoadTexture: return UpdateWaitLoadTexture();
        case eState::eWaitOpenLoadAnim: return UpdateWaitOpenLoadAnim();
        case eState::eRyoShop: return UpdateRyoShop();
        case eState::eFromMainConfirm:
        case eState::eFromDispResultConfirm: return UpdateConfirm();
        case eState::eFromMainCardLimitOver:
        case eState::eFromDispResultCardLimitOver: return UpdateCardLimitOver();
        case eState::eWaitMainGachaPlay:
        case eState::eWaitFromDispResultGachaPlay: return UpdateTutorialDraw();
        case eState::eSetAutoFavorites: return UpdateSetAutoFavorites();
        case eState::eErrorSetAutoFavorites: return UpdateErrorSetAutoFavorites();
        case eState::eWaitLoadTextureBeforeGachaPlay: return UpdateWaitLoadTextureBeforeGachaPlay();
        case eState::eWaitAnimation: return UpdateWaitAnimation();
        case eState::eDispResult: return UpdateDispResult();
        case eState::eWaitLoadAnimCloseForRaidMultiReturn:
        case eState::eWaitLoadAnimCloseForGachaRate: return UpdateWaitForCover();
        case eState::eStartLoadAnimRefresh: return UpdateStartLoadAnimRefresh();
        case eState::eWaitLoadAnimRefresh: return UpdateWaitLoadAnimRefresh();
        case eState::eInitialInfoUnloadResources:
        case eState::eGachaRateUnloadResources: return UpdateUnloadResources();
        case eState::eInitialInfo: return UpdateInitialInfo();
        case eState::eGachaRate: return UpdateGachaRate();
        case eState::eLoadResources: return UpdateLoadResources();
        case eState::eWaitCloseGachaTicketTableWindow:
        case eState::eWaitNotHaveTicketError: return UpdateTicketTable();
        case eState::eGachaError:
        case eState::eFromDispResultGachaError:
        case eState::eGachaLimitError: return UpdateGachaError();
        default: return;
    }
}

// Guards the close button. The confirmation and the result are not listed, so the screen can be
// closed from them. A state added between the start of a draw and the end of its animation has to
// be listed here too.
bool ShopGachaManager::IsDrawUnderWay() const {
    switch (m_State) {
        case eState::eWaitMainGachaPlay:
        case eState::eWaitFromDispResultGachaPlay:
        case eState::eSetAutoFavorites:
        case eState::eWaitSetAutoFavorites:
        case eState::eErrorSetAutoFavorites:
        case eState::eWaitLoadTextureBeforeGachaPlay:
        case eState::eWaitAnimation: return true;
        default: return false;
    }
}

void ShopGachaManager::SetHeaderShown(bool shown) {
    // The header is looked up by path at each call, and nothing happens when it is not found.
    if (const Ref<SceneObject> header = Object()->Find("ShopGacha/Header")) header->SetActive(shown);
}

}  // namespace tw
