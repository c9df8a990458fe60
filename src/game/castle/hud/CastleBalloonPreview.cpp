/*
 * Fills the town's balloons with sample data, once, as soon as the town is set up and in its main
 * state. Enter writes a running field battle and a raid into the shared player data, and Update
 * then switches the balloons on, so the data has to be there first.
 */
#include "game/castle/hud/CastleBalloonPreview.h"

#include "game/castle/CastleMainManager.h"
#include "game/castle/hud/CastleQuestBalloonController.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {
namespace {

constexpr int kFieldID = 1;
constexpr int kRaidID = 1;
constexpr int kTurnSeconds = 3600;
const TimeSpan kFieldStartedAgo(0, 10, 0);
const TimeSpan kRaidLeft(2, 30, 0);
const TimeSpan kMissionLeft(27, 0, 0);

}  // namespace

DEFINE_COMPONENT(CastleBalloonPreview) {
    SETTINGS(m_bAskSide);
}

void CastleBalloonPreview::Update() {
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    if (m_bDone || !town || !town->IsSetupEnd() || town->GetState() != CastleMainManager::eState::eMain) return;
    // Set before the work, so the sample data is written a single time and later changes to it are
    // not overwritten.
    m_bDone = true;
    Enter();
    town->SetBalloonBattleActive(true);
    if (const Ref<SceneObject> quest = town->Object()->FindRecursive("BalloonQuest")) {
        quest->GetComponent<CastleQuestBalloonController>()->DispUntil(LocalClock::GetNowTime() + kMissionLeft);
    }
}

void CastleBalloonPreview::Enter() {
    const DateTime now = LocalClock::GetNowTime();
    BattleEntryInfo::BattleInfo& field = BattleEntryInfo::normal();
    // Clearing comes first so that it cannot wipe the values set below. The regulation must exist
    // afterwards, as it is used unchecked.
    field.Clear(false, false);
    field.regulation->id = kFieldID;
    field.regulation->turn_time = kTurnSeconds;
    field.regulation->side_first = GameServer::eSideFirst::East;
    // At 12:00 the battle reads as begun at 11:50, so it is under way and ends two days later.
    field.regulation->battle_start_date = now - kFieldStartedAgo;
    field.regulation->battle_end_date = now.AddDays(2);
    field.battleEntrySide = static_cast<int>(m_bAskSide ? BattleEntryInfo::eSide::None : BattleEntryInfo::eSide::East);
    field.isEntry = true;

    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    // The same id goes into both fields and into AddRaidData, so that the entries match.
    player.battleRegulation_raid.battle_id = kRaidID;
    player.battleRegulation_raid.rb_id = kRaidID;
    player.battleRegulation_raid.rb_limit_time = now + kRaidLeft;
    player.AddRaidData(kRaidID, 1, true, 0, 0);
}

}  // namespace tw
