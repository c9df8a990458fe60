#include "game/cards/deck/UnitEditPreview.h"

#include "game/cards/deck/UnitEditManager.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/net/GameServer.h"

namespace tw {

DEFINE_COMPONENT(UnitEditPreview) {}

void UnitEditPreview::Update() {
    switch (m_State) {
        case eState::eWait: {
            // As the castle's adder does, the gear icons come first.
            GearIconLoader& gear = GearIconLoader::GetInstance();
            if (!gear.IsEnd()) {
                if (!m_bGearRequested) gear.LoadCastle();
                m_bGearRequested = true;
                return;
            }
            gear.CreateAtlas();
            m_Editor = GetComponent<UnitEditManager>();
            m_Editor->Setup();
            m_State = eState::eRun;
            return;
        }
        case eState::eRun:
            m_Editor->UpdateMain();
            if (m_Editor->GetMoveState() == UnitEditManager::kMoveNone) return;
            m_Editor->Delete();
            m_State = eState::eLeave;
            return;
        case eState::eLeave:
            // The decks go to the server before the screen below comes back.
            if (!GameServer::IsCalcRequest()) Object()->Destroy();
            return;
    }
}

}  // namespace tw
