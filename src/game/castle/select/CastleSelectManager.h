#pragma once

#include <optional>
#include <string>

#include "game/castle/effects/GetEstateDirectionParticle.h"
#include "game/castle/select/CastleSelectDetailData.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class CastleBottomTextController;
class CastleDispController;
class CastleEstateDispController;
class CastleSelectInputWindow;
class CastleSelectListController;
class CastleSelectPreviewManager;
class GetEstateDirection;
class Label;
class Sprite;
struct RDHBase;
struct RDHPlayerIncrease_Town_Capacity;

/// The town selection, a castle screen: the lord's towns in a list, the summary and a miniature of the town picked,
/// and what the lord does with it: moves there, renames it, edits the introduction, buys one more town, or collects
/// the rice and coins that its storehouse has pooled. The picked town's production is caught up while it is shown,
/// as the town screen does for the current town.
class CastleSelectManager : public TownSelectScreen {
    COMPONENT(CastleSelectManager, TownSelectScreen);

public:
    enum class eState {
        eWaitInitDrawPreview = 0,
        eWaitLoadBuildingStoreHouse = 1,
        eWaitCalcProduct = 2,
        eCastleMain = 3,
        eWaitBlackBoardFadeIn = 4,
        eWaitDrawPreview = 5,
        eWaitBlackBoardFadeOut = 6,
        eWaitConfirmForCastleMove = 7,
        eWaitTownSaveForCastleMove = 8,
        eWaitLoadSmallIconFromTownSave = 9,
        eWaitInputCastleName = 10,
        eWaitTownSaveForCastleName = 11,
        eWaitInputIntroduction = 12,
        eWaitPlayerSetForIntroduction = 13,
        eWaitConfirmForCastleAdd = 14,
        eWaitPlayerIncleaseTownCapacity = 15,
        eShortRyo = 16,
        eConfirmAdult = 17,
        eWaitLoadAnimForRyoShop = 18,
        eWaitShopGetList = 19,
        eRyoShop = 20,
        eWaitLoadAnimCloseForRyoShopReturn = 21,
        eWaitLoadAnimOpenForRyoShopReturn = 22,
        eCastleLimitOver = 23,
        eCommonError = 24,
    };

    /// What the castle does next besides going back to the town (MOVE_MAIN): to the town that has become current.
    static constexpr int MOVE_CASTLE_CHANGED = 106;
    static constexpr int NAME_LIMIT = 6;
    static constexpr int INTRODUCTION_LIMIT = 13;
    /// The storehouses' pictures fill a frame of this many units.
    static constexpr float STOREHOUSE_FRAME = 70;

    static inline Ref<CastleSelectManager> Instance;

