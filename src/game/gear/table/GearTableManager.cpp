/*
 * Drives the roster screen as a state machine. Sort, return and close buttons are accepted only in
 * eMain and move the screen to another state; UpdateMain then does the waiting and finishes the
 * step on a later call. Setup begins in the fade-out wait, and leaving ends with m_MoveState set,
 * which GetMoveState reports to whoever runs the screen. Choosing a kind is handled at once and
 * links the grid, the explaining text and the level pages.
 */
#include "game/gear/table/GearTableManager.h"

#include "game/gear/GearSortSelectWindow.h"
#include "game/master/GameMessage.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gear_sale.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(GearTableManager) {
    BINDS(m_GearTableListController, m_GearTableInfoListController, m_ScrollViewObjects, m_GearSortSelectWindow,
          m_LabelExplain, m_LabelSortButtonName, m_LabelItemCount);
    HANDLERS(OnClickPageLeftButton, OnClickPageRightButton, OnClickReturnButton, OnClickCloseButton, OnClickSortButton,
             OnClickListButton);
}

void GearTableManager::Awake() {
    Instance = Ref<GearTableManager>(this);
    SubSceneScreen::Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    Object()->SetActive(false);
}

void GearTableManager::OnDestroy() {
    // Clears the pointer only if it still refers to this screen, so a newer instance that has
    // replaced it stays reachable.
    if (Instance.Get() == this) Instance = {};
}

void GearTableManager::Setup() {
    m_SelectGearInfo = nullptr;
    // The label is handed over first, because the grid's Setup writes the owned count into it.
    m_GearTableListController->m_LabelItemCount = m_LabelItemCount;
    m_GearTableListController->Setup(m_SortType);
    // A placeholder until a kind is chosen; it stays hidden.
    m_GearTableInfoListController->Setup(kPlaceholderGear, kPlaceholderLevels, false);
    ShowExplain(GameMessage::Get(Msg::GearTable_SelectGear));
    ShowSortName();
    m_MoveState = MOVE_NONE;
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
        LoadAnimManager::Instance->FadeOut(true);
    // Clicks are ignored until UpdateMain sees the fade end; with no LoadAnimManager that happens
    // on its first call.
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
    m_ScrollViewObjects->SetActive(false);
    m_LabelExplain->SetPlainText(text);
    m_LabelExplain->Object()->SetActive(true);
}

void GearTableManager::ShowLevelPages(const GearTableInfoPtr& info) {
    // The highest level is read from the level 1 row; without that row there are no pages to
    // build, so a text is shown instead.
    const GearParam::Ptr first = GearParam::Get(info->m_GearID, 1);
    if (!first) return ShowExplain(GameMessage::Get(Msg::GearTable_Owned));
    m_LabelExplain->Object()->SetActive(false);
    m_ScrollViewObjects->SetActive(true);
    m_GearTableInfoListController->Setup(info->m_GearID, first->m_GearLevelMax, info->m_isGrantExtraAbility);
    // Pages count from 0, so a gear at level 3 opens on page 2. Setup comes first because it
    // decides which pages exist.
    m_GearTableInfoListController->SetCurrentPage(info->m_GearLevel - 1);
}

bool GearTableManager::ReleaseLevelPages() {
    // While a load is still running this returns false and UpdateMain asks again on its next call.
    // GearIconLoading runs before the state switch there, so the load keeps advancing in the
    // leaving states too.
    if (m_GearTableInfoListController->IsGearIconLoadCompleted()) m_GearTableInfoListController->GearIconDestroy();
    return !m_GearTableInfoListController->IsBusy();
}

void GearTableManager::OnClickPageLeftButton() {
    m_GearTableInfoListController->MoveLeft();
}

void GearTableManager::OnClickPageRightButton() {
    m_GearTableInfoListController->MoveRight();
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
    // The window is given the current order before it opens, so it starts from that choice.
    m_GearSortSelectWindow->SetSortType(m_SortType);
    m_Modal.Open(*m_GearSortSelectWindow);
    m_State = eState::eSelectSortType;
}

void GearTableManager::OnClickListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain || m_Modal.IsHeld()) return;
    const GearTableInfoPtr info = m_GearTableListController->GetGearInfo(cell);
    // Ids are compared because each sort creates new records. Touching the chosen kind again
    // therefore leaves the level pages on the page the player had reached.
    const int before = m_SelectGearInfo ? m_SelectGearInfo->m_GearID : -1;
    m_SelectGearInfo = info;
    if (info && info->m_GearID != before) {
        if (info->m_bLock) {
            ShowExplain(GameMessage::Get(Msg::GearTable_Locked));
        } else {
            ShowLevelPages(info);
        }
    }
    m_GearTableListController->Select(m_SelectGearInfo);
}

void GearTableManager::UpdateMain() {
    m_GearTableInfoListController->UpdatePager();
    m_GearTableInfoListController->GearIconLoading();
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
                    // The grid's Setup forgets its choice, so the chosen record is handed back
                    // afterwards. It belongs to the former list, but Select still finds its cell
                    // by gear id.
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
        case eState::eOnClickReturnButton:
            // The state stays as it is until the pictures are released; only then does the move
            // state change and let the screen be left.
            if (ReleaseLevelPages()) m_MoveState = MOVE_LIST;
            return;
        case eState::eOnClickCloseButton:
            if (ReleaseLevelPages()) m_MoveState = MOVE_MAIN;
            return;
    }
}

}  // namespace tw
