// The panel over an ally's town during a visit from the ally table or the applications: the visited player's row,
// arrows to the previous and next row of that list, and the balloon of what can be done with him from here. The town
// screen drives it; its relation requests change the shared records and the list page's rows.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Component.h"
#include "game/api/records/Social.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class FriendTableBalloonController;
class FriendTableCellController;
class FriendTableListController;
struct RDHBase;

class FriendCastle : public Component {
    COMPONENT(FriendCastle, Component);

public:
    enum class State {
        eNone = -1,
        eMain,
        eBalloon,
        eCommanderDetail,
        eWaitMailSend,
        eMailSend,
        eFriendDeleteError,
        eFriendDeleteConfirm,
        eWaitFriendCancel,
        eWaitFriendPropose,
        eWaitFriendWithDraw,
        eWaitFriendAccept,
        eWaitFriendDecline,
        eErrorDialog,  ///< A refusal, or the word that a proposal went, until it is read.
    };

    /// Takes the list page's selected row, fills the cell, sets the arrows. With `bReturn`, when the town is rebuilt
    /// after another screen, the visited record stays: the selected index may have moved since.
    void Initialize(bool bReturn = false);
    void DisableArrow();
    State GetState() const { return m_eState; }
    bool IsMailSend() const { return m_eState == State::eMailSend; }
    void ResetState() { m_eState = State::eNone; }
    void ResetMainState() { m_eState = State::eMain; }
    void enableCastle(bool enable);
    /// Tells whether the town behind stands idle in the ally's town. The row answers a tap only then: what its
    /// balloon asks of the town, a letter above all, is carried out by that idle step, and a town that shows the view
    /// alone, waits on a tween or shows a building never would.
    void SetTownIdle(std::function<bool()> idle) { m_TownIdle = std::move(idle); }

    const std::shared_ptr<RDHTypes::Friendship>& getCurrentFriendShip() const { return m_SelectFriendShip; }
    int getCurrentPlayerId() const { return m_SelectFriendShip ? m_SelectFriendShip->playerId : 0; }
    /// The index of the row that follows `index` when that row leaves a list of `remaining` rows.
    static int IndexAfterRemoval(int index, int remaining);
    /// Whether the arrows show for a list of `count` rows with row `index` visited.
    static bool HasPrevious(int count, int index) { return count != 0 && index > 0; }
    static bool HasNext(int count, int index) { return count != 0 && count != index && count != index + 1; }

    void OnClickButton(Ref<SceneObject> cell);
    void OnLongTouchIcon(Ref<SceneObject> icon);

protected:
    void Awake() override;
    void Update() override;

private:
    /// The town's anchors beside this panel (the way home, the like, the specialities and the view button) make way
    /// for the commander detail, and come back as they stood. Only then: the town's own tweens move them otherwise.
    void ShowTownAnchors(bool shown);
    FriendTableListController* Page() const;
    void updateCell();
    void updateArrow();
    void OpenCommanderDetail();
    void UpdateBalloon();
    void AskDelete();
    void Send(State wait);
    void Callback(RDHBase& reply, State wait);
    void RemoveFromPage(bool fromGlobal);
    void ProcessFriendAPIError(RDHBase& reply);

    State m_eState = State::eNone;
    std::vector<Ref<FriendTableCellController>> m_ButtonArray;
    Ref<FriendTableBalloonController> m_Balloon;
    Ref<SceneObject> m_TouchBlocker;
    /// The town's anchors that the commander detail hid.
    std::vector<Ref<SceneObject>> m_HiddenAnchors;
    Ref<SceneObject> m_PrevArrow;
    Ref<SceneObject> m_PrevRight;
    std::shared_ptr<RDHTypes::Friendship> m_SelectFriendShip;
    ScreenModal m_Modal;
    std::function<bool()> m_TownIdle;
};

}  // namespace tw
