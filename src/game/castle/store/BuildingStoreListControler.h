#pragma once

#include <optional>
#include <vector>

#include "game/data/town/BuildingStoreManager.h"
#include "game/shop/ShopBuildingArrangeWindow.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class BuildingStoreCellController;
class BuildingStoreListInfoWindow;
class Label;

/// The hub's page of the building storehouse: the stored buildings four to a row on the shop catalogue's grid of
/// cells, sorted or filtered with the arrange window. A tap opens a building's details, from which it is taken back
/// into the town (the hub hands it to the town screen) or discarded for its refund. The count button shows used and
/// total room and buys more with gems.
class BuildingStoreListControler : public CastleMenuListController {
    COMPONENT(BuildingStoreListControler, CastleMenuListController);

public:
    enum class eState { eMain, eBuildingDetail, eConfirmStashBuilding, eIncleaseLimit, eErrorNormal };
    enum class eAnswer { eNone = -1, ePut = 0, eRyoShop = 1, eUpdateEstateDisp = 2 };
    using eArrangeType = ShopBuildingArrangeWindow::eArrangeType;
    using eSortOrder = ShopBuildingArrangeWindow::eSortOrder;

    static constexpr const char* SPECIALITY_MARK = "特産品";

    /// The ways the arrange window offers on this page.
    static constexpr eArrangeType OFFERED_TYPES[] = {eArrangeType::eID, eArrangeType::eName, eArrangeType::eSpecialite,
                                                     eArrangeType::eZeniProduction, eArrangeType::eKomeProduction};

    /// Sorts or filters stored buildings in place. Yields sort ties by building id ascending either way; the speciality
    /// filter keeps only buildings whose opening text names a speciality; the other types leave the list as it is.
    static void ArrangeBuildingList(std::vector<RDHTypes::BuildingStorageData>& list, eArrangeType arrangeType,
                                    eSortOrder sortOrder);
    /// The discard question, with the over-cap warning when the refund would pass the coin cap.
    static std::string StashText(int64_t coins, int64_t coinCap, int refund);

    /// Answers once, then eNone.
    int GetAnswer() override;
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    const std::optional<RDHTypes::BuildingStorageData>& GetSelectedStorageData() const { return m_SelectedStorageData; }
    eState GetPageState() const { return m_State; }
    const std::vector<RDHTypes::BuildingStorageData>& GetList() const { return m_BuildingDataList; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;

    void OnClickButton(Ref<SceneObject> button);
    void OnClickNumButton();
    void OnClickArrangeButton();
    void OnArrange(eArrangeType arrangeType, eSortOrder sortOrder);

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    void SetupCells();
    void RedrawAll();
    void ShowCount();
    void OpenStashConfirm();
    void Stash();
    void SendIncrease();
    void OnIncreaseReply(bool transportFailed, int result);
    void ShowError(const std::string& text);
    void BackToMain();
    void UpdateBuildingDetail();
    void UpdateConfirmStash();
    void UpdateIncleaseLimit();
    void UpdateErrorNormal();

    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    std::vector<Ref<BuildingStoreCellController>> m_ButtonArray;
    Ref<BuildingStoreListInfoWindow> m_InfoWindow;
    std::vector<RDHTypes::BuildingStorageData> m_BuildingDataList;
    Ref<Label> m_LabelFontBuf;
    Ref<SceneObject> m_TouchBlocker;
    /// The detail, gem and message windows and the shared confirmation, over the dimmer and m_TouchBlocker.
    ScreenModal m_Modal;
    Ref<SceneObject> m_SortObject;
    Ref<Label> m_LabelBuildingNum;
    Ref<ShopBuildingArrangeWindow> m_ArrangeWindow;
    Ref<Label> m_LabelArrangeName;
    std::optional<RDHTypes::BuildingStorageData> m_SelectedStorageData;
};

ENUM_NAMES(BuildingStoreListControler::eState, eMain, eBuildingDetail, eConfirmStashBuilding, eIncleaseLimit,
           eErrorNormal);

}  // namespace tw
