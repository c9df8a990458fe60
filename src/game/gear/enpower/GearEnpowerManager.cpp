/*
 * Runs the enhancement screen as a state machine: m_State names what the screen is waiting for,
 * and UpdateMain calls the handler of that state. A touch in eMain typically opens a window
 * through m_Modal and moves to the state whose handler reads the answer and comes back. Entry is a
 * chain: Setup clears the screen and asks for the gear items, the reply stores their counts and
 * asks for the generation progress, and Refresh draws the result. Leaving is only a request, left
 * in m_MoveState for GetMoveState to hand out.
 */
#include "game/gear/enpower/GearEnpowerManager.h"

#include <utility>

#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearSortSelectWindow.h"
#include "game/gear/GearWindow.h"
#include "game/gear/enpower/GearEnpowerAnimManager.h"
#include "game/gear/enpower/GearEnpowerListController.h"
#include "game/gear/enpower/GearExtraAbilityPage.h"
#include "game/gear/enpower/GearGenerateItemController.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "game/gear/enpower/GearLevelUpWindow.h"
#include "game/gear/enpower/GearMaterialIcon.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ItemParam.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gear_enpower.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(GearEnpowerManager) {
    BINDS(m_EditObject, m_TouchBlocker, m_GearEnpowerListController, m_GearInfoParameter, m_GearInfoParameterLevelUp,
          m_LevelUpArrow, m_ButtonLevelUp, m_ButtonLimitBreak, m_LabelLimitBreakItemNum, m_SpriteLevelUpMask,
          m_OugonCost, m_LabelOugonConst, m_LabelExplain, m_SpriteExplainPaper, m_LabelPointNum, m_Anim,
          m_SpriteTabArray, m_LabelTabArray, m_ObjectArray, m_MaterialIconArray, m_MaterialIconBase, m_DragIcon,
          m_GenerateItemController, m_ButtonGenerate, m_GrantExtraAbilityController, m_ResetExtraAbilityController,
          m_ButtonGrant, m_ButtonReset, m_GearLevelUpWindow);
    // Code in this file tests the members of this group for null before using them, unlike most of
    // those bound above; new uses should do the same.
    SETTINGS(m_ButtonLevelUp2, m_ObjectLevelUpItem, m_LabelLevelUpItemNum, m_LabelSortName, m_LabelGrantItemNum,
             m_GearSortSelectWindow);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickListButton, OnLongTouchListButton, OnLongTouchBaseIcon,
             OnReleaseBaseIcon, OnClickLevelUpButton, OnClickLevelUpButton2, OnClickLimitBreakButton, OnClickTab,
             OnClickResetButton, OnClickGenerateButton, OnPressListButton, OnDragListButton, OnReleaseListButton,
             OnPressMaterialIcon, OnDragMaterialIcon, OnReleaseMaterialIcon, OnClickGrantExtraAbilityButton,
             OnClickResetExtraAbilityButton, OnResetExtraAbilityTweenEnd, OnClickSortButton, OnClickBattlePointButton);
}

// The instance and the sub-scene entry are in place before the object is switched off, so the
// hidden screen can already be found by SCENE_NAME.
void GearEnpowerManager::Awake() {
    Instance = Ref<GearEnpowerManager>(this);
    SubSceneScreen::Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    m_Modal.SetBlocker(m_TouchBlocker);
    Object()->SetActive(false);
}

void GearEnpowerManager::OnDestroy() {
    // Cleared only while it still points here, so a newer screen that has taken the place in its
    // own Awake is kept.
    if (Instance.Get() == this) Instance = {};
}

// ---- Entry ----

void GearEnpowerManager::Setup() {
    // Setup also runs a second time on the way back from the exchange, so values of the earlier
    // run are reset here rather than relied on.
    m_MoveState = MOVE_NONE;
    m_LevelUpItemNum = 0;
    // The level-up item has a name from the start, even if the reply lists no such item or fails.
    m_LevelUpItemName = ItemParam::GetItemName(item_param::e_GearEnpower);
    m_LimitBreakItemNum = 0;
    m_GrantExtraAbilityItemNum = 0;
    m_Tab = eTab::eEnpower;
    m_MaterialGearDataArray.assign(m_MaterialIconArray.size(), nullptr);
    // The list keeps the address of this member, so the slots may be refilled or resized but the
    // vector itself must stay where it is. One slot stands for each material icon.
    m_GearEnpowerListController->SetSelectMaterialDataArray(&m_MaterialGearDataArray);
    m_DragIcon->UpdateData(nullptr);
    m_EditObject->SetActive(true);
    if (m_ObjectLevelUpItem) m_ObjectLevelUpItem->SetActive(GlobalData::GetInstance().IsOpenGearLevelUpItem());
    UpdateTab();
    // The state is set before the request goes out, so that a reply, however soon it comes, moves
    // on from eSetup instead of being overwritten by it.
    EnterUnlessInExchange(eState::eSetup);
    GameServer::Gear::Getlist(Bind(this, &GearEnpowerManager::CallbackGetList), {}, GameServer::eRetry::None);
}

