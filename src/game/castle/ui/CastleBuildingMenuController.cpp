/*
 * Fills the bar's slots from 0 upwards for one situation in the town and holds the last press
 * until it is read. A display operation binds the slots it needs and blanks the rest with
 * SetSlotsFrom; in the own town CommonTail then places, shows and animates the bar. Coin prices
 * are compared with the player's zeni and gem prices with ryo, which only colours the labels. A
 * press arrives in OnClickButton, which copies the slot's answer to m_Answor for GetAnswor to hand
 * out. The build-limit marker is one object shared by the slots, so the display operations also
 * switch it on or off.
 */
#include "game/castle/ui/CastleBuildingMenuController.h"

#include "game/castle/CastleMainManager.h"
#include "game/castle/ui/CastleBuildingSimpleInfoController.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingMenuController) {
    BINDS(m_ButtonRoot, m_ButtonArray, m_SimpleInfo, m_BuildLimit, m_LabelBuildLimit);
    HANDLERS(OnClickButton, OnClickBackButton);
}

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Holding exactly the price is enough: 500 held against 500 gives white, against 501 red. A price
// of -1, used for "none", comes out white.
Color Affordable(int64_t amount, int64_t held) {
    return amount > held ? kRed : kWhite;
}

/// The ids of the buildings that the town screen has registered for placement, for the build limit.
std::vector<BuildingParam::eID> RegisteredIDs() {
    std::vector<BuildingParam::eID> ids;
    if (auto town = CastleMainManager::Instance) {
        for (const auto& entry : town->GetBuildingObjectList().GetRegisterGridList()) {
            // Entries without a building are skipped, but repeated ids are kept, so five
            // registered buildings of one kind give five entries.
            if (entry.m_BuildingObject) ids.push_back(entry.m_BuildingObject->GetID());
        }
    }
    return ids;
}

// The town screen's current building, which is looked up separately from the `obj` that the
// display operations receive. Empty when there is no town.
Ref<BuildingObject> CurrentBuilding() {
    auto town = CastleMainManager::Instance;
    return town ? town->GetBuildingObjectList().GetBuildingObject() : Ref<BuildingObject>();
}

}  // namespace

void CastleBuildingMenuController::Start() {
    // Phones lift the bar over their bottom safe area; a desktop window has none.
}

void CastleBuildingMenuController::Setup() {
    m_Answor = eAnswor::eNone;
    if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(false);
}

// A slot outside the array, negative ones included, gives an empty Ref. The display operations use
// the result directly, so the scene has to bind a button for each slot they address.
Ref<CastleBuildingMenuButtonController> CastleBuildingMenuController::GetButton(int slot) const {
    return slot >= 0 && slot < static_cast<int>(m_ButtonArray.size()) ? m_ButtonArray[slot]
                                                                      : Ref<CastleBuildingMenuButtonController>();
}

void CastleBuildingMenuController::SetLimit(BuildingParam::eID id) {
    if (!m_LabelBuildLimit) return;
    const auto registered = RegisteredIDs();
    const int limit = UserDataManager::Instance().GetBuildingLockManager().GetBuildLimit(id, registered);
    m_LabelBuildLimit->SetText(std::to_string(limit));
    m_LabelBuildLimit->SetColor(limit < 1 ? kRed : kWhite);
}

bool CastleBuildingMenuController::CurrentBuildingHasLimit() const {
    const auto current = CurrentBuilding();
    return current && BuildingUtil::IsBuildLimit(current->GetID());
}

// The marker becomes a child of the button and so moves with it. The position is set after the new
// parent because it is relative to that parent.
void CastleBuildingMenuController::MoveBuildLimitTo(int slot) {
    const auto button = GetButton(slot);
    if (!m_BuildLimit || !button) return;
    m_BuildLimit->SetParent(button->Object());
    m_BuildLimit->SetLocalPosition(BUILD_LIMIT_POS);
}

