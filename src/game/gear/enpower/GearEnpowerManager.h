#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/GearApi.h"
#include "game/core/ConnectionError.h"
#include "game/core/screens/ExchangeRun.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/gear/LargeGearIconLoader.h"
#include "game/gear/enpower/GearEnpowerRules.h"
#include "game/net/RequestId.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class GearEnpowerAnimManager;
class GearEnpowerListController;
class GearSortSelectWindow;
class GearGrantExtraAbilityController;
class GearResetExtraAbilityController;
class GearGenerateItemController;
class GearMaterialIcon;
class GearInfoParameter;
class GearLevelUpWindow;
class GearCountGauge;
class Label;
class Sprite;

/// The gear enhancement screen. The lord picks one of his gear from the list and raises its level with copies of it
/// and battle points, or with the level-up item; a rank-S gear whose level limit is reached has it broken with the
/// limit-break item, and a presentation follows. Every change is the server's: one request per operation, and the
/// reply is what the screen shows. The castle runs it as a sub-scene.
///
/// The screen is spread over GearEnpowerManager.cpp (entry, the list, the detail window, leaving, the frame),
/// _LevelUp.cpp (the level-up panel, the level-ups and the limit break), _Generate.cpp (the tabs, the generation's
/// material slots and the generation) and _Abilities.cpp (granting, keeping and removing extra abilities).
class GearEnpowerManager : public SubSceneScreen {
    COMPONENT(GearEnpowerManager, SubSceneScreen);

public:
    static constexpr const char* SCENE_NAME = "AddGearEnpower";

    enum class eState {
        eMain = 0,
        eSetup = 1,
        eGearDetailWindowCloseWait = 5,
        eGearLevelUpConfirm = 6,
        eGearLevelUpApiResponseWait = 7,
        eGearGetListRequest = 9,
        eGearGetListResponseWait = 10,
        eGearSortSelectWindowCloseWait = 11,
        eGearItemLevelUpConfirm = 12,
        eGearItemLevelUpApiResponseWait = 13,
        eWaitPointExchange = 14,
        eConfirmGearLimitBreak = 15,
        eWaitGearLimitBreak = 16,
        eWaitLimitBreakLoadTexture = 17,
        eWaitLimitBreakAnimation = 18,
        eConfirmGenerateItem = 20,
        eWaitGenerateItemLoadTexture = 21,
        eWaitGenerateItemAnimation = 22,
        eWaitGenerateItem = 23,
        eWaitGetGenerateItemInfo = 24,
        eErrorGetGenerateItemInfo = 25,
        eConfirmGearGetExtraAbility = 26,
        eWaitGearGetExtraAbilityLoadTexture = 27,
        eWaitGearGetExtraAbilityAnimation = 28,
        eConfirmGearSetFailed = 30,
        eWaitOpenConfirmGearSetExtraAbility = 31,
        eConfirmGearSetExtraAbility = 32,
        eConfirmGearSetExtraAbilityConsume = 33,
        eWaitGearSetExtraAbility = 34,
        eErrorGearSetExtraAbility = 35,
        eWaitGearCancelExtraAbility = 37,
        eConfirmGearResetExtraAbility = 38,
        eWaitGearResetExtraAbility = 39,
        eErrorCommon = 40,
    };
    enum class eTab { eEnpower, eGenerate, eGrant, eReset, eMax };

    // Move states handed to the castle.

    static constexpr const char* kLevelUpQuestion = "家宝合成を行いますか？";
    static constexpr const char* kLimitBreakHint = "兎破の小槌で限界突破可能";
    static constexpr const char* kStackUsedUp = "これ以上選択した家宝を\n素材にすることはできません";
    static constexpr const char* kRequireReached =
        "生成可能な数値に達しています\nこれ以上素材追加する\n必要はありません";
    static constexpr const char* kGenerateQuestion = "「兎の炎」を生成しますか？";
    static constexpr const char* kGrantItemName = "兎の炎";
    static constexpr const char* kGrantFailed = "追加能力付与に失敗しました";
    static constexpr const char* kKeepQuestion = "を付与しますが\nよろしいですか？";
    static constexpr const char* kResetQuestion = "全ての能力を解除します。\nよろしいですか？";
    static constexpr const char* kNoAbility = "追加能力がありません";
    /// How far a finger must move sideways on a list cell before it drags the gear, and on a slot in any direction.
    static constexpr float kListDragPixels = 80;
    static constexpr float kSlotDragPixels = 20;

    static inline Ref<GearEnpowerManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;

