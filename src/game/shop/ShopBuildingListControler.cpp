/*
 * Fills the shop page and draws its grid of reused cells from the catalogue. AfterSetup turns the
 * list state and the static choices of other screens into a catalogue page, lays out the loop, and
 * either draws at once or, for scenery whose icon atlas is not loaded yet, waits until
 * UpdateWaitLoadingAsset can draw. Drawing goes through UpdateCell, which turns a place in the
 * list into a building or a piece of scenery. The catalogue must be ready before the loop, which
 * takes its count, and the loop before the drawing, which asks GetDataIndex for the place of a
 * cell.
 */
#include "game/shop/ShopBuildingListControler.h"

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BGParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/shop/ShopBuildingArrangeWindow.h"
#include "game/shop/ShopBuildingCellController.h"
#include "game/shop/ShopBuildingListInfoWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"
#include "widgets/UIButtonMessageLight.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using ListState = CastleList::eState;
using eDataState = ShopBuildingCatalogue::eDataState;

constexpr PictureSizes kCellPictureSizes{{{82, 82}, {95, 95}, {108, 108}, {120, 120}}};
constexpr Vector2 kSceneryIconSize{120, 90};

BGManager& Scenery() {
    return UserDataManager::Instance().GetBGManager();
}

BuildingLockManager& Locks() {
    return UserDataManager::Instance().GetBuildingLockManager();
}

}  // namespace

DEFINE_COMPONENT(ShopBuildingListControler) {
    BINDS(m_ButtonArray, m_InfoButtonArray, m_InfoWindow, m_ArrangeWindow, m_ButtonArrange, m_LabelArrange,
          m_TouchBlocker, m_LabelFontBuf);
    // FinishLoading names OnClickArrangeButton in a string, so renaming the handler means changing
    // both places.
    HANDLERS(OnClickButton, OnClickInfoButton, OnClickArrangeButton);
}

std::optional<eDataState> ShopBuildingListControler::DataStateOf(ListState state) {
    switch (state) {
        case ListState::eShopMeal: return eDataState::eMeal;
        case ListState::eShopCommerce: return eDataState::eCommerce;
        case ListState::eShopDecorate: return eDataState::eView;
        case ListState::eShopCastle: return eDataState::eCastle;
        case ListState::eShopBG: return eDataState::eBG;
        case ListState::eSpecialityBuildingShop: return eDataState::eSpeciality;
        // The page depends on the mission chosen beforehand: SetMissionID has to run before the
        // switch to this state, or the lookup uses the previous mission.
        case ListState::eQuestBuildingShop: return ShopBuildingCatalogue::DataStateForMission(m_SelectedMissionID);
        default: return std::nullopt;
    }
}

// ---- set-up and drawing

void ShopBuildingListControler::AfterSetup(ListState state) {
    // Runs for states of other pages too; those hide this page and its arrange button and leave
    // the catalogue, the state and the last answer alone.
    const bool served = IsServe(state);
    Object()->SetActive(served);
    if (m_ButtonArrange) m_ButtonArrange->SetActive(false);
    if (!served) return;
    m_Modal.SetBlocker(m_TouchBlocker);
    const std::optional<eDataState> dataState = DataStateOf(state);
    // A mission without a row keeps what the page showed last.
    if (!dataState) return;

    // Copies the static choices into the catalogue; a later SetMissionID or SetSpecialityID has no
    // effect on the lists until the next set-up.
    m_Catalogue.Setup(*dataState, {.missionID = m_SelectedMissionID,
                                   .conditionIndex = m_MissionConditionIndex,
                                   .specialityID = m_SelectedSpecialityID});
    if (!m_Catalogue.IsBG()) {
        // A new visit starts in ascending id order whatever was picked last time. The window is
        // given the same pair, so that the label read from it agrees with the list.
        m_Catalogue.ArrangeShopBuildingList(eArrangeType::eID, eSortOrder::eAsc);
        if (m_ButtonArrange) m_ButtonArrange->SetActive(true);
        if (m_ArrangeWindow) {
            m_ArrangeWindow->SetArrange(eArrangeType::eID, eSortOrder::eAsc);
            if (m_LabelArrange) m_LabelArrange->SetText(m_ArrangeWindow->GetSelectedArrangeName());
        }
    }
    // Has to come before the drawing below, so that the glyphs are prepared when the cells ask for
    // them.
    if (m_LabelFontBuf) m_LabelFontBuf->SetText(m_Catalogue.Names());
    SetupLoop();
    ShowArrows();
    // Pictures of scenery carry no shadow. It is set here once per page, since drawing a scenery
    // cell does not touch it.
    for (const Ref<ShopBuildingCellController>& cell : m_ButtonArray) cell->UpdateShadowDisp(!m_Catalogue.IsBG());

    // The atlas is kept in m_AtlasBGEffect once it has arrived, so a later visit skips the wait
    // and draws at once.
    if (m_Catalogue.IsBG() && !IsIconAtlasLoaded()) {
        StartLoadBGEffectIcon();
        kit::ShowBusy(true);
        m_State = eState::eWaitLoadingAsset;
    } else {
        RedrawAll();
        m_State = eState::eMain;
        UncoverOnceDrawn();
    }
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
    m_SelectedButtonIndex = -1;
    // Clears what the last visit answered; until this point GetAnswer goes on returning the old
    // id.
    m_Answer = -1;
}

