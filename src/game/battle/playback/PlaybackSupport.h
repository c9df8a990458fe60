// What the playback steps share: handles on units, the steps that a step runs itself, and small readings.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleMainManager;
class BattleMapData;
class BattleUnit;

/// A unit as a step holds it: it reads as missing once the battle's units are deleted.
using UnitHandle = std::weak_ptr<BattleUnit>;
UnitHandle HandleOf(BattleUnit* unit);

/// Runs a step that another step owns and drives; true once it has finished. No step counts as finished.
bool RunInner(const ProcessPtr& step);

/// The scroll that brings a cell to a point of the screen, given as fractions of its width and height.
ProcessPtr MakeGridFocus(GridCell cell, float xOffset = 0.5f, float yOffset = 0.25f, float wait = 0.25f);
/// The zoom of the board to a scale.
ProcessPtr MakeGridScaling(float scale);

/// The board panel's position now, and the one that brings what the screen shows at `shown` to `wanted` (both in
/// screen pixels). Without a board both are where the panel stands.
Vector2 BoardPan();
Vector2 BoardPanPlacing(Vector2 shown, Vector2 wanted);
/// How far, in screen pixels, a walking unit shown at `shown` (from the lower left) stands from where the view keeps
/// it: across, from the nearer edge of the screen's middle third (nothing inside it); up, from a third of the height.
Vector2 FollowShift(Vector2 shown, Vector2 screen);
/// Slides the board panel to `pos`; its clip moves the other way, so the visible window stays put.
void SetBoardPan(Vector2 pos);

/// The middle of the units' bounding box, in whole cells.
GridCell GroupCentre(const BattleMapData& map, const std::vector<BattleUnit*>& units);

/// Frame units: each frame adds the time scale once, at 30 frames a second.
float FrameUnits();

/// The facing of a move from one cell to the next: eRT is +x, eLT +y, eLB -x and eRB -y.
eDirection FacingTowards(GridCell from, GridCell to);

/// A tutorial runs, which fixes some timings and pauses the queue where it explains.
bool IsTutorial();

/// What ending a unit's ambush changes in its status: it is no longer hidden, and its ambush records go. The
/// message, the reveal and the sound are the presentation's.
void EndAmbush(BattleUnit& unit);

/// The first of the local player's own units, or null.
BattleUnit* FirstPlayerUnit();

/// The units that the handles still hold, in order.
std::vector<BattleUnit*> Units(const std::vector<UnitHandle>& handles);

/// A piece of flow code as a step, named for diagnostics. It is bound to the controller and does nothing once the
/// controller is gone.
ProcessPtr MakeCallback(std::string name, std::function<void(BattleMainManager&)> code);

/// The battle controller that the steps play on.
BattleMainManager& Manager();

}  // namespace tw