    eState state() const { return m_State; }
    eTab tab() const { return m_Tab; }
    const std::vector<GearPtr>& Materials() const { return m_MaterialGearDataArray; }
    /// The slot of a material icon by its name, "Icon1" to "Icon10"; -1 for any other.
    static int GetPressedMaterialIndex(const std::string& name);

    // ---- Buttons and touches ----

    void OnClickReturnButton();
    void OnClickCloseButton();
    void OnClickListButton(Ref<SceneObject> cell);
    void OnLongTouchListButton(Ref<SceneObject> cell);
    void OnLongTouchBaseIcon();
    void OnReleaseBaseIcon();
    void OnClickLevelUpButton();
    void OnClickLevelUpButton2();
    void OnClickLimitBreakButton();
    void OnClickTab(Ref<SceneObject> tab);
    void OnClickSortButton();
    void OnClickBattlePointButton();
    void OnClickResetButton();
    void OnClickGenerateButton();
    void OnPressListButton(Ref<SceneObject> cell);
    void OnDragListButton(Ref<SceneObject> cell);
    void OnReleaseListButton(Ref<SceneObject> cell);
    void OnPressMaterialIcon(Ref<SceneObject> icon);
    void OnDragMaterialIcon(Ref<SceneObject> icon);
    void OnReleaseMaterialIcon(Ref<SceneObject> icon);
    void OnClickGrantExtraAbilityButton();
    void OnClickResetExtraAbilityButton();
    /// The reset page's abilities have faded out: its panel shows the gear without them.
    void OnResetExtraAbilityTweenEnd();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using StateHandler = void (GearEnpowerManager::*)();
    static StateHandler HandlerOf(eState state);

    // Entry and the list (GearEnpowerManager.cpp).
    void CallbackGetList(const RDHGearGetlist& reply);
    void Refresh();
    void RebuildList(bool resetSelect);
    void OpenDetail(const GearInfoPtr& gear);
    void OpenErrorWindow(const std::string& text);
    /// Reads the question asked from the main state: true on its yes, which keeps the dimmer up for what follows. Any
    /// other answer goes back to the main state; until the question is answered it is false too.
    bool AnsweredYes();
    void ShowPoints();
    void UpdateDetailWindow();
    void UpdateErrorCommon();
    void UpdateSortSelectWindow();
    void UpdateNothing() {}

    // The level-up panel and its operations (GearEnpowerManager_LevelUp.cpp).
    void setActiveGearInfoWindow(const GearInfoPtr& gear);
    GearEnpowerRules::Holdings Holdings() const;
    void UpdateLevelUpConfirm();
    void levelUpRequest();
    void CallbackGearLevelupRequest(const RDHGearPowerup& reply);
    void UpdateItemLevelUpConfirm();
    void levelUpRequestByItem();
    void CallbackGearLevelupRequestByItem(const GearAndItemsReply& reply);
    void UpdateGearGetListRequest();
    void UpdateGearGetListResponseWait();
    void UpdateConfirmLimitBreak();
    void KickGearLimitBreak();
    void CallbackGearLimitBreak(const GearAndItemsReply& reply);
    void UpdateWaitLimitBreakLoadTexture();
    void UpdateWaitLimitBreakAnimation();

    // Tabs, material slots and the generation (GearEnpowerManager_Generate.cpp).
    void UpdateTab();
    void AddMaterial(const GearPtr& gear);
    void AddMaterialData(const GearPtr& gear, int index = -1);
    void RemoveMaterialData(const GearPtr& gear);
    void ResetMaterial();
    void UpdateMaterialDisp();
    int UsedPieces(int gearID) const;
    void StartDrag(const GearPtr& gear);
    void MoveDragIcon();
    void EndDrag();
    void UpdateConfirmGenerateItem();
    void KickGenerateItem();
    void CallbackGenerateItem(const ItemsReply& reply);
    void UpdateWaitGenerateItemAnimation();
    void KickGetGenerateItemInfo();
    void CallbackGetGenerateItemInfo(const GenerateInfoReply& reply);
    void UpdateErrorGetGenerateItemInfo();

    // The battle-point exchange over the screen. Coming back runs Setup again, whose steps leave the screen waiting
    // for the exchange until it has ended.
    void EnterUnlessInExchange(eState next);
    void UpdateWaitPointExchange();

