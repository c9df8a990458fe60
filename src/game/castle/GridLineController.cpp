/*
 * Draws the town's grid from a fixed pool of line sprites. Setup collects the sprites and stores
 * the axes, then ChangeCurrentGridNum moves the root and lays out as many lines as the size needs.
 * Colour is applied to the whole pool, hidden lines included, so it survives a change of size.
 */
#include "game/castle/GridLineController.h"

#include <cmath>

#include "game/castle/CastleBGManager.h"
#include "game/core/LocalClock.h"
#include "game/master/BGParam.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

Color ToColor(glm::vec4 v) {
    return {v.r, v.g, v.b, v.a};
}

}  // namespace

DEFINE_COMPONENT(GridLineController) {
    BINDS(m_RootObject);
}

void GridLineController::Setup(int vCurrentGridNum, int vMasterGridNum, int wCurrentGridNum, int wMasterGridNum,
                               Vector3 vAxis, Vector3 wAxis, Vector3 posOrigin) {
    // The sprites are collected and given the default colour only once; a later Setup keeps the
    // current colour.
    if (m_SpriteLineArray.empty() && m_RootObject) {
        m_SpriteLineArray = m_RootObject->GetComponentsInChildren<Sprite>(Search::IncludeInactive);
        SetLineColor(COLOR_DEFAULT);
    }
    m_VAxis = vAxis;
    m_WAxis = wAxis;
    m_PosOrigin = posOrigin;
    m_VMasterGridNum = vMasterGridNum;
    m_WMasterGridNum = wMasterGridNum;
    ChangeCurrentGridNum(vCurrentGridNum, wCurrentGridNum);
}

// An index past the pool is skipped, so a grid larger than the pool loses its last lines. A grid
// of 30 by 30 needs 62 sprites.
void GridLineController::PlaceLine(int index, Vector3 at, Vector3 along, float length) {
    if (index >= std::ssize(m_SpriteLineArray)) return;
    SceneObject& line = *m_SpriteLineArray[index]->Object();
    line.SetActive(true);
    line.SetLocalPosition(at);
    line.SetLocalScale({LINE_WIDTH, length, 0});
    // Turn the sprite's up direction onto the axis.
    line.SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(-along.x, along.y))});
}

// The root moves by half the unused cells along each axis: 20 of 30 cells shift it by 5, and 25 of
// 30 by 2, since the division drops the remainder.
void GridLineController::ChangeCurrentGridNum(int vGridNum, int wGridNum) {
    m_VCurrentGridNum = vGridNum;
    m_WCurrentGridNum = wGridNum;
    if (m_RootObject) {
        m_RootObject->SetLocalPosition(m_PosOrigin + m_VAxis * static_cast<float>((m_VMasterGridNum - vGridNum) / 2) +
                                       m_WAxis * static_cast<float>((m_WMasterGridNum - wGridNum) / 2));
    }
    // Hiding all lines first keeps those of a larger grid from staying behind.
    for (const Ref<Sprite>& line : m_SpriteLineArray) line->Object()->SetActive(false);
    const float vLength = glm::length(m_VAxis) * static_cast<float>(vGridNum);
    const float wLength = glm::length(m_WAxis) * static_cast<float>(wGridNum);
    // A row of n cells has n + 1 borders, hence the inclusive loops. For 20 by 20, the lines along
    // V take indices 0 to 20 and those along W 21 to 41.
    for (int i = 0; i <= wGridNum; ++i) PlaceLine(i, m_WAxis * static_cast<float>(i), m_VAxis, vLength);
    for (int i = 0; i <= vGridNum; ++i) PlaceLine(wGridNum + 1 + i, m_VAxis * static_cast<float>(i), m_WAxis, wLength);
}

void GridLineController::SetLineColor(Color color) {
    for (const Ref<Sprite>& line : m_SpriteLineArray) line->SetColor(color);
}

// An unknown background, or a time of day that is neither day nor night, leaves the current colour
// in place.
void GridLineController::SetCastleLineColor(int bgID) {
    const auto row = BGParam::Get(bgID);
    if (!row) return;
    const LocalClock::eDayState state = CastleBGManager::DayState();
    if (state == LocalClock::eDayState::eDay) SetLineColor(ToColor(row->m_GridColorDay));
    if (state == LocalClock::eDayState::eNight) SetLineColor(ToColor(row->m_GridColorNight));
}

void GridLineController::Disp() {
    Object()->SetActive(true);
}

void GridLineController::Hide() {
    Object()->SetActive(false);
}

}  // namespace tw