void CastleBuildingMenuController::SetupBuildButton(int slot, int coinCost, bool bStore) {
    const auto button = GetButton(slot);
    if (!button) return;
    const PlayerDataManager& player = PlayerData();
    if (m_bUseHouju) {
        // When no gem price can be worked out, -1 makes the button hide its number.
        const int gems = BuildingUtil::CalcHoujuNumForBuilding(coinCost).value_or(-1);
        MoveBuildLimitTo(slot);
        button->Setup(eAnswor::eBuildHouju, gems);
        button->GetLabelNum()->SetColor(Affordable(gems, player.ryo));
    } else if (bStore) {
        // Taking a building out of the storehouse has no price, so -1 hides the number, and the
        // limit marker is not needed here.
        button->Setup(eAnswor::eBuildRyo, -1);
    } else {
        MoveBuildLimitTo(slot);
        button->Setup(eAnswor::eBuildRyo, coinCost);
        button->GetLabelNum()->SetColor(Affordable(coinCost, player.zeni));
    }
}

void CastleBuildingMenuController::SetupStoreButton(int slot) {
    const auto button = GetButton(slot);
    if (!button) return;
    const BuildingStoreManager& store = UserDataManager::Instance().GetBuildingStoreManager();
    const int count = store.GetDataCount();
    const int capacity = store.GetCapacity();
    button->Setup(eAnswor::eAddStore, std::to_string(count) + "/" + std::to_string(capacity));
    // Red means full: 19/20 is white, 20/20 is red.
    button->GetLabelNum()->SetColor(count < capacity ? kWhite : kRed);
}

// Hides the slots from `first` to the end, so that buttons of a longer previous layout do not
// remain. Setup returns early for eNone, so a hidden slot still holds its old answer.
void CastleBuildingMenuController::SetSlotsFrom(int first) {
    for (int slot = first; slot < static_cast<int>(m_ButtonArray.size()); ++slot) {
        if (m_ButtonArray[slot]) m_ButtonArray[slot]->Setup(eAnswor::eNone, 0);
    }
}

void CastleBuildingMenuController::CommonTail(int n) {
    // Five buttons is the layout at x = 0: two buttons give (2 - 5) x 62.5 = -187.5, six give
    // 62.5.
    Object()->SetLocalPosX(static_cast<float>(n - 5) * OFFSET_X);
    Object()->SetActive(true);
    m_bShown = true;
    // Drops a press made on the previous layout, which would otherwise be read as an answer to
    // this one.
    m_Answor = eAnswor::eNone;
    PlayTween(m_ButtonRoot, true, TWEEN_GROUP);
}

void CastleBuildingMenuController::ShowSimpleInfo(const Ref<BuildingObject>& obj) {
    if (!m_SimpleInfo || !obj->GetBuildingData()) return;
    m_SimpleInfo->Object()->SetActive(true);
    m_SimpleInfo->SetupData(*obj->GetBuildingData());
    // The panel follows the building's sprite, or the building object itself when it has no
    // sprite.
    m_SimpleInfo->SetTarget(obj->GetSprite() ? obj->GetSprite()->Object() : obj->Object());
}

void CastleBuildingMenuController::SetBackButtonVisible(bool visible) {
    if (CastleMainManager::Instance) CastleMainManager::Instance->SetBuildingBackButtonVisible(visible);
}

