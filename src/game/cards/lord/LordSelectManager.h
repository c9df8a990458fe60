#pragma once

#include <vector>

#include "game/cards/CommanderPopup.h"
#include "game/cards/CommanderRoomPurchase.h"
#include "game/cards/UnitEditListSort.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/master/CardData.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class CardEnpowerBaseDispController;
class Label;
class ListArrowController;
class RDHBase;
class UnitEditListController;
class UnitEditSortSelectController;

/// The choice of the lord of the town shown: the lord taps a commander in the list, or drags it onto the panel, sees
/// its town skill, and confirms; the choice is saved with the town and the town takes the new lord's skill. When the
/// new skill lowers a store's limit below its stock, the warning names what would be lost first. Another town's lord
/// cannot be chosen; a deck's commander can. The castle runs it as a sub-scene.
class LordSelectManager : public SubSceneScreen {
    COMPONENT(LordSelectManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddLordSelect";

    enum class eState {
        eLordMain,
        eWaitWarningUpdateStoreMax,
        eWaitConfirmForUpdateLord,
        eWaitTownSaveForUpdateLord,
        eWaitLoadAnimReturn,
        /// Buying room for more commanders; it ends in eLordMain.
        ePurchase,
        /// The small card of a long-touched commander, or the large panel opened from it.
        eDetail,
        /// The window of the town-skill keys.
        eSortSelect,
        /// The skill window of the candidate's battle town skill.
        eOpenSkillWindow,
    };
    static constexpr const char* SAVE_QUESTION = "変更を保存しますか？";

    static inline Ref<LordSelectManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eLordMain && !m_Modal.IsHeld(); }
    void DestructForReturnTitle() override;
    void OnAppricationPauseForCommonManage();

    eState state() const { return m_State; }
    const CardPtr& Candidate() const { return m_UnitFilled; }
    /// The warning before a lord whose town skill would cut the stores: empty when nothing would be lost.
    static std::string StoreLossText(int coins, int rice);

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickDecideButton();
    void OnClickLimitIncleaseButton();
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnClickSortButton();
    void OnClickCitySkillButton();
    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddUnitData(const CardPtr& card);
    void HideAllButFirstCell();
    void UpdateWaitWarning();
    void UpdateSortSelect();
    void UpdateWaitConfirm();
    void UpdateWaitLoadAnimReturn();
    void OpenQuestion(const std::string& text, eState next);
    void KickTownSave();
    void CallbackTownSaveForUpdateLord(const RDHBase& reply);
    bool IsMain() const { return m_State == eState::eLordMain && !m_Modal.IsHeld(); }

    eState m_State = eState::eLordMain;
    int m_MoveState = MOVE_NONE;
    bool m_bShownAtLoad = false;
    UnitEditListSort::eSortState m_SortState = UnitEditListSort::eSkillAll;
    CardPtr m_UnitFilled;
    std::vector<CardPtr> m_LordList;
    Ref<SceneObject> m_PressedObject;
    CardPtr m_PressedCard;
    bool m_bClickEnabled = false;
    CardDragIcon m_DragIcon;
    ScreenModal m_Modal;
    CommanderRoomPurchase m_RoomPurchase;
    CommanderPopup m_Popup;
    Ref<UnitEditDetailWindowController> m_DetailWindow;
    Ref<UnitEditSortSelectController> m_SortSelect;
    Ref<Button> m_ButtonCitySkill;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<CardEnpowerBaseDispController> m_LordDisp;
    Ref<Button> m_ButtonDecide;
    Ref<UnitEditListController> m_IconList;
    Ref<Label> m_LabelSortType;
    Ref<ListArrowController> m_ArrowController;
    Ref<SceneObject> m_DragIconTemplate;
};

}  // namespace tw
