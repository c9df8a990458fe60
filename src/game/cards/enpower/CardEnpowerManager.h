#pragma once

#include <optional>
#include <vector>

#include "game/api/CommanderApi.h"
#include "game/cards/CardListOrder.h"
#include "game/cards/CardPickScreen.h"
#include "game/cards/CommanderPopup.h"
#include "game/cards/CommanderRoomPurchase.h"
#include "game/cards/UnitEditListSort.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/cards/enpower/CardAutoChoice.h"
#include "game/cards/enpower/CardEnpowerAnimManager.h"
#include "game/cards/enpower/CardEnpowerRules.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class CardEnpowerAutoStateSelectWindow;
class ConditionWindowController;
class CardEnpowerBaseDispController;
class Label;
class ListArrowController;
class Sprite;
class UnitEditIconListButtonController;
class UnitEditListController;

/// The commander enhancement screen. The lord picks one owned card as the base and others as material, sees the
/// level, experience and rice that they give, and spends them in one request: on the enhancement page the base gains
/// experience or breaks its level limit, on the arousal page it is aroused (a special key card may turn into another
/// card). After the server's answer the presentation plays, then the base panel counts the levels up; both may be
/// skipped. The castle runs it as a sub-scene.
///
/// The screen's parts are spread over CardEnpowerManager.cpp (set-up, pages, states, leaving), _Materials.cpp (the
/// slots, the list's touches, the preview, the automatic choice and the warnings of the decide button) and
/// _Requests.cpp (the requests, what their replies change, and the presentation).
class CardEnpowerManager : public CardPickScreen {
    COMPONENT(CardEnpowerManager, CardPickScreen);

public:
    static constexpr const char* SCENE_NAME = "AddCardEnpower";

    enum class eState {
        eSetup,
        eSelectBase,
        eSelectMaterial,
        eCommanderDetail,
        eWaitCommanderPowerUp,
        eConfirmArousal,
        eWaitCommanderArousal,
        eConfirmSpecialArousal,
        eWaitAnimation,
        eWaitLvUPDirection,
        eWaitArousalAfter,
        eWaitLoadAnim,
        eErrorCommanderPowerUp,
        eErrorCommanderArousal,
        eErrorNotExistCardofCommanderPowerUp,
        eErrorBaseMaxLevel,
        eErrorShortKome,
        eRareWarning,
        eSuperRareWarning,
        eEnRouteArousalWarning,
        eErrorLimitBreakLv,
        eAutoSelect,
        eSortSelect,
        /// Buying room for more commanders; it ends in the state from before the button.
        ePurchase,
        /// The small card of a long-touched commander, or the large panel opened from it.
        eDetail,
    };
    using ePage = CardEnpowerPage;

    static constexpr const char* TEXTURE_NAME_NORMAL = "UI_main_text_136";
    static constexpr const char* TEXTURE_NAME_LIMIT_BREAK = "UI_main_text_163";
    static constexpr const char* TEXTURE_NAME_AOURSAL = "UI_main_text_311";

    static inline Ref<CardEnpowerManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    void Delete() override;
    /// Only while a base or materials are being chosen and no window of the screen is open.
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;

    // What the commander list asks.
    eScreen Screen() const override { return eScreen::eCardEnpower; }
    eEnpowerPage GetEnpowerPage() const override;
    bool IsLockBaseCardMaxLv() const override { return m_bLockBaseCardMaxLv; }
    bool IsFilterEnpowerCardList(const CardData& card) const override;

    eState state() const { return m_State; }
    ePage Page() const { return m_Page; }
    const EnpowerMaterialSlots& Materials() const { return m_Materials; }
    int Cost() const { return m_Cost; }

    // ---- Buttons and touches ----

    void OnClickEnpowerTab();
    void OnClickArousalTab();
    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickDecideButton();
    void OnClickResetButton();
    void OnClickAutoButton();
    void OnClickAutoSelectButton();
    void OnClickSkipButton();
    void OnClickSortButton();
    void OnClickLimitIncleaseButton();
    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnPressBaseIcon(Ref<SceneObject> icon);
    void OnDragBaseIcon(Ref<SceneObject> icon);
    void OnLongTouchBaseIcon(Ref<SceneObject> icon);
    void OnReleaseBaseIcon(Ref<SceneObject> icon);
    void OnPressMaterialIcon(Ref<SceneObject> icon);
    void OnDragMaterialIcon(Ref<SceneObject> icon);
    void OnLongTouchMaterialIcon(Ref<SceneObject> icon);
    void OnReleaseMaterialIcon(Ref<SceneObject> icon);
    /// The material panel's tween has come to an end, in either direction.
    void OnEndMaterialTween();

    /// The slot of a material icon by its name, "Icon1" to "Icon10"; -1 for any other.
    static int GetPressedMaterialIndex(const std::string& name);

protected:
    void Awake() override;
    const char* SceneName() const override { return SCENE_NAME; }
    void ForgetInstance() override;

private:
    using StateHandler = void (CardEnpowerManager::*)();
    static StateHandler HandlerOf(eState state);

    // Pages and the material panel (CardEnpowerManager.cpp).
    void updateTab(ePage page);
    void SwitchPage(ePage page);
    void OpenMaterialWindow();
    void CloseMaterialWindow();
    /// Shows or hides the material panel, with its tween or at once.
    void ShowMaterialPanel(bool shown, bool animated);
    void RebuildList();
    void SetDecideCaption();
    void ShowEditButtons();
    void UpdateRiceDisp();
    bool IsSelecting() const { return m_State == eState::eSelectBase || m_State == eState::eSelectMaterial; }
    EnpowerModes Modes() const;

