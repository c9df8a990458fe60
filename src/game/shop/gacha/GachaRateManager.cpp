// The gacha rates screen: the lineups of the selected gacha, its tabs, the switch between its draws, the job filter
// and the guaranteed-draw view.
#include "game/shop/gacha/GachaRateManager.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/GlobalData.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/shop/gacha/GachaRateListController.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gacha.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// The caption colours go by state, not by tab: the front tab gets the first and the tabs behind it
// the second.
constexpr Color kTabFrontColor = Color::FromBytes(104, 27, 0);
constexpr Color kTabBackColor = Color::FromBytes(255, 241, 148);
// The x at which the lists of the back tabs are parked. They are moved aside rather than
// deactivated.
constexpr float kOutOfView = 1600;
constexpr int kCastleTexLow = 2100;
// A name's position here is its tab index, so the order must match the lists, scroll views,
// sprites and captions, which are indexed the same way.
constexpr std::array<const char*, GachaRateManager::TAB_NUM> kTabNames = {"TabUR", "TabSSR", "TabSR", "TabHR", "TabR"};

// One switch governs both the rates in the lists and the presence of the guaranteed-draw button.
bool ShowsRates() {
    return GlobalData::GetInstance().IsOpenGachaRatePrint();
}

// Without a load animation the screen counts as covered, so the states that wait for the fade-in
// still end.
bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace

DEFINE_COMPONENT(GachaRateManager) {
    BINDS(m_ScrollViews, m_GachaRateListControllers, m_SpriteTabs, m_LabelTabs, m_LabelEmptyText, m_LabelGachaName,
          m_GachaFilterWindow, m_LabelFilterButtonName, m_LabelKakutei, m_ButtonKakutei, m_SpriteLargeImage,
          m_ButtonSwitchType, m_LabelSwitchType, m_TouchBlocker);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickSwitchTypeButton, OnClickKakuteiButton,
             OnClickFilterButton, OnClickTab);
}

void GachaRateManager::Awake() {
    Instance = Ref<GachaRateManager>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // The screen stays inactive after registration until something activates it.
    Object()->SetActive(false);
}

void GachaRateManager::OnDestroy() {
    // Only the current holder clears the pointer, so a late destruction can't wipe out a newer
    // instance.
    if (Instance.Get() == this) Instance = {};
}

// The answer is only read here, not consumed, so the same move is reported until Delete or the
// next Setup resets it.
int GachaRateManager::GetMoveState() const {
    switch (m_Answer) {
        case eAnswer::eClose: return MOVE_MAIN;
        case eAnswer::eReturn: return MOVE_LIST;
        default: return MOVE_NONE;
    }
}

void GachaRateManager::Delete() {
    releaseAtlas();
    // Resting in eMain keeps the return to the title enabled, since IsReturnTitleEnable tests for
    // exactly this state.
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
}

void GachaRateManager::DestructForReturnTitle() {
    releaseAtlas();
    Object()->Destroy();
    // Instance is cleared at once, without waiting for OnDestroy, which then finds nothing of its
    // own to clear.
    Instance = {};
}

// Can be called repeatedly: the ticket is forgotten after the first release, and also when the
// asset maker is already gone.
void GachaRateManager::releaseAtlas() {
    if (m_LargeImageAtlasHandle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_LargeImageAtlasHandle);
    }
    m_LargeImageAtlasHandle = kNoTicket;
}

// ---- Entering ----