    // Extra abilities (GearEnpowerManager_Abilities.cpp).
    void ShowOnAbilityPage(const GearInfoPtr& gear);
    bool IsGrantEnabled(const GearInfo& gear) const;
    void TakeGear(const RDHTypes::DeckGear& record);
    void UpdateConfirmGetExtraAbility();
    void KickGearGetExtraAbility();
    void CallbackGearGetExtraAbility(const RDHGearGetextraability& reply);
    void UpdateWaitGetExtraAbilityLoadTexture();
    void UpdateWaitGetExtraAbilityAnimation();
    void UpdateWaitOpenConfirmSetExtraAbility();
    void UpdateConfirmSetExtraAbility();
    void UpdateConfirmSetExtraAbilityConsume();
    void KickGearSetExtraAbility();
    void CallbackGearSetExtraAbility(const GearReply& reply);
    void UpdateErrorGearSetExtraAbility();
    void KickGearCancelExtraAbility();
    void CallbackGearCancelExtraAbility(const GearReply& reply);
    void UpdateConfirmResetExtraAbility();
    void KickGearResetExtraAbility();
    void CallbackGearResetExtraAbility(const RDHGearResetextraability& reply);
    void UpdateConfirmSetFailed();

    eState m_State = eState::eMain;
    eTab m_Tab = eTab::eEnpower;
    int m_MoveState = MOVE_NONE;
    eGearSortType m_SortType = eGearSortType::eID;
    GearInfoPtr m_SelectGearInfo;
    GearInfoPtr m_LevelUpGearInfo;
    int m_LevelUpOugon = 0;
    int m_LevelUpItemNum = 0;
    int m_LimitBreakItemNum = 0;
    int m_GrantExtraAbilityItemNum = 0;
    std::string m_LevelUpItemName;
    std::string m_LimitBreakItemName;
    std::string m_GrantExtraAbilityItemName;
    ScreenModal m_Modal;
    std::unique_ptr<ExchangeRun> m_PointExchangeFlow;
    /// The generation progress that Setup asked for on the way back from the exchange failed; told once it has ended.
    bool m_bSetupFailedInExchange = false;
    std::vector<GearPtr> m_MaterialGearDataArray;
    /// The generation's id, which a generation sent again after a lost answer keeps.
    RequestId m_GenerateRequestId;
    Ref<SceneObject> m_PressedObject;
    GearPtr m_DraggingGearData;
    int m_PressedSlot = -1;
    Vector3 m_DragStartedPos{0};
    bool m_bDragStarted = false;
    bool m_bClickEnabled = false;
    /// The draw's reply has come; the state waits for the pictures after it.
    bool m_bAbilityReplied = false;
    /// The last keep was refused rather than lost.
    bool m_bSetRefused = false;
    LargeGearIconLoader m_LargeGearIconLoader;

    // The scene.
    Ref<SceneObject> m_EditObject;
    Ref<SceneObject> m_TouchBlocker;
    Ref<GearLevelUpWindow> m_GearLevelUpWindow;
    Ref<GearEnpowerListController> m_GearEnpowerListController;
    Ref<GearInfoParameter> m_GearInfoParameter;
    Ref<GearInfoParameter> m_GearInfoParameterLevelUp;
    Ref<SceneObject> m_LevelUpArrow;
    Ref<Button> m_ButtonLevelUp;
    Ref<Button> m_ButtonLevelUp2;
    Ref<SceneObject> m_ObjectLevelUpItem;
    Ref<Button> m_ButtonLimitBreak;
    Ref<Label> m_LabelLevelUpItemNum;
    Ref<Label> m_LabelLimitBreakItemNum;
    Ref<Sprite> m_SpriteLevelUpMask;
    /// The paper under the level-up panel's dark hints, which the panel's navy would swallow.
    Ref<Sprite> m_SpriteExplainPaper;
    Ref<SceneObject> m_OugonCost;
    Ref<Label> m_LabelOugonConst;
    Ref<Label> m_LabelExplain;
    Ref<Label> m_LabelPointNum;
    Ref<Label> m_LabelSortName;
    Ref<GearSortSelectWindow> m_GearSortSelectWindow;
    Ref<GearEnpowerAnimManager> m_Anim;
    std::vector<Ref<Sprite>> m_SpriteTabArray;
    std::vector<Ref<Label>> m_LabelTabArray;
    std::vector<Ref<SceneObject>> m_ObjectArray;
    std::vector<Ref<GearMaterialIcon>> m_MaterialIconArray;
    std::vector<Ref<Sprite>> m_MaterialIconBase;
    Ref<GearMaterialIcon> m_DragIcon;
    Ref<GearGenerateItemController> m_GenerateItemController;
    Ref<Button> m_ButtonGenerate;
    Ref<Label> m_LabelGrantItemNum;
    Ref<GearGrantExtraAbilityController> m_GrantExtraAbilityController;
    Ref<GearResetExtraAbilityController> m_ResetExtraAbilityController;
    Ref<Button> m_ButtonGrant;
    Ref<Button> m_ButtonReset;
};

}  // namespace tw
