/*
 * Runs the banner carousel as a state machine that Update advances by one step a frame. Setup
 * builds the list from the login and starts the wait for the atlas, which ends with either the
 * loaded atlas or the built-in banner. From eMain, the timer, a drag or a paging button starts a
 * slide, and a tap opens what the current banner stands for; in other states these inputs are
 * dropped. The steps here that return to eMain also lower the touch blocker, so a new path back
 * must do the same.
 */
#include "game/castle/banner/CastleBanner.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/Time.h"
#include "game/api/PlayerApi.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/banner/CastleBannerLoader.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/MemoryController.h"
#include "game/data/GlobalData.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using Type = CastleBanner::BannerInfoType;

// A kind not listed here becomes eNone: the banner keeps its place in the carousel, but a tap on
// it does nothing.
Type TypeOfKind(int kind) {
    switch (kind) {
        case 1: return Type::eGacha;
        case 2: return Type::eWebView;
        case 3: return Type::ePointExchange;
        default: return Type::eNone;
    }
}

// Null when there is no cover. The steps that wait for a fade then count it as finished, so the
// state machine does not stall.
LoadAnimManager* Cover() {
    return LoadAnimManager::Instance ? &*LoadAnimManager::Instance : nullptr;
}

void PlayDecide() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eDecide, 1.0f, 1.0f);
}

}  // namespace

DEFINE_COMPONENT(CastleBanner) {
    BINDS(m_InitialInfoWindow, m_BannerSpriteRoot, m_SpriteBannerArray, m_PageSpriteRoot, m_SpriteBannerPageArray,
          m_TouchBlocker, m_TouchSensor);
    HANDLERS(OnDragBannerWindow, OnClickBannerWindow);
    BUTTONS(OnClickBannerPagingButton, ButtonNext, ButtonBack);
}

void CastleBanner::Awake() {
    Instance = Ref<CastleBanner>(this);
    // Fetched before Start, because Setup may fall back to the built-in banner at once and needs
    // this atlas for it.
    m_AtlasFreeBanner = Atlas::Common();
}

void CastleBanner::Start() {
    Setup();
}

void CastleBanner::OnDestroy() {
    // Cleared only while it still points here, so a carousel that has registered itself since is
    // not wiped out.
    if (Instance.Get() == this) Instance = {};
}

// ---- The list ----

std::vector<CastleBanner::BannerInfo> CastleBanner::MakeBannerList(const std::vector<RDHTypes::TownBanner>& banners,
                                                                   const DateTime& now) {
    std::vector<BannerInfo> list;
    for (const RDHTypes::TownBanner& banner : banners) {
        if (!TownBannerName::IsInPeriod(banner, now)) continue;
        const std::optional<TownBannerName> name = TownBannerName::Parse(banner.name);
        if (!name) continue;
        BannerInfo info{.type = TypeOfKind(banner.kind), .number = name->number};
        if (info.type == Type::eWebView) info.url = banner.value;
        list.push_back(std::move(info));
    }
    // Stable, so banners with equal numbers keep the login's order: numbers 3, 1, 3 become 1, 3, 3
    // with the two threes unswapped.
    std::ranges::stable_sort(list, {}, &BannerInfo::number);
    return list;
}

void CastleBanner::Setup() {
    m_bFreeBanner = false;
    m_bAutoScrollFlag = true;
    const std::shared_ptr<RDHPlayerLogin>& login = GlobalData::GetInstance().playerLogin();
    // No login gives an empty list, which leads to the built-in banner just as a login without
    // usable banners does.
    m_BannerInfoList = login ? MakeBannerList(login->town_banners, Clock::JapanNow()) : std::vector<BannerInfo>{};
    m_BannerNum = static_cast<int>(m_BannerInfoList.size());
    if (m_BannerNum == 0) return UseFreeBanner();
    // The index is kept across set-ups, but never beyond a list that has become shorter.
    if (m_CurrentDispBannerIndex >= m_BannerNum || m_CurrentDispBannerIndex < 0) m_CurrentDispBannerIndex = 0;
    // Each set-up gets the full patience again, whatever an earlier wait has used up.
    m_AtlasWaitSec = 0;
    m_State = eState::eBannerLoadRequest;
}

