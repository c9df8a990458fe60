#include "game/friends/BalloonRowLift.h"

#include "engine/SceneObject.h"
#include "game/friends/FriendTableBalloonController.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

void BalloonRowLift::Update(FriendTableBalloonController& balloon, const Ref<UIDraggablePanel>& list) {
    if (!list) return;
    Lift(balloon, *list);
    Lower(balloon, *list);
}

// The list holds still while it is lifted, or it would spring back into its bounds, as a list pulled past its end does
// once the finger has gone.
void BalloonRowLift::Lift(FriendTableBalloonController& balloon, UIDraggablePanel& list) {
    const Ref<SceneObject> row = std::exchange(m_Row, Ref<SceneObject>());
    const Ref<SceneObject> space = list.Object()->Parent();
    if (!row || !space || !balloon.IsTweening()) return;
    const Vector3 at = row->Position();
    const float lowest = balloon.LowestWorldPosY();
    if (at.y >= lowest) return;
    const Vector3 lift = space->InverseTransformPoint({at.x, lowest, at.z}) - space->InverseTransformPoint(at);
    if (m_Lift == Vector3(0)) m_bListWasEnabled = list.IsEnabled();
    list.SetEnabled(false);
    list.MoveRelative(lift);
    m_Lift += lift;
    m_Resets = list.ResetCount();
    balloon.SetWorldPosY(row->Position().y);
}

void BalloonRowLift::Lower(const FriendTableBalloonController& balloon, UIDraggablePanel& list) {
    if (m_Lift == Vector3(0)) return;
    const auto state = balloon.GetWindowState();
    if (state != CommonWindowController::eWindowState::eClose &&
        state != CommonWindowController::eWindowState::eClosing)
        return;
    const Vector3 lift = std::exchange(m_Lift, Vector3(0));
    // A list laid out again since stands where its set-up put it, and takes touches as that decided.
    if (list.ResetCount() != m_Resets) return;
    list.MoveRelative(-lift);
    list.SetEnabled(m_bListWasEnabled);
}

}  // namespace tw
