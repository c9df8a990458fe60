#include "game/castle/CastleVisitProbe.h"

#include "game/api/DebugApi.h"
#include "game/castle/CastleMainManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {

DEFINE_COMPONENT(CastleVisitProbe) {}

void CastleVisitProbe::Update() {
    const auto& login = GlobalData::GetInstance().playerLogin();
    const Ref<CastleMainManager> screen = CastleMainManager::Instance;
    if (m_bSent || !login || !screen || screen->GetState() != CastleMainManager::eState::eMain) return;
    m_bSent = true;
    const int self = login->playerId;
    GameServer::Debug::Break_Town(
        [self](RDHBase& reply) {
            const Ref<CastleMainManager> town = CastleMainManager::Instance;
            if (!reply.Succeeded() || !town) return;
            const PlayerDataManager& player = PlayerData();
            // Town code 0 is the visited lord's selected town.
            town->SetVisitParam(self, player.level, player.name, 0);
            town->VisitTown();
        },
        {.playerId = self}, GameServer::eRetry::None);
}

}  // namespace tw
