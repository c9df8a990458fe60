/*
 * Polls on every update until login data exists and the town screen has reached its main state,
 * then starts a single town visit. The visit runs at once, or in the reply to a debug call when
 * the town is to be broken first.
 */
#include "game/castle/CastleVisitProbe.h"

#include "game/api/DebugApi.h"
#include "game/castle/CastleMainManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {

DEFINE_COMPONENT(CastleVisitProbe) {
    SETTINGS(m_bBreak, m_PlayerId);
}

void CastleVisitProbe::Update() {
    const auto& login = GlobalData::GetInstance().playerLogin();
    const Ref<CastleMainManager> screen = CastleMainManager::Instance;
    if (m_bSent || !login || !screen || screen->GetState() != CastleMainManager::eState::eMain) return;
    // Set before the request goes out, so updates that pass while the reply is pending don't send
    // another.
    m_bSent = true;
    const int self = login->playerId;
    const int visited = m_PlayerId > 0 ? m_PlayerId : self;
    // May run long after Update has returned, so it captures only the two ids and looks the screen
    // up again.
    const auto visit = [visited, self] {
        const Ref<CastleMainManager> town = CastleMainManager::Instance;
        if (!town) return;
        const PlayerDataManager& player = PlayerData();
        // Town code 0 is the visited lord's selected town.
        // Another lord's name is the list's to give; the probe knows only its own.
        town->SetVisitParam(visited, player.level, visited == self ? player.name : "", 0);
        town->VisitTown();
    };
    if (!m_bBreak) return visit();
    GameServer::Debug::Break_Town(
        [visit](RDHBase& reply) {
            // After a failed reply no visit happens, and m_bSent prevents another try.
            if (reply.Succeeded()) visit();
        },
        {.playerId = self}, GameServer::eRetry::None);
}

}  // namespace tw