// A failure leaves the counts at 0; the screen opens all the same. The last item of a type sets its count.
void GearEnpowerManager::CallbackGetList(const RDHGearGetlist& reply) {
    if (reply.Succeeded()) {
        for (const RDHTypes::DeckItem& item : reply.items) {
            switch (item_param::GetType(item.itemId)) {
                case item_param::eType::e_GearGrantExtraAbility:
                    m_GrantExtraAbilityItemNum = item.count;
                    m_GrantExtraAbilityItemName = item.name;
                    break;
                case item_param::eType::e_GearLimitBreak:
                    m_LimitBreakItemNum = item.count;
                    m_LimitBreakItemName = item.name;
                    break;
                case item_param::eType::e_GearEnpower:
                    m_LevelUpItemNum = item.count;
                    m_LevelUpItemName = item.name;
                    break;
                default: break;
            }
        }
    }
    // Sent after a failed reply as well; otherwise the entry would stall in eSetup.
    KickGetGenerateItemInfo();
}

// Whatever request ended the entry, the loading cover that brought the screen must go.
void GearEnpowerManager::Refresh() {
    if (m_LabelLevelUpItemNum) m_LabelLevelUpItemNum->SetPlainText(std::to_string(m_LevelUpItemNum));
    if (m_LabelGrantItemNum) m_LabelGrantItemNum->SetPlainText(std::to_string(m_GrantExtraAbilityItemNum));
    m_LabelLimitBreakItemNum->SetPlainText(std::to_string(m_LimitBreakItemNum));
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // The fade is asked for only while the cover has not already gone.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) {
        LoadAnimManager::Instance->FadeOut(true);
    }
    // The list holds its own selected id apart from m_SelectGearInfo, so both are cleared
    // together. Clearing just one would leave a marked cell beside an empty panel, or the reverse.
    RebuildList(true);
    m_SelectGearInfo = nullptr;
    setActiveGearInfoWindow(nullptr);
    ShowPoints();
    // Comes last, because eMain is what lets the list and the leave buttons react again.
    EnterUnlessInExchange(eState::eMain);
}

void GearEnpowerManager::RebuildList(bool resetSelect) {
    m_GearEnpowerListController->Setup(m_SortType, resetSelect);
    if (m_LabelSortName && m_GearSortSelectWindow) m_LabelSortName->SetPlainText(m_GearSortSelectWindow->GetSortName());
}

void GearEnpowerManager::ShowPoints() {
    m_LabelPointNum->SetPlainText(std::to_string(PlayerData().battlePoint));
}

// Destroys nothing. Putting the move state back keeps an old wish to leave from being read again
// on the next visit; Setup resets the rest.
void GearEnpowerManager::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
}

void GearEnpowerManager::DestructForReturnTitle() {
    m_LargeGearIconLoader.Unload();
    Object()->Destroy();
    // OnDestroy makes the same test, so it does not matter which of the two clears the instance
    // first.
    if (Instance.Get() == this) Instance = {};
}

// ---- The list ----

void GearEnpowerManager::OnClickListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain) return;
    // On the generation tab a touch adds a material and picks nothing: GetGearInfo is used instead
    // of Select, so the picked gear and the new mark stay as they are.
    if (m_Tab == eTab::eGenerate) {
        if (const GearInfoPtr gear = m_GearEnpowerListController->GetGearInfo(cell)) AddMaterial(gear->gearData);
        return;
    }
    const GearInfoPtr picked = m_GearEnpowerListController->Select(cell);
    // An empty cell keeps the former pick and its panel.
    if (!picked) return;
    m_SelectGearInfo = picked;
    if (m_Tab == eTab::eEnpower) {
        setActiveGearInfoWindow(picked);
    } else {
        ShowOnAbilityPage(picked);
    }
}

