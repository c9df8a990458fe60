// The data layer's side of the interface through which the core creates, saves and reads the player's data.
#include "game/core/screens/PlayerStore.h"

#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/PushNotification.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {
namespace {

// Holds no state of its own; each call is passed on to the managers, so it may be registered
// before any of them has been created.
class DataStore final : public PlayerStore {
public:
    void Create() override {
        SystemDataManager::Create();
        UserDataManager::Create();
        LocalSaveDataManager::Create();
        // Comes last, since it takes the battle entry from the player's data, which the steps
        // above have to provide first.
        BattleEntryInfo::LoadFromPlayerData();
    }

    void Save() override { LocalSaveDataManager::Instance().Save(0); }

    void ClearNotifications() override { PushNotification::Clear(); }

    void ScheduleNotifications() override {
        // Cancelling first removes notices whose reason has since gone; the calls below only add
        // those that still apply.
        PushNotification::Clear();
        PushNotification::SetLocalPushBattle();
        PushNotification::SetLocalPushRemind();
        PushNotification::SetLocalPushSearch();
        PushNotification::SetLocalPushRaidMulti();
        PushNotification::SetLocalPushPresent();
    }

    int TutorialStep() const override { return PlayerData().tutorialState; }

    void ForgetRaidJump() override { GlobalData::GetInstance().jumpRaidTable = false; }

    void ForgetBattleEntry() override {
        BattleEntryInfo::Clear(true, false);
        // The cleared entry has to be copied into the player's data before Save, or the save would
        // still hold the old battle.
        BattleEntryInfo::StoreToPlayerData();
        Save();
    }

    bool IsBgmOn() const override { return SystemDataManager::Instance().bgmON; }
    bool IsSeOn() const override { return SystemDataManager::Instance().seON; }
    void LimitCache() override { SystemDataManager::Instance().limitCache = true; }
};

DataStore s_store;
// The initializer is there for its side effect: it points the interface at the store during static
// initialization, and the comma makes the constant true.
[[maybe_unused]] const bool kRegistered = (PlayerStore::Instance = &s_store, true);

}  // namespace
}  // namespace tw
