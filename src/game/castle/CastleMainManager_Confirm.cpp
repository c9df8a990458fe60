// The confirmation windows of a building's edits: building or extending it with gems, pulling it down, finishing its
// timer early, and enlarging the storehouse.
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/BuildDestructConfirmWindow.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/core/ConnectionError.h"
#include "game/core/SoundManager.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/OverlayCalls.h"

namespace tw {
namespace {

using TownLesson = TutorialMainManager::eState;

constexpr const char* kRefundOverSubTitle = "取壊し確認";
constexpr const char* kRefundOverText =
    "取壊しで両を回収すると\n所持限界を超えます。\n超えた分は切り捨てられますが、\nそれでも取り壊しますか？";
constexpr const char* kStoreLimitText = "これ以上建物倉庫を\n拡張できません。";

}  // namespace

// ---- Gem confirmations

std::optional<int> CastleMainManager::GemsFor(int coinCost) {
    // Gives the gem price of a coin sum. An empty result means no price could be worked out and
    // the error window has already been asked for, so callers must send nothing and just leave
    // their current step.
    const std::optional<int> gems = BuildingUtil::CalcHoujuNumForBuilding(coinCost);
    // Without a usable exchange rate nothing is sold for gems.
    if (!gems) OpenErrorWindow(kConnectionErrorText, castlemenu::eLayer::UiFrontGame);
    return gems;
}

// Converts the whole coin price into gems, not just the part the purse lacks: with 300 zeni in
// hand and a cost of 500, the gems for 500 are asked. No coins are touched here. The work that was
// paid for starts in the reply handler, so each caller passes the handler that matches its usage.
void CastleMainManager::PayGemsInsteadOfZeni(int coinCost, GameServer::eGemConsumeUsage usage, int subID,
                                             GemReplyHandler reply) {
    const std::optional<int> gems = GemsFor(coinCost);
    if (!gems) return AbandonGemPurchase();
    // Holding exactly the price passes; one gem less goes to the shortage window and nothing is
    // sent.
    if (castlemenu::Player().ryo < *gems) return OpenGemShortage();
    // The busy overlay goes up before the request and has to be taken down by the reply handler,
    // as CallbackPlayerExchangeForBuilding does first thing.
    overlay::ShowBusy(true);
    GameServer::Player::Exchange(Bind(this, reply), {.subid = subID, .zeni = coinCost, .ryo = *gems, .usage = usage},
                                 GameServer::eRetry::DialogCancel);
    State(eState::eWaitPlayerExchange);
}

// Polls the gem window opened for a placement. While there is no answer neither branch runs and
// the state stays as it is.
void CastleMainManager::StepWaitConfirmBuildingHouju() {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const eAnswer answer = castlemenu::GemAnswer(m_ReduceTimeConfirmWindow);
    if (answer == eAnswer::eYes) {
        m_ReduceTimeConfirmWindow->Close();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        const Ref<BuildingObject> building = getBuildingObject();
        // The price is worked out again from the current head and trail rather than taken from the
        // window. The head's ID goes along as subID, or 0 when there is no head.
        PayGemsInsteadOfZeni(getBuildingCost(), GameServer::eGemConsumeUsage::BUILDING_INSTEAD_OF_ZENI,
                             building ? building->GetID() : 0, &CastleMainManager::CallbackPlayerExchangeForBuilding);
    } else if (answer == eAnswer::eClose) {
        // Declining keeps the placement: the barriers and the dimmer go away, the menu returns and
        // the player can go on choosing a position.
        m_ReduceTimeConfirmWindow->Close();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        dispBuildingMenu();
        State(eState::eBuildPosSelect);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        overlay::Undim();
    }
}

void CastleMainManager::AbandonGemPurchase() {
    // The error window is up; its button goes back to the town as after any error.
    PushState(eState::eMain);
    State(eState::eWaitErrorWindow);
}

// Answers the question opened by OpenShortRyoConfirm, which pushed the state it came from. The
// popped state decides where to resume, so every way into this step needs a matching PushState.
void CastleMainManager::StepWaitErrorBuildingShortRyo() {
    const ConfirmWindow::eAnswer answer = castlemenu::ConfirmAnswer();
    if (answer != ConfirmWindow::eAnswer::eYes && answer != ConfirmWindow::eAnswer::eNo) return;
    castlemenu::CloseConfirm();
    const eState popped = PopState();
    if (popped == eState::eWaitConfirmExtension) {
        if (answer == ConfirmWindow::eAnswer::eYes) ReopenExtensionConfirm();
        return;
    }
    if (popped != eState::eBuildPosSelect && popped != eState::eStartBuildBegin) return;
    overlay::Undim();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    // Yes buys nothing yet. It switches the menu to gem payment, and the player still has to
    // decide the building again from eBuildPosSelect.
    if (answer == ConfirmWindow::eAnswer::eYes && m_BuildingMenu) m_BuildingMenu->SetUseHouju(true);
    dispBuildingMenu();
    State(eState::eBuildPosSelect);
}

// Fills the window again from the selected building before opening it. It serves both the return
// from a shortage question and a declined gem offer, so the player lands on the same extension
// choice as before.
void CastleMainManager::ReopenExtensionConfirm() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (m_BuildExtentionConfirmWindow && building && building->GetBuildingData()) {
        m_BuildExtentionConfirmWindow->SetupData(*building->GetBuildingData());
        m_BuildExtentionConfirmWindow->Open();
    }
    State(eState::eWaitConfirmExtension);
}