// Works on every tab and does not change the pick, as it only looks the gear up.
void GearEnpowerManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain) return;
    if (const GearInfoPtr gear = m_GearEnpowerListController->GetGearInfo(cell)) OpenDetail(gear);
}

void GearEnpowerManager::OnLongTouchBaseIcon() {
    if (m_State == eState::eMain && m_SelectGearInfo) OpenDetail(m_SelectGearInfo);
}

// Lets go of the picked gear in the panel, in m_SelectGearInfo and, through the rebuilt list, in
// the cell marks.
void GearEnpowerManager::OnReleaseBaseIcon() {
    if (m_State != eState::eMain) return;
    m_SelectGearInfo = nullptr;
    setActiveGearInfoWindow(nullptr);
    RebuildList(true);
}

void GearEnpowerManager::OpenDetail(const GearInfoPtr& gear) {
    // Without the window the state stays eMain; entering the wait would leave the screen expecting
    // an answer that nobody gives.
    if (!GearWindow::Instance) return;
    GearWindow::Instance->UpdateData(gear->gearData);
    m_Modal.Open(*GearWindow::Instance);
    m_State = eState::eGearDetailWindowCloseWait;
}

void GearEnpowerManager::UpdateDetailWindow() {
    // The window keeps showing its gear, and puts its picture up once it arrives, until it is sent back.
    const auto answer = m_Modal.Answer(*GearWindow::Instance, [](GearWindow& window) {
        // True counts as the answer and ends the wait; false keeps the window open for another
        // round.
        if (window.GetAnswer() == GearWindow::eAnswer::eBack) return true;
        window.Disp();
        return false;
    });
    if (answer) m_State = eState::eMain;
}

// ---- The order of the list ----

void GearEnpowerManager::OnClickSortButton() {
    if (m_State != eState::eMain || !m_GearSortSelectWindow) return;
    // The window is handed the order in use, so it can open on it.
    m_Modal.Open(*m_GearSortSelectWindow, [this] { m_GearSortSelectWindow->Open(m_SortType); });
    m_State = eState::eGearSortSelectWindowCloseWait;
}

// It asks nothing of the state: the exchange may open over any page.
void GearEnpowerManager::OnClickBattlePointButton() {
    m_PointExchangeFlow = ExchangeRun::PointExchange();
    if (!m_PointExchangeFlow) return;
    // A failure noted during an earlier exchange must not be told after this one.
    m_bSetupFailedInExchange = false;
    // The callback runs Setup while the exchange may still be open, which is why the entry steps
    // change state through EnterUnlessInExchange.
    m_PointExchangeFlow->OpenNoConfirm(
        Object(), m_LabelPointNum, [this] { Setup(); }, true);
    m_State = eState::eWaitPointExchange;
}

// While the exchange is open, the eSetup of Setup and the eMain of Refresh are both dropped. If
// either got through, UpdateWaitPointExchange would no longer be called and the exchange would be
// neither driven nor released.
void GearEnpowerManager::EnterUnlessInExchange(eState next) {
    if (m_State != eState::eWaitPointExchange) m_State = next;
}

void GearEnpowerManager::UpdateWaitPointExchange() {
    m_PointExchangeFlow->UpdateMain();
    if (!m_PointExchangeFlow->IsEnd()) return;
    // The answer is read before reset destroys the flow. Closing the exchange leaves the whole
    // screen, just as the close button does.
    if (m_PointExchangeFlow->GetAnswer() == ExchangeRun::eAnswer::eClose) m_MoveState = MOVE_MAIN;
    m_PointExchangeFlow.reset();
    m_State = eState::eMain;
    // std::exchange reads the flag and clears it in one step, so the failure is told once. This
    // comes after eMain is set, as the error state has to win over it.
    if (std::exchange(m_bSetupFailedInExchange, false)) {
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorGetGenerateItemInfo;
    }
}

void GearEnpowerManager::UpdateSortSelectWindow() {
    const auto answer = m_Modal.Answer(*m_GearSortSelectWindow, [this](GearSortSelectWindow& window) {
        const auto given = window.GetAnswor();
        // Only a decision takes over the new order and rebuilds the list; any other answer closes
        // the window with the order unchanged.
        if (given == GearSortSelectWindow::eAnswer::eDecide) {
            m_SortType = window.GetSortType();
            RebuildList(true);
        }
        return given;
    });
    if (answer) m_State = eState::eMain;
}

// ---- Errors and leaving ----

