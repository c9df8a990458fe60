/*
 * Turns the lord's level and bought capacity into an ordered list of towns and spreads a window of
 * that list over a fixed set of icon cells. SetUp rebuilds the list and the counts; UpdateCell
 * then maps cells to entries by the base list's current loop number, redraws the mark and may open
 * the tutorial. The owner gives the marked town id before SetUp, because the first fill already
 * draws the mark. Presses are answered by matching the touched object against the cells.
 */
#include "game/castle/select/CastleSelectListController.h"

#include <fmt/format.h>

#include "game/castle/select/CastleSelectIconController.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/Grid.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// From this level on, the town selection opens the chapter on new towns by itself.
constexpr int kNewCastleTutorialLevel = 50;

}  // namespace

DEFINE_COMPONENT(CastleSelectListController) {
    BINDS(m_GridIcon, m_ButtonIconArray, m_LabelIconNum);
}

void CastleSelectListController::SetUp() {
    m_DataList.clear();
    for (const Ref<CastleSelectIconController>& icon : m_ButtonIconArray) icon->Setup();
    UserDataManager& user = UserDataManager::Instance();
    const LevelParam::Ptr level = LevelParam::Get(user.GetPlayerDataManager().level);
    // A level without a master row gives no towns, and without playerGet nothing counts as bought,
    // so the list can end up empty.
    const int levelTowns = level ? level->town_num : 0;
    const GlobalData& session = GlobalData::GetInstance();
    const int bought = session.playerGet ? session.playerGet->extraTownCapacity : 0;
    m_MaxTownNum = levelTowns + session.GetTownExtraLimit();
    m_CurrentTownNum = levelTowns + bought;
    for (int place = 0; place < CELLNUM_ICON && place < m_CurrentTownNum; ++place) {
        // With 2 towns from the level and 1 bought, places 0, 1 and 2 get the ids 0, 1 and 3. A
        // town without a record keeps its place, with a null record.
        const int id = TownIDAt(place, levelTowns);
        CastleDataManager* record =
            id < user.GetCastleDataManagerCount() && user.HasCastleData(id) ? &user.GetCastleDataManager(id) : nullptr;
        m_DataList.emplace_back(record, id);
    }
    SetupRoop(m_CurrentTownNum, CELLNUM_ICON, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON, CELLCHANGEOFFSET_ICON, CLIPRANGE,
              ScrollType::eVertical);
    // The list is complete before addresses of its entries go to the cells, since a growing vector
    // may move them.
    UpdateCell();
    UpdateNumText();
}

void CastleSelectListController::UpdateCell() {
    for (int cell = 0; cell < static_cast<int>(m_ButtonIconArray.size()); ++cell) {
        // At loop number 1, cell 0 shows entry 4. With 6 towns, cells 0 and 1 then get entries 4
        // and 5 and the cells after them get null.
        const int index = DataIndexOf(cell);
        const bool shown = index >= 0 && index < static_cast<int>(m_DataList.size());
        m_ButtonIconArray[static_cast<size_t>(cell)]->UpdateData(shown ? &m_DataList[static_cast<size_t>(index)]
                                                                       : nullptr);
    }
    if (m_GridIcon) m_GridIcon->Reposition();
    UpdateSelectedDisp();
    if (UserDataManager::Instance().GetPlayerDataManager().level >= kNewCastleTutorialLevel &&
        TutorialMainManager::IsStartNewCastleTutorial()) {
        CastleSelectManager::StartNewCastleTutorial();
    }
}

void CastleSelectListController::UpdateSelectedDisp() {
    for (int cell = 0; cell < m_CurrentTownNum && cell < static_cast<int>(m_ButtonIconArray.size()); ++cell) {
        const int index = DataIndexOf(cell);
        if (index >= static_cast<int>(m_DataList.size())) break;
        CastleSelectIconController& icon = *m_ButtonIconArray[static_cast<size_t>(cell)];
        // The initial mark of -1 equals no id that TownIDAt gives, so no cell is greyed until a
        // town is set.
        const bool marked = m_DataList[static_cast<size_t>(index)].m_TownID == m_SelectedTownID;
        icon.SetActiveDisp(!marked, marked ? SELECTED_TEXT : "");
        icon.SetLock(false);
    }
}

void CastleSelectListController::UpdateNumText() {
    if (m_LabelIconNum) m_LabelIconNum->SetText(fmt::format("{}/{}", m_CurrentTownNum, m_MaxTownNum));
}

void CastleSelectListController::Delete() {
    for (const Ref<CastleSelectIconController>& icon : m_ButtonIconArray) {
        icon->Object()->SetActive(true);
        icon->Setup();
    }
}

const CastleSelectDetailData* CastleSelectListController::GetPressedDetailData(const Ref<SceneObject>& button) const {
    for (const Ref<CastleSelectIconController>& icon : m_ButtonIconArray) {
        if (icon->Object() == button && icon->GetDetailData()) return &*icon->GetDetailData();
    }
    return nullptr;
}

const CastleSelectDetailData* CastleSelectListController::GetPressedDetailDataForDisable(
    const Ref<SceneObject>& object) const {
    for (const Ref<CastleSelectIconController>& icon : m_ButtonIconArray) {
        // The test for null keeps a null object from matching a cell whose own touch object is
        // empty.
        if (object && icon->GetDisableSencer() == object && icon->GetDetailData()) return &*icon->GetDetailData();
    }
    return nullptr;
}

}  // namespace tw
