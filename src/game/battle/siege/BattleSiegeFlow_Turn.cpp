// The player's side of the siege flow: his turn and its deadline, his fall and the continue offer, what each frame
// counts (the retry, the last minute, the garrison's next act), and the act that he sends.
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/Time.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/command/ContinueSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/siege/BattleSiegeFlowSupport.h"
#include "game/battle/siege/SiegeActSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/master/GameMessage.h"
#include "messages/battle_waitbar.h"
#include "messages/siege.h"

namespace tw {
namespace {

constexpr float kNoticeHeight = 288;
constexpr const char* kEnemySoon = "まもなく敵軍の行動です";
/// The garrison's notice stands this far under the skill caption, over the board.
constexpr float kEnemySoonHeight = -55;
constexpr Color kEnemySoonColor = Color::FromBytes(255, 76, 255);
/// The word that tells the player his turn has come rises in yellow over the board for a moment.
constexpr Color kOwnTurnColor = Color::FromBytes(255, 255, 0);
constexpr float kOwnTurnHeight = 144;
constexpr float kOwnTurnDelay = 0.15f;
constexpr float kOwnTurnSeconds = 2;
/// The ejection warning comes in white this long after the word of his turn, which it pushes up over itself.
constexpr Color kWarningColor = Color::FromBytes(255, 255, 255);
constexpr float kWarningAfter = 0.3f;

}  // namespace

void BattleSiegeFlow::SetPlayerCommandable_US() {
    BattleUnit* own = UnitOf(m_ownUid);
    if (!own) return GetNext();
    // A refused act ended nothing: the turn that the server hands back to him after it is the one he was in.
    const bool refusedInThisTurn = m_refusedTurnEnd && m_refusedTurnEnd == m_turnEnd;
    m_refusedTurnEnd.reset();
    const bool cameNow = !m_ownTurn && !refusedInThisTurn;
    m_ownTurn = true;
    // The turn that ran out on his device is his again, the garrison having acted in it: the bar that slid away
    // comes back with his time.
    if (std::exchange(m_ownTimeRanOut, false)) m_screen.DispWaitPlayer();
    own->enteredMove = own->enteredAction = false;
    own->gridPosBeforeMove = own->GetGridPos();
    siegeflow::ShowLoading(false);
    m_screen.SetMode(m_screen.ownCorps() == BattleUtil::eCorps::West ? BattleMode::WestTurn : BattleMode::EastTurn,
                     true);
    m_screen.SetPlayerCommandable_US(*own, own->serialID == m_activeUid);
    // A batch played within the turn gives it back to him without telling him again.
    if (cameNow) SetTurnChangeEff();
    if (m_screen.battleStatus() && m_turnEnd) m_screen.battleStatus()->UpdateTime(*m_turnEnd);
    // The garrison's and the others' acts are watched from far out; his own turn is played at the battle's own
    // scale, where his unit and its neighbours can be read, and the view comes onto his unit.
    const Ref<BattleGridManager> grid = m_screen.GetGridManager();
    if (cameNow && grid && grid->currentScale() < m_screen.mapScale())
        m_screen.PushProc(std::make_shared<PROC_GridScaling>(m_screen.mapScale()));
    m_screen.PushProc_SelectUnit(own, true, true);
}

void BattleSiegeFlow::SetTurnChangeEff() {
    const Ref<BattleWaitPlayerController>& bar = m_screen.waitPlayerController();
    if (bar && bar->stateCnt() < 0) return;
    if (m_screen.IsPlayingEffect(m_turnChangeEff)) return;
    // A yellow card coming onto the bar is seen first.
    const float delay = kOwnTurnDelay + (bar && bar->effCnt() > 0 ? bar->effCnt() : 0);
    m_turnChangeEff = m_worldMessages->AddWorldUnitMessage(m_screen, GameMessage::Get(Msg::UnitedSiegeOwnTurn),
                                                           kOwnTurnColor, kOwnTurnHeight, delay, kOwnTurnSeconds);
    // The line moved on the server's list before his turn opened: a lord who comes to act on a yellow card is told,
    // under the word of his turn, that another run-out time sends him away.
    if (bar && bar->TakeEjectionWarning()) {
        m_worldMessages->AddWorldUnitMessage(m_screen, GameMessage::Get(Msg::UnitedSiegeWarningOut), kWarningColor,
                                             kOwnTurnHeight, delay + kWarningAfter,
                                             BattleWaitPlayerController::kWarningSeconds);
    }
}

void BattleSiegeFlow::EndOwnTurn() {
    m_ownTurn = false;
    if (m_screen.battleStatus()) m_screen.battleStatus()->UpdateBlankTime();
    if (BattleUnit* own = UnitOf(m_ownUid)) m_screen.SetPlayerCommandable_US(*own, false);
}

int BattleSiegeFlow::SecondsToTurnEnd() const {
    if (!m_turnEnd) return 0;
    const int seconds = static_cast<int>(std::ceil((*m_turnEnd - LocalClock::GetNowTime()).TotalSeconds()));
    if (m_turnSeconds < 1) return seconds;
    return std::min(seconds, m_turnSeconds - static_cast<int>(siegeflow::kTurnEndMargin.TotalSeconds()));
}

bool BattleSiegeFlow::MayAct(const BattleUnit& unit) const {
    return m_ownTurn && unit.serialID == m_ownUid && unit.serialID == m_activeUid;
}

void BattleSiegeFlow::OwnUnitFell() {
    // Fallen in his own turn, he has no more time to count: the waiting bar slides away, and the turn goes on to the
    // next lord once the offer is answered. His turn is told by the screen's mode, which stays his while the act that
    // he sent plays back: by then the flow has already let the turn go, and a blow that fells him in return comes
    // only with the server's answer.
    const BattleMode mode = m_screen.mode();
    if (mode == BattleMode::EastTurn || mode == BattleMode::WestTurn) m_screen.HideWaitPlayer(false);
    if (!m_dispNoContinue) return OfferContinue();
    // Too late to come back: the lord goes home.
    m_screen.ReturnToCastle(true);
    LocalSaveDataManager::Instance().Save(0);
}

void BattleSiegeFlow::OfferContinue() {
    if (m_continuing) return;
    m_continuing = true;
    m_screen.HideRemainEnemy();
    // The offer drops whatever was on its way to the server; the history is asked again after the answer.
    m_waitingForNext = false;
    siegeflow::ShowLoading(false);
    m_screen.SetMode(BattleMode::ConfirmContinue, true);
    m_screen.PushProcBackground(1, std::make_shared<PROC_ConfirmOneMore>(), 0);
}

void BattleSiegeFlow::ContinueFrom(const RDHWtbNow& reply, bool revived) {
    m_continuing = false;
    m_successConti = revived;
    CreateUnits_US(reply.units);
    if (!revived) m_historyID = reply.histId;
    TakeStanding(reply);
    m_screen.ForwardWaitPlayer(reply.turns, reply.ejectLimits);
    if (revived) {
        // Back in the acting order: the bar that his fall put away stands again.
        m_screen.DispWaitPlayer();
        if (BattleUnit* own = UnitOf(m_ownUid)) {
            // Held out of sight: the revival's playback stands the figure up again.
            if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*own)) figure->Hide();
            if (const Ref<BattleUnitIconManager> icons = m_screen.GetIconManager()) icons->SetAlpha(*own, 0);
        }
    }
    // The curtain that the continue closed may still be closing: it opens once it has shut.
    m_screen.PushProc(std::make_shared<PROC_FadeOut>());
    m_screen.PushProc(std::make_shared<PROC_FadeIn>());
    m_screen.PushProc(std::make_shared<PROC_WaitTime>(siegeflow::kEntryPause));
    m_screen.PushCallback(siegeflow::Later(&BattleSiegeFlow::AskAgain));
}

