#include "game/battle/flow/BattleMainManager.h"

#include "game/battle/playback/GenericSteps.h"
#include "game/battle/rules/LocalBattle.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObjectBuilder.h"
#include "game/castle/CastleBGManager.h"
#include "game/data/BattleEntryInfo.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(BattleMainManager) {
    BINDS(m_GridManager);
    SETTINGS(m_MapChipManager, m_ObjectBuilder, m_BGBarrier, m_BGBarrierHi, m_BGBarrierFF, m_BGBarrierCommand, m_root,
             m_Futter, m_spriteFixedBG, m_rightButtons, m_rightButtons2, m_rightButtons3, m_rightButtons4,
             m_leftButtons, m_leftButtons2, m_leftButtons3, m_bottomButtons, m_BLeftButtons, m_rootCommandList,
             m_DecideCancelCommandList, m_attackCommandList, m_buttonRTCastle, m_buttonDispDangerRange, m_buttonAuto,
             m_buttonView, m_buttonSpeed, m_buttonUpdate, m_spriteAutoText, m_spriteSpeed, m_labelTurn);
}

BattleMainManager::BattleMainManager() : m_battle(std::make_unique<Battle>()) {}

BattleMainManager::~BattleMainManager() = default;

void BattleMainManager::Awake() {
    BattleController::Instance = this;
}

void BattleMainManager::OnDestroy() {
    // The resolver's worker reads the battle: it must end before the battle does.
    if (m_localBattle) m_localBattle->Join();
}

void BattleMainManager::SetMode(eMode mode, bool init) {
    m_mode = mode;
    m_modeTime = 0;
    if (init) EnterMode(mode);
}

void BattleMainManager::SetState(eState state) {
    m_state = state;
}

int BattleMainManager::turnCount() const {
    if (replayMode != eReplayMode::None) return m_playlistTurn;
    const auto& regulation = *m_battle->settings.regulation;
    if (regulation.rule == GameServer::eBattleRule::TurnElapsed) return m_turnCount;
    if (regulation.turn_max > 0 && m_turnCount > regulation.turn_max) return regulation.turn_max;
    return isFinished ? m_turnCount - 1 : m_turnCount;
}

BattleEntryInfo::Turns& BattleMainManager::turnHistories() {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!slot->turnHistories) slot->turnHistories.emplace();
    return *slot->turnHistories;
}

void BattleMainManager::PushCallback(Callback callback) {
    PushProc(std::make_shared<PROC_Callback>(std::move(callback)));
}

}  // namespace tw
