#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

class Sprite;

/// The lines of the usable cells, coloured for the background and the time of day. Its object sits at the corner of
/// the background picture, so that it works in the picture's pixels.
class GridLineController : public Component {
    COMPONENT(GridLineController, Component);

public:
    static constexpr Color COLOR_DEFAULT{0.3254902f, 0.54509807f, 0.0627451f, 1};
    /// The width of a line.
    static constexpr float LINE_WIDTH = 0.8f;

    void Setup(int vCurrentGridNum, int vMasterGridNum, int wCurrentGridNum, int wMasterGridNum, Vector3 vAxis,
               Vector3 wAxis, Vector3 posOrigin);
    /// Draws the lines of a centred square of v × w cells.
    void ChangeCurrentGridNum(int vGridNum, int wGridNum);
    void SetLineColor(Color color);
    void SetCastleLineColor(int bgID);
    void Disp();
    void Hide();

private:
    void PlaceLine(int index, Vector3 at, Vector3 along, float length);

    Ref<SceneObject> m_RootObject;
    std::vector<Ref<Sprite>> m_SpriteLineArray;
    Vector3 m_VAxis{0};
    Vector3 m_WAxis{0};
    Vector3 m_PosOrigin{0};
    int m_VCurrentGridNum = 0;
    int m_VMasterGridNum = 0;
    int m_WCurrentGridNum = 0;
    int m_WMasterGridNum = 0;
};

}  // namespace tw