void BattleSiegeFlow::updateMain_US() {
    m_worldMessages->Prune();
    // The continue offer runs as a step of its own while the own unit has fallen.
    if (m_continuing) return;
    if (const std::optional<bool> yes = m_question->Answer()) {
        if (*yes) {
            siegeflow::ShowLoading(true);
            RetryAfter(SiegeRetryWait(Random::Shared().Value()), std::move(m_retryCallback));
        } else {
            GlobalData::GetInstance().jumpRaidTable = true;
            m_screen.ReturnToCastle(false);
        }
        return;
    }
    if (m_retryIn >= 0) {
        m_retryIn -= Time::UnscaledDelta();
        if (m_retryIn < 0 && m_retryCallback) std::exchange(m_retryCallback, nullptr)();
    }
    // A spectator has no turn, no garrison count and no continue.
    if (m_watching) return;
    TellWhenNobodyComesBack();
    UpdateRemainEnemy();
    // The player's time runs out: his turn passes, and the server tells what followed. A move he had begun is
    // taken back, so its commands leave the screen with it, and nothing is left of his time on the bar: it slides
    // away with his button lifted out, to take what the server says of the missed turn.
    if (m_ownTurn && m_turnEnd && LocalClock::GetNowTime() >= *m_turnEnd && m_screen.IsProcEnded()) {
        if (m_screen.waitPlayerController()) m_screen.waitPlayerController()->EndOwnTime();
        m_ownTimeRanOut = true;
        EndOwnTurn();
        m_screen.PushProc_UnSelectUnit(true);
        m_screen.ChangeSelectionMode(BattleSelectionMode::Grid, true);
        GetNext();
    }
}

void BattleSiegeFlow::TellWhenNobodyComesBack() {
    using enum BattleMode;
    const BattleMode mode = m_screen.mode();
    const bool playing = mode == EastTurn || mode == WestTurn || mode == WaitNext || mode == PlayingAllyAction ||
                         mode == PlayingEnemyAction;
    if (m_dispNoContinue || !playing || m_screen.isFinished) return;
    if (m_screen.m_turnChangeTime - LocalClock::GetNowTime() > siegeflow::kLastMinute) return;
    m_dispNoContinue = true;
    const std::string text = GameMessage::Get(m_lateEntry ? Msg::BattleMessageUSInformCantContinue
                                                          : Msg::BattleMessageUSInformCantContinue60);
    m_worldMessages->AddWorldUnitMessage(m_screen, text, Color::White(), kNoticeHeight, 0.5f, 4);
}