void GearEnpowerManager::OpenErrorWindow(const std::string& text) {
    m_Modal.OpenMessage(text);
    m_State = eState::eErrorCommon;
}

// On yes the state is left untouched, so the caller must set the next one itself; otherwise its
// handler would run again for a question already answered. Any other answer is fully dealt with
// here.
bool GearEnpowerManager::AnsweredYes() {
    using Answer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return false;
    if (*answer == Answer::eYes) return true;
    m_State = eState::eMain;
    return false;
}

void GearEnpowerManager::UpdateErrorCommon() {
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

// Accepted only in eMain, so the screen is not left while a window or a request is still pending.
void GearEnpowerManager::OnClickReturnButton() {
    if (m_State == eState::eMain) m_MoveState = MOVE_LIST;
}

void GearEnpowerManager::OnClickCloseButton() {
    if (m_State == eState::eMain) m_MoveState = MOVE_MAIN;
}

// ---- The frame ----

GearEnpowerManager::StateHandler GearEnpowerManager::HandlerOf(eState state) {
    using S = eState;
    // A state without a case does nothing per frame and has to be moved on from elsewhere: eMain
    // by touches, eSetup by the replies. A new state that must poll a window, a picture or an
    // animation needs its own case, or the screen stays in it.
    switch (state) {
        case S::eGearDetailWindowCloseWait: return &GearEnpowerManager::UpdateDetailWindow;
        case S::eGearLevelUpConfirm: return &GearEnpowerManager::UpdateLevelUpConfirm;
        case S::eGearItemLevelUpConfirm: return &GearEnpowerManager::UpdateItemLevelUpConfirm;
        case S::eGearGetListRequest: return &GearEnpowerManager::UpdateGearGetListRequest;
        case S::eGearGetListResponseWait: return &GearEnpowerManager::UpdateGearGetListResponseWait;
        case S::eConfirmGearLimitBreak: return &GearEnpowerManager::UpdateConfirmLimitBreak;
        case S::eWaitLimitBreakLoadTexture: return &GearEnpowerManager::UpdateWaitLimitBreakLoadTexture;
        case S::eWaitLimitBreakAnimation: return &GearEnpowerManager::UpdateWaitLimitBreakAnimation;
        case S::eConfirmGenerateItem: return &GearEnpowerManager::UpdateConfirmGenerateItem;
        case S::eWaitGenerateItemAnimation: return &GearEnpowerManager::UpdateWaitGenerateItemAnimation;
        case S::eErrorGetGenerateItemInfo: return &GearEnpowerManager::UpdateErrorGetGenerateItemInfo;
        case S::eConfirmGearGetExtraAbility: return &GearEnpowerManager::UpdateConfirmGetExtraAbility;
        case S::eWaitGearGetExtraAbilityLoadTexture: return &GearEnpowerManager::UpdateWaitGetExtraAbilityLoadTexture;
        case S::eWaitGearGetExtraAbilityAnimation: return &GearEnpowerManager::UpdateWaitGetExtraAbilityAnimation;
        case S::eConfirmGearSetFailed: return &GearEnpowerManager::UpdateConfirmSetFailed;
        case S::eWaitOpenConfirmGearSetExtraAbility: return &GearEnpowerManager::UpdateWaitOpenConfirmSetExtraAbility;
        case S::eConfirmGearSetExtraAbility: return &GearEnpowerManager::UpdateConfirmSetExtraAbility;
        case S::eConfirmGearSetExtraAbilityConsume: return &GearEnpowerManager::UpdateConfirmSetExtraAbilityConsume;
        case S::eErrorGearSetExtraAbility: return &GearEnpowerManager::UpdateErrorGearSetExtraAbility;
        case S::eConfirmGearResetExtraAbility: return &GearEnpowerManager::UpdateConfirmResetExtraAbility;
        case S::eGearSortSelectWindowCloseWait: return &GearEnpowerManager::UpdateSortSelectWindow;
        case S::eWaitPointExchange: return &GearEnpowerManager::UpdateWaitPointExchange;
        case S::eErrorCommon: return &GearEnpowerManager::UpdateErrorCommon;
        default: return &GearEnpowerManager::UpdateNothing;
    }
}

// The handler is chosen once per call, so a state set inside it is first handled at the next call.
// After a yes, for example, the following step begins one call later.
void GearEnpowerManager::UpdateMain() {
    (this->*HandlerOf(m_State))();
}

}  // namespace tw
