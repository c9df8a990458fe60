// What a tap on a stored building or on the count button leads to, and the states that wait for the player's answer.
#include <fmt/format.h>

#include <algorithm>

#include "game/api/PlayerApi.h"
#include "game/castle/store/BuildingStoreCellController.h"
#include "game/castle/store/BuildingStoreListControler.h"
#include "game/castle/store/BuildingStoreListInfoWindow.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eInfoAnswer = BuildingStoreListInfoWindow::eAnswerState;

constexpr const char* kStashSubTitle = "削除確認";
constexpr const char* kLimitText = "これ以上建物倉庫を\n拡張できません。";
constexpr auto kGemWindow = UseGemConfirmWindow::eDispState::eBuildingStoreLimitInclease;

GlobalData& Session() {
    return GlobalData::GetInstance();
}

PlayerDataManager& Purse() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

int ExtraCapacity() {
    // Counts as no extra room while the player data has not been loaded.
    return Session().playerGet ? Session().playerGet->extraBldgStorCapacity : 0;
}

}  // namespace

std::string BuildingStoreListControler::StashText(int64_t coins, int64_t coinCap, int refund) {
    // Reaching the cap exactly gives no warning. With a cap of 10000 and 9500 coins, a refund of
    // 500 gets the plain question and 600 gets the warning. The sum is made in 64 bits.
    if (coinCap < coins + refund) {
        return fmt::format(
            "建物を捨てると "
            "[FF0000]{}両[-]\n回収しますが所持上限を超えます。\n超えた分は切り捨てられますが、\n本当に建物を"
            "捨てますか？",
            refund);
    }
    return fmt::format("本当に建物を捨てますか？\n捨てると [FF0000]{}両[-]\n回収できます。", refund);
}

// ---- taps

void BuildingStoreListControler::OnClickButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain || !m_InfoWindow) return;
    // The cell is found by the identity of the tapped object; its place in m_ButtonArray is the
    // cell index that GetDataIndex expects.
    const auto found = std::ranges::find_if(m_ButtonArray, [&](const auto& cell) { return cell->Object() == button; });
    if (found == m_ButtonArray.end()) return;
    const int dataIndex = GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
    if (dataIndex < 0 || dataIndex >= static_cast<int>(m_BuildingDataList.size())) return;
    (*found)->SetNewIconDisp(false);
    // Holds a copy of the entry, so later sorting or erasing in the list cannot change which
    // building the open window is about.
    m_SelectedStorageData = m_BuildingDataList[static_cast<size_t>(dataIndex)];
    m_InfoWindow->SetupData(m_SelectedStorageData->buildingId);
    m_Modal.Open(*m_InfoWindow, clsCommonDefine::UiFrontGame);
    // The state is set once the window is open, because from the next update on it decides which
    // window is asked for an answer.
    m_State = eState::eBuildingDetail;
}

void BuildingStoreListControler::OnClickNumButton() {
    if (m_State != eState::eMain) return;
    // The room already bought is compared with the limit before the gem window opens, so a player
    // at the limit gets a message instead of an offer.
    if (ExtraCapacity() >= Session().GetBuildingStorageLimit()) return ShowError(kLimitText);
    if (!UseGemConfirmWindow::Instance) return;
    UseGemConfirmWindow::Instance->SetupData(kGemWindow);
    m_Modal.Open(*UseGemConfirmWindow::Instance, clsCommonDefine::UiHeightGame);
    m_State = eState::eIncleaseLimit;
}

void BuildingStoreListControler::ShowError(const std::string& text) {
    // Without the message window the state stays as it is; eErrorNormal would wait for a message
    // that was never opened.
    if (!ErrorWindow::Instance) return;
    m_Modal.OpenMessage(text, clsCommonDefine::UiFrontGame);
    m_State = eState::eErrorNormal;
}

void BuildingStoreListControler::BackToMain() {
    m_Modal.End();
    m_State = eState::eMain;
}

// ---- discarding

void BuildingStoreListControler::OpenStashConfirm() {
    // Needs a selected building and an existing ConfirmWindow; UpdateBuildingDetail checks the
    // window before calling.
    const BuildingParam::Ptr row = BuildingParam::Get(m_SelectedStorageData->buildingId);
    const LevelParam::Ptr level = LevelParam::Get(Purse().level);
    const int refund = row ? row->m_DestroyCost : 0;
    ConfirmWindow::Instance->SetSubTitle(kStashSubTitle);
    // If the level has no row the cap counts as 0, so any coins or refund above zero bring up the
    // warning.
    ConfirmWindow::Instance->SetText(StashText(Purse().zeni, level ? level->trade_max : 0, refund));
    // The dimmer moves down under the shared confirmation, which opens a layer below the detail window.
    m_Modal.OpenConfirm(clsCommonDefine::UiHeightGame);
}