void CastleBuildingMenuController::Disp(const Ref<BuildingObject>& obj, bool bStore) {
    if (!obj) return;
    const auto row = BuildingParam::Get(obj->GetID());
    if (!row) return;
    const PlayerDataManager& player = PlayerData();
    // Stays 5 for a state without a case below: the bar is then shown at x = 0 with its slots as
    // they were.
    int n = 5;
    bool showInfo = false;
    switch (obj->GetState()) {
        case BuildingObject::eState::eMove: {
            GetButton(0)->Setup(eAnswor::eCancel, 0);
            // A single building pays the cost in its own row; the overload for lines works the
            // price out from the whole list.
            SetupBuildButton(1, row->m_Cost, bStore);
            n = 2;
            if (row->m_bRotate) GetButton(n++)->Setup(eAnswor::eRotate, 0);
            SetSlotsFrom(n);
            break;
        }
        case BuildingObject::eState::eWaitBuild:
        case BuildingObject::eState::eWaitDestruct:
        case BuildingObject::eState::eWaitExtention: {
            // The whole build duration, not the time left; the request carries the same figure.
            const float seconds = obj->GetState() == BuildingObject::eState::eWaitExtention ? obj->CalcExtentionTime()
                                                                                            : obj->CalcBuildingTime();
            // The fraction of a second is cut off before pricing, so 90.7 seconds is priced as 90.
            const int gems = BuildingUtil::CalcHoujuNumForReduceTime(static_cast<int>(seconds)).value_or(-1);
            GetButton(0)->Setup(eAnswor::eReduceTime, gems);
            GetButton(0)->GetLabelNum()->SetColor(Affordable(gems, player.ryo));
            SetSlotsFrom(1);
            n = 1;
            showInfo = true;
            break;
        }
        case BuildingObject::eState::eSelected: {
            // Here `n` is both the next free slot and the count so far, so a button that does not
            // apply leaves no gap. With neither destruct, store nor extension, the range button
            // takes slot 0 and `n` ends at 3; with all of them `n` ends at 6, which uses every
            // slot of SLOT_NUM.
            n = 0;
            if (row->m_bDestruct) GetButton(n++)->Setup(eAnswor::eDestruct, 0);
            if (row->m_bStore) SetupStoreButton(n++);
            if (obj->GetBuildingData()->IsLevelUpEnable()) {
                // The row of the next level has the next id, so the price shown is that of the
                // level to be reached. Without such a row the cost is 0.
                const auto next = BuildingParam::Get(obj->GetID() + 1);
                const int cost = next ? next->m_Cost : 0;
                GetButton(n)->Setup(eAnswor::eExtention, cost);
                // The slot advances only here, because the line above addresses the same button.
                GetButton(n++)->GetLabelNum()->SetColor(Affordable(cost, player.zeni));
            }
            GetButton(n++)->Setup(eAnswor::eRangeSelection, 0);
            GetButton(n++)->Setup(eAnswor::eMove, 0);
            GetButton(n++)->Setup(eAnswor::eInfo, 0);
            SetSlotsFrom(n);
            showInfo = true;
            break;
        }
        default: break;
    }
    CommonTail(n);
    if (showInfo) ShowSimpleInfo(obj);
    // The limit marker and the back button belong only to placing a new building. The marker may
    // still hang on a slot from an earlier display, so it is switched off in other cases too.
    const bool placingNew = !bStore && obj->GetState() == BuildingObject::eState::eMove;
    if (m_BuildLimit) m_BuildLimit->SetActive(placingNew && CurrentBuildingHasLimit());
    SetBackButtonVisible(placingNew);
}

void CastleBuildingMenuController::Disp(const Ref<BuildingObject>& obj, const RegistList& buildingList, bool bStore) {
    if (!obj) return;
    const auto row = BuildingParam::Get(obj->GetID());
    if (!row || !obj->GetBuildingData()) return;
    int n = 5;
    const bool placing = obj->GetState() == BuildingObject::eState::eMove;
    if (placing) {
        // The ids of the whole line go into the price, repeats included, since each entry is one
        // more building to pay for.
        std::vector<BuildingParam::eID> ids;
        for (const auto& entry : buildingList) {
            if (entry.m_BuildingObject) ids.push_back(entry.m_BuildingObject->GetID());
        }
        GetButton(0)->Setup(eAnswor::eCancel, 0);
        SetupBuildButton(1, BuildingUtil::GetBuildingCost(*obj->GetBuildingData(), ids), bStore);
        n = 2;
        if (row->m_bRotate) GetButton(n++)->Setup(eAnswor::eRotate, 0);
        SetSlotsFrom(n);
    }
    CommonTail(n);
    ShowSimpleInfo(obj);
    if (m_BuildLimit) m_BuildLimit->SetActive(!bStore && CurrentBuildingHasLimit());
    SetBackButtonVisible(!bStore && placing);
}

