// The player's comments in a battle: typed in the log drawer, spoken by his first living unit, and sent to whoever
// referees this kind of battle. Only an accepted comment reaches the log.
#include "game/api/BattleApi.h"
#include "game/api/PsbApi.h"
#include "game/api/WtbApi.h"
#include "game/battle/command/ActSender.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/net/GameServer.h"
#include "game/rules/BattleUnit.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

/// Whether the unit acting in the siege now is one of the player's; false when the siege names none yet.
bool OwnUnitActs(BattleMainManager& mgr, const BattleSiegeFlow& siege) {
    if (siege.activeUid() == 0) return false;
    for (const BattleUnit* unit : mgr.GetPlayerUnit()) {
        if (unit && unit->isSelf && unit->serialID == siege.activeUid()) return true;
    }
    return false;
}

/// Asks the siege for its next state again, once the steps before have run.
ProcessPtr AskSiegeAgain(BattleMainManager& mgr) {
    return std::make_shared<PROC_Callback>(
        [&mgr] {
            if (BattleSiegeFlow* siege = mgr.siegeFlow(); siege && !ActSender::HasLeft(mgr)) siege->AskAgain();
        },
        "GetNext");
}

}  // namespace

void BattleMainManager::SendComment(const std::string& msg) {
    if (msg.empty()) return;
    const bool siege = BattleEntryInfo::isUnitedSiege() && !BattleEntryInfo::vsCPU();
    // The siege's pending request would answer for a state that the comment changes; it is asked for again below.
    if (siege) GameServer::ClearAllRequest();
    for (BattleUnit* unit : GetPlayerUnit()) {
        if (!unit || unit->isDead()) continue;
        PushProc(turnCount(), std::make_shared<PROC_SendComment>(unit, msg));
        break;
    }
    if (siege && m_mode == eMode::BattleNotStartedYet) PushProc(turnCount(), AskSiegeAgain(*this));
}

// ---- PROC_SendComment

PROC_SendComment::PROC_SendComment(BattleUnit* unit, std::string message)
    : m_comment(std::make_shared<Comment>(Comment{.unit = HandleOf(unit), .message = std::move(message)})) {}

void PROC_SendComment::Init() {
    Comment& comment = *m_comment;
    comment.finished = false;
    const auto unit = comment.unit.lock();
    // Against the computer nobody hears it.
    if (!unit || BattleEntryInfo::vsCPU()) {
        comment.finished = true;
        return;
    }
    if (IsTutorial()) {
        comment.finished = true;
        return Show(comment);
    }
    const std::shared_ptr<Comment> shared = m_comment;
    if (BattleEntryInfo::isUnitedSiege()) {
        const BattleSiegeFlow* siege = Manager().siegeFlow();
        GameServer::Wtb::Message([shared](RDHWtbNext& reply) { CallbackWtbMessage(*shared, reply); },
                                 {.historyId = siege ? siege->historyId() : 0,
                                  .deckId = unit->deckID,
                                  .fieldId = BattleEntryInfo::battleFieldId(),
                                  .message = comment.message},
                                 GameServer::eRetry::None, {});
    } else if (BattleEntryInfo::isSingle()) {
        GameServer::Psb::Setmessage([shared](RDHBase& reply) { CallbackSetmessage(*shared, reply); },
                                    {.message = comment.message, .deckId = unit->deckID},
                                    GameServer::eRetry::DialogRetry, {});
    } else {
        GameServer::Battle::Setmessage([shared](RDHBase& reply) { CallbackSetmessage(*shared, reply); },
                                       {.message = comment.message, .deckId = unit->deckID},
                                       GameServer::eRetry::DialogRetry, {});
    }
    kit::ShowBusy(true);
}

void PROC_SendComment::CallbackSetmessage(Comment& comment, const RDHBase& reply) {
    kit::ShowBusy(false);
    // A transfer that failed is retried behind the queue's own window and never reaches here.
    if (reply.IsErrorHappened()) return;
    comment.finished = true;
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (!mgr || ActSender::HasLeft(*mgr) || reply.resultCode != GameServer::eResult::SUCCESS) return;
    mgr->Save();
    Show(comment);
}

void PROC_SendComment::CallbackWtbMessage(Comment& comment, const RDHBase& reply) {
    kit::ShowBusy(false);
    comment.finished = true;
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (!mgr || ActSender::HasLeft(*mgr)) return;
    if (!reply.IsErrorHappened() && reply.resultCode == GameServer::eResult::SUCCESS) Show(comment);
    // While another lord acts the siege is waiting for his move, and the comment dropped that request.
    const BattleSiegeFlow* siege = mgr->siegeFlow();
    if (siege && siege->activeUid() != 0 && !OwnUnitActs(*mgr, *siege)) mgr->PushProc(AskSiegeAgain(*mgr));
}

void PROC_SendComment::Show(const Comment& comment) {
    const auto unit = comment.unit.lock();
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if (!unit || !mgr) return;
    unit->message = comment.message;
    // The player may say the same again: his own line is logged even when it repeats the last.
    if (mgr->logWindow()) mgr->logWindow()->SetSendConnecting();
    mgr->LogComment(unit.get(), comment.message, false);
}

}  // namespace tw
