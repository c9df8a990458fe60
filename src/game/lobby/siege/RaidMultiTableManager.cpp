// The united-siege table: the banners, the polled list of sieges, entry and re-entry.
#include "game/lobby/siege/RaidMultiTableManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Number.h"
#include "base/Text.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/api/CommanderApi.h"
#include "game/core/LocalClock.h"
#include "game/core/assets/MemoryController.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/search.h"
#include "messages/siegetable.h"
#include "platform/Device.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using BannerInfo = RaidMultiTableManager::BannerInfo;
using BannerInfoType = RaidMultiTableManager::BannerInfoType;
using eResult = GameServer::eResult;

/// The castle states that the answers lead to.
constexpr int kMoveMain = LobbyMove::kMain;
constexpr int kMoveUnitSelect = 109;
constexpr int kMoveHelp = 110;
constexpr int kMoveGacha = 111;
constexpr int kMoveReEntry = 114;
constexpr int kMovePointExchange = 116;

/// The music of a siege, before and during the fighting.
constexpr int kSettingBGM = 7;
constexpr int kPlayBGM = 10;

LoadAnimManager* LoadAnim() {
    return LoadAnimManager::Instance.Get();
}

// True for an error in the exchange as well as for an answer that reports no success, so callers
// test this before they read the payload.
bool Failed(const RDHBase& reply) {
    return reply.IsErrorHappened() || !reply.Succeeded();
}

// An error in the exchange gives -1 whatever the reply's own result says. The number is shown in
// the retry dialog and chooses the text of a refused entry.
int ResultCodeOf(const RDHBase& reply) {
    return reply.IsErrorHappened() ? -1 : static_cast<int>(reply.GetResult());
}

}  // namespace

DEFINE_COMPONENT(RaidMultiTableManager) {
    BINDS(m_RaidMultiTableListController, m_InitialInfoWindow, m_BannerSpriteRoot, m_SpriteBannerArray,
          m_PageSpriteRoot, m_SpriteBannerPageArray, m_TouchBlocker, m_ButtonHelp, m_ButtonUpdate);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickHelpButton, OnClickTutorialButton, OnClickUpdateButton,
             OnClickListButton, OnDragBannerWindow, OnClickBannerPagingButton, OnClickBannerWindow);
}

// ---- Life

void RaidMultiTableManager::Awake() {
    Instance = Ref<RaidMultiTableManager>(this);
    RaidMultiTableScreen::Instance = Ref<RaidMultiTableScreen>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    // The banner sprites come with the free banner's atlas.
    if (!m_SpriteBannerArray.empty() && m_SpriteBannerArray.front()) {
        m_FreeBannerSprite = m_SpriteBannerArray.front();
        m_AtlasFreeBanner = m_FreeBannerSprite->GetAtlas();
    }
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // The object is switched off only after it has registered itself, so the table is known by its
    // scene name while it is still hidden.
    Object()->SetActive(false);
}

void RaidMultiTableManager::OnDestroy() {
    // Each instance reference is emptied only while it still points here, so a table that has
    // since taken its place keeps its own.
    if (Instance.Get() == this) Instance = {};
    if (RaidMultiTableScreen::Instance.Get() == this) RaidMultiTableScreen::Instance = {};
}

void RaidMultiTableManager::DestructForReturnTitle() {
    Object()->Destroy();
    // Called directly so that the instance references are empty as soon as this returns. A second
    // run of OnDestroy finds them no longer pointing here and does nothing.
    OnDestroy();
}

int RaidMultiTableManager::MoveOf(eAnswer answer) {
    switch (answer) {
        case eAnswer::eReturn:
        case eAnswer::eClose: return kMoveMain;
        case eAnswer::eGotoUnitSelect: return kMoveUnitSelect;
        case eAnswer::eGotoHelp: return kMoveHelp;
        case eAnswer::eGotoGacha: return kMoveGacha;
        case eAnswer::eGotoPointExchange: return kMovePointExchange;
        case eAnswer::eReEntry: return kMoveReEntry;
        case eAnswer::eNone: break;
    }
    return MOVE_NONE;
}

// Stays MOVE_NONE until a step or a button sets the answer. Setup and Delete clear the answer
// again.
int RaidMultiTableManager::GetMoveState() const {
    return MoveOf(m_Answer);
}

void RaidMultiTableManager::Delete() {
    m_Modal.End();
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
}

void RaidMultiTableManager::SetBlocker(bool on) {
    if (m_TouchBlocker && m_TouchBlocker->IsActive() != on) m_TouchBlocker->SetActive(on);
}