// Handles the answer to an extension paid with coins. A short purse leads on to the gem offer
// instead of ending the edit.
void CastleMainManager::StepWaitConfirmExtension() {
    if (!m_BuildExtentionConfirmWindow) return;
    using eAnswer = BuildExtentionConfirmWindow::eAnswerState;
    const Ref<BuildingObject> building = getBuildingObject();
    switch (castlemenu::AnswerOnceOpen(m_BuildExtentionConfirmWindow)) {
        case eAnswer::eRyo: {
            // A building's next level is the row whose ID is one higher: building 41 extends to
            // row 42, and that row's cost is the price. Without such a row nothing is charged or
            // started.
            const auto next = building ? BuildingParam::Get(building->GetID() + 1) : nullptr;
            if (!next) return;
            // The comparison is strict, so a purse of 500 pays a cost of 500, while 499 opens the
            // gem offer. This test has to stay ahead of AddZeni, which is given the full negative
            // cost.
            if (castlemenu::Player().zeni < next->m_Cost) {
                m_BuildExtentionConfirmWindow->Close();
                OpenGemConfirm(eState::eWaitConfirmExtensionHouju);
                State(eState::eWaitConfirmExtensionHouju);
                return Hold();
            }
            castlemenu::Player().AddZeni(-next->m_Cost);
            RefreshEstate();
            building->StartExtension();
            if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eBuild_Build);
            TutorialMainManager::AdvanceFrom(TownLesson::eReduceTime_012_TouchOK);
            m_BuildExtentionConfirmWindow->Close();
            CloseEdit();
            break;
        }
        case eAnswer::eClose:
            // Closing leaves purse and building untouched; only the selection, the dimmer, the
            // window and the edit are wound up.
            DeselectBuilding();
            overlay::Undim();
            m_BuildExtentionConfirmWindow->Close();
            CloseEdit();
            break;
        default: break;
    }
}

// Handles the gem offer that follows a coin shortage during an extension. Declining returns to the
// extension window, not to the town.
void CastleMainManager::StepWaitConfirmExtensionHouju() {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const eAnswer answer = castlemenu::GemAnswer(m_ReduceTimeConfirmWindow);
    if (answer == eAnswer::eYes) {
        m_ReduceTimeConfirmWindow->Close();
        const Ref<BuildingObject> building = getBuildingObject();
        const auto next = building ? BuildingParam::Get(building->GetID() + 1) : nullptr;
        if (!next) return;
        // Price and subID both come from the next level, ID + 1, the same row the coin path
        // charges. The extension itself is left to the reply handler.
        PayGemsInsteadOfZeni(next->m_Cost, GameServer::eGemConsumeUsage::REBUILDING_INSTEAD_OF_ZENI,
                             building->GetID() + 1, &CastleMainManager::CallbackPlayerExchangeForExtention);
    } else if (answer == eAnswer::eClose) {
        m_ReduceTimeConfirmWindow->Close();
        ReopenExtensionConfirm();
    }
}

// Carries out a demolition that has been agreed to: refund, mission count, effect, then the timer.
// It neither closes windows nor leaves the edit, so both callers follow it with CloseEdit.
void CastleMainManager::DestroySelected() {
    const Ref<BuildingObject> building = getBuildingObject();
    const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr;
    if (!row) return;
    castlemenu::Player().AddZeni(row->m_DestroyCost);
    // Missions are told of the refund separately, because adding it to the purse is a different
    // call; both must be given the same amount.
    UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(row->m_DestroyCost, 0);
    RefreshEstate();
    playBuildingDestroyEffect();
    building->StartDestruct();
}

