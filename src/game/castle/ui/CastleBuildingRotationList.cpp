/*
 * Runs the strip from which the player chooses the direction of a building being placed or moved.
 * Setup builds the pictures, scrolls to the starting direction and fills the cells. A refresh of
 * the cells ends in UpdateDisp, which fades and scales them by their distance from the base cell
 * and then turns the building to the nearest direction. The scroll position therefore normally
 * drives the building, while a tap works the other way round: it turns the building first and then
 * scrolls to match. Setup has to come first, because the price, the limit and the turning read the
 * building it stores.
 */
#include "game/castle/ui/CastleBuildingRotationList.h"

#include <algorithm>
#include <cmath>

#include "game/castle/CastleMainManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingDirectionParam.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingRotationList) {
    BINDS(m_CellArray, m_ButtonArray, m_ScaleButtonArray, m_ButtonDecide, m_ButtonCancel, m_BuildLimit,
          m_LabelBuildLimit, m_BaseCell, m_BaseScaleCell);
    SETTINGS(m_ScaleIcon);
    HANDLERS(OnClickRotation, OnPressRotation, OnReleaseRotation, OnClickDecide, OnClickCancel, OnClickBackButton);
}

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
// Local to the decide button, which EnableDecide makes the parent of the limit display.
constexpr Vector3 kBuildLimitPos{0, 74, 0};

}  // namespace

void CastleBuildingRotationList::Setup(const Ref<BuildingObject>& buildingObject, eAnswor eAnswer) {
    m_BuildingObject = buildingObject;
    m_eDecideAnswer = eAnswer;
    // Drops the answer left by the previous building, which GetAnswer would otherwise go on
    // returning.
    m_eAnswer = eAnswor::eNone;
    m_BuildingElement = buildingObject ? BuildingParam::Get(buildingObject->GetID()) : nullptr;
    // A building that cannot be destroyed still gets its own strip, so that the strip never turns it by the
    // directions of the building shown before.
    if (!m_BuildingElement) return;
    BuildTextures();
    m_iMaxRotation = static_cast<int>(m_BuindingTextureList.size());
    if (m_DraggablePanel) {
        m_DraggablePanel->resumePanel();
        m_DraggablePanel->backupPanel();
    }
    // Four pictures give 4 + 2 * 2 = 8 rows. The two empty rows at either end let the first and
    // the last direction reach the middle of the five visible cells.
    SetupRoop(m_iMaxRotation + 2 * DUMMY_OBJECT_NUM, VISIBLE_CELL_NUM, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON,
              CELLCHANGEOFFSET_ICON, CLIPRANGE, ScrollType::eHorizontal);
    // Has to precede UpdateCell, which works out the row of a cell from the loop number set here.
    ScrollTo(static_cast<int>(buildingObject->GetInitialChipState()));
    UpdateCell();
    // No line of buildings is passed, so the first price comes from the cost in the building's own
    // row.
    EnableDecide();
    const bool build = m_eDecideAnswer == eAnswor::eBuildRyo || m_eDecideAnswer == eAnswor::eBuildHouju;
    // The limit matters when a building is added, so a move hides it, as does bBuildingStore.
    if (m_BuildLimit) {
        m_BuildLimit->SetActive(build && BuildingUtil::IsBuildLimit(buildingObject->GetID()) &&
                                !CastleMainManager::bBuildingStore);
    }
    // World distance from the base cell to the fifth cell: at this distance or beyond a cell has
    // faded to its base alpha. If an object is missing, the former length stays in force.
    if (m_BaseCell && m_CellArray.size() > 4 && m_CellArray[4]) {
        m_fMinAlphaLength = std::abs(m_CellArray[4]->Object()->Position().x - m_BaseCell->Position().x);
    }
    if (m_BaseCell && m_BaseScaleCell) {
        m_fMinScaleLength = std::abs(m_BaseScaleCell->Position().x - m_BaseCell->Position().x);
    }
    m_isGetCallBack = false;
}

void CastleBuildingRotationList::BuildTextures() {
    m_BuindingTextureList.clear();
    const int b = m_BuildingObject->GetID();
    // Directions are looked up under an id converted by AtLevelOf rather than under b itself; the
    // loop below converts each direction's id to the level of b.
    const auto directions = BuildingDirectionParam::GetByBuildingID(BuildingDirectionParam::AtLevelOf(b, 1));
    // The list has already been cleared, so without directions the strip consists of its empty
    // rows and never turns the building.
    if (!directions) return;
    for (int k = 0; k < m_BuildingElement->m_RotateDirection; ++k) {
        const int id = directions->BuildingID(static_cast<eConnectChipItem>(k));
        const auto row = BuildingParam::Get(id);
        if (!row) continue;
        // The picture comes from the row of `id` itself; only the id takes the turned building's level.
        m_BuindingTextureList.push_back({BuildingDirectionParam::AtLevelOf(id, b), row->m_BuildingTextureID,
                                         row->m_SpriteOffsetX, row->m_SpriteOffsetY});
    }
}

