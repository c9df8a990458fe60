// Brings a tapped row of a list of players within reach of the action balloon's first button. Below the balloon's
// lowest place a tap beside the row would meet another of its buttons, and some of those act at once (拒否, a
// letter's 削除, 盟友申請). The list is lifted while the balloon stands and lowered once it has gone.
#pragma once

#include <utility>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace tw {

class FriendTableBalloonController;
class SceneObject;
class UIDraggablePanel;

class BalloonRowLift {
public:
    /// The row whose balloon is opening. The lift itself waits for the next Update, a frame on, while the balloon is
    /// still too small to be seen; a row that the balloon can stand beside is left where it is.
    void Aim(Ref<SceneObject> row) { m_Row = std::move(row); }
    /// Once a frame, with the balloon and the list of the rows: lifts the list for the aimed row, and lowers it once
    /// the balloon has closed. A list laid out again in between stays where its set-up put it.
    void Update(FriendTableBalloonController& balloon, const Ref<UIDraggablePanel>& list);

private:
    void Lift(FriendTableBalloonController& balloon, UIDraggablePanel& list);
    void Lower(const FriendTableBalloonController& balloon, UIDraggablePanel& list);

    Ref<SceneObject> m_Row;
    /// How far the list stands lifted, its resets when it was, and whether it took drags before.
    Vector3 m_Lift{0};
    int m_Resets = 0;
    bool m_bListWasEnabled = true;
};

}  // namespace tw