void CastleBanner::UseFreeBanner() {
    m_bFreeBanner = true;
    // A one-entry list of gacha type lets OnClickBannerWindow treat the built-in banner like any
    // other.
    m_BannerInfoList = {BannerInfo{.type = Type::eGacha, .number = 0}};
    m_BannerNum = 1;
    m_CurrentDispBannerIndex = 0;
    // Every sprite gets the same picture, so a slide shows it on both sides too. updateBanner
    // leaves these names alone while m_bFreeBanner is set.
    for (const Ref<Sprite>& sprite : m_SpriteBannerArray) {
        sprite->SetAtlas(m_AtlasFreeBanner);
        sprite->SetSpriteName(FREE_BANNER_SPRITE_NAME);
    }
    updatePage();
    SetTouchBlock(false);
    m_State = eState::eMain;
}

void CastleBanner::updatePage() {
    for (size_t i = 0; i < m_SpriteBannerPageArray.size(); ++i) {
        const Ref<Sprite>& dot = m_SpriteBannerPageArray[i];
        // The array holds a fixed set of dots; those past the number of banners are hidden.
        dot->SetActive(static_cast<int>(i) < m_BannerNum);
        dot->SetSpriteName(static_cast<int>(i) == m_CurrentDispBannerIndex ? TEXTURE_NAME_PAGE_ON
                                                                           : TEXTURE_NAME_PAGE_OFF);
    }
    if (m_PageSpriteRoot) {
        // The row moves by one OFFSET_PAGE for each dot after the first: one banner leaves it at
        // the base, three move it by two offsets.
        m_PageSpriteRoot->SetLocalPosition(POS_PAGE_BASE + OFFSET_PAGE * static_cast<float>(m_BannerNum - 1));
    }
}

// Sprite 2 shows the current banner, those after it the following ones and those before it the earlier ones.
void CastleBanner::updateBanner() {
    // The built-in picture must not be overwritten with names from the banner atlas, and an empty
    // list has no entry to show.
    if (m_bFreeBanner || m_BannerNum == 0) return;
    const std::string& bundle = CastleBannerLoader::GetInstance().BannerBandleName();
    for (size_t i = 0; i < m_SpriteBannerArray.size(); ++i) {
        // With four banners and index 0 current, sprite 1 shows index 3, sprite 2 index 0 and
        // sprite 3 index 1.
        const int index = Wrap(m_CurrentDispBannerIndex, static_cast<int>(i) - CENTRE_SPRITE, m_BannerNum);
        m_SpriteBannerArray[i]->SetSpriteName(SpriteNameOf(bundle, m_BannerInfoList[index].number));
    }
}

// ---- Each frame ----

void CastleBanner::Update() {
    const float seconds = Time::Delta();
    // False in the frame that ends a slide, so that frame's time does not count towards the next
    // automatic step.
    if (!UpdateState(seconds)) return;
    // The state is read after UpdateState, which may have changed it. Outside eMain the count
    // pauses and later goes on from where it stood; StartMove is what clears it.
    if (!m_bAutoScrollFlag || m_State != eState::eMain) return;
    m_AutoScrollTimeCount += seconds;
    if (m_AutoScrollTimeCount > AUTO_SCROLL_TIME) StartMove(-1);
}

bool CastleBanner::UpdateState(float seconds) {
    switch (m_State) {
        case eState::eMain:
        case eState::eGotoPointExchange: return true;
        case eState::eBannerLoadRequest:
            // The dots depend only on the list, so they can be right before the atlas arrives.
            updatePage();
            m_State = eState::eBannerLoadWait;
            return true;
        case eState::eBannerLoadWait: UpdateBannerLoadWait(seconds); return true;
        case eState::eWaitBannerMove: return UpdateWaitBannerMove(seconds);
        case eState::eUnloadResources: UpdateUnloadResources(); return true;
        case eState::eInitialInfo: UpdateInitialInfo(); return true;
        case eState::eLoadResources: UpdateLoadResources(); return true;
        case eState::eGotoGacha: UpdateGotoGacha(); return true;
    }
    return true;
}