// Each visit starts on the single draw's lineup: a visit that left on the ten-draw's would otherwise load the
// ten-draw's picture and then name the single draw's.
void GachaRateManager::Setup() {
    m_Modal.End();
    m_Answer = eAnswer::eNone;
    m_kakuteiPrintMode = false;
    // Here the button is only shown or hidden. Whether it can be pressed is settled in
    // updateKakuteiButton, once a lineup has arrived.
    if (m_ButtonKakutei) m_ButtonKakutei->Object()->SetActive(ShowsRates());
    m_FilterType = GachaFilterWindow::eFilterType::eAll;
    m_SelectTabIndex = 0;
    updateTab(0);
    if (m_LabelEmptyText) m_LabelEmptyText->SetText(GameMessage::Get(Msg::GachaRateGetEmptyText));
    if (m_LabelFilterButtonName && m_GachaFilterWindow) {
        m_LabelFilterButtonName->SetText(m_GachaFilterWindow->GetSelectedFilterButtonName(m_FilterType));
    }
    const ShopGachaManager* gacha = ShopGachaManager::Instance.Get();
    const ShopGachaDispData* row = gacha ? gacha->SelectedRow() : nullptr;
    // The row is copied, so a later change of selection on the gacha screen doesn't alter this
    // visit. With no selected row the data is empty.
    m_GachaDispData = row ? *row : ShopGachaDispData{};
    if (m_ButtonSwitchType) m_ButtonSwitchType->SetAvailable(!m_GachaDispData.IsSingleData());
    m_VisibleSingle = true;
    // Both lineups are emptied so that nothing from the previous gacha remains while the new
    // replies are awaited.
    m_GetSingleGachaCommanderList = {};
    m_GetMultiGachaCommanderList = {};
    // Nothing is sent from here. UpdateMain sees this state on its next call and starts the chain:
    // gacha list, picture, single lineup, ten-draw lineup if there is one, fade-out.
    m_State = eState::eGetGachaRequest;
    // UpdateCreateAtlas overwrites the ticket, so a picture still held must be released before
    // that state is reached.
    releaseAtlas();
}

void GachaRateManager::CallbackGetGachaList(RDHGachaGet_List& reply) {
    kit::ShowBusy(false);
    // The code is taken before the reply is moved away, and the tests below read the member for
    // the same reason.
    m_ErrorCode = static_cast<int>(reply.resultCode);
    m_RDHGachaGetList = std::move(reply);
    m_State = m_RDHGachaGetList.Succeeded() && !m_RDHGachaGetList.IsErrorHappened() ? eState::eCreateAtlas
                                                                                    : eState::eOpenErrorWindow;
}

// The single place that turns m_VisibleSingle into data, so name and picture follow the same draw.
// The reference points into m_GachaDispData and lasts until that is replaced.
const ShopGachaDispData::Content& GachaRateManager::Visible() const {
    return m_VisibleSingle ? m_GachaDispData.single() : m_GachaDispData.multi();
}

/// A picture whose bundle the table lacks is left out, and the lineups come all the same.
void GachaRateManager::UpdateCreateAtlas() {
    const int index = ShopGachaManager::CalcLargeImageTextureIndex(Visible().BannerID);
    const ABVersionParam::Ptr row = ABVersionParam::Get(ShopGachaManager::GACHA_LARGE_IMAGE_ABVERSION_TOP_ID + index);
    // An empty stem goes with a missing row. The ticket then stays kNoTicket, and UpdateSyncAtlas
    // passes straight through.
    m_LargeImageStem = row ? row->m_FileName : "";
    if (row && DynamicAssetMaker::Instance) {
        m_LargeImageAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
            row->Path(), row->m_Version,
            {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = kCastleTexLow, .cell = {500, 300}});
    }
    m_State = eState::eSyncAtlas;
}

void GachaRateManager::UpdateSyncAtlas() {
    // Called again each frame until the atlas is ready. The lineup requests start only after that.
    if (m_LargeImageAtlasHandle != kNoTicket && !DynamicAssetMaker::Instance->Sync(m_LargeImageAtlasHandle)) return;
    ShowVisibleContent();
    m_State = eState::eGetSingleGachaRateRequest;
}

void GachaRateManager::ShowVisibleContent() {
    if (m_LabelSwitchType) m_LabelSwitchType->SetText(m_VisibleSingle ? "レアガチャ" : "10連ガチャ");
    if (m_LabelGachaName) m_LabelGachaName->SetText(Visible().Name);
    if (!m_SpriteLargeImage) return;
    const auto atlas = m_LargeImageAtlasHandle != kNoTicket && DynamicAssetMaker::Instance
                           ? DynamicAssetMaker::Instance->GetAtlas(m_LargeImageAtlasHandle)
                           : nullptr;
    m_SpriteLargeImage->SetAtlas(atlas);
    // The sprite name is the bundle's stem plus the banner ID padded to four digits, so ID 37 ends
    // in "0037". Without an atlas the name is cleared, so no earlier picture's name is kept.
    m_SpriteLargeImage->SetSpriteName(atlas ? fmt::format("{}{:04}", m_LargeImageStem, Visible().BannerID) : "");
}