// Shared by backgrounds and effects, which have no limit marker, rotation or info panel: slot 0
// cancels, slot 1 buys with coins or gems according to m_bUseHouju.
void CastleBuildingMenuController::DispForBuy(int cost) {
    if (m_BuildLimit) m_BuildLimit->SetActive(false);
    GetButton(0)->Setup(eAnswor::eCancel, 0);
    const PlayerDataManager& player = PlayerData();
    if (m_bUseHouju) {
        const int gems = BuildingUtil::CalcHoujuNumForBuilding(cost).value_or(-1);
        GetButton(1)->Setup(eAnswor::eBuildHouju, gems);
        GetButton(1)->GetLabelNum()->SetColor(Affordable(gems, player.ryo));
    } else {
        GetButton(1)->Setup(eAnswor::eBuildRyo, cost);
        GetButton(1)->GetLabelNum()->SetColor(Affordable(cost, player.zeni));
    }
    SetSlotsFrom(2);
    CommonTail(2);
    SetBackButtonVisible(true);
}

void CastleBuildingMenuController::Disp(BGParam::eID bgID) {
    const auto row = BGParam::Get(bgID);
    // An unknown id is shown with a price of 0.
    DispForBuy(row ? row->m_Cost : 0);
}

void CastleBuildingMenuController::DispEffect(CastleEffectParam::eID effectID) {
    const auto row = CastleEffectParam::Get(effectID);
    DispForBuy(row ? row->m_Cost : 0);
}

// Does the work of CommonTail itself, because it may show no buttons at all. While a timer runs
// only the info panel appears; a selected building adds the info button.
void CastleBuildingMenuController::DispFriend(const Ref<BuildingObject>& obj, [[maybe_unused]] bool bStore,
                                              const CardData* lordData) {
    if (!obj) return;
    float x = 0;
    switch (obj->GetState()) {
        case BuildingObject::eState::eWaitBuild:
        case BuildingObject::eState::eWaitDestruct:
        case BuildingObject::eState::eWaitExtention:
            if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(true);
            SetSlotsFrom(0);
            m_DispButtonNum = 0;
            // The same formula as in CommonTail: -312.5 for no buttons, and -250 below for one.
            x = -5 * OFFSET_X;
            break;
        case BuildingObject::eState::eSelected:
            if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(true);
            GetButton(0)->Setup(eAnswor::eInfo, 0);
            SetSlotsFrom(1);
            m_DispButtonNum = 1;
            x = -4 * OFFSET_X;
            break;
        default: break;
    }
    Object()->SetLocalPosX(x);
    Object()->SetActive(true);
    m_bShown = true;
    m_Answor = eAnswor::eNone;
    // With no buttons on the bar there is nothing to slide in.
    if (m_DispButtonNum > 0) PlayTween(m_ButtonRoot, true, TWEEN_GROUP);
    if (m_SimpleInfo && obj->GetBuildingData()) {
        m_SimpleInfo->SetupData(*obj->GetBuildingData(), lordData, true);
        m_SimpleInfo->SetTarget(obj->GetSprite() ? obj->GetSprite()->Object() : obj->Object());
    }
    if (m_BuildLimit) m_BuildLimit->SetActive(false);
}