void RaidMultiTableManager::FadeLoadAnimIn(bool touchBlocker) {
    if (LoadAnim()) LoadAnim()->FadeIn(touchBlocker);
}

// ---- The banners

std::vector<BannerInfo> RaidMultiTableManager::BuildBannerInfoList(const std::vector<RDHTypes::TownBanner>& banners,
                                                                   const DateTime& now) {
    std::vector<BannerInfo> list;
    for (const RDHTypes::TownBanner& banner : banners) {
        // Both ends count as inside: a banner whose start_at or end_at equals `now` is still
        // shown.
        if (banner.start_at > now || now > banner.end_at) continue;
        const std::vector<std::string> parts = Text::Split(banner.name, "_");
        // A name without a picture number is no banner of ours.
        const std::optional<int> number = parts.size() >= 2 ? ParseInt(parts[1]) : std::nullopt;
        // The number is the second part of the name: "x_12" gives 12, while "x" and "x_y" give
        // none and are skipped.
        if (!number || *number < 0) continue;
        BannerInfo info{.number = *number};
        switch (banner.kind) {
            case 1: info.type = BannerInfoType::eGacha; break;
            case 2:
                info.type = BannerInfoType::eWebView;
                info.url = banner.value;
                break;
            case 3: info.type = BannerInfoType::ePointExchange; break;
            // A kind outside 1 to 3 stays in the list with the default type, so it still takes a
            // page.
            default: break;
        }
        list.push_back(std::move(info));
    }
    // Ascending by picture number; banners with the same number keep the order in which the login
    // listed them.
    std::ranges::stable_sort(list, {}, &BannerInfo::number);
    return list;
}

void RaidMultiTableManager::SetupPages() {
    for (int i = 0; i < static_cast<int>(m_SpriteBannerPageArray.size()); ++i) {
        const Ref<Sprite>& mark = m_SpriteBannerPageArray[i];
        if (!mark) continue;
        mark->Object()->SetActive(i < m_BannerNum);
        mark->SetSpriteName(i == m_CurrentDispBannerIndex ? TEXTURE_NAME_PAGE_ON : TEXTURE_NAME_PAGE_OFF);
    }
    if (m_PageSpriteRoot) {
        // The root shifts by one OFFSET_PAGE for each banner after the first: three banners shift
        // it by two, one banner leaves it at the base. The max keeps a count of zero from shifting
        // it the other way.
        m_PageSpriteRoot->SetLocalPosition(POS_PAGE_BASE +
                                           OFFSET_PAGE * static_cast<float>(std::max(m_BannerNum - 1, 0)));
    }
}

// Sprite 2 shows the current banner, those after it the following ones and those before it the preceding ones, all
// wrapping round the banners.
void RaidMultiTableManager::SetupBannerSprites() {
    // The free banner's sprites already got their picture in Setup, and naming them from the
    // bundle would replace it. A count of zero would leave nothing to wrap round.
    if (m_bFreeBanner || m_BannerNum == 0) return;
    const std::string bundle = TownScreen::Instance ? TownScreen::Instance->BannerBundleName() : std::string();
    for (int s = 0; s < static_cast<int>(m_SpriteBannerArray.size()); ++s) {
        const Ref<Sprite>& sprite = m_SpriteBannerArray[s];
        if (!sprite) continue;
        // With three banners and the first one current, sprites 1, 2 and 3 show banners 2, 0 and
        // 1. The neighbours are thus ready before a slide brings them into view.
        const int index = Wrap(m_CurrentDispBannerIndex, s - CENTRE_SPRITE, m_BannerNum);
        sprite->SetSpriteName(SpriteNameOf(bundle, m_BannerInfoList[index].number));
    }
}

// The index changes at once, but the pictures and page marks follow only when UpdateWaitBannerMove
// finishes the slide. Direction -1 goes with the next banner and 1 with the previous one. Leaving
// the main step also makes further drag events do nothing until the slide is over.
void RaidMultiTableManager::StartBannerSlide(int index, int direction) {
    m_CurrentDispBannerIndex = index;
    m_BannerMoveDirection = direction;
    m_CurrentBannerMoveSec = 0;
    SetBlocker(true);
    m_State = eState::eWaitBannerMove;
}