// The flag follows the current view mode, so the same gacha ID yields the normal or the guaranteed
// lineup. Callers must set m_kakuteiPrintMode first.
void GachaRateManager::KickGetSingleGachaCommanderList(int singleGachaID) {
    GameServer::Gacha::Get_Commander_List(Bind(this, &GachaRateManager::CallbackGetSingleGachaCommanderList),
                                          {.id = singleGachaID, .kakuteiFlag = m_kakuteiPrintMode ? 1 : 0},
                                          GameServer::eRetry::None);
}

void GachaRateManager::KickGetMultiGachaCommanderList(int multiGachaID) {
    GameServer::Gacha::Get_Commander_List(Bind(this, &GachaRateManager::CallbackGetMultiGachaCommanderList),
                                          {.id = multiGachaID, .kakuteiFlag = m_kakuteiPrintMode ? 1 : 0},
                                          GameServer::eRetry::None);
}

void GachaRateManager::CallbackGetSingleGachaCommanderList(RDHGachaGet_Commander_List& reply) {
    m_ErrorCode = static_cast<int>(reply.resultCode);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        kit::ShowBusy(false);
        m_State = eState::eOpenErrorWindow;
        return;
    }
    m_GetSingleGachaCommanderList = std::move(reply);
    // With a ten-draw the busy sign stays up on purpose: the second request doesn't raise it
    // again, and its callback takes it down.
    if (!m_GachaDispData.IsSingleData()) {
        m_State = eState::eGetMultiGachaRateRequest;
        return;
    }
    kit::ShowBusy(false);
    ShowLineups();
}

// The last link of the chain. The lists are filled only here, when both lineups are in, so the two
// draws never show different modes.
void GachaRateManager::CallbackGetMultiGachaCommanderList(RDHGachaGet_Commander_List& reply) {
    m_ErrorCode = static_cast<int>(reply.resultCode);
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_State = eState::eOpenErrorWindow;
        return;
    }
    m_GetMultiGachaCommanderList = std::move(reply);
    ShowLineups();
}

// The mode must be corrected first, because the button's caption depends on it. The lists come
// before the empty text, which counts their entries, and before the fade-out that reveals them.
void GachaRateManager::ShowLineups() {
    updateKakuteiPrintMode();
    updateKakuteiButton();
    setupGachaRateListControllers();
    ShowEmptyText();
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    m_State = eState::eWaitFadeOut;
}

// ---- The lists and the tabs ----

bool GachaRateManager::isKakuteiGacha() const {
    // One flagged commander in the single draw's lineup is enough. The ten-draw's lineup isn't
    // consulted, even while it is the one shown.
    return std::ranges::any_of(m_GetSingleGachaCommanderList.commanders,
                               [](const auto& commander) { return commander.kakutei_flag == 1; });
}

// Falls back to the normal mode when the reply holds no flagged commander, which also covers an
// empty lineup.
void GachaRateManager::updateKakuteiPrintMode() {
    if (m_kakuteiPrintMode && !isKakuteiGacha()) m_kakuteiPrintMode = false;
}

void GachaRateManager::updateKakuteiButton() {
    if (m_LabelKakutei) {
        m_LabelKakutei->SetText(
            GameMessage::Get(m_kakuteiPrintMode ? Msg::GachaRateButtonKakuteiText : Msg::GachaRateButtonNormalText));
    }
    if (m_ButtonKakutei) m_ButtonKakutei->SetAvailable(isKakuteiGacha());
}

// Rebuilds every tab from the stored lineup without a request, so a change of filter or draw costs
// no traffic. Each list picks its own rarity by its tab index.
void GachaRateManager::setupGachaRateListControllers() {
    const RDHGachaGet_Commander_List& lineup =
        m_VisibleSingle ? m_GetSingleGachaCommanderList : m_GetMultiGachaCommanderList;
    for (int tab = 0; tab < static_cast<int>(m_GachaRateListControllers.size()); ++tab) {
        m_GachaRateListControllers[tab]->Setup(tab, static_cast<int>(m_FilterType), lineup, ShowsRates());
    }
    const GachaRateListController* rare = List(TAB_NUM - 1);
    // The count is taken after filtering, so the R tab can come and go with the job filter. It
    // must be known before updateTab, which derives the tab layout from it.
    m_isDispRareTab = rare && rare->GetCardInfoCount() > 0;
    if (TAB_NUM - 1 < static_cast<int>(m_SpriteTabs.size()) && m_SpriteTabs[TAB_NUM - 1]) {
        // The parent is switched because it is the root of the whole tab, caption included, and
        // also what updateTab positions.
        m_SpriteTabs[TAB_NUM - 1]->Object()->Parent()->SetActive(m_isDispRareTab);
    }
    updateTab(m_SelectTabIndex);
}