void BattleSiegeFlow::SetEnemyTimeLater(DateTime when) {
    // Every answer tells the time again, and a server that answers at once tells it with each of them: the same time
    // is queued once, or its steps would pile up behind the acts being played and hold back all that comes after.
    const bool pending = !m_enemyTimeLater.queued.expired();
    if (pending ? m_enemyTimeLater.when == when : m_enemyTurnTime == when) return;
    const auto queued = std::make_shared<bool>();
    m_enemyTimeLater = {when, queued};
    PushBackgroundCallback([screen = BattleMainManager::Instance(), when, queued] {
        if (screen && screen->siegeFlow()) screen->siegeFlow()->SetEnemyTime(when);
    });
}

void BattleSiegeFlow::SetEnemyTime(DateTime when) {
    m_enemyTurnTime = when;
    // A time still ahead brings the notice back for when it comes.
    if (when > LocalClock::GetNowTime()) m_screen.m_dispWaitEnemyEff = true;
}

void BattleSiegeFlow::UpdateRemainEnemy() {
    using enum BattleMode;
    const BattleMode mode = m_screen.mode();
    const bool playing = mode == EastTurn || mode == WestTurn || mode == WaitNext || mode == PlayingAllyAction ||
                         mode == PlayingEnemyAction;
    if (m_screen.isFinished || !playing || !m_enemyTurnTime || !m_screen.IsRemainEnemyShown()) return;
    const int left = static_cast<int>((*m_enemyTurnTime - LocalClock::GetNowTime()).TotalSeconds());
    if (mode != PlayingEnemyAction && left <= 0 && m_screen.m_dispWaitEnemyEff) {
        m_screen.DeactivateWaitEnemy();
        const Ref<BattleAnimEffectManager>& effects = m_screen.m_animEffectManager;
        const Ref<BattleSkillStringWindow>& anchor = m_screen.skillNameWindow();
        if (effects && anchor) {
            m_screen.m_waitEnemyHandle = effects->ActivateUnitMessageEffect(
                anchor->Object()->Position(), {}, kEnemySoon, kEnemySoonColor, 0, false, {0, kEnemySoonHeight, 0},
                nullptr, clsCommonDefine::UiMiddleGame, BattleUnitMessage::eMoveType::NoMove, false, 3,
                UITweener::Style::PingPong, 1, 1, true);
        }
        m_screen.m_dispWaitEnemyEff = false;
        m_screen.HideRemainEnemy();
        return;
    }
    const int shown = std::max(0, left);
    m_screen.SetRemainEnemyTime(fmt::format("{}:{:02}", shown / 60, shown % 60));
}

void BattleSiegeFlow::SendAct(BattleUnit& unit, const std::vector<RDHTypes::TrackData>& tracks,
                              const RDHTypes::ActData& act, std::function<void(int resultCode)> answered) {
    EndOwnTurn();
    GameServer::Wtb::Act(
        [screen = BattleMainManager::Instance(), answered = std::move(answered)](RDHWtbAct& reply) {
            if (!screen || !screen->siegeFlow()) return;
            answered(static_cast<int>(reply.resultCode));
            BattleSiegeFlow& flow = *screen->siegeFlow();
            using enum siegeflow::eResult;
            switch (reply.resultCode) {
                case SUCCESS:
                case BATTLE_FIELD_CLOSED:
                    flow.m_ejectLimits = reply.ejectLimits;
                    flow.SetEnemyTimeLater(reply.nextEnemyTime);
                    flow.AddWtbHistory(reply.histories, reply.turnEndTime, reply.status);
                    break;
                default:
                    // A refused act leaves the field as the server has it: the history catches up.
                    flow.m_refusedTurnEnd = flow.m_turnEnd;
                    flow.GetNext();
            }
        },
        {.historyId = m_historyID, .deckId = unit.deckID, .fieldId = m_fieldId, .tracks = tracks, .act = act},
        GameServer::eRetry::DialogRetry,
        {siegeflow::eResult::BATTLE_FIELD_ENTRY_CLOSEED, siegeflow::eResult::BATTLE_UNIT_MOVE_FAILED,
         siegeflow::eResult::BATTLE_FIELD_CLOSED, siegeflow::eResult::BATTLE_SKILL_POINT_SHORTAGE,
         siegeflow::eResult::WTBATTLE_NOT_MY_TURN, siegeflow::eResult::BATTLE_UNIT_NOT_EXIST,
         siegeflow::eResult::BATTLE_TURN_ENDED, siegeflow::eResult::WTBATTLE_UNIT_HISTORY_CHANGED,
         siegeflow::eResult::BATTLE_ATTACK_DISABLED});
}

}  // namespace tw
