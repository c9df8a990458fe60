// A battle board without a map: the grid and its layers as the battle scene has them, for the pieces that stand on it.
#pragma once

#include "engine/Scenes.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/battle/view/BattleObject.h"
#include "game/rules/turn/RulesFixture.h"
#include "widgets/Driving.h"

namespace tw {

class BoardFixture : public RulesFixture, public Driving {
protected:
    BoardFixture() {
        const Ref<SceneObject> root = Scenes::LoadText("BoardFixture", kBoard);
        Frames();
        grid = root->FindRecursive("Grid")->GetComponent<BattleGridManager>();
        grid->Setup(kSize, kSize, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        // The chips' scale is the process's, left by whichever board came last; the battle sets it with the grid.
        root->FindRecursive("Chips")->GetComponent<BattleMapChipManager>()->Setup(
            kSize, kSize, BattleUtil::kDefaultMapScale, BattleUtil::kDefaultMapChipScale);
        BattleObject::s_Grid = grid;
        layer = root->FindRecursive("Builder");
    }

    Ref<BattleGridManager> grid;
    /// The board's object layer, where the units stand.
    Ref<SceneObject> layer;

private:
    static constexpr std::string_view kBoard = R"(
<UIRoot name="Root" layer="16">
  <Object name="Chips" script="BattleMapChipManager"/>
  <Object name="Grid" script="BattleGridManager">
    <Panel name="View" bind="m_RistrictPanel" script="UIDraggablePanel" clipping="Hard" clip="0 0 1138 640"
           drag="1 1 0" restrictWithinPanel="false" wheelStep="0" touchArea="false">
      <Object name="ZoomRoot" bind="m_zoomRoot">
        <Object name="BGScaleRoot" bind="m_bgScaleRoot">
          <Object name="Builder" script="BattleObjectBuilder"/>
        </Object>
      </Object>
    </Panel>
  </Object>
</UIRoot>)";
};

}  // namespace tw