// A loader with nothing coming, or an atlas that does not come in time, leaves the built-in banner, so that the
// carousel does not stay busy behind its blocker.
void CastleBanner::UpdateBannerLoadWait(float seconds) {
    const CastleBannerLoader& loader = CastleBannerLoader::GetInstance();
    // The atlas is looked for before the loader's state, because a loader that has finished is
    // Idle as well. An atlas kept from an earlier load ends the wait on its first frame.
    if (const std::shared_ptr<Atlas> atlas = loader.BannerAtlas()) {
        for (const Ref<Sprite>& sprite : m_SpriteBannerArray) sprite->SetAtlas(atlas);
        updateBanner();
        SetTouchBlock(false);
        m_State = eState::eMain;
        return;
    }
    m_AtlasWaitSec += seconds;
    // Idle without an atlas means that no load is running. The time limit covers a loader that
    // stays in Load or Sync. The built-in banner then remains until the next Setup.
    if (loader.GetState() == CastleBannerLoader::State::Idle || m_AtlasWaitSec > SEC_ATLAS_PATIENCE) UseFreeBanner();
}

bool CastleBanner::UpdateWaitBannerMove(float seconds) {
    // The share of the slide already done, taken before this frame's time is added, so the first
    // frame draws the strip at its base. At 0.5 with direction -1 the root stands half a
    // MOVE_BANNER_SCROLL back from the base.
    const float a = m_CurrentBannerMoveSec / SEC_BANNER_MOVE;
    if (a > 1) {
        m_State = eState::eMain;
        SetTouchBlock(false);
        // StartMove has already changed the index, but the sprites keep their old pictures during
        // the slide. New pictures and the return to the base position must come in the same frame,
        // or the strip would visibly jump.
        updateBanner();
        updatePage();
        if (m_BannerSpriteRoot) m_BannerSpriteRoot->SetLocalPosition(POS_BANNER_BASE);
        return false;
    }
    if (m_BannerSpriteRoot) {
        m_BannerSpriteRoot->SetLocalPosition(POS_BANNER_BASE +
                                             MOVE_BANNER_SCROLL * (a * static_cast<float>(m_BannerMoveDirection)));
    }
    m_CurrentBannerMoveSec += seconds;
    return true;
}

void CastleBanner::UpdateUnloadResources() {
    LoadAnimManager* cover = Cover();
    // Resources are dropped only once the cover is fully in, so that the screen does not show them
    // going.
    if (cover && !cover->IsEndFadeIn()) return;
    if (MemoryController::Instance) {
        MemoryController::Instance->UnloadUnusedResources(MemoryController::eProcess::OpenWebViewWindow);
    }
    // This leaves eUnloadResources whether or not the page can be opened, so the unloading runs
    // once.
    OpenInitialInfoWindow(m_BannerInfoList[m_CurrentDispBannerIndex].url);
}