// Takes the answer to the demolition window. The building is pulled down at once unless the refund
// would push the purse over the limit for the player's level, in which case a second question
// comes first.
void CastleMainManager::StepWaitConfirmDestruct() {
    if (!m_BuildDestructConfirmWindow) return;
    using eAnswer = BuildDestructConfirmWindow::eAnswerState;
    const eAnswer answer = castlemenu::AnswerOnceOpen(m_BuildDestructConfirmWindow);
    if (answer != eAnswer::eYes && answer != eAnswer::eClose) return;
    m_BuildDestructConfirmWindow->Close();
    if (answer == eAnswer::eClose) {
        // A refusal also removes the demolition effect, which would otherwise stay on a building
        // that is kept.
        destroyBuildingDestroyEffect();
        DeselectBuilding();
        CloseEdit();
        return;
    }
    const Ref<BuildingObject> building = getBuildingObject();
    const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr;
    const auto level = LevelParam::Get(castlemenu::Player().level);
    // With a limit of 1000 and 900 zeni, a refund of 100 reaches exactly 1000 and goes straight
    // through, while 150 gives 1050 and asks. If the level row can't be found the question is left
    // out.
    if (row && level && castlemenu::Player().zeni + row->m_DestroyCost > level->trade_max) {
        if (ConfirmWindow::Instance) {
            ConfirmWindow::Instance->SetSubTitle(kRefundOverSubTitle);
            ConfirmWindow::Instance->SetText(kRefundOverText);
            ConfirmWindow::Instance->Open(castlemenu::kTitleSprite);
        }
        State(eState::eWaitConfirmOverLimitRyoForDestruct);
        return Hold();
    }
    DestroySelected();
    CloseEdit();
}

// Second question of a demolition. Yes passes the full refund to DestroySelected, just as the
// direct path does; no reduced amount is worked out here. No undoes the selection and the effect.
void CastleMainManager::StepWaitConfirmOverLimitRyoForDestruct() {
    const ConfirmWindow::eAnswer answer = castlemenu::ConfirmAnswer();
    if (answer == ConfirmWindow::eAnswer::eYes) {
        DestroySelected();
        castlemenu::CloseConfirm();
        CloseEdit();
    } else if (answer == ConfirmWindow::eAnswer::eNo) {
        DeselectBuilding();
        destroyBuildingDestroyEffect();
        castlemenu::CloseConfirm();
        CloseEdit();
    }
}

// Ends a running timer early. The window can outlive the timer, so the building's state is looked
// at before the answer: once it is idle, or gone, the answer is ignored and everything is closed
// down.
void CastleMainManager::StepWaitConfirmReduceTime() {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const Ref<BuildingObject> building = getBuildingObject();
    const eAnswer answer = castlemenu::GemAnswer(m_ReduceTimeConfirmWindow);
    bool bSent = false;
    if (building && building->GetState() != eBuildingState::eIdle) {
        // No answer leaves before the clean-up below. A close answer falls through to it with the
        // building's timer untouched.
        if (answer == eAnswer::eNone) return;
        if (answer == eAnswer::eYes) {
            // An extension is timed by its own formula; the other running states use the building
            // time.
            const bool bExtension = building->GetState() == eBuildingState::eWaitExtention;
            // The whole time of the timer is charged, as the confirmation shows it.
            const float seconds = bExtension ? building->CalcExtentionTime() : building->CalcBuildingTime();
            const std::optional<int> gems = BuildingUtil::CalcHoujuNumForReduceTime(static_cast<int>(seconds));
            // The shortage test comes before the tutorial branch, so it holds for both.
            if (gems && castlemenu::Player().ryo < *gems) {
                m_ReduceTimeConfirmWindow->Close();
                OpenGemShortage();
                return Hold();
            }
            if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
                // The tutorial's speed-up is shown, not sold: the purse drops by the price it showed.
                m_ReduceTimeConfirmWindow->Close();
                castlemenu::Player().ryo -= static_cast<int>(tutorial->dispBuildTime);
                RefreshEstate();
            } else if (!gems || *gems < 1) {
                // Less than one gem's worth finishes on the device.
                const eBuildingState state = building->GetState();
                // Each kind of timer has its own way to finish, and the state read just before
                // picks it; whatever is neither demolition nor extension counts as building.
                if (state == eBuildingState::eWaitDestruct) {
                    building->DestructImmediate();
                } else if (state == eBuildingState::eWaitExtention) {
                    building->ExtentionImmediate();
                } else {
                    building->BuildImmediate(true, true, true);
                }
                m_ReduceTimeConfirmWindow->Close();
            } else {
                // The purchase names the level being reached: ID + 1 for an extension, the present
                // ID otherwise. bSent then keeps the end of the method from leaving the edit
                // before the reply is in.
                KickPlayerExchangeForReduceTime(static_cast<int>(seconds), *gems,
                                                bExtension ? building->GetID() + 1 : building->GetID());
                bSent = true;
            }
            TutorialMainManager::AdvanceFrom(TownLesson::eReduceTime_03_TouchRyo);
        }
    }
    overlay::Undim();
    ShowCollectButtons();
    if (building) building->SetHilighted(false);
    if (bSent) {
        State(eState::eWaitTownReduceTime);
        m_ReduceTimeConfirmWindow->Close();
        overlay::ShowBusy(true);
        return;
    }
    // Shared ending of the cases that wait for no server: closed window, expired timer, tutorial
    // and a finish on the device.
    ReturnFromEdit();
    clearBuildingList();
    if (m_GridManager) m_GridManager->HideLine();
    if (m_ReduceTimeConfirmWindow) m_ReduceTimeConfirmWindow->ForceClose();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
}

