// One cell of the rotation strip: a building's picture in one direction over a plate, or an empty plate.
#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Sprite;
struct BuildingRow;

class CastleBuildingRotationCell : public Component {
    COMPONENT(CastleBuildingRotationCell, Component);

public:
    static constexpr Vector3 DEFAULT_LOCAL_POSITION{0, 0, -1};
    static constexpr float ADD_LOCAL_SCALE = 1.5f;
    static constexpr const char* DISABLE_BG = "size_test_64";
    static constexpr const char* ENABLE_BG = "UI_main_button_14";

    /// One direction's picture: the building at the turned building's level, its sprite and offset in the cell.
    struct Texture {
        int m_BuildingID = 0;
        std::string m_TextureName;
        int m_OffsetX = 0;
        int m_OffsetY = 0;
    };

    /// Shows direction `rotation` (-1 for an empty cell) with `texture` (none for an empty plate), sized by the
    /// building's cells and `fGridWidth`, larger buildings boosted by `scaleIcon`. A hidden cell keeps its contents.
    void SetDisp(bool bDisp, const BuildingRow* elem, float fGridWidth, int rotation, const Texture* texture,
                 float scaleIcon);
    /// The picture and the plate both take the picture's colour with this alpha.
    void SetAlpha(float fAlpha);
    int GetRotation() const { return m_iRotation; }

private:
    Ref<Sprite> m_BuildingSprite;
    Ref<Sprite> m_BuildingBG;
    int m_iRotation = -1;
};

}  // namespace tw
