#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/master/GridCell.h"

namespace tw {

class Atlas;
class BattleUnit;
class SceneObject;

/// What the battle manager and the common system need of the battle scene's controller, BattleMainManager, which
/// derives from this and sets Instance when its object wakes.
class BattleController : public Component {
    COMPONENT(BattleController, Component);

public:
    /// The move states that the battle manager acts on.
    static constexpr int MOVE_CASTLE = 3;
    static constexpr int MOVE_TITLE = 4;

    /// Empty before "BattleMaster" is loaded and after the controller has destroyed itself.
    static inline Ref<BattleController> Instance;

    /// Once for each battle, while the object is briefly active.
    virtual void Setup() = 0;
    virtual void UpdateMain() = 0;
    virtual void UpdateRebootButton() = 0;
    virtual void UpdateReboot() = 0;
    /// -1 for none, MOVE_CASTLE or MOVE_TITLE.
    virtual int GetMoveState() const = 0;
    /// Ends the running battle and releases its own tickets.
    virtual void Delete() = 0;
    /// Releases its battle atlases' textures, destroys its object and clears Instance.
    virtual void DestructForReturnTitle() = 0;
    /// Null takes the atlas away.
    virtual void SetAtlasMapChip00(std::shared_ptr<Atlas> atlas) = 0;
    virtual void SetAtlasUnit(std::vector<std::shared_ptr<Atlas>> atlases) = 0;
    /// Releases the textures of its two battle atlases, as the app quits.
    virtual void EmptyBattleAtlas() = 0;
    virtual bool IsReturnTitleEnable() const = 0;

    /// Whether its continue dialog is fully open; and that dialog's pause hook.
    virtual bool IsContinueWindowOpen() const = 0;
    virtual void OnContinueWindowPause(bool pause) = 0;
    /// Whether a turn is being played out: no replay runs and steps are still queued. Drawers take no touches then.
    virtual bool IsPlayingTurn() const = 0;
    /// The commanders whom the running battle favours, which the commander icons mark instead of the town's list.
    virtual const std::vector<int>& SPBushoList() const {
        static const std::vector<int> none;
        return none;
    }

    // ---- What the tutorial's battle lesson points at and waits for

    /// The controls that the lesson points at; each is the object that carries the touch.
    enum class eLessonControl {
        ThreeWayMark,
        AttackCommand,
        DecideCommand,
        AutoButton,
        SkillCommand,
        SkillUse,
        ResultNext
    };
    /// The player's units, and the enemy's by user id.
    virtual std::vector<BattleUnit*> LessonPlayerUnits() const { return {}; }
    virtual std::vector<BattleUnit*> LessonEnemyUnits() const { return {}; }
    /// The world place of a cell's middle, in the space that all UI cameras share; of a unit, its cell's.
    virtual Vector3 LessonCellWorld(GridCell /*cell*/) const { return {}; }
    /// Where the unit's figure stands, which takes the touch for the unit.
    virtual Vector3 LessonUnitWorld(const BattleUnit& /*unit*/) const { return {}; }
    /// Slides the board so that the cell comes to the screen's middle over `seconds`.
    virtual void LessonCenterOn(GridCell /*cell*/, float /*seconds*/) {}
    virtual bool LessonIsCentering() const { return false; }
    /// Empty while the control is not shown.
    virtual Ref<SceneObject> LessonControl(eLessonControl /*control*/) const { return {}; }
    /// No step of the battle's queue is left to play.
    virtual bool LessonIsIdle() const { return true; }
    /// The player's turn waits for his commands: no turn plays back and no replay runs.
    virtual bool LessonIsOwnTurn() const { return false; }
    /// The battle holds its step queue after a skill and after an automatic move, until the lesson lets it go on.
    virtual bool LessonIsPaused() const { return false; }
    virtual void LessonResume() {}
    /// The board's dragging, the grid's clip adjustment and the automatic clipping, which the lesson holds still.
    virtual void LessonSetBoardDrag(bool /*enabled*/) {}
    virtual void LessonSetNoClipAdjust(bool /*noAdjust*/) {}
    virtual void LessonSetAutoClip(bool /*enabled*/) {}
    /// The unit that the lesson's choice of a unit or of a target takes, whatever figure or cell of the circle is
    /// touched; none lets the board take the touched one.
    virtual void LessonSetUnitToPick(const BattleUnit* /*unit*/) {}
    /// The result window's display state: -1 while it is not open, 0 once its rewards are shown.
    virtual int LessonResultState() const { return -1; }
};

}  // namespace tw
