#pragma once

#include <array>
#include <memory>

#include "game/core/assets/AssetTicket.h"
#include "game/core/modes/clsManageInheritance.h"
#include "game/master/ABVersionParam.h"

namespace tw {

struct SceneLoad;

/// The top manager of the battle mode. It loads "BattleMaster" for each battle, brings the icon, map and unit atlases,
/// sets the battle controller up once and runs it, and leaves for the castle or the title when the controller asks.
class clsBattleManage : public clsManageInheritance {
public:
    static constexpr const char* MY_SCENE_NAME = "BattleMaster";
    /// The one manager of this mode, which the game master owns; it exists once the game master has started.
    static clsBattleManage& Instance();
    static constexpr int UNIT_ATLAS_NUM = 3;
    static constexpr std::array<ABVersionParam::eID, UNIT_ATLAS_NUM> BATTLECHARA_EID{
        ABVersionParam::eABVersion_BattleChara, ABVersionParam::eABVersion_BattleChara_Raid,
        ABVersionParam::eABVersion_BattleChara_Wait};

    /// `Castle` and `Title` name the controller's move states that lead out of the battle.
    enum class eState { LoadTexture, InitMain, Main, Castle, Title };
    /// The battle has no sub-scenes.
    enum class eAddtiveScene { Max };

    void ManageInit() override { Initialize(); }
    void ManageUpdate() override { UpdateManage(); }
    void ManageDelete() override { Deleted(); }
    bool CheckSceneName(const std::string&) override { return false; }

    eState GetState() const { return mState; }
    /// 0 for none.
    AssetTicket GetMapChipTicket() const { return mMapChip00Handle; }
    AssetTicket GetUnitTicket(int slot) const { return mUnitHandle.at(slot); }

private:
    static constexpr AssetTicket kNone = 0;

    void Initialize();
    void RequestAtlases();
    void UpdateManage();
    /// False while something is still loading.
    bool UpdateLoadTexture();
    void UpdateMain();
    /// Once the loading animation has covered the screen: true when the battle was left.
    bool Leave();
    void Deleted();
    /// Every object at the top of the battle scene goes, with the controller's own.
    void DestroyScene();

    eState mState = eState::Main;
    AssetTicket mMapChip00Handle = kNone;
    std::array<AssetTicket, UNIT_ATLAS_NUM> mUnitHandle{};
    bool mbLoadingMapChip00 = false;
    std::array<bool, UNIT_ATLAS_NUM> mbLoadingUnit{};
    /// The controller's one-time set-up is still to run.
    bool mbLoadingMapChip01 = false;
    /// The load of this battle's scene, which names every object at its top; empty when the scene was there already.
    std::shared_ptr<const SceneLoad> mSceneLoad;
};

}  // namespace tw
