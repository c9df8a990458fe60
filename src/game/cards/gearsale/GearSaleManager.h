#pragma once

#include <vector>

#include "game/cards/UnitEditGearListSort.h"
#include "game/cards/gearsale/GearSaleSlots.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/master/GameMessage.h"
#include "game/net/RequestId.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class Label;
class ListArrowController;
class UnitEditGearListController;
class UnitEditGearSortSelectController;
class UnitEditIconGearListButtonController;
struct RDHGearSell;

/// The gear sale screen. The lord picks owned gear from the list into ten slots, sees what they fetch in coins, and
/// sells them all in one request after a confirmation (or a caution when the coins would pass his level's cap). Gear
/// that a deck wears, or that is protected, cannot be picked; a long touch shows any gear in the gear window. The
/// castle runs it as a sub-scene.
class GearSaleManager : public SubSceneScreen {
    COMPONENT(GearSaleManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddGearSale";

    enum class eState {
        eSetup = 0,
        eMain = 1,
        eWaitMoneyCaution = 10,
        eWaitConfirm = 12,
        eWaitCommanderSale = 13,
        eErrorGearSale = 15,
        eErrorNotExistGearSale = 16,
        eWaitLoadAnim = 19,
    };

    /// The list shows its scroll arrows above this many gear.
    static constexpr int kListArrowGearNum = 20;

    static inline Ref<GearSaleManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;
    void OnAppricationPauseForCommonManage();

    eState state() const { return m_State; }
    const GearSaleSlots& Slots() const { return m_Slots; }

    // ---- Buttons and touches ----

    void OnClickCloseButton();
    void OnClickReturnButton();
    void OnClickSortButton();
    void OnClickResetButton();
    void OnClickDecideButton();
    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);
    void OnPressUnitIcon(Ref<SceneObject> icon);
    void OnLongTouchUnitIcon(Ref<SceneObject> icon);
    void OnReleaseUnitIcon(Ref<SceneObject> icon);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsMain() const { return m_State == eState::eMain && !m_Modal.IsHeld(); }
    void CreateSortieGearArray();
    void RebuildList();
    void UpdateUnitsDisp();
    /// The totals slide in over the explanation once a slot is filled, and out again when all are empty.
    void OpenNumberWindow();
    void CloseNumberWindow();
    void CloseNumberWindowImmidiate();
    void ShowSortName();
    void OpenGearWindow(const GearPtr& gear);

    void UpdateSetup();
    void UpdateMainState();
    void UpdateWaitQuestion();
    void UpdateErrorGearSale();
    void UpdateErrorNotExistGearSale();
    void UpdateWaitLoadAnim();

    void OpenQuestion(GameMessage::eID text, GameMessage::eID title, eState next);
    void KickGearSale();
    void CallbackGearSale(const RDHGearSell& reply);
    void LeaveToTitle(GameMessage::eID text);

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;
    int m_NextMoveState = MOVE_NONE;
    UnitEditGearListSort::eSortState m_SortState = UnitEditGearListSort::eName;
    GearSaleSlots m_Slots;
    std::vector<GearPtr> m_SortieGearDataArray;
    Ref<SceneObject> m_PressedObject;
    GearPtr m_DraggingUnitData;
    int m_PressedSlot = -1;
    bool m_bClickEnabled = false;
    ScreenModal m_Modal;
    /// The sale's id, which a sale sent again after a lost answer keeps.
    RequestId m_SaleRequestId;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<UnitEditGearListController> m_IconListGear;
    Ref<UnitEditGearSortSelectController> m_SortGear;
    std::vector<Ref<UnitEditIconGearListButtonController>> m_UnitDispArray;
    Ref<SceneObject> m_NumberObject;
    Ref<Label> m_LabelMoney;
    Ref<Label> m_LabelSaleNum;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelSortType;
    Ref<Label> m_LabelZeni;
    Ref<Button> m_ButtonSale;
    Ref<ListArrowController> m_ArrowController;
};

}  // namespace tw
