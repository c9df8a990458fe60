#include "game/cards/UnitEditGearListController.h"

#include <algorithm>

#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(UnitEditGearListController) {
    SETTINGS(m_CellHeight, m_CellMaxPerLine, m_cellWidth, m_origin);
}

void UnitEditGearListController::SetUp(eSortState sortState) {
    UnitEditGearListSort::LoadCaptions();
    m_SortState = sortState;
    m_GearList.clear();
    for (const GearPtr& gear : UserDataManager::Instance().GetGearManager().GetAllGearArray()) {
        if (gear && gear->gearId <= UnitEditGearListSort::kLastListedGearID) m_GearList.push_back(gear);
    }
}

void UnitEditGearListController::Sort(eSortState state, bool keepScroll) {
    m_SortState = state;
    // The leader's wearable gear comes first while the deck editor shows the list.
    m_Sort.Sort(m_GearList, state, true);
    const int perLine = std::max(1, m_CellMaxPerLine);
    const auto cells = static_cast<int>(m_CellArray.size());
    for (int c = 0; c < cells; ++c) {
        m_CellArray[c]->SetLocalPosition({m_origin.x + m_cellWidth * static_cast<float>(c % perLine),
                                          m_origin.y - static_cast<float>((c / perLine) * m_CellHeight), 0});
    }
    if (keepScroll) m_DraggablePanel->backupPanel();
    const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    if (!keepScroll) m_DraggablePanel->ResetPosition();
    ListControlerLight::SetupRoop(static_cast<int>(m_GearList.size()), cells, m_CellHeight, perLine, m_CellHeight / 2,
                                  clip, ScrollType::eVertical);
    FillAll();
    m_DraggablePanel->InvalidateBounds();
    if (keepScroll) m_DraggablePanel->resumePanel();
}

void UnitEditGearListController::FillAll() {
    for (size_t c = 0; c < m_CellArray.size(); ++c) UpdateCell(static_cast<int>(c), GetDataIndex(static_cast<int>(c)));
}

void UnitEditGearListController::UpdateCell(int cellIndex, int dataIndex) {
    SceneObject& cell = *m_CellArray.at(cellIndex);
    const bool shown = dataIndex >= 0 && dataIndex < std::ssize(m_GearList);
    cell.SetActive(shown);
    if (!shown) return;
    const Ref<UnitEditIconGearListButtonController> icon = cell.GetComponent<UnitEditIconGearListButtonController>();
    const GearPtr& gear = m_GearList[dataIndex];
    icon->UpdateData(gear);
    icon->SetMarks(m_Sort.GetMarks(*gear, false));
}

GearPtr UnitEditGearListController::GetPushedButtonData(const Ref<SceneObject>& cell) const {
    const auto found = std::ranges::find(m_CellArray, cell);
    if (found == m_CellArray.end()) return nullptr;
    const int dataIndex = GetDataIndex(static_cast<int>(found - m_CellArray.begin()));
    return dataIndex >= 0 && dataIndex < std::ssize(m_GearList) ? m_GearList[dataIndex] : nullptr;
}

bool UnitEditGearListController::IsCellActive(const Ref<SceneObject>& cell) const {
    const GearPtr gear = GetPushedButtonData(cell);
    return gear && m_Sort.GetMarks(*gear, false).active;
}

}  // namespace tw