void CastleBuildingMenuController::DispMove(const Ref<BuildingObject>& obj) {
    if (!obj) return;
    const auto row = BuildingParam::Get(obj->GetID());
    if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(false);
    GetButton(0)->Setup(eAnswor::eCancel, 0);
    // Cancel takes slot 0, so OK lands in slot 2 when the building can be rotated and in slot 1
    // when it cannot, or when its row is missing.
    int n = 1;
    if (row && row->m_bRotate) GetButton(n++)->Setup(eAnswor::eRotate, 0);
    // OK is one of the coin-priced answers, so it needs -1 to hide its number; 0 would show a coin
    // icon and "0".
    GetButton(n++)->Setup(eAnswor::eOK, -1);
    SetSlotsFrom(n);
    CommonTail(n);
    if (m_BuildLimit) m_BuildLimit->SetActive(false);
}

void CastleBuildingMenuController::DispRangeSelection() {
    if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(false);
    GetButton(0)->Setup(eAnswor::eCancel, 0);
    GetButton(1)->Setup(eAnswor::eOK, -1);
    SetSlotsFrom(2);
    CommonTail(2);
    if (m_BuildLimit) m_BuildLimit->SetActive(false);
}

// The store button depends on both flags: `bStore` has no effect unless `bDestruct` is set. With
// both, the slots are destruct, store, cancel, OK and `k` is 2; with neither, cancel and OK take
// slots 0 and 1.
void CastleBuildingMenuController::DispRangeMoveBuilding(bool bDestruct, bool bStore) {
    if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(false);
    int k = 0;
    if (bDestruct) {
        GetButton(0)->Setup(eAnswor::eDestruct, 0);
        k = 1;
        if (bStore) {
            SetupStoreButton(1);
            k = 2;
        }
    }
    GetButton(k)->Setup(eAnswor::eCancel, 0);
    GetButton(k + 1)->Setup(eAnswor::eOK, -1);
    SetSlotsFrom(k + 2);
    CommonTail(k + 2);
    if (m_BuildLimit) m_BuildLimit->SetActive(false);
}

void CastleBuildingMenuController::Hide() {
    m_bShown = false;
    m_Answor = eAnswor::eNone;
    PlayTween(m_ButtonRoot, false, TWEEN_GROUP);
    if (m_SimpleInfo) m_SimpleInfo->Object()->SetActive(false);
}

// Reading clears the answer, so one press acts once even though the town screen polls each frame.
// A second read in the same frame gets eNone; use GetAnsworNotReset to look without taking it.
CastleBuildingMenuController::eAnswor CastleBuildingMenuController::GetAnswor() {
    const eAnswor answer = m_Answor;
    m_Answor = eAnswor::eNone;
    return answer;
}

void CastleBuildingMenuController::DisableButton(eAnswor targetButton) {
    // Matches by bound answer rather than by slot number, since the same answer can sit in
    // different slots from one layout to the next.
    for (const auto& button : m_ButtonArray) {
        if (button && button->GetAnswer() == targetButton) button->Disable();
    }
}

void CastleBuildingMenuController::OnClickButton(Ref<SceneObject> go) {
    const auto button = ComponentOf<CastleBuildingMenuButtonController>(go);
    if (!button) return;
    // This press goes to the tutorial alone: m_Answor is not set, so the town screen sees no
    // answer for it.
    if (button->GetAnswer() == eAnswor::eAddStore && TutorialMainManager::IsStartWarehouseTutorial()) {
        TutorialMainManager::RestartTutorial();
        if (auto tutorial = TutorialMainManager::Instance()) {
            // The tutorial's start state comes from the player's data and is set before Setup and
            // StartProc run.
            tutorial->startState = PlayerData().warehouseTutorialState;
            tutorial->Setup();
            tutorial->Object()->SetActive(true);
            clsUiRenderSupport::DispOn(tutorial->Object());
            tutorial->StartProc();
        }
        return;
    }
    // Only the latest press is kept; a second one before the town screen reads replaces the first.
    m_Answor = button->GetAnswer();
}

}  // namespace tw