void ShopBuildingListControler::AfterDelete() {
    ResetLoop();
    if (m_DraggablePanel) {
        m_DraggablePanel->restrictWithinPanel = true;
        m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
    }
    // The button stands outside the page's object, so hiding the page would not hide it.
    if (m_ButtonArrange) m_ButtonArrange->SetActive(false);
}

void ShopBuildingListControler::SetupLoop() {
    SetupRoop(m_Catalogue.Count(), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE,
              ScrollType::eVertical);
    // Four columns 224 apart from -336 stand at -336, -112, 112 and 336, which is symmetric about
    // the middle. The 20 cells make five rows of 232.
    LayOutCellGrid(FIRST_CELL, CELLWIDTH);
}

void ShopBuildingListControler::ShowArrows() {
    if (!m_ArrowController) return;
    // Eight entries fill two rows, 464 high, and fit the clip height of 492. The ninth starts a
    // third row, 696 in total, and the list needs scrolling.
    m_ArrowController->Show(m_Catalogue.Count() >= ARROW_MIN_COUNT);
}

void ShopBuildingListControler::RedrawAll() {
    // Covers cells beyond the end of a short list as well; UpdateCell hides those.
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

void ShopBuildingListControler::FinishLoading() {
    Super::FinishLoading();
    // Does nothing when the button already carries the component, so a second call adds no second
    // click.
    if (!m_ButtonArrange || m_ButtonArrange->GetComponent<UIButtonMessageLight>()) return;
    const Ref<UIButtonMessageLight> click = m_ButtonArrange->AddComponent<UIButtonMessageLight>();
    click->target = Ref<SceneObject>(Object());
    click->functionName = "OnClickArrangeButton";
}

/// Ends the full-screen load animation that the page arrived behind.
void ShopBuildingListControler::UncoverOnceDrawn() {
    // Acts only on a fade-in that has ended; otherwise the call leaves the animation as it is.
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

void ShopBuildingListControler::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    ShopBuildingCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    // With 23 entries, place 22 is shown and place 23 hides its cell. A hidden cell keeps its old
    // contents, and a later call with a valid place draws over them.
    const bool shown = dataIndex >= 0 && dataIndex < m_Catalogue.Count();
    cell.Object()->SetActive(shown);
    if (!shown) return;
    if (m_Catalogue.IsBG()) {
        // Scenery has no favourites; the mark is cleared because the same cell may have shown a
        // favourite building before.
        cell.SetFavorite(false);
        DrawScenery(cell, dataIndex);
        return;
    }
    const int id = m_Catalogue.Buildings()[static_cast<size_t>(dataIndex)];
    UpdateButtonDisp(cell, id);
    cell.SetFavorite(Locks().IsFavorite(id));
}

void ShopBuildingListControler::ForceSetButton(int index, int id) {
    // Changes neither the cell's visibility nor its favourite mark, and not the catalogue: the
    // next UpdateCell for this cell brings the listed building back.
    if (index >= 0 && index < static_cast<int>(m_ButtonArray.size()))
        UpdateButtonDisp(*m_ButtonArray[size_t(index)], id);
}

void ShopBuildingListControler::UpdateButtonDisp(ShopBuildingCellController& cell, int id) {
    const BuildingParam::Ptr row = BuildingParam::Get(id);
    // An id without a row leaves the cell as it was drawn before.
    if (!row) return;
    ShowBuildingPicture(cell.BuildingSprite(), cell.ShadowSprite(), *row, kCellPictureSizes);
    if (Locks().IsOpend(id)) {
        cell.SetOpened(true);
        cell.SetSwitchDisp(false);
        cell.SetMeal(row->m_Meal);
        // The population label carries the row's m_Commerce.
        cell.SetPopulation(row->m_Commerce);
        cell.SetCost(row->m_Cost);
        cell.SetCooper(row->m_Cooperation == 1);
        cell.SetNewIconDisp(Locks().IsNewBuilding(id));
    } else {
        cell.SetOpened(false);
    }
    cell.SetBuildingName(row->m_Name);
    // Set for locked buildings too, so a limit is visible before the building is opened.
    cell.SetBuildLimit(BuildingUtil::IsBuildLimit(id), Locks().GetBuildLimit(id));
}

void ShopBuildingListControler::DrawScenery(ShopBuildingCellController& cell, int dataIndex) {
    const auto [id, isBG, row] = m_Catalogue.SceneryAt(dataIndex);
    if (!row) return;
    // Without the atlas the name, price and marks are still drawn and only the picture is left
    // alone, so a failed start of the load does not empty the page.
    if (IsIconAtlasLoaded()) {
        cell.SetAtlas(m_AtlasBGEffect);
        cell.SetTextureName(row->m_IconName);
        cell.SetTextureSize(kSceneryIconSize);
    }
    const bool opened = isBG ? Scenery().IsOpendBG(id) : Scenery().IsOpendEffect(id);
    cell.SetOpened(opened);
    if (opened) {
        // 0 prints as dashes.
        cell.SetMeal(0);
        cell.SetPopulation(0);
        cell.SetCost(row->m_Cost);
        cell.SetCooper(false);
        // An owned effect shows its switch in place of the numbers, cost included; a background or
        // an effect not yet owned shows the numbers.
        cell.SetSwitchDisp(!isBG && Scenery().IsOwnEffect(id));
        if (!isBG) {
            const int current = UserDataManager::Instance().GetSelectedCastleDataManager().effectID;
            // The town holds a single effectID, so at most one effect reads as on.
            cell.SetSwitchState(current == id);
        }
    }
    cell.SetBuildingName(row->m_Name);
    cell.SetBuildLimit(false, 0);
    cell.SetNewIconDisp(isBG ? !Scenery().IsOldBG(id) : !Scenery().IsOldEffect(id));
}

// ---- the icons of backgrounds and effects

void ShopBuildingListControler::StartLoadBGEffectIcon() {
    const auto bundle = ABVersionParam::Get(ABVersionParam::eABVersion_ShopBGEffectIcon);
    // Leaves the ticket as it is. If that is kNoTicket, UpdateWaitLoadingAsset ends the wait on
    // its first call and the page opens without icons.
    if (!bundle || !DynamicAssetMaker::Instance) return;
    m_BGEffectIconHandle = DynamicAssetMaker::Instance->CreateAtlas(
        bundle->Path(), bundle->m_Version, {.loadType = AtlasDynamicMaker::eLoadType::ABWithTXT});
}

// The maker shows the retry message of a failed download itself and fetches again when its button is pressed.
void ShopBuildingListControler::UpdateWaitLoadingAsset() {
    if (m_BGEffectIconHandle != kNoTicket && !DynamicAssetMaker::Instance->Sync(m_BGEffectIconHandle)) return;
    if (m_BGEffectIconHandle != kNoTicket)
        m_AtlasBGEffect = DynamicAssetMaker::Instance->GetAtlas(m_BGEffectIconHandle);
    // The cells were not drawn in AfterSetup when the page had to wait, so this is their first
    // drawing; the busy mark and the cover go only afterwards.
    RedrawAll();
    m_State = eState::eMain;
    kit::ShowBusy(false);
    UncoverOnceDrawn();
}

}  // namespace tw
