#pragma once

#include <string>

#include "game/battle/view/BattleObject.h"

namespace tw {

class Label;
namespace RDHTypes {
struct TowerData;
}

/// A tower that a side builds during a battle. It is built from a tower record, counts down its construction turns,
/// shows the ground under it as an occupied tower platform while it stands, and can be hidden.
class BattleBuildingObject : public BattleObject {
    COMPONENT(BattleBuildingObject, BattleObject);

public:
    static constexpr const char* IconSpriteName_eastHead = "UI_icon_reader_red";
    static constexpr const char* IconSpriteName_westHead = "UI_icon_reader_blue";
    static constexpr const char* IconSpriteName_eastTower = "UI_icon_yagura_red";
    static constexpr const char* IconSpriteName_westTower = "UI_icon_yagura_blue";
    static constexpr const char* IconSpriteName_NeutralTower = "UI_icon_yagura_green";

    /// The values of `belonging` for the two sides.
    static constexpr int kEast = 1;
    static constexpr int kWest = 2;

    int HP = 0;
    int maxHP = 0;
    /// -1 while no count is given.
    int buildRemain = -1;
    int kind = 0;
    /// 1 east, 2 west, anything else neutral.
    int belonging = 0;

    /// Takes over a tower record, whose -1 fields keep the building's own values, and stands the building on its
    /// cell. True when it is finished.
    bool Build(const RDHTypes::TowerData& td);
    /// Shows the building as the player places it: tinted, untouchable, under construction.
    void PreBuild();
    /// Shows the building as under construction.
    void BuildBase();
    void BuildImmediate() override;
    bool IsBuildingFinished() const { return m_State != eState::UnderConstruction; }
    /// The building goes over to a side (1 east, 2 west) and, once finished, shows that side's picture.
    void ChangeBelonging(int side);
    /// Shows the chip under the building as an occupied or a free tower platform; the map itself keeps its kind.
    void UpdateMapChip(bool build);

    bool hidden() const { return hiddenRequest; }
    /// Showing takes effect at once, hiding in the next frame.
    void setHidden(bool hidden);

    void Relocation() override;
    void SetupDepth() override;

    void SetLabel(Ref<Label> label) { m_LabelLastTime = std::move(label); }
    void SetUnderConstructionTextureName(std::string name) { m_underConstructionTextureName = std::move(name); }
    void SetEastTextureName(std::string name) { m_eastTextureName = std::move(name); }
    void SetWestTextureName(std::string name) { m_westTextureName = std::move(name); }

protected:
    void AfterSetUp(int id) override;
    void Update() override;

private:
    void ShowUnderConstruction(Color tint);
    /// The finished picture of the side that holds the building.
    void ShowSidePicture();
    void Show(bool shown);
    /// The count of turns matters only while the building is going up.
    void ShowTurnsLeft(bool shown);

    Ref<SceneObject> m_Gage;
    Ref<Label> m_LabelLastTime;
    std::string m_underConstructionTextureName;
    Color m_prebuildColor = Color::FromBytes(128, 128, 0);
    std::string m_eastTextureName;
    std::string m_westTextureName;
    bool hiddenRequest = false;
    bool m_shown = true;
};

}  // namespace tw