    // States.
    void UpdateSetup();
    void UpdateSelect();
    void UpdateErrorBack();
    void UpdateErrorToTitle();
    void UpdateConfirmArousal();
    void UpdateRareWarning();
    void UpdateSuperRareWarning();
    void UpdateEnRouteArousalWarning();
    void UpdateErrorCommanderPowerUp();
    void UpdateAutoSelect();
    void UpdateSortSelect();
    void UpdatePurchase();
    void UpdateDetail();
    void UpdateCommanderDetail();
    void UpdateWaitAnimation();
    void UpdateWaitLvUPDirection();
    void UpdateNothing() {}

    // Materials (CardEnpowerManager_Materials.cpp).
    void TakeBase(const CardPtr& card);
    void AddMaterialData(const CardPtr& card, int index = -1);
    void RemoveMaterialData(const CardPtr& card);
    void ResetMaterial();
    void UpdateMaterialDisp();
    void RecomputeLocks();
    void SetMaterialIconBaseDisp();
    void SetDecideEnabled(bool enabled);
    void HandToList();
    void OpenError(GameMessage::eID text, eState next);
    /// A commander dragged out of the list and let go over `target`: the base icon, a material slot or elsewhere.
    void DropListCard(const CardPtr& card, const Ref<SceneObject>& target);
    /// The list marks a cell that the level cap turns away, by tap or by drag, with a hidden state text.
    bool HasMaxLevelMark(const Ref<SceneObject>& cell) const;
    /// Ends the press and any drag, giving the pressed cell, the base panel and the slots their look back.
    void ForgetPress() override;
    /// The large panel of a base or a material, over the hidden screen.
    void OpenCommanderDetail(const CardPtr& card);
    void OpenQuestion(const EnpowerRules::Question& question, eState next);
    void OnEnpower();
    void OnArousal();
    void ConfirmSecondStep(bool arousalPage);

    // Requests (CardEnpowerManager_Requests.cpp).
    void KickCommanderPowerUp();
    void KickCommanderArousal();
    void CallbackCommanderPowerUP(const RDHCommanderPowerup& reply);
    void CallbackCommanderArousal(const CardReply& reply, bool special);
    /// Puts the reply's card in the collection and the decks in place of the card with its management id.
    CardPtr ReplaceInCollection(const RDHTypes::DeckCard& record);
    void RemoveSpent();
    void StartPresentation(const CardPtr& before, const CardEnpowerAnimManager::Flags& flags,
                           const CardPtr& switchCard);
    void FinishPresentation();
    void OpenRetry();

    eState m_State = eState::eSelectBase;
    eState m_NextState = eState::eSelectBase;
    ePage m_Page = ePage::eEnpower;
    int m_Cost = 0;
    bool m_bLockBaseCardMaxLv = false;
    bool m_bLockBaseCardArousal = false;
    bool m_bDecideEnabled = false;
    bool m_bMaterialOpen = false;
    CardListOrder m_Order;
    CardAutoChoice m_AutoChoice;

    CardPtr m_BaseCardData;
    EnpowerMaterialSlots m_Materials;
    /// The base and materials of the request in flight: its reply works from these, whatever the screen shows.
    CardPtr m_SentBase;
    std::vector<CardPtr> m_SentMaterials;
    /// The result card that the presentation leads to.
    CardPtr m_ResultCard;
    std::vector<CardPtr> m_SortieCardDataArray;
    std::vector<CardPtr> m_LordCardDataArray;
    std::vector<CardPtr> m_SearchCardDataArray;
    /// What the finger pressed: a list cell, the base icon or a material slot, with its card (none for a greyed
    /// cell or an empty slot).
    enum class ePress { eNone, eList, eBase, eMaterial };
    ePress m_Press = ePress::eNone;
    CardPtr m_PressedCard;
    int m_PressedSlot = -1;
    bool m_bPressedCapped = false;
    /// The press has not moved far enough to scroll the list: its release is a tap.
    bool m_bClickEnabled = false;

    eState m_ErrorReturnState = eState::eSelectMaterial;
    CommanderRoomPurchase m_RoomPurchase;
    CommanderPopup m_Popup;
    Ref<UnitEditDetailWindowController> m_DetailWindow;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<CardEnpowerBaseDispController> m_BaseDispController;
    std::vector<Ref<UnitEditIconListButtonController>> m_MaterialIconArray;
    std::vector<Ref<Sprite>> m_MaterialIconBase;
    Ref<SceneObject> m_MaterialObject;
    Ref<CardEnpowerAutoStateSelectWindow> m_AutoSelect;
    std::vector<Ref<Sprite>> m_SpriteAutoStateArray;
    Ref<Label> m_LabelCost;
    Ref<Label> m_LabelEXP;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelRice;
    Ref<ConditionWindowController> m_SortSelect;
    Ref<Label> m_LabelSortType;
    Ref<UnitEditListController> m_IconList;
    Ref<ListArrowController> m_ArrowController;
    Ref<Button> m_ButtonDecide;
    Ref<Sprite> m_SpriteDecideButtonText;
    Ref<Button> m_ButtonReset;
    Ref<Button> m_ButtonAuto;
    Ref<Button> m_ButtonConfig;
    Ref<CardEnpowerAnimManager> m_Anim;
    Ref<SceneObject> m_SkipObject;
    Ref<Sprite> m_SpriteTabArousal;
    Ref<Label> m_LabelTabArousal;
    Ref<Sprite> m_SpriteTabEnpower;
    Ref<Label> m_LabelTabEnpower;
};

}  // namespace tw
