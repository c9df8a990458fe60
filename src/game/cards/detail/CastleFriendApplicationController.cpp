#include "game/cards/detail/CastleFriendApplicationController.h"

#include "engine/World.h"
#include "game/api/records/Social.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/SmallIconLoader.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleFriendApplicationController) {
    BINDS(m_Icon, m_LabelLevel, m_LabelName, m_ButtonNo);
    HANDLERS(OnClickButton);
}

void CastleFriendApplicationController::Awake() {
    Instance = Ref<CastleFriendApplicationController>(this);
}

void CastleFriendApplicationController::OnDestroy() {
    // The town's window stays beneath a battle's, and takes over again when the battle's goes.
    if (Instance.Get() == this) Instance = World::Successor(*this);
}

void CastleFriendApplicationController::UpdateData(const RDHTypes::Friendship& friendship) {
    // The lord's commander as his rows in the ally lists show him.
    m_Card = ShownCommander(friendship);
    m_Icon->UpdateData(m_Card);
    RequestPortraits();
    m_LabelName->SetPlainText(friendship.name);
    m_LabelLevel->SetPlainText("城主レベル : " + std::to_string(friendship.level));
}

// Outside the commander screens the portraits may not have been loaded yet.
void CastleFriendApplicationController::RequestPortraits() {
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (icons.IsCreatedAtlasAll() || !DynamicAssetMaker::Instance) return;
    if (!icons.isLoaded()) icons.LoadAll();
    m_bWaitIcons = true;
}

void CastleFriendApplicationController::UpdateMain() {
    if (!m_bWaitIcons) return;
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (!icons.IsEnd()) return;
    icons.CreateAtlas();
    m_bWaitIcons = false;
    m_Icon->UpdateData(m_Card);
}

void CastleFriendApplicationController::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    if (button->Name() == "ButtonYes") m_Answer = eAnswer::eYes;
    if (button->Name() == "ButtonNo") m_Answer = eAnswer::eNo;
}

}  // namespace tw