const GachaRateListController* GachaRateManager::List(int tab) const {
    return tab >= 0 && tab < static_cast<int>(m_GachaRateListControllers.size()) ? m_GachaRateListControllers[tab].Get()
                                                                                 : nullptr;
}

// Redraws all tabs for the given front tab but doesn't store the index, so callers set
// m_SelectTabIndex themselves. Missing views, sprites or captions are skipped one by one.
void GachaRateManager::updateTab(int selectIndex) {
    const auto [width, increment] = TabGeometry(m_isDispRareTab);
    for (int tab = 0; tab < TAB_NUM; ++tab) {
        const bool isFront = tab == selectIndex;
        if (tab < static_cast<int>(m_ScrollViews.size()) && m_ScrollViews[tab]) {
            m_ScrollViews[tab]->SetLocalPosition({isFront ? 0 : kOutOfView, 0, 0});
        }
        if (tab >= static_cast<int>(m_SpriteTabs.size()) || !m_SpriteTabs[tab]) continue;
        Sprite& sprite = *m_SpriteTabs[tab];
        sprite.SetDepth(isFront ? TAB_FRONT_DEPTH : TAB_BACK_DEPTH);
        sprite.SetSpriteName(isFront ? TAB_FRONT_SPRITE_NAME : TAB_BACK_SPRITE_NAME);
        if (tab < static_cast<int>(m_LabelTabs.size()) && m_LabelTabs[tab]) {
            kit::PaintTabCaption(*m_LabelTabs[tab], isFront ? kTabFrontColor : kTabBackColor, isFront);
        }
        SceneObject& root = *sprite.Object()->Parent();
        // Tabs stand at multiples of the pitch: the third tab, index 2, is at 2 * 105 = 210 when
        // the R tab is shown and at 2 * 130 = 260 when it isn't. The height comes from the layout.
        root.SetLocalPosition({static_cast<float>(tab * increment), root.LocalPosition().y, 0});
        const Vector3 scale = sprite.Object()->LocalScale();
        sprite.Object()->SetLocalScale({static_cast<float>(width), scale.y, 0});
    }
    ShowEmptyText();
}

// A list that doesn't exist is treated like an empty one, so the text appears in both cases.
void GachaRateManager::ShowEmptyText() {
    const GachaRateListController* list = List(m_SelectTabIndex);
    if (m_LabelEmptyText) m_LabelEmptyText->Object()->SetActive(!list || list->GetCardInfoCount() == 0);
}

// ---- The buttons ----

void GachaRateManager::OnClickTab(Ref<SceneObject> tab) {
    // Clicks count only in eMain, as in the other handlers, so nothing changes under a running
    // request, fade or window.
    if (m_State != eState::eMain || !tab) return;
    const auto found = std::ranges::find(kTabNames, tab->Name());
    if (found == kTabNames.end()) return;
    // The index is the distance from the start of the name table, so "TabSR" gives 2.
    m_SelectTabIndex = static_cast<int>(found - kTabNames.begin());
    updateTab(m_SelectTabIndex);
}

void GachaRateManager::OnClickSwitchTypeButton() {
    // A ten-draw ID of 0 means there is no second lineup to switch to.
    if (m_State != eState::eMain || m_GachaDispData.multi().GachaID == 0) return;
    m_VisibleSingle = !m_VisibleSingle;
    setupGachaRateListControllers();
    ShowVisibleContent();
}