void RaidMultiTableManager::OnDragBannerWindow() {
    if (m_State != eState::eMain || m_BannerNum == 0) return;
    const UITouch* touch = UICamera::CurrentTouch();
    // Without a current touch the distance counts as zero, and zero takes the same way as a drag
    // to the right: to the previous banner.
    const float moved = touch ? touch->totalDelta.x : 0;
    if (moved < 0) return StartBannerSlide((m_CurrentDispBannerIndex + 1) % m_BannerNum, -1);
    // The count is added before the remainder because % keeps the sign in C++: from banner 0 of 3,
    // (0 - 1 + 3) % 3 gives 2, where -1 % 3 would give -1.
    StartBannerSlide((m_CurrentDispBannerIndex - 1 + m_BannerNum) % m_BannerNum, 1);
}

void RaidMultiTableManager::OnClickBannerPagingButton(Ref<SceneObject> pressed) {
    if (m_State != eState::eMain || m_BannerNum == 0) return;
    const std::string name = pressed ? pressed->Name() : std::string();
    if (name == "ButtonNext") return StartBannerSlide((m_CurrentDispBannerIndex + 1) % m_BannerNum, -1);
    if (name == "ButtonBack") return StartBannerSlide((m_CurrentDispBannerIndex - 1 + m_BannerNum) % m_BannerNum, 1);
    // Any other button name runs a slide in the last direction but keeps the index, so the same
    // banner is current afterwards.
    StartBannerSlide(m_CurrentDispBannerIndex, m_BannerMoveDirection);
}

void RaidMultiTableManager::UpdateWaitBannerMove() {
    // The share of the slide that is done. The root is placed before the frame's time is added, so
    // the first frame still stands at the base, and the first frame past 1 ends the slide.
    const float a = m_CurrentBannerMoveSec / SEC_BANNER_MOVE;
    if (a <= 1) {
        if (m_BannerSpriteRoot) {
            m_BannerSpriteRoot->SetLocalPosition(POS_BANNER_BASE +
                                                 MOVE_BANNER_SCROLL * (a * static_cast<float>(m_BannerMoveDirection)));
        }
        m_CurrentBannerMoveSec += Time::Delta();
        return;
    }
    // The sprites take their new pictures in the same frame in which the root jumps back to its
    // base. The banner that had slid into the middle is now drawn by the centre sprite, so the
    // jump isn't seen; either step alone would show the wrong banner.
    SetupBannerSprites();
    SetupPages();
    if (m_BannerSpriteRoot) m_BannerSpriteRoot->SetLocalPosition(POS_BANNER_BASE);
    SetBlocker(false);
    m_State = eState::eMain;
}

void RaidMultiTableManager::OnClickBannerWindow() {
    if (m_State != eState::eMain) return;
    if (m_CurrentDispBannerIndex < 0 || m_CurrentDispBannerIndex >= static_cast<int>(m_BannerInfoList.size())) return;
    const BannerInfo& banner = m_BannerInfoList[m_CurrentDispBannerIndex];
    switch (banner.type) {
        case BannerInfoType::ePointExchange:
            SetBlocker(true);
            m_PointExchangeFlow.OpenNoConfirm(Object(), {}, true);
            m_State = eState::eGotoPointExchange;
            return;
        case BannerInfoType::eWebView:
            // Only a page of the web is opened: any other address from the login could start something else.
            if (!Device::IsWebAddress(banner.url) || !m_InitialInfoWindow) return;
            // The address has to be set before the page is opened, because OpenHelpPage may put
            // off the opening until resources are unloaded.
            m_InitialInfoWindow->SetGachaInfoURL(banner.url);
            return OpenHelpPage();
        case BannerInfoType::eGacha:
            // The fade only starts here. UpdateGotoGacha gives the answer once the screen is
            // covered.
            FadeLoadAnimIn(true);
            SetBlocker(true);
            m_State = eState::eGotoGacha;
            return;
        case BannerInfoType::eNone: return;
    }
}

// ---- The help page

void RaidMultiTableManager::OnClickHelpButton() {
    if (m_State != eState::eMain || !m_InitialInfoWindow) return;
    m_InitialInfoWindow->SetRaidMultiURL();
    // The help opens over the table as it stands, without the dimmer of the other pages.
    m_InitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
    m_InitialInfoWindow->SetWebViewHorizontalAdjuster(true);
    m_InitialInfoWindow->Open();
    SetBlocker(true);
    // This window was opened without m_Modal, so UpdateInitialInfo has to close it and free the
    // blocker itself. The flag tells it to take that branch.
    m_bUndimmedHelp = true;
    m_State = eState::eInitialInfo;
}

