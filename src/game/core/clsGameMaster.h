#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/core/modes/clsManageInheritance.h"

namespace tw {

/// Runs the game in one of three master modes, each with its top scene manager, and switches between them.
class clsGameMaster {
public:
    enum class eGameMasterMode { Title, Castle, Battle, Raid, Max };
    /// `DebugInit`: the game started in the castle or battle scene, and skips one frame.
    enum class eInitState { Init, DebugInit, End };

    using Managers = std::array<std::unique_ptr<clsManageInheritance>, static_cast<size_t>(eGameMasterMode::Max)>;
    using MakeManager = std::unique_ptr<clsManageInheritance> (*)();

    /// Each mode's manager registers itself, with the scene that it owns, from a static initialiser of its own file;
    /// MasterStart then makes one of each. Returns true, for the initialiser to keep.
    static bool RegisterMode(eGameMasterMode mode, const char* sceneName, MakeManager make);
    template <class Manage>
    static bool RegisterMode(eGameMasterMode mode) {
        return RegisterMode(mode, Manage::MY_SCENE_NAME,
                            []() -> std::unique_ptr<clsManageInheritance> { return std::make_unique<Manage>(); });
    }

    /// Loads "CommonSet" and remembers the scene that the game starts in.
    static void MasterAwake(const std::string& levelName);
    /// Makes the managers and starts the mode of the first scene: the castle's or battle's own, else the title.
    static bool MasterStart();
    /// The step of each frame, after the touch tracker's: the clock, then the current manager.
    static void MasterUpdate();
    /// Deletes the current mode's manager and initialises the new one's, even when the mode stays the same.
    static void SetMasterMode(eGameMasterMode mode);
    static eGameMasterMode GetMasterMode() { return meMasterMode; }
    static eInitState GetInitState() { return mFirstInitFlag; }

    /// The raid slot stays empty.
    static Managers& McManage() { return mcManage; }
    /// The manager of a mode, as its own class; it must have been made.
    template <class Manage>
    static Manage& ManagerAs(eGameMasterMode mode) {
        return static_cast<Manage&>(*mcManage.at(static_cast<size_t>(mode)));
    }

    /// Whether the castle lets a return to the title start now.
    static bool IsReturnTitleEnable();
    static void PreProccessForceReturnTitle();
    /// Tears the running game down for a return to the title. The caller then sets the title mode.
    static void ForceReturnTitle();

    /// For tests: forgets the managers and starts over as the process did.
    static void Reset();

private:
    static inline std::string mFirstLevelName = "TitleMaster";
    static inline eGameMasterMode meMasterMode = eGameMasterMode::Title;
    static inline eInitState mFirstInitFlag = eInitState::Init;
    static inline Managers mcManage;
};

}  // namespace tw