void CastleBanner::UpdateInitialInfo() {
    CastleInitialInfoWindow& window = *m_InitialInfoWindow;
    if (window.GetAnswer() == CastleInitialInfoWindow::eAnswer::eClose) window.Close();
    // Closing may take several frames; the steps below wait until the window reports that it is
    // closed.
    if (window.GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    // What was unloaded for the page is loaded again before touches return. If nothing was
    // unloaded, the carousel goes straight back to eMain.
    if (MemoryController::Instance && MemoryController::Instance->IsUnloadResources()) {
        MemoryController::Instance->LoadResources();
        kit::ShowBusy(true);
        m_State = eState::eLoadResources;
        return;
    }
    SetTouchBlock(false);
    m_State = eState::eMain;
}

void CastleBanner::UpdateLoadResources() {
    // The cover stays until loading ends, and touches stay blocked until its fade-out is over.
    if (MemoryController::Instance && MemoryController::Instance->IsLoading()) return;
    LoadAnimManager* cover = Cover();
    if (cover && cover->IsEndFadeIn()) {
        kit::ShowBusy(false);
        cover->FadeOut(true);
    }
    if (cover && !cover->IsEndFadeOut()) return;
    SetTouchBlock(false);
    m_State = eState::eMain;
}

void CastleBanner::UpdateGotoGacha() {
    LoadAnimManager* cover = Cover();
    // The gacha is opened behind the full cover. Without a town nothing opens, and the carousel
    // still returns to eMain.
    if (cover && !cover->IsEndFadeIn()) return;
    if (const Ref<CastleMainManager> town = CastleMainManager::Instance) {
        town->OpenGacha();
        town->BootGachaFromMainFlag = true;
    }
    SetTouchBlock(false);
    m_State = eState::eMain;
}

// ---- Touches ----

void CastleBanner::StartMove(int direction) {
    // A step asked for during a slide, a load or an open page is dropped, not queued.
    if (m_State != eState::eMain) return;
    if (direction != 0) {
        m_BannerMoveDirection = direction;
        // The index runs against the direction: -1 moves the strip left and adds one. With three
        // banners, -1 at index 2 leads to index 0, and +1 at index 0 to index 2.
        m_CurrentDispBannerIndex = Wrap(m_CurrentDispBannerIndex, -direction, m_BannerNum);
    }
    m_State = eState::eWaitBannerMove;
    SetTouchBlock(true);
    m_CurrentBannerMoveSec = 0;
    // A step by hand also restarts the idle time, so the automatic one does not follow right
    // behind it.
    m_AutoScrollTimeCount = 0;
}

void CastleBanner::OnDragBannerWindow() {
    // One drag can report many times; the first report starts the slide and the others end here.
    if (m_State != eState::eMain) return;
    const UITouch* touch = UICamera::CurrentTouch();
    const Vector2 moved = touch ? touch->totalDelta : UICamera::GetTouch(0).totalDelta;
    // A drag to the left brings the next banner. One without sideways movement counts as a drag to
    // the right.
    StartMove(moved.x < 0 ? -1 : 1);
}

void CastleBanner::OnButtonNext() {
    StartMove(-1);
}

void CastleBanner::OnButtonBack() {
    StartMove(1);
}

void CastleBanner::OnClickBannerWindow() {
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    // Both the town and the carousel must be idle, so a tap cannot open a second screen over one
    // that is already on its way.
    if (!town || town->GetState() != CastleMainManager::eState::eMain || m_State != eState::eMain) return;
    if (m_CurrentDispBannerIndex < 0 || m_CurrentDispBannerIndex >= static_cast<int>(m_BannerInfoList.size())) return;
    const BannerInfo& banner = m_BannerInfoList[m_CurrentDispBannerIndex];
    switch (banner.type) {
        case Type::ePointExchange:
            town->BootPointExchangeFromMainFlag = true;
            town->OpenPointExchange(false);
            // The carousel stays in eMain here, so none of its own steps waits for the exchange to
            // end.
            SetTouchBlock(true);
            PlayDecide();
            return;
        case Type::eWebView:
            // Checked before the cover and the blocker go up, so a banner without a usable address
            // changes nothing.
            if (!Device::IsWebAddress(banner.url)) return;
            if (!MemoryController::NeedUnloadPlatform()) return OpenInitialInfoWindow(banner.url);
            if (LoadAnimManager* cover = Cover()) cover->FadeIn(false);
            SetTouchBlock(true);
            // The page is opened later, by UpdateUnloadResources. The decide sound is left to
            // OpenInitialInfoWindow, which both web paths go through.
            m_State = eState::eUnloadResources;
            return;
        case Type::eGacha:
            if (LoadAnimManager* cover = Cover()) cover->FadeIn(true);
            SetTouchBlock(true);
            m_State = eState::eGotoGacha;
            PlayDecide();
            return;
        case Type::eNone: return;
    }
}

// The address comes from the server: only a web page is opened, never a file or another scheme.
void CastleBanner::OpenInitialInfoWindow(const std::string& url) {
    // The call may come from eUnloadResources with touches blocked, so a refusal has to restore
    // the state and the blocker as well.
    if (!Device::IsWebAddress(url) || !m_InitialInfoWindow) {
        SetTouchBlock(false);
        m_State = eState::eMain;
        return;
    }
    m_InitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
    m_InitialInfoWindow->SetGachaInfoURL(url);
    m_InitialInfoWindow->SetWebViewHorizontalAdjuster(false);
    m_InitialInfoWindow->Open();
    SetTouchBlock(true);
    // UpdateInitialInfo hides this again when the window has closed.
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(CommonBlackBoardController::eLayer::UiFrontGame);
    }
    m_State = eState::eInitialInfo;
    PlayDecide();
}

void CastleBanner::SetActiveCollider(bool isActive) {
    // The sensor and the blocker are separate objects, so switching one does not undo the other.
    if (m_TouchSensor) m_TouchSensor->SetActive(isActive);
}

void CastleBanner::SetTouchBlock(bool block) {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(block);
}

}  // namespace tw
