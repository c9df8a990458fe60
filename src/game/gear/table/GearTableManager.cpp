#include "game/gear/table/GearTableManager.h"

#include "game/gear/GearSortSelectWindow.h"
#include "game/master/GameMessage.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gear_sale.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(GearTableManager) {
    BINDS(m_GearTableListController, m_GearSortSelectWindow, m_LabelExplain, m_LabelSortButtonName, m_LabelItemCount);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickSortButton, OnClickListButton);
}

void GearTableManager::Awake() {
    Instance = Ref<GearTableManager>(this);
    SubSceneScreen::Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    Object()->SetActive(false);
}

void GearTableManager::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void GearTableManager::Setup() {
    m_SelectGearInfo = nullptr;
    m_GearTableListController->m_LabelItemCount = m_LabelItemCount;
    m_GearTableListController->Setup(m_SortType);
    // TODO(gear): the pages of a chosen gear's levels, which the explanation stands in for.
    ShowExplain(GameMessage::Get(Msg::GearTable_SelectGear));
    ShowSortName();
    m_MoveState = MOVE_NONE;
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
        LoadAnimManager::Instance->FadeOut(true);
    m_State = eState::eWaitOpenLoadAnim;
}

void GearTableManager::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
}

void GearTableManager::DestructForReturnTitle() {
    Object()->Destroy();
    if (Instance.Get() == this) Instance = {};
}

void GearTableManager::ShowExplain(const std::string& text) {
    m_LabelExplain->SetPlainText(text);
    m_LabelExplain->Object()->SetActive(true);
}

void GearTableManager::ShowSortName() {
    if (m_LabelSortButtonName) m_LabelSortButtonName->SetPlainText(m_GearSortSelectWindow->GetSortName());
}

void GearTableManager::OnClickReturnButton() {
    if (m_State == eState::eMain) m_State = eState::eOnClickReturnButton;
}

void GearTableManager::OnClickCloseButton() {
    if (m_State == eState::eMain) m_State = eState::eOnClickCloseButton;
}

void GearTableManager::OnClickSortButton() {
    if (m_State != eState::eMain || m_Modal.IsHeld()) return;
    m_GearSortSelectWindow->SetSortType(m_SortType);
    m_Modal.Open(*m_GearSortSelectWindow);
    m_State = eState::eSelectSortType;
}

void GearTableManager::OnClickListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain || m_Modal.IsHeld()) return;
    const GearTableInfoPtr info = m_GearTableListController->GetGearInfo(cell);
    const int before = m_SelectGearInfo ? m_SelectGearInfo->m_GearID : -1;
    m_SelectGearInfo = info;
    if (info && info->m_GearID != before) {
        ShowExplain(GameMessage::Get(info->m_bLock ? Msg::GearTable_Locked : Msg::GearTable_Owned));
    }
    m_GearTableListController->Select(m_SelectGearInfo);
}

void GearTableManager::UpdateMain() {
    switch (m_State) {
        case eState::eMain: return;
        case eState::eWaitOpenLoadAnim:
            if (!LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeOut()) m_State = eState::eMain;
            return;
        case eState::eSelectSortType: {
            const auto answer = m_Modal.Answer(*m_GearSortSelectWindow, [this](GearSortSelectWindow& window) {
                const auto given = window.GetAnswor();
                if (given == GearSortSelectWindow::eAnswer::eDecide) {
                    m_SortType = window.GetSortType();
                    const GearTableInfoPtr chosen = m_SelectGearInfo;
                    m_GearTableListController->Setup(m_SortType);
                    m_GearTableListController->Select(chosen);
                    ShowSortName();
                }
                return given;
            });
            if (answer) m_State = eState::eMain;
            return;
        }
        case eState::eOnClickReturnButton: m_MoveState = kMoveList; return;
        case eState::eOnClickCloseButton: m_MoveState = kMoveMain; return;
    }
}

}  // namespace tw