    /// Opens the chapter of the tutorial on new towns, in front of every screen.
    static void StartNewCastleTutorial();
    /// The town of a button named "Button1" to "Button5"; 0 for any other.
    static int GetPressedTownID(const Ref<SceneObject>& button);
    /// Coins and rice as the wire carries them: 32 bits, so a larger purse is sent as the most that fits.
    static int WireAmount(int64_t amount);

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eCastleMain; }
    void DestructForReturnTitle() override;
    /// Its windows and messages, the gem shop that it opened and its blocker go at once.
    void EndFlows() override;
    void OnAppricationPauseForCommonManage() {}

    eState GetState() const { return m_State; }
    int GetSelectedTownID() const { return m_SelectedTownID; }

    // What the tutorial points at: the last shown town cell that carries the new mark (empty when none), the
    // miniature's background and the move button.
    Ref<SceneObject> TutorialTownIcon() const override;
    Ref<SceneObject> PreviewBackground() const override;
    Ref<SceneObject> MoveButtonControl() const override;
    Ref<Sprite> GetPreviewBG() const;

    // Taps.
    void OnPressCastleListButton(Ref<SceneObject> icon);
    void OnReleaseCastleListButton(Ref<SceneObject> icon);
    void OnClickPreviewCover();
    void OnClickCastleMoveButton();
    void OnClickNameChangeButton();
    void OnClickMessageModifyButton();
    void OnClickCastleAddButton();
    void OnClickRyoButton();
    void OnClickStoreIcon(Ref<SceneObject> button);
    void OnClickReturnButton();
    void OnClickCloseButton();

    /// Adds what the bound town's buildings have produced since their next product time, and moves those times on
    /// past now. Totals of the town's own lord, as the town screen works them out.
    static void CalcProduct(int& totalZeni, int& totalKome);
    /// Credits the bound town's production into its pools, each capped at its maximum. Nothing is worked out while
    /// both pools are full, so that the product times wait until one has room.
    static void CatchUpProduction();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Step = void (CastleSelectManager::*)();
    static Step StepOf(eState state);

    // The states, one a frame.
    void UpdateWaitInitDrawPreview();
    void UpdateWaitLoadBuildingStoreHouse();
    void UpdateWaitCalcProduct();
    void UpdateCastleMain();
    void UpdateWaitBlackBoardFadeIn();
    void UpdateWaitDrawPreview();
    void UpdateWaitBlackBoardFadeOut();
    void UpdateWaitConfirmForCastleMove();
    void UpdateWaitLoadSmallIconFromTownSave();
    void UpdateWaitInputCastleName();
    void UpdateWaitInputIntroduction();
    void UpdateWaitInput(void (CastleSelectManager::*kick)(), eState waitState);
    void UpdateWaitConfirmForCastleAdd();
    void UpdateGemShop();
    void UpdateCommonError();
    void UpdateWaitRequest() {}

    // Their parts.
    /// Taps other than the gem counter's and the way out are taken only in the idle state; the town list takes only
    /// the first finger.
    bool IsTapTaken() const { return m_State == eState::eCastleMain; }
    bool IsListTouchTaken() const;
    /// A dialog over the screen: the touch blocker, and the dimmer on that layer.
    void SetupStoreHouse();
    void ShowStorehouses();
    void UpdateMoveButton();
    void UpdateStoreGauges();
    void UpdateArrivals();
    void ShowSummary();
    void BackToMain();
    void ShowError(const std::string& text, eState state, clsCommonDefine::eLayer layer);
    void OpenCastleAddWindow(clsCommonDefine::eLayer layer);
    void StartGemShop(bool bShortage);
    void ReturnFromShop();
    /// The collected coins or rice fly from the button at `pos` to their counter, `number` of them, and the amount
    /// rises from the button. The button's scale plays no part.
    void LaunchGetEstateDirectionZeni(GetEstateDirectionParticle::eAnim anim, Vector3 pos, Vector3 scale, int number,
                                      int amount);
    void LaunchGetEstateDirectionKome(GetEstateDirectionParticle::eAnim anim, Vector3 pos, Vector3 scale, int number,
                                      int amount);
    void OpenInput(const std::string& initial, int needLength, const std::string& explain, int limit, eState state);
    int LordForSave(const CastleDataManager& town) const;
    CastleDataManager* PickedTown() const;

    // Requests and their replies.
    void KickTownSaveForCastleMove();
    void CallbackTownSaveForCastleMove(RDHBase& reply);
    void KickTownSaveForCastleName();
    void CallbackTownSaveForCastleName(RDHBase& reply);
    void KickPlayerSetForIntroduction();
    void CallbackPlayerSetForIntroduction(RDHBase& reply);
    void KickPlayerIncleaseTownCapacity();
    void CallbackPlayerIncleaseTownCapacity(RDHPlayerIncrease_Town_Capacity& reply);

    eState m_State = eState::eCastleMain;
    eState m_OldState = eState::eCastleMain;
    Ref<SceneObject> m_EditObject;
    Ref<CastleEstateDispController> m_EstateDisp;
    Ref<Button> m_ButtonDecide;
    Ref<CastleDispController> m_CastleObject;
    Ref<CastleSelectListController> m_CastleIconList;
    Ref<CastleSelectPreviewManager> m_PreviewManager;
    Ref<SceneObject> m_PreviewCover;
    int m_PreviewingCastleIndex = 0;
    Ref<CastleSelectInputWindow> m_InputWindow;
    Ref<CastleBottomTextController> m_Terop;
    std::optional<CastleSelectDetailData> m_SelectedDetailData;
    int m_SelectedTownID = 0;
    bool m_bClickEnabled = false;
    int m_MoveState = MOVE_NONE;
    Ref<SceneObject> m_TouchBlocker;
    /// The confirmations, the input, gem and message windows, over the dimmer and m_TouchBlocker.
    ScreenModal m_Modal;
    Ref<GetEstateDirection> m_GetEstateDirectionZeni;
    Ref<GetEstateDirection> m_GetEstateDirectionKome;
    Ref<SceneObject> m_ButtonZeni;
    Ref<SceneObject> m_ButtonKome;
    /// The picked town's storehouses, beside their collect buttons.
    Ref<Sprite> m_SpriteZeniStore;
    Ref<Sprite> m_SpriteKomeStore;
    /// Where the collected coins and rice fly to: the counters' icons.
    Ref<SceneObject> m_IconZeni;
    Ref<SceneObject> m_IconKome;
    Ref<SceneObject> m_WarningObject;
    Ref<Label> m_LabelWarning;
    bool m_bPlayZeniSE = false;
    bool m_bPlayKomeSE = false;
    GemShopFlow m_GemShop;
    /// The lord went into the shop this time, rather than declining it.
    bool m_bBackFromShop = false;
    /// The input's text while its request is under way.
    std::string m_InputText;
    /// The move button's state, set only when it changes.
    std::optional<bool> m_bMoveEnabled;
    bool m_bShownAtLoad = false;
};

ENUM_NAMES(CastleSelectManager::eState, eWaitInitDrawPreview, eWaitLoadBuildingStoreHouse, eWaitCalcProduct,
           eCastleMain, eWaitBlackBoardFadeIn, eWaitDrawPreview, eWaitBlackBoardFadeOut, eWaitConfirmForCastleMove,
           eWaitTownSaveForCastleMove, eWaitLoadSmallIconFromTownSave, eWaitInputCastleName, eWaitTownSaveForCastleName,
           eWaitInputIntroduction, eWaitPlayerSetForIntroduction, eWaitConfirmForCastleAdd,
           eWaitPlayerIncleaseTownCapacity, eShortRyo, eConfirmAdult, eWaitLoadAnimForRyoShop, eWaitShopGetList,
           eRyoShop, eWaitLoadAnimCloseForRyoShopReturn, eWaitLoadAnimOpenForRyoShopReturn, eCastleLimitOver,
           eCommonError);

}  // namespace tw
