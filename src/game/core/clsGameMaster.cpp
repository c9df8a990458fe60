#include "game/core/clsGameMaster.h"

#include "engine/Scenes.h"
#include "game/core/CommonOverlays.h"
#include "game/core/LocalClock.h"
#include "game/core/modes/clsTitleManage.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/PlayerStore.h"
#include "game/core/screens/TutorialFlow.h"

namespace tw {
namespace {

using eMode = clsGameMaster::eGameMasterMode;

constexpr const char* kCommonScene = "CommonSet";
/// The effect atlases, styles and renderers, and the effects made by name, which every mode uses.
constexpr const char* kEffectScene = "EffectSystem";
/// From this step on the tutorial has its first battle behind it, and the session is guarded by the clock.
constexpr int kTutorialFirstBattleOver = 138;
constexpr int kTutorialLastBattleStep = 217;

clsManageInheritance& ManagerOf(eMode mode) {
    return *clsGameMaster::McManage().at(static_cast<size_t>(mode));
}

/// What the clock needs of the screens to end a session.
class ClockHost : public LocalClock::Host {
public:
    bool IsSessionGuarded() const override {
        return clsGameMaster::GetMasterMode() != eMode::Title &&
               PlayerStore::Instance->TutorialStep() >= kTutorialFirstBattleOver;
    }

    bool PrepareReturnToTitle() override {
        CommonOverlays* overlays = CommonOverlays::Current();
        if (!DoesScreenAllowReturn()) {
            // A touch of the moment the cover began to close may have moved the screen on to where it cannot be left:
            // the cover opens again once closed, rather than stay shut over it, and the return waits for the screen.
            if (m_bCovering && overlays && overlays->GetCoverState() == CommonOverlays::eCover::eWait) {
                overlays->FadeOutCover();
                m_bCovering = false;
            }
            return false;
        }
        if (!overlays) return true;
        if (overlays->IsAnyWindowUp()) return false;
        switch (overlays->GetCoverState()) {
            case CommonOverlays::eCover::eIdle:
                if (clsGameMaster::GetMasterMode() == eMode::Castle) clsGameMaster::PreProccessForceReturnTitle();
                overlays->FadeInCover();
                m_bCovering = true;
                return false;
            case CommonOverlays::eCover::eWait: m_bCovering = false; return true;
            default: return false;
        }
    }

    void ReturnToTitle() override {
        clsGameMaster::ForceReturnTitle();
        clsGameMaster::SetMasterMode(eMode::Title);
    }

private:
    /// The cover was closed for the return.
    bool m_bCovering = false;

    static bool DoesScreenAllowReturn() {
        switch (clsGameMaster::GetMasterMode()) {
            case eMode::Castle: return clsGameMaster::IsReturnTitleEnable();
            case eMode::Battle: return BattleController::Instance && BattleController::Instance->IsReturnTitleEnable();
            default: return false;
        }
    }
};

struct ModeEntry {
    const char* sceneName = nullptr;
    clsGameMaster::MakeManager make = nullptr;
};

/// Filled by the static initialisers of the managers' files, so it must exist before any of them runs.
std::array<ModeEntry, static_cast<size_t>(eMode::Max)>& Registry() {
    static std::array<ModeEntry, static_cast<size_t>(eMode::Max)> s_registry;
    return s_registry;
}

constexpr eMode kManagedModes[] = {eMode::Title, eMode::Castle, eMode::Battle};

/// The manager that owns the first scene, if any.
std::optional<eMode> ModeOfScene(const std::string& name) {
    for (const eMode mode : kManagedModes) {
        const char* scene = Registry()[static_cast<size_t>(mode)].sceneName;
        if (scene && name == scene) return mode;
    }
    return std::nullopt;
}

}  // namespace

void clsGameMaster::MasterAwake(const std::string& levelName) {
    Scenes::Load(kCommonScene);
    Scenes::Load(kEffectScene);
    mFirstLevelName = levelName;
}

bool clsGameMaster::RegisterMode(eGameMasterMode mode, const char* sceneName, MakeManager make) {
    Registry().at(static_cast<size_t>(mode)) = {sceneName, make};
    return true;
}

bool clsGameMaster::MasterStart() {
    for (const eMode mode : kManagedModes) {
        const ModeEntry& entry = Registry()[static_cast<size_t>(mode)];
        if (!entry.make) throw std::logic_error(fmt::format("No manager registered for master mode {}", int(mode)));
        mcManage[static_cast<size_t>(mode)] = entry.make();
    }
    const std::optional<eMode> firstSceneMode = ModeOfScene(mFirstLevelName);
    meMasterMode = firstSceneMode == eMode::Castle || firstSceneMode == eMode::Battle ? *firstSceneMode : eMode::Title;
    if (firstSceneMode) ManagerOf(*firstSceneMode).SkipConstruct();
    for (const eMode mode : kManagedModes) ManagerOf(mode).CheckSceneName(mFirstLevelName);
    ManagerOf(meMasterMode).ManageInit();
    mFirstInitFlag = meMasterMode == eMode::Title ? eInitState::End : eInitState::DebugInit;
    return false;
}

void clsGameMaster::MasterUpdate() {
    switch (mFirstInitFlag) {
        case eInitState::Init: MasterStart(); return;
        case eInitState::DebugInit: mFirstInitFlag = eInitState::End; return;
        case eInitState::End: break;
    }
    static ClockHost s_clockHost;
    LocalClock::UpdateNowTime(s_clockHost);
    ManagerOf(meMasterMode).ManageUpdate();
}

void clsGameMaster::SetMasterMode(eGameMasterMode mode) {
    ManagerOf(meMasterMode).ManageDelete();
    meMasterMode = mode;
    ManagerOf(meMasterMode).ManageInit();
}

bool clsGameMaster::IsReturnTitleEnable() {
    return ManagerOf(eMode::Castle).IsReturnTitleEnable();
}

void clsGameMaster::PreProccessForceReturnTitle() {
    ManagerOf(eMode::Castle).PreProccessForceReturnTitle();
}

void clsGameMaster::ForceReturnTitle() {
    ManagerOf(eMode::Castle).DestructForReturnTitle();
    if (const Ref<BattleController> battle = BattleController::Instance) {
        battle->Delete();
        battle->SetActive(false);
    }
    PlayerStore::Instance->ForgetRaidJump();
    const Ref<TutorialFlow> tutorial = TutorialFlow::Instance;
    if (!tutorial) return;
    tutorial->Delete();
    const int step = PlayerStore::Instance->TutorialStep();
    if (step > kTutorialLastBattleStep) return TutorialFlow::EndTutorial();
    if (step >= kTutorialFirstBattleOver) {
        PlayerStore::Instance->ForgetBattleEntry();
        return TutorialFlow::EndTutorial();
    }
    tutorial->AdjustRetryAPI();
    tutorial->Setup();
}

void clsGameMaster::Reset() {
    for (auto& manager : mcManage) manager.reset();
    mFirstLevelName = clsTitleManage::MY_SCENE_NAME;
    meMasterMode = eMode::Title;
    mFirstInitFlag = eInitState::Init;
}

}  // namespace tw