// Sets the pixel offset and the loop number together, since they describe the same place:
// direction 2 gives 2 * 85 = 170 and loop number 2. The cells do not change until the caller
// refreshes them.
void CastleBuildingRotationList::ScrollTo(int rotation) {
    m_CurrentScrollValue = static_cast<float>(rotation * CELLHEIGHT_ICON);
    m_CurrentLoopNum = rotation;
}

void CastleBuildingRotationList::EnableDecide(const RegistList* buildingList) {
    if (!m_ButtonDecide || !m_BuildingObject || !m_BuildingElement) return;
    // Stays -1 for a move, which has no price.
    int number = -1;
    const PlayerDataManager& player = PlayerData();
    if (m_eDecideAnswer == eAnswor::eBuildRyo || m_eDecideAnswer == eAnswor::eBuildHouju) {
        int coins = m_BuildingElement->m_Cost;
        // With a line of buildings the cost is worked out from the ids in that line; entries
        // without an object are left out.
        if (buildingList && m_BuildingObject->GetBuildingData()) {
            std::vector<BuildingParam::eID> ids;
            for (const auto& entry : *buildingList) {
                if (entry.m_BuildingObject) ids.push_back(entry.m_BuildingObject->GetID());
            }
            coins = BuildingUtil::GetBuildingCost(*m_BuildingObject->GetBuildingData(), ids);
        }
        if (m_eDecideAnswer == eAnswor::eBuildRyo) {
            number = coins;
            // Red warns that the player has too little. It does not block the button, which is set
            // up the same way below.
            m_ButtonDecide->GetLabelNum()->SetColor(player.zeni < number ? kRed : kWhite);
        } else {
            // The gem price is converted from the coin price. If there is no conversion the number
            // falls back to -1, which a balance of zero or more is never below, so the label stays
            // white.
            number = BuildingUtil::CalcHoujuNumForBuilding(coins).value_or(-1);
            m_ButtonDecide->GetLabelNum()->SetColor(player.ryo < number ? kRed : kWhite);
        }
    }
    if (m_BuildLimit) {
        m_BuildLimit->SetParent(m_ButtonDecide->Object());
        m_BuildLimit->SetLocalPosition(kBuildLimitPos);
    }
    m_ButtonDecide->Setup(m_eDecideAnswer, number);
}

void CastleBuildingRotationList::DisableDecide() {
    if (m_ButtonDecide) m_ButtonDecide->Disable();
}

// Changes the stored answer alone; the price on the button follows at the next EnableDecide.
void CastleBuildingRotationList::SetUseHouju(bool bUseHouju) {
    if (bUseHouju && m_eDecideAnswer == eAnswor::eBuildRyo) {
        m_eDecideAnswer = eAnswor::eBuildHouju;
    } else if (!bUseHouju && m_eDecideAnswer == eAnswor::eBuildHouju) {
        m_eDecideAnswer = eAnswor::eBuildRyo;
    }
}

void CastleBuildingRotationList::InitRotation() {
    if (!m_BuildingObject || !m_BuildingObject->GetBuildingData()) return;
    ScrollTo(static_cast<int>(m_BuildingObject->GetBuildingData()->chipState()));
    RefreshCells();
    if (!m_DraggablePanel || !m_DraggablePanel->GetPanel()) return;
    m_DraggablePanel->ResetFinishedFit();
    // Brings the remembered centre up to the panel's present place, so that it does not keep the
    // value from before the jump.
    const Vector4 clip = ClipNow();
    m_OldClipCenter = m_eScrollType == ScrollType::eHorizontal ? clip.x : clip.y;
}

// With four directions, rows 0 and 1 give -1, rows 2 to 5 give directions 0 to 3, and rows 6 and 7
// give -1 again.
int CastleBuildingRotationList::RotationOfRow(int row) const {
    return row >= DUMMY_OBJECT_NUM && row < m_iMaxRotation + DUMMY_OBJECT_NUM ? row - DUMMY_OBJECT_NUM : -1;
}

void CastleBuildingRotationList::RefreshCells() {
    const float gridWidth = m_BuildingObject ? m_BuildingObject->GetGridWidth() : 1;
    for (int i = 0; i < static_cast<int>(m_CellArray.size()); ++i) {
        if (!m_CellArray[i]) continue;
        const int row = m_CurrentLoopNum + i;
        const int rotation = RotationOfRow(row);
        // There are more cells than visible places, so the last can run past the end: with four
        // directions at loop number 3, cell 5 asks for row 8 of rows 0 to 7 and is hidden.
        const bool inStrip = row < m_iMaxRotation + 2 * DUMMY_OBJECT_NUM;
        const BuildingTexture* texture = rotation >= 0 && rotation < static_cast<int>(m_BuindingTextureList.size())
                                             ? &m_BuindingTextureList[rotation]
                                             : nullptr;
        m_CellArray[i]->SetDisp(inStrip, inStrip ? m_BuildingElement.get() : nullptr, gridWidth, rotation, texture,
                                m_ScaleIcon);
    }
    // Comes after SetDisp, because UpdateDisp skips or styles a cell by the rotation it has just
    // been given.
    UpdateDisp();
}

