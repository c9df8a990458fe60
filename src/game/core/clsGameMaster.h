#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/core/modes/clsCastleManage.h"

namespace tw {

class clsBattleManage;
class clsManageInheritance;
class clsTitleManage;

/// Runs the game in one of three master modes, each with its top scene manager, and switches between them.
class clsGameMaster {
public:
    enum class eGameMasterMode { Title, Castle, Battle, Raid, Max };
    /// `DebugInit`: the game started in the castle or battle scene, and skips one frame.
    enum class eInitState { Init, DebugInit, End };

    using Managers = std::array<std::unique_ptr<clsManageInheritance>, static_cast<size_t>(eGameMasterMode::Max)>;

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
    static const std::string& GetFirstLevelName() { return mFirstLevelName; }

    /// The raid slot stays empty.
    static Managers& McManage() { return mcManage; }
    static clsTitleManage& TitleManage();
    static clsCastleManage& CastleManage();
    static clsBattleManage& BattleManage();

    static bool IsSceneConstructed(clsCastleManage::eAddtiveScene id);
    /// Whether the castle mode has the screen that this start state leads to; true where no game runs to ask.
    static bool HasCastleScreen(clsCastleManage::eState init);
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