// Both modes come from the server, so the toggle requests the lineups anew. The chain is entered
// at the single draw and goes on to the ten-draw, leaving list and picture alone.
void GachaRateManager::OnClickKakuteiButton() {
    if (m_State != eState::eMain || !isKakuteiGacha()) return;
    m_kakuteiPrintMode = !m_kakuteiPrintMode;
    kit::ShowBusy(true);
    KickGetSingleGachaCommanderList(m_GachaDispData.single().GachaID);
    m_State = eState::eGetSingleGachaRateResponse;
}

void GachaRateManager::OnClickFilterButton() {
    if (m_State != eState::eMain || !m_GachaFilterWindow) return;
    // The window is given the filter in force, so a choice abandoned on an earlier opening isn't
    // offered as the current one.
    m_GachaFilterWindow->setFilterType(m_FilterType);
    m_Modal.Open(*m_GachaFilterWindow);
    m_State = eState::eSelectFilterType;
}

/// The filter chosen in the window holds only when the player decides; closing keeps the old one.
void GachaRateManager::UpdateSelectFilterType() {
    const auto answer = m_Modal.Answer(*m_GachaFilterWindow, &GachaFilterWindow::GetAnswor);
    // No answer yet means the window is still open, and the state is kept so that the next frame
    // asks again.
    if (!answer) return;
    if (*answer == GachaFilterWindow::eAnswer::eDecide) {
        m_FilterType = m_GachaFilterWindow->GetFilterType();
        setupGachaRateListControllers();
        if (m_LabelFilterButtonName) {
            m_LabelFilterButtonName->SetText(m_GachaFilterWindow->GetSelectedFilterButtonName(m_FilterType));
        }
        ShowEmptyText();
    }
    m_State = eState::eMain;
}

void GachaRateManager::OnClickReturnButton() {
    if (m_State != eState::eMain) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    // The answer is given only once the fade-in has ended, so the player doesn't see the screens
    // change.
    m_State = eState::eWaitFadeIn;
}

void GachaRateManager::OnClickCloseButton() {
    // Closing answers at once, without a fade-in of its own. The state stays eMain.
    if (m_State == eState::eMain) m_Answer = eAnswer::eClose;
}

// ---- Errors ----

// Every failed request leads back to the gacha screen.
void GachaRateManager::UpdateCommonError() {
    if (!m_Modal.MessageDone()) return;
    // A failure during entry can find the screen still covered and returns directly. After a
    // failed mode toggle the screen is visible, so it is covered first and eWaitFadeIn gives the
    // answer.
    if (IsCovered()) {
        m_State = eState::eMain;
        m_Answer = eAnswer::eReturn;
        return;
    }
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_State = eState::eWaitFadeIn;
}

// ---- The frame ----

void GachaRateManager::UpdateMain() {
    // One step per call. Request states send once and move on to a response state, which does
    // nothing here: only the callback leads out of it.
    switch (m_State) {
        case eState::eGetGachaRequest:
            kit::ShowBusy(true);
            GameServer::Gacha::Get_List(Bind(this, &GachaRateManager::CallbackGetGachaList), GameServer::eRetry::None);
            m_State = eState::eGetGachaResponse;
            return;
        case eState::eCreateAtlas: return UpdateCreateAtlas();
        case eState::eSyncAtlas: return UpdateSyncAtlas();
        case eState::eGetSingleGachaRateRequest:
            kit::ShowBusy(true);
            KickGetSingleGachaCommanderList(m_GachaDispData.single().GachaID);
            m_State = eState::eGetSingleGachaRateResponse;
            return;
        case eState::eGetMultiGachaRateRequest:
            KickGetMultiGachaCommanderList(m_GachaDispData.multi().GachaID);
            m_State = eState::eGetMultiGachaRateResponse;
            return;
        case eState::eWaitFadeOut:
            if (!LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeOut()) m_State = eState::eMain;
            return;
        case eState::eWaitFadeIn:
            if (IsCovered()) m_Answer = eAnswer::eReturn;
            return;
        case eState::eSelectFilterType: return UpdateSelectFilterType();
        case eState::eOpenErrorWindow:
            m_Modal.OpenMessage(fmt::format("通信エラーが発生しました。\nエラーコード：{}", m_ErrorCode));
            // Moving on at once makes sure the message is opened a single time. eCommonError then
            // waits for it to be dismissed.
            m_State = eState::eCommonError;
            return;
        case eState::eCommonError: return UpdateCommonError();
        default: return;
    }
}

}  // namespace tw