// A local change of the user data: the storehouse and the build counts are saved with the town.
void BuildingStoreListControler::Stash() {
    // Copied because the selection is cleared further down while the id is still needed for the
    // store, the build count and the list.
    const RDHTypes::BuildingStorageData stored = *m_SelectedStorageData;
    const BuildingParam::Ptr row = BuildingParam::Get(stored.buildingId);
    const int refund = row ? row->m_DestroyCost : 0;
    UserDataManager& user = UserDataManager::Instance();
    MissionManager& missions = user.GetMissionManager();
    missions.OnEndBuildingDestroy();
    Purse().AddZeni(refund);
    missions.OnGetKomeZeni(refund, 0);
    user.GetBuildingStoreManager().Delete(stored);
    // A stored building still counts as built, so discarding it takes one off the count for its
    // building id.
    user.GetBuildingLockManager().AddBuildCount(stored.buildingId, -1);
    // Matches the entry's own id, not buildingId: two stored buildings of the same kind share a
    // buildingId, and just the discarded one may go. The rest keep their current arrangement.
    std::erase_if(m_BuildingDataList,
                  [&](const RDHTypes::BuildingStorageData& entry) { return entry.id == stored.id; });
    m_SelectedStorageData.reset();
    // Comes after the store's deletion, since it also redraws the count from the store.
    SetupCells();
}

// ---- buying room

void BuildingStoreListControler::SendIncrease() {
    // Stays up until OnIncreaseReply takes it down, which happens whether or not the purchase went
    // through.
    kit::ShowBusy(true);
    GameServer::Player::Increase_Building_Storage_Capacity(
        [self = Ref<BuildingStoreListControler>(this)](RDHPlayerIncrease_Building_Storage_Capacity& reply) {
            // The page may be gone by the time the reply arrives; the Ref then tests false and
            // nothing below may touch it.
            if (!self) return;
            if (!reply.IsErrorHappened()) Session().UpdateStorageExtra(reply.bldgStorage);
            // A reply can arrive without an error and still refuse the purchase. The storage data
            // is taken over in both cases, but the new capacity and the gem balance only on
            // SUCCESS.
            const bool paid = !reply.IsErrorHappened() && reply.GetResult() == GameServer::eResult::SUCCESS;
            if (paid) {
                if (Session().playerGet) Session().playerGet->extraBldgStorCapacity = reply.extraBldgStorCapacity;
                Purse().ryo = reply.Ryo();
            }
            // A refusal is passed on as a failure too, not just a broken connection.
            self->OnIncreaseReply(!paid, static_cast<int>(reply.GetResult()));
        },
        GameServer::eRetry::DialogCancel);
}

void BuildingStoreListControler::OnIncreaseReply(bool failed, [[maybe_unused]] int result) {
    kit::ShowBusy(false);
    if (!failed) {
        // Runs after the reply has been stored, so the label shows the enlarged room. On failure
        // the label and the answer stay as they were.
        ShowCount();
        m_Answer = eAnswer::eUpdateEstateDisp;
    }
    BackToMain();
}

// ---- the states that wait

void BuildingStoreListControler::AfterUpdateMain() {
    // Called again and again while the page is up; a waiting state looks at its window and returns
    // until there is an answer.
    switch (m_State) {
        case eState::eMain: return;
        case eState::eBuildingDetail: return UpdateBuildingDetail();
        case eState::eConfirmStashBuilding: return UpdateConfirmStash();
        case eState::eIncleaseLimit: return UpdateIncleaseLimit();
        case eState::eErrorNormal: return UpdateErrorNormal();
    }
}

// The hub hears of a building to place, and of a discard, in the frame of the tap, while the window closes.
void BuildingStoreListControler::UpdateBuildingDetail() {
    const auto read = [this](BuildingStoreListInfoWindow& window) {
        const eInfoAnswer answer = window.GetAnswerState();
        // The selection is left in place, so the building to put back can still be read through
        // GetSelectedStorageData after this answer.
        if (answer == eInfoAnswer::eSet) m_Answer = eAnswer::ePut;
        return answer;
    };
    const auto answer = m_Modal.Answer(*m_InfoWindow, read, {eInfoAnswer::eStash});
    if (!answer) return;
    // Closing and putting back both go on to BackToMain, as does a discard when there is no
    // confirmation window to ask with.
    if (*answer == eInfoAnswer::eStash && ConfirmWindow::Instance) {
        OpenStashConfirm();
        m_State = eState::eConfirmStashBuilding;
        return;
    }
    BackToMain();
}

void BuildingStoreListControler::UpdateConfirmStash() {
    const auto read = [this](ConfirmWindow& window) {
        const ConfirmWindow::eAnswer answer = window.GetAnswer();
        if (answer == ConfirmWindow::eAnswer::eYes) {
            // The discard is done as soon as the yes is read, before the answer tells the hub to
            // refresh, so the hub finds the storehouse already changed.
            Stash();
            m_Answer = eAnswer::eUpdateEstateDisp;
        }
        return answer;
    };
    // Yes and no both lead back to the list; after a no, the building and the coins are unchanged.
    if (m_Modal.Answer(*ConfirmWindow::Instance, read)) m_State = eState::eMain;
}

void BuildingStoreListControler::UpdateIncleaseLimit() {
    // Three outcomes: no value means the player is still deciding, false means declined, true
    // means agreed.
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    if (!*agreed) {
        m_State = eState::eMain;
        return;
    }
    // Checked locally before any request is sent: at a cost of 100, 99 gems lead to the gem shop
    // and 100 are enough to send.
    if (Purse().ryo < Session().GetBuildingStorageCost()) {
        // The town screen takes the player to the gem shop and back; the page waits idle meanwhile.
        BackToMain();
        if (TownScreen::Instance) TownScreen::Instance->StartGemShopFlow();
        return;
    }
    // The state remains eIncleaseLimit until the reply, so taps on buildings, the count or the
    // arrange button are ignored meanwhile; OnIncreaseReply returns the page to eMain.
    SendIncrease();
}

void BuildingStoreListControler::UpdateErrorNormal() {
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

}  // namespace tw
