#pragma once

#include <array>
#include <memory>

#include "game/core/assets/AssetTicket.h"
#include "game/master/BuildingParam.h"
#include "game/shop/ShopBuildingCatalogue.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Atlas;
class Label;
class ShopBuildingArrangeWindow;
class ShopBuildingCellController;
class ShopBuildingListInfoWindow;

/// The shop's page of what the lord can put into the town: the buildings of a tab, of a mission's condition or of a
/// speciality, or the backgrounds and town effects. A tap decides whether the choice can be had (opened, build limit,
/// coins or gems), asks the confirmations it needs, and answers the chosen id to the hub, which hands it to the town.
class ShopBuildingListControler : public CastleMenuListController {
    COMPONENT(ShopBuildingListControler, CastleMenuListController);

public:
    enum class eState {
        eWaitLoadingAsset,
        eMain,
        eBuildingDetail,
        eConfirmCoop,
        eConfirmBuildCastle,
        eConfirmSearchPlayer,
        eWaitCharaMessage_GPSTutorial,
        eConfirmStartGPSTutorial,
        eLocked,
        eShortRyo,
        eSelectedBG,
        eChangeBG
    };
    using eDataState = ShopBuildingCatalogue::eDataState;
    using eArrangeType = ShopBuildingCatalogue::eArrangeType;
    using eSortOrder = ShopBuildingCatalogue::eSortOrder;

    static constexpr int CELLNUM = 20;
    static constexpr int CELLHEIGHT = 232;
    static constexpr int CELLMAXPERLINE = 4;
    static constexpr int CELLCHANGEOFFSET = 360;
    static constexpr Vector4 CLIPRANGE{0, 0, 900, 492};
    static constexpr float CELLWIDTH = 224;
    /// The first cell's place, from the top middle of the list.
    static constexpr Vector2 FIRST_CELL{-336, -116};
    /// The list arrows show from this many entries.
    static constexpr int ARROW_MIN_COUNT = 9;

    // What other screens choose before they switch to the catalogue.
    static void SetMissionID(int id) { m_SelectedMissionID = id; }
    static void SetConditionIndex(int index) { m_MissionConditionIndex = index; }
    static void SetSpecialityID(int id) { m_SelectedSpecialityID = id; }
    static int GetSpecialityID() { return m_SelectedSpecialityID; }

    /// The chosen id, or -1. Reading does not clear it; the next set-up does.
    int GetAnswer() override { return m_Answer; }
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    bool IsCooper() const { return m_bCooper; }
    bool IsUseHouju() const { return m_bUseHouju; }
    bool IsEffect() const { return m_bEffect; }
    eState GetPageState() const { return m_State; }
    /// The catalogue's cells, in order; the tutorial points at them.
    const std::vector<Ref<ShopBuildingCellController>>& GetButtonArray() const { return m_ButtonArray; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    /// Redraws cell `index` with building `id`.
    void ForceSetButton(int index, int id);

    void OnClickButton(Ref<SceneObject> button);
    void OnClickInfoButton(Ref<SceneObject> button);
    void OnClickArrangeButton();
    void OnArrange(eArrangeType arrangeType, eSortOrder sortOrder);
    void OnCloseInfoWindow(bool isFavorite);

    /// The arrange button stands outside the page, in the hub's estate panel, so its click is aimed here on loading.
    void FinishLoading() override;

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    static std::optional<eDataState> DataStateOf(CastleList::eState state);
    void SetupLoop();
    void ShowArrows();
    void RedrawAll();
    void UncoverOnceDrawn();
    bool IsIconAtlasLoaded() const { return m_AtlasBGEffect != nullptr; }
    void StartLoadBGEffectIcon();
    void UpdateWaitLoadingAsset();
    void UpdateButtonDisp(ShopBuildingCellController& cell, int id);
    void DrawScenery(ShopBuildingCellController& cell, int dataIndex);

    // The choices: what a tap leads to, and the states that wait for the player's answer.
    void ChooseScenery(int dataIndex);
    void ChooseBuilding(int id);
    void OfferGems();
    void Refuse(const std::string& text, eState state);
    void OpenConfirm(const std::string& subTitle, const std::string& text, eState state,
                     clsCommonDefine::eLayer layer = clsCommonDefine::UiHeightGame);
    void OpenCastleConfirm();
    void OpenCoopConfirm();
    void GiveAnswer();
    bool IsCastleChoice() const;
    int SelectedBuildingID() const;
    void BackToMain();
    void UpdateBuildingDetail();
    void UpdateConfirmCoop();
    void UpdateConfirmBuildCastle();
    void UpdateConfirmSearchPlayer();
    void UpdateWaitCharaMessage();
    void UpdateConfirmStartGPSTutorial();
    void UpdateMessage();
    void UpdateShortRyo();

    static inline int m_SelectedMissionID = -1;
    static inline int m_MissionConditionIndex = 0;
    static inline int m_SelectedSpecialityID = -1;

    eState m_State = eState::eMain;
    ShopBuildingCatalogue m_Catalogue;
    std::vector<Ref<ShopBuildingCellController>> m_ButtonArray;
    std::vector<Ref<SceneObject>> m_InfoButtonArray;
    Ref<ShopBuildingListInfoWindow> m_InfoWindow;
    Ref<ShopBuildingArrangeWindow> m_ArrangeWindow;
    Ref<SceneObject> m_ButtonArrange;
    Ref<Label> m_LabelArrange;
    Ref<SceneObject> m_TouchBlocker;
    /// The page's windows, the navigator, the messages and the shared confirmation, over the dimmer and the blocker.
    ScreenModal m_Modal;
    Ref<Label> m_LabelFontBuf;
    std::shared_ptr<Atlas> m_AtlasCommonLow;
    std::shared_ptr<Atlas> m_AtlasBGEffect;
    AssetTicket m_BGEffectIconHandle = kNoTicket;
    int m_SelectedButtonIndex = -1;
    int m_OpenInfoButtonIndex = -1;
    int m_Answer = -1;
    bool m_bCooper = false;
    bool m_bUseHouju = false;
    bool m_bEffect = false;
    /// Set while the confirmation that was answered yes is still closing.
    BuildingParam::eBuildingClass m_BuildingIDListClass = BuildingParam::eBuildingClass::eNone;
};

ENUM_NAMES(ShopBuildingListControler::eState, eWaitLoadingAsset, eMain, eBuildingDetail, eConfirmCoop,
           eConfirmBuildCastle, eConfirmSearchPlayer, eWaitCharaMessage_GPSTutorial, eConfirmStartGPSTutorial, eLocked,
           eShortRyo, eSelectedBG, eChangeBG);

}  // namespace tw
