#pragma once

#include <vector>

#include "game/cards/CardListOrder.h"
#include "game/cards/CommanderPopup.h"
#include "game/cards/CommanderRoomPurchase.h"
#include "game/cards/UnitEditListHost.h"
#include "game/cards/UnitEditListSort.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/master/CardData.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class ConditionWindowController;
class Label;
class ListArrowController;
class RDHBase;
class UnitEditDetailWindowController;
class UnitEditListController;

/// The roster of every commander the lord owns. A tap shows a commander in the small card, from which it may be
/// marked a favourite, opened in full, or taken to the deck editor. In favourite mode taps tick commanders, and a long
/// touch followed by a sweep ticks or unticks a whole range while the list scrolls by itself near its ends; the ticked
/// commanders are protected or released in one request. The castle runs it as a sub-scene.
class CardTableManager : public SubSceneScreen, public UnitEditListHost {
    COMPONENT(CardTableManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddCardTable";

    enum class eState {
        eSetup,
        eMain,
        /// The small card of a commander, or the large panel opened from it.
        eDetail,
        eSortSelect,
        eWaitFavorite,
        eErrorSetFavorite,
        eLongTouchSelectIcons,
        /// Buying commander room.
        ePurchase,
    };
    enum class eLongTouchSelectMode { eEnable, eDisable };

    static constexpr int kMoveGotoUnitEdit = 118;

    static inline Ref<CardTableManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain && !m_Modal.IsHeld(); }
    void DestructForReturnTitle() override;

    eScreen Screen() const override { return eScreen::eCardTable; }
    bool IsScreenActive() const override;

    /// The commander last tapped, which the deck editor shows first.
    const CardPtr& selectedCardData() const { return m_SelectedCardData; }
    eState state() const { return m_State; }

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickSortButton();
    void OnClickLimitIncleaseButton();
    void OnClickFavoriteMode();
    void OnClickFavoriteAllProtect();
    void OnClickFavoriteAllReset();
    void OnClickResetSelect();
    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsMain() const { return m_State == eState::eMain && !m_Modal.IsHeld(); }
    void SetFavoriteMode(bool enable);
    void RebuildList();
    int IndexOf(const CardPtr& card) const;
    void UpdateLongTouchSelect();
    void UpdateDetail();
    void UpdateSortSelect();
    void UpdateErrorSetFavorite();
    void KickFavoriteAll(bool enable);
    void CallbackFavoriteAll(const RDHBase& reply, const std::vector<int>& manageIds, bool enable);

    eState m_State = eState::eMain;
    int m_MoveState = MOVE_NONE;
    bool m_bShownAtLoad = false;
    bool m_SwitchFavorite = false;
    CardListOrder m_Order;
    CardPtr m_SelectedCardData;
    Ref<SceneObject> m_PressedObject;
    CardPtr m_PressedCard;
    bool m_bClickEnabled = false;
    eLongTouchSelectMode m_LongTouchSelectMode = eLongTouchSelectMode::eEnable;
    int m_StartTouchButtonIndex = -1;
    int m_TemporaryEndTouchButtonIndex = -1;
    ScreenModal m_Modal;
    CommanderRoomPurchase m_RoomPurchase;
    CommanderPopup m_Popup;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<UnitEditListController> m_IconList;
    Ref<ConditionWindowController> m_ConditionWindow;
    Ref<UnitEditDetailWindowController> m_DetailWindow;
    Ref<Label> m_LabelSortType;
    Ref<ListArrowController> m_ArrowController;
    Ref<SceneObject> m_NormalButtons;
    Ref<SceneObject> m_FavoriteButtons;
};

}  // namespace tw
