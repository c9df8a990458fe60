/*
 * Takes a slot through loading its scene, fetching icons, opening the screen and running it, one
 * step per update. UpdateManage keeps calling Initialize until mInitializeFlag is set, and from
 * then on mState decides the step. mConstructFlag outlives Deleted, so a later visit finds the
 * scene already requested, while DestructForReturnTitle clears it and forces a new load.
 */
#include "game/castle/hub/AddCastleSceneManager.h"

#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/ui/ScreenKit.h"

namespace tw {
Ref<SubSceneScreen> AddCastleSceneManager::Screen() const {
    return SubSceneScreen::Find(m_Kind.sceneName);
}

bool AddCastleSceneManager::IsReturnTitleEnable() const {
    const Ref<SubSceneScreen> screen = Screen();
    return mInitializeFlag && mState == eState::Main && screen && screen->IsReturnTitleEnable();
}

void AddCastleSceneManager::DestructForReturnTitle() {
    if (const Ref<SubSceneScreen> screen = Screen()) screen->DestructForReturnTitle();
    mConstructFlag = false;
    mInitializeFlag = false;
    mLoadOperation.Reset();
    mState = eState::LoadTexture;
}

void AddCastleSceneManager::Initialize() {
    mInitializeFlag = false;
    // The first call only starts the load and returns, for synchronous scenes as well; the screen
    // is taken up by a later call at the earliest.
    if (!mConstructFlag) {
        mConstructFlag = true;
        const bool async = m_Kind.load == eLoad::eAsync;
        mLoadOperation.Start(m_Kind.sceneName, async);
        if (async) kit::ShowBusy(true);
        return;
    }
    // A game started in this scene found it there; otherwise the load must have brought the screen.
    if (mLoadOperation.IsStarted() && !mLoadOperation.Poll(static_cast<bool>(Screen()))) return;
    const Ref<SubSceneScreen> screen = Screen();
    if (!screen) return;
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    if (screen->Object()->Layer() <= clsCommonDefine::Edit) clsUiRenderSupport::DispOn(screen->Object());
    // Must come before the icon request below, which may show the indicator again for its own
    // load.
    if (m_Kind.load == eLoad::eAsync) kit::ShowBusy(false);
    if (m_Kind.bNoIconStep) {
        mState = eState::InitMain;
        return;
    }
    // With mCallSceneStr set, no icons are requested and mState stays as it was, which is InitMain
    // after an earlier Deleted.
    if (!mCallSceneStr.empty()) return;
    if (RequestIcons()) kit::ShowBusy(true);
    mState = eState::LoadTexture;
}

bool AddCastleSceneManager::RequestIcons() {
    if (m_Kind.icons == eIcons::eNone) return false;
    bool requested = false;
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    // Atlases already built are not requested again; when nothing is requested the result is false
    // and the busy indicator stays off.
    if (!icons.IsCreatedAtlasAll()) {
        icons.LoadAll();
        requested = true;
    }
    // The gear icons stay loaded for the whole stay in the castle, so most visits ask for nothing.
    GearIconLoader& gear = GearIconLoader::GetInstance();
    if (m_Kind.icons == eIcons::eSmallAndGear && !gear.IsEnd()) {
        gear.LoadCastle();
        requested = true;
    }
    return requested;
}

bool AddCastleSceneManager::IsIconsLoaded() const {
    if (m_Kind.icons == eIcons::eNone) return true;
    const SmallIconLoader& icons = SmallIconLoader::GetInstance();
    // Small icons count as loaded in two cases: their atlases exist, or the load has ended and
    // UpdateLoadTexture can build them now.
    if (!icons.IsCreatedAtlasAll() && !icons.IsEnd()) return false;
    return m_Kind.icons != eIcons::eSmallAndGear || GearIconLoader::GetInstance().IsEnd();
}

void AddCastleSceneManager::UpdateManage() {
    if (!mInitializeFlag) return Initialize();
    const Ref<SubSceneScreen> screen = Screen();
    if (!screen) return;
    switch (mState) {
        case eState::LoadTexture: UpdateLoadTexture(); break;
        case eState::InitMain:
            OpenScreen(*screen);
            // Running starts with the next update, so OpenScreen and RunScreen do not share one.
            mState = eState::Main;
            break;
        case eState::Main: RunScreen(*screen); break;
    }
}

void AddCastleSceneManager::UpdateLoadTexture() {
    if (!IsIconsLoaded()) return;
    if (m_Kind.icons != eIcons::eNone) {
        kit::ShowBusy(false);
        SmallIconLoader& icons = SmallIconLoader::GetInstance();
        if (!icons.IsCreatedAtlasAll()) icons.CreateAtlas();
        if (m_Kind.icons == eIcons::eSmallAndGear) GearIconLoader::GetInstance().CreateAtlas();
    }
    mState = eState::InitMain;
}

void AddCastleSceneManager::Deleted() {
    // Leaving before the set-up is complete closes nothing. mConstructFlag stays set, so the next
    // visit goes on polling the same load.
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    if (const Ref<SubSceneScreen> screen = Screen()) CloseScreen(*screen);
    mState = eState::InitMain;
}

}  // namespace tw