void CastleBuildingRotationList::UpdateCell() {
    RefreshCells();
}

int CastleBuildingRotationList::GetNearestRotation() const {
    if (!m_BaseCell) return -1;
    const float base = m_BaseCell->Position().x;
    int nearest = -1;
    float best = 0;
    for (const auto& cell : m_CellArray) {
        if (!cell || !cell->Object()->IsActive() || cell->GetRotation() < 0) continue;
        const float distance = std::abs(cell->Object()->Position().x - base);
        // The strict comparison keeps the earlier cell when two are equally far from the base.
        if (nearest < 0 || distance < best) {
            nearest = cell->GetRotation();
            best = distance;
        }
    }
    return nearest;
}

void CastleBuildingRotationList::TurnToNearest() {
    if (!m_BuildingObject) return;
    const int nearest = GetNearestRotation();
    // Runs with each UpdateDisp, so the building is touched only when the middle direction differs
    // from its present one.
    if (nearest >= 0 && nearest != static_cast<int>(m_BuildingObject->GetChipState())) {
        m_BuildingObject->NextChipState(static_cast<eConnectChipItem>(nearest));
    }
}

void CastleBuildingRotationList::UpdateDisp() {
    if (m_BaseCell) {
        const float base = m_BaseCell->Position().x;
        for (size_t i = 0; i < m_CellArray.size(); ++i) {
            const auto& cell = m_CellArray[i];
            if (!cell || cell->GetRotation() < 0) continue;
            const float t = std::abs(base - cell->Object()->Position().x);
            // A length of zero counts as fully away, which avoids dividing by zero. At the base
            // the alpha is 0.5 + 0.5 = 1 and the scale 1.5; halfway along each length they are
            // 0.75 and 1.25; from the full length on, 0.5 and 1.
            const float alphaShare = m_fMinAlphaLength > 0 ? std::min(t / m_fMinAlphaLength, 1.0f) : 1.0f;
            const float scaleShare = m_fMinScaleLength > 0 ? std::min(t / m_fMinScaleLength, 1.0f) : 1.0f;
            cell->SetAlpha(CELL_BASE_ALPHA + LERP_ALPHA * (1 - alphaShare));
            if (i < m_ScaleButtonArray.size() && m_ScaleButtonArray[i]) {
                const float s = CELL_BASE_SCALE + LERP_SCALE * (1 - scaleShare);
                const float z = m_ScaleButtonArray[i]->LocalScale().z;
                m_ScaleButtonArray[i]->SetLocalScale({s, s, z});
            }
        }
    }
    TurnToNearest();
    if (m_BuildingObject && BuildingUtil::IsBuildLimit(m_BuildingObject->GetID())) SetLimit(m_BuildingObject->GetID());
}

void CastleBuildingRotationList::SetLimit(BuildingParam::eID id) {
    if (!m_LabelBuildLimit) return;
    // Without a town instance this stays empty and the limit is worked out as if nothing were
    // registered.
    std::vector<BuildingParam::eID> registered;
    if (auto town = CastleMainManager::Instance) {
        for (const auto& entry : town->GetBuildingObjectList().GetRegisterGridList()) {
            if (entry.m_BuildingObject) registered.push_back(entry.m_BuildingObject->GetID());
        }
    }
    const int limit = UserDataManager::Instance().GetBuildingLockManager().GetBuildLimit(id, registered);
    m_LabelBuildLimit->SetText(std::to_string(limit));
    m_LabelBuildLimit->SetColor(limit < 1 ? kRed : kWhite);
}

void CastleBuildingRotationList::OnClickRotation(Ref<SceneObject> go) {
    // Raised before the checks, so a tap that turns nothing is reported as well.
    m_isGetCallBack = true;
    const auto found = std::find(m_ButtonArray.begin(), m_ButtonArray.end(), go);
    if (found == m_ButtonArray.end() || !m_BuildingObject) return;
    // Buttons and cells are paired by index, so both arrays must be bound in the same order.
    const auto index = static_cast<size_t>(found - m_ButtonArray.begin());
    if (index >= m_CellArray.size() || !m_CellArray[index]) return;
    const int d = m_CellArray[index]->GetRotation();
    if (d >= 0 && d <= m_MaxLoopNum && d != static_cast<int>(m_BuildingObject->GetChipState())) {
        m_BuildingObject->NextChipState(static_cast<eConnectChipItem>(d));
        // Follows the turn because it reads the direction to scroll to from the building's data.
        InitRotation();
    }
}

void CastleBuildingRotationList::OnPressRotation([[maybe_unused]] Ref<SceneObject> go) {
    if (m_DraggablePanel && m_DraggablePanel->IsStartFit()) m_DraggablePanel->FitOff();
}

void CastleBuildingRotationList::OnReleaseRotation([[maybe_unused]] Ref<SceneObject> go) {}

}  // namespace tw