// Shows the same page as the help button, but through the modal and, where the platform needs it,
// after unloading resources.
void RaidMultiTableManager::OnClickTutorialButton() {
    if (m_State != eState::eMain || !m_InitialInfoWindow) return;
    m_InitialInfoWindow->SetRaidMultiURL();
    OpenHelpPage();
}

void RaidMultiTableManager::OpenHelpPage() {
    if (MemoryController::NeedUnloadPlatform() && MemoryController::Instance) {
        // The cover comes first: UpdateUnloadResources frees nothing until it hides the table,
        // whose pictures could otherwise vanish in plain view.
        FadeLoadAnimIn(false);
        m_State = eState::eUnloadResources;
        return;
    }
    OpenInitialInfoWindow();
}

void RaidMultiTableManager::OpenInitialInfoWindow() {
    m_InitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
    m_InitialInfoWindow->SetWebViewHorizontalAdjuster(true);
    m_Modal.Open(*m_InitialInfoWindow, clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eInitialInfo;
}

void RaidMultiTableManager::UpdateUnloadResources() {
    if (!LoadAnimManager::Covered()) return;
    MemoryController::Instance->UnloadUnusedResources(MemoryController::eProcess::OpenWebViewWindow);
    // Remembered until the page closes, when UpdateInitialInfo has to load the resources again
    // before the table can be used.
    m_bUnloaded = true;
    OpenInitialInfoWindow();
}

void RaidMultiTableManager::UpdateInitialInfo() {
    if (m_bUndimmedHelp) {
        if (kit::AnswerOnceOpen(m_InitialInfoWindow) == CastleInitialInfoWindow::eAnswer::eClose) {
            m_InitialInfoWindow->Close();
        }
        // The table stays blocked until the window reports that it is closed, not merely until it
        // was told to close.
        if (m_InitialInfoWindow->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
        m_bUndimmedHelp = false;
        SetBlocker(false);
        m_State = eState::eMain;
        return;
    }
    // From here on the page was opened through m_Modal. If nothing was unloaded, its answer leads
    // straight back to the main step.
    if (!m_Modal.Answer(*m_InitialInfoWindow)) return;
    if (!m_bUnloaded) {
        m_State = eState::eMain;
        return;
    }
    m_bUnloaded = false;
    if (MemoryController::Instance) MemoryController::Instance->LoadResources();
    kit::ShowBusy(true);
    SetBlocker(true);
    m_State = eState::eLoadResources;
}

void RaidMultiTableManager::UpdateLoadResources() {
    if (MemoryController::Instance && MemoryController::Instance->IsLoading()) return;
    // Runs in two stages. When loading is done and the cover is fully in, the fade-out is started
    // and the step returns; later frames come past this test and wait below for the fade-out to
    // end. Without a load animation both waits fall away and the table is freed at once.
    if (LoadAnim() && LoadAnim()->IsEndFadeIn()) {
        kit::ShowBusy(false);
        LoadAnim()->FadeOut(true);
        return;
    }
    if (LoadAnim() && !LoadAnim()->IsEndFadeOut()) return;
    kit::ShowBusy(false);
    SetBlocker(false);
    m_State = eState::eMain;
}

// ---- Opening and the list

void RaidMultiTableManager::Setup() {
    BattleEntryInfo::SwitchNormal();
    m_Modal.End();
    // The button stays off until a reply brings a set of sieges that differs from the one shown.
    if (m_ButtonUpdate) m_ButtonUpdate->SetAvailable(false);
    m_bFreeBanner = false;
    const auto& login = GlobalData::GetInstance().playerLogin();
    m_BannerInfoList = BuildBannerInfoList(login ? login->town_banners : std::vector<RDHTypes::TownBanner>{},
                                           LocalClock::GetNowTime());
    m_BannerNum = static_cast<int>(m_BannerInfoList.size());
    // Without a current banner, or without login data, one gacha banner stands in. After Setup the
    // count is therefore at least 1, which the remainders in the paging code rely on.
    if (m_BannerNum == 0) {
        m_bFreeBanner = true;
        m_BannerInfoList.push_back({.type = BannerInfoType::eGacha, .number = 0});
        m_BannerNum = 1;
        for (const Ref<Sprite>& sprite : m_SpriteBannerArray) {
            if (!sprite) continue;
            // An earlier visit may have left the town's banner atlas on these sprites, so the free
            // banner's own atlas goes back on before its picture is named.
            if (m_AtlasFreeBanner) sprite->SetAtlas(m_AtlasFreeBanner);
            sprite->SetSpriteName(FREE_BANNER_SPRITE_NAME);
        }
    }
    // The index survives from the last visit, which may have had more banners.
    if (m_CurrentDispBannerIndex >= m_BannerNum) m_CurrentDispBannerIndex = 0;
    // For other banners the page marks wait for eBannerLoadRequest, which follows the first list.
    if (m_bFreeBanner) SetupPages();
    if (m_BannerSpriteRoot) m_BannerSpriteRoot->SetLocalPosition(POS_BANNER_BASE);

    // Nothing waits for this reply. If it fails, the deck status held so far stays as it is.
    GameServer::Commander::Getdeckstatus(
        [](RDHCommanderGetdeckstatus& reply) {
            if (!Failed(reply)) GlobalData::GetInstance().SetDeckStatus(reply.status);
        },
        GameServer::eRetry::None);
    m_State = eState::eGetFieldsFirstRequest;
    m_Answer = eAnswer::eNone;
    // Polling stays off during the opening, so it can't run beside the first request; BecomeReady
    // turns it on.
    m_bAutoGetFieldsRequest = false;
    m_fAutoGetFieldsTimeCounter = 0;
    if (m_RaidMultiTableListController) m_RaidMultiTableListController->Setup();
    SetBlocker(true);
}

void RaidMultiTableManager::UpdateGetFieldsFirstRequest() {
    kit::ShowBusy(true);
    GameServer::Wtb::Fields(Bind(this, &RaidMultiTableManager::CallbackGetFieldsFirst), GameServer::eRetry::None);
    // Leaving the request step at once keeps the next frame from sending a second request. The
    // callback accepts a reply only in this waiting step.
    m_State = eState::eGetFieldsFirstWait;
}

void RaidMultiTableManager::CallbackGetFieldsFirst(RDHWtbFields& reply) {
    // A reply that comes after the table has left the waiting step, for instance through Delete,
    // is dropped: it neither opens the retry dialog nor starts the polling.
    if (m_State != eState::eGetFieldsFirstWait) return;
    kit::ShowBusy(false);
    if (!ApplyFields(reply)) {
        ConfirmWindowLight::DIALOG_ARG arg;
        arg.m_eType = ConfirmWindowLight::DialogType::eYesNo;
        arg.m_strText = GameMessage::Get(Msg::SearchText_Network_Error_Retry_Text) + "\nエラーコード：" +
                        std::to_string(ResultCodeOf(reply));
        arg.m_strSubTitle = GameMessage::Get(Msg::SearchText_Network_Error_Retry_SubTitle);
        m_ConfirmWindowLight.Setup(arg);
        m_ConfirmWindowLight.Open();
        m_State = eState::eRetryConfirm;
        return;
    }
    // Only the first reply sets the interval; the polling replies leave it alone. It is compared
    // with summed frame times.
    m_AutoGetFieldsRequestInterval = static_cast<float>(reply.wait_time);
    // The free banner already has its atlas, so the opening ends here without the banner loading
    // steps.
    if (m_bFreeBanner) return BecomeReady();
    m_State = eState::eBannerLoadRequest;
}

// The common end of the opening, with or without loaded banners: it frees the touches, lifts the
// cover and starts the polling interval from zero.
void RaidMultiTableManager::BecomeReady() {
    SetBlocker(false);
    if (LoadAnim()) LoadAnim()->FadeOut(true);
    m_bAutoGetFieldsRequest = true;
    m_fAutoGetFieldsTimeCounter = 0;
    m_State = eState::eMain;
}

void RaidMultiTableManager::UpdateRetryConfirm() {
    if (!m_ConfirmWindowLight.UpdateMain()) return;
    if (m_ConfirmWindowLight.GetAnswer() == ConfirmWindow::eAnswer::eYes) {
        m_State = eState::eGetFieldsFirstRequest;
        return;
    }
    // Anything but yes closes the table. The answer alone does that, as UpdateMain stops once it
    // is set.
    m_State = eState::eMain;
    m_Answer = eAnswer::eClose;
}

void RaidMultiTableManager::UpdateBannerLoadWait() {
    const std::shared_ptr<Atlas> atlas = TownScreen::Instance ? TownScreen::Instance->BannerAtlas() : nullptr;
    // Asked again each frame until the atlas is there; the blocker from Setup stays on meanwhile.
    if (!atlas) return;
    for (const Ref<Sprite>& sprite : m_SpriteBannerArray) {
        if (sprite) sprite->SetAtlas(atlas);
    }
    SetupBannerSprites();
    BecomeReady();
}

/// False for a failed reply, which changes nothing.
bool RaidMultiTableManager::ApplyFields(RDHWtbFields& reply) {
    if (Failed(reply)) return false;
    m_WTBList = reply.list;
    // Without a list controller the reply still counts as applied, since its list has been stored.
    if (!m_RaidMultiTableListController) return true;
    m_RaidMultiTableListController->UpdateList(&m_WTBList, false);
    // UpdateList without refresh doesn't add or drop rows, so the shown set can now differ from
    // the reply. With sieges 1 and 2 shown and 2 and 3 in the reply, the update button lights up.
    // A later matching reply doesn't switch it off; only Setup and a press do.
    if (!m_RaidMultiTableListController->CompareList(&m_WTBList) && m_ButtonUpdate) {
        m_ButtonUpdate->SetAvailable(true);
    }
    return true;
}

void RaidMultiTableManager::UpdateAutoGetFields(float frameTime) {
    if (!m_bAutoGetFieldsRequest) return;
    m_fAutoGetFieldsTimeCounter += frameTime;
    if (m_fAutoGetFieldsTimeCounter <= m_AutoGetFieldsRequestInterval) return;
    // Disarmed before sending and armed again only by the reply, so two polls never overlap. The
    // interval counts from the reply: at an interval of 10 and a reply after 2, requests start
    // about 12 apart.
    m_bAutoGetFieldsRequest = false;
    // Holds back UpdateGotoUnitSelect and UpdateReEntry until the reply is in, so the table isn't
    // left with a poll under way.
    m_bPolling = true;
    // A reply that comes after the table has closed still updates its list; the next opening disarms the polling.
    GameServer::Wtb::Fields(
        [self = Ref<RaidMultiTableManager>(this)](RDHWtbFields& reply) {
            if (!self) return;
            self->m_bPolling = false;
            // The result is ignored: a failed poll changes nothing and the next one is armed just
            // the same.
            self->ApplyFields(reply);
            self->m_bAutoGetFieldsRequest = true;
            self->m_fAutoGetFieldsTimeCounter = 0;
        },
        GameServer::eRetry::None);
}

void RaidMultiTableManager::OnClickUpdateButton() {
    if (m_State != eState::eMain || !m_RaidMultiTableListController) return;
    // Rebuilds the rows from the last list received, without a new request.
    m_RaidMultiTableListController->UpdateList(&m_WTBList, true);
    if (m_ButtonUpdate) m_ButtonUpdate->SetAvailable(false);
}

// ---- A tap on a siege

void RaidMultiTableManager::Refuse(const std::string& text) {
    m_Modal.OpenMessage(text, clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eCommonError;
}

void RaidMultiTableManager::OnClickListButton(Ref<SceneObject> row) {
    if (m_State != eState::eMain || !m_RaidMultiTableListController) return;
    const Ref<RaidMultiTableListCellController> cell = m_RaidMultiTableListController->CellOf(row);
    if (!cell) return;
    // A copy, because polling may change the row while the request for the rules is under way, and
    // the callback needs the siege that was tapped.
    const RDHTypes::WTBListData siege = cell->GetParameter();
    if (RaidMultiRow::IsEnded(siege)) return;
    if (siege.re_entry == 3) return Refuse(GameMessage::Get(Msg::RaidMultiEntryErrorMessage2));
    if (siege.re_entry == 2) return Refuse(GameMessage::Get(Msg::RaidMultiEntryErrorMessage1));
    if (siege.re_entry == 1) {
        // With an entry still held on this device its rules are known, so the request is skipped.
        // Otherwise the rules are fetched first and StoreReEntry rebuilds the entry from them.
        if (BattleEntryInfo::normal().isEntry) {
            FadeLoadAnimIn(true);
            m_State = eState::eReEntry;
            return;
        }
        SendWtbInfo(siege, true);
        m_State = eState::eWtbInfoResponseWait;
        return;
    }
    // The checks from here on concern new entries only. A player going back in has already
    // returned above, so a full siege doesn't keep them out.
    if (cell->IsEntryMax()) return Refuse(GameMessage::Get(Msg::RaidMultiEntryErrorMessage3));
    if (siege.is_in == 1) return Refuse(GameMessage::Get(Msg::RaidMultiEntryErrorMessage1));
    // Looks at all the shown sieges: one that may be gone back into bars a new entry into any
    // other.
    if (m_RaidMultiTableListController->IsEntry()) return Refuse(GameMessage::Get(Msg::RaidMultiEntryErrorMessage4));
    // The state stays on the main step, so the polling goes on while the rules come.
    SendWtbInfo(siege, false);
}

void RaidMultiTableManager::SendWtbInfo(const RDHTypes::WTBListData& siege, bool reEntry) {
    kit::ShowBusy(true);
    // For a new entry the state stays on the main step, so it is the blocker that keeps a second
    // tap from sending another request.
    SetBlocker(true);
    GameServer::Wtb::Info(
        [self = Ref<RaidMultiTableManager>(this), siege, reEntry](RDHWtbInfo& reply) {
            if (self) self->CallbackWtbInfo(siege, reEntry, reply);
        },
        {.fieldId = siege.id}, GameServer::eRetry::None);
}

std::shared_ptr<RDHTypes::BattleRegulation> RaidMultiTableManager::CreateRegulation(const RDHTypes::WTBListData& siege,
                                                                                    const RDHWtbInfo& info,
                                                                                    const DateTime& now) {
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->battle_id = siege.id;
    regulation->rb_id = siege.id;
    regulation->id = siege.id;
    regulation->special_busho_type = siege.special_busho_type;
    regulation->map_id = info.map_id;
    regulation->name = info.name;
    regulation->description = info.desc;
    regulation->battle_start_date = info.startTime;
    regulation->end_date = info.end_date;
    regulation->lv_min = info.lv[0];
    regulation->lv_max = info.lv[1];
    // The first index is the side, 0 for east and 1 for west; the second is 0 for the places and 1
    // for those taken. An entries[1] of {20, 5} means 5 of 20 places in the west.
    regulation->east_entries_max = info.entries[0][0];
    regulation->east_entries = info.entries[0][1];
    regulation->west_entries_max = info.entries[1][0];
    regulation->west_entries = info.entries[1][1];
    regulation->turn_time = info.turn_time;
    regulation->east_unit_max = info.unit_max[0];
    regulation->west_unit_max = info.unit_max[1];
    // The reply has no minimum, so one entry a side is set here.
    regulation->east_entries_min = 1;
    regulation->west_entries_min = 1;
    // The moment the rules were taken over; the start of the siege itself is in battle_start_date.
    regulation->start_date = now;
    return regulation;
}

void RaidMultiTableManager::CallbackWtbInfo(const RDHTypes::WTBListData& siege, bool reEntry, RDHWtbInfo& reply) {
    kit::ShowBusy(false);
    if (Failed(reply)) {
        // Done before Refuse, because the message opens through m_Modal, which was given this same
        // blocker in Awake. Afterwards it could take away the message's own block.
        SetBlocker(false);
        return Refuse(GetRaidMultiEntryErrorMessage(ResultCodeOf(reply)));
    }
    FadeLoadAnimIn(true);
    auto& pending = GlobalData::GetInstance().tempBattleEntryInfo;
    // An existing pending entry is reused, and only its rules and vsCPU are overwritten here.
    if (!pending) pending = std::make_shared<GlobalData::TempBattleEntryInfo>();
    pending->regulation = CreateRegulation(siege, reply, LocalClock::GetNowTime());
    pending->vsCPU = false;
    if (!reEntry) {
        m_State = eState::eGotoUnitSelect;
        return;
    }
    // Has to follow the lines that fill the pending entry: StoreReEntry dereferences it without a
    // test and copies its rules.
    StoreReEntry();
    m_State = eState::eReEntry;
}

void RaidMultiTableManager::StoreReEntry() {
    GlobalData::TempBattleEntryInfo& pending = *GlobalData::GetInstance().tempBattleEntryInfo;
    BattleEntryInfo::SwitchNormal();
    // The slot is cleared before it is filled, so nothing of an earlier battle stays in the saved
    // entry.
    BattleEntryInfo::Clear(false, false);
    // East gives side 1; any other corps gives 2.
    pending.battleEntrySide = GlobalData::GetInstance().GetBattleCorps() == PrefParam::eCorps::e_East ? 1 : 2;
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.battleEntrySide = pending.battleEntrySide;
    slot.regulation = pending.regulation;
    slot.vsCPU = false;
    // OnClickListButton tests this flag to go back in without asking for the rules again.
    slot.isEntry = true;
    BattleEntryInfo::settingBGMnumber = kSettingBGM;
    BattleEntryInfo::playBGMnumber = kPlayBGM;
    // Comes before Save, so that the entry just filled is part of what is saved.
    BattleEntryInfo::StoreToPlayerData();
    LocalSaveDataManager::Instance().Save(0);
}

// Two result codes have a text of their own. Any other is written into the general text in place
// of "{0}", including the -1 that ResultCodeOf gives for an error in the exchange.
std::string RaidMultiTableManager::GetRaidMultiEntryErrorMessage(int resultCode) {
    if (resultCode == static_cast<int>(eResult::BATTLE_FIELD_ENTRY_FULL)) {
        return GameMessage::Get(Msg::RaidMultiEntryErrorMessage3);
    }
    if (resultCode == static_cast<int>(eResult::BATTLE_FIELD_ENTRY_CLOSEED)) {
        return GameMessage::Get(Msg::RaidMultiEntryErrorMessage5);
    }
    return Text::Replace(GameMessage::Get(Msg::RaidMultiEntryError), "{0}", std::to_string(resultCode));
}

// ---- Leaving

void RaidMultiTableManager::UpdateGotoUnitSelect() {
    // Waits for the full cover, for running requests and for a poll still under way. UpdateMain
    // starts no new poll in this step, so the wait can't be prolonged by one.
    if (!LoadAnimManager::Covered() || GameServer::IsCalcRequest() || m_bPolling) return;
    PlayerData().ResetSelectedUnitIDArray();
    m_Answer = eAnswer::eGotoUnitSelect;
}

void RaidMultiTableManager::UpdateReEntry() {
    // The same wait as on the way to the unit selection, but the selected units are left as they
    // are.
    if (!LoadAnimManager::Covered() || GameServer::IsCalcRequest() || m_bPolling) return;
    m_Answer = eAnswer::eReEntry;
}

void RaidMultiTableManager::UpdateGotoGacha() {
    // Doesn't wait for requests; a poll still under way updates the list behind the cover.
    if (LoadAnimManager::Covered()) m_Answer = eAnswer::eGotoGacha;
}

void RaidMultiTableManager::UpdateGotoPointExchange() {
    m_PointExchangeFlow.UpdateMain();
    if (!m_PointExchangeFlow.IsEnd()) return;
    SetBlocker(false);
    m_State = eState::eMain;
}

void RaidMultiTableManager::UpdateCommonError() {
    if (!m_Modal.MessageDone()) return;
    SetBlocker(false);
    m_State = eState::eMain;
}

void RaidMultiTableManager::OnClickReturnButton() {
    // Works on the main step only, so a press can't cut short a slide, an open window or an entry.
    if (m_State == eState::eMain) m_Answer = eAnswer::eReturn;
}

void RaidMultiTableManager::OnClickCloseButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eClose;
}

// ---- The frame

void RaidMultiTableManager::UpdateMain() {
    // Once an answer is set the table stands still: no step, no polling and no animation until
    // Setup or Delete clears it.
    if (m_Answer != eAnswer::eNone) return;
    switch (m_State) {
        case eState::eGetFieldsFirstRequest: UpdateGetFieldsFirstRequest(); break;
        case eState::eRetryConfirm: UpdateRetryConfirm(); break;
        case eState::eBannerLoadRequest:
            // The marks need no atlas and are set at once; the banner pictures wait for it in the
            // next step.
            SetupPages();
            m_State = eState::eBannerLoadWait;
            break;
        case eState::eBannerLoadWait: UpdateBannerLoadWait(); break;
        case eState::eWaitBannerMove: UpdateWaitBannerMove(); break;
        case eState::eUnloadResources: UpdateUnloadResources(); break;
        case eState::eInitialInfo: UpdateInitialInfo(); break;
        case eState::eLoadResources: UpdateLoadResources(); break;
        case eState::eGotoUnitSelect: UpdateGotoUnitSelect(); break;
        case eState::eGotoGacha: UpdateGotoGacha(); break;
        case eState::eGotoPointExchange: UpdateGotoPointExchange(); break;
        case eState::eCommonError: UpdateCommonError(); break;
        case eState::eReEntry: UpdateReEntry(); break;
        // The main step and the steps that wait for a reply have nothing to do each frame; taps
        // and callbacks move them on.
        default: break;
    }
    // Tested after the switch, so a step entered in this frame already counts. Polling goes on
    // behind slides, messages and help pages, but stops on the way into a siege, where leaving has
    // to wait for the last reply.
    if (m_State != eState::eGotoUnitSelect && m_State != eState::eWtbInfoResponseWait && m_State != eState::eReEntry) {
        UpdateAutoGetFields(Time::Delta());
    }
    if (m_RaidMultiTableListController) m_RaidMultiTableListController->UpdateAnimation(Time::Delta());
}

}  // namespace tw
