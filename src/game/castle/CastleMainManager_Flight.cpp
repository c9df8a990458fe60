// The flight of collected coins and rice from a storehouse to the estate display's counter.
#include "game/castle/CastleMainManager.h"
#include "game/castle/effects/GetEstateDirection.h"
#include "game/ui/CastleEstateDispController.h"

namespace tw {
namespace {

/// The estate display's counters, where the flight of each kind ends.
constexpr const char* kCounterNames[] = {"Coin", "Rice"};
constexpr int kProcEmitNum = 10;
constexpr int kProcAddNum = 5;

}  // namespace

void CastleMainManager::LaunchGetEstateDirection(int id, Vector3 pos, Vector2, int emitNum, int addNum) {
    const Ref<GetEstateDirection> flight = GetEstateDirection::Instance;
    if (!flight || id < 0 || id > 1) return;
    const Ref<SceneObject> counter = m_EstateDisp ? m_EstateDisp->Object()->Find(kCounterNames[id]) : nullptr;
    if (counter) flight->SetDestinationPos(counter->Position());
    flight->SetDeperturePos(pos);
    flight->Launch(static_cast<GetEstateDirection::eAnim>(id), emitNum, addNum);
}

void CastleMainManager::LaunchGetEstateDirection_Proc(int id, Vector3 pos, Vector2 size) {
    LaunchGetEstateDirection(id, pos, size, kProcEmitNum, kProcAddNum);
}

void CastleMainManager::SetFlightActive(bool active) {
    if (GetEstateDirection::Instance) GetEstateDirection::Instance->Object()->SetActive(active);
}

}  // namespace tw