// ---- The storehouse's capacity

void CastleMainManager::StepWaitConfirmExtentionBuildingStore() {
    // Polls the storehouse question. Yes checks the capacity limit first and the purse second, so
    // a player at the limit is told so rather than asked for gems.
    if (!UseGemConfirmWindow::Instance) return;
    using eAnswer = UseGemConfirmWindow::eAnswerState;
    const eAnswer answer = UseGemConfirmWindow::Instance->GetAnswerState();
    if (answer == eAnswer::eYes) {
        UseGemConfirmWindow::Instance->Close();
        const GlobalData& global = GlobalData::GetInstance();
        const int extra = global.playerGet ? global.playerGet->extraBldgStorCapacity : 0;
        // With a limit of 20, 19 extra places still allow a purchase and 20 refuse it. Before the
        // player data is there, the extra capacity counts as 0.
        if (extra >= global.GetBuildingStorageLimit()) {
            m_Message.Open(kStoreLimitText, castlemenu::kTitleSprite);
            State(eState::eWaitErrorWindow);
            DeselectBuilding();
            clearBuildingList();
            return Hold();
        }
        if (castlemenu::Player().ryo < global.GetBuildingStorageCost()) {
            OpenGemShortage();
            return Hold();
        }
        overlay::ShowBusy(true);
        GameServer::Player::Increase_Building_Storage_Capacity(
            [self = Ref<CastleMainManager>(this)](RDHPlayerIncrease_Building_Storage_Capacity& reply) {
                // The Ref is tested when the reply arrives; if it is empty by then the reply is
                // dropped.
                if (self) self->CallBackIncreaseStoreCapacity(reply);
            },
            {}, GameServer::eRetry::DialogCancel);
    } else if (answer == eAnswer::eClose) {
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        UseGemConfirmWindow::Instance->Close();
        overlay::Undim();
        ShowStoreMenu();
    }
}

void CastleMainManager::CallBackIncreaseStoreCapacity(RDHPlayerIncrease_Building_Storage_Capacity& reply) {
    overlay::ShowBusy(false);
    GlobalData& global = GlobalData::GetInstance();
    // The storage data is taken over from any reply without an error, whereas capacity and purse
    // below need a successful result.
    if (!reply.IsErrorHappened()) global.UpdateStorageExtra(reply.bldgStorage);
    if (reply.Succeeded()) {
        if (global.playerGet) global.playerGet->extraBldgStorCapacity = reply.extraBldgStorCapacity;
        // The gem balance is the server's figure, not a local subtraction, so it can't drift from
        // what was really charged.
        castlemenu::Player().ryo = reply.Ryo();
        RefreshEstate();
    }
    // Runs after success and failure alike, so the barrier and dimmer don't outlast a refused
    // purchase.
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (UseGemConfirmWindow::Instance) UseGemConfirmWindow::Instance->Close();
    overlay::Undim();
    ShowStoreMenu();
}

// Common way back to the storehouse menu, used by a cancelled question and by the server's reply.
void CastleMainManager::ShowStoreMenu() {
    if (m_BuildingMenu) m_BuildingMenu->Disp(getBuildingObject(), true);
    State(eState::eEditBuilding);
}

}  // namespace tw
