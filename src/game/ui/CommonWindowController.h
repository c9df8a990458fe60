#pragma once

#include "engine/Component.h"

namespace tw {

/// The base of every window: its open and close states, and the hooks that a window calls at fixed points of them.
/// The window's root carries at least one tweener of group 90 that reports both of its ends to OnTweenEnd; without one
/// the window stays opening or closing. A window shows no dimmer and keeps no answer; the screen does both.
///
/// A window switches its object off in its first update, so it is authored active and opened only after that frame.
class CommonWindowController : public Component {
    COMPONENT(CommonWindowController, Component);

public:
    enum class eWindowState { eClose, eInitOpening, eStartOpening, eOpening, eOpen, eClosing };

    static constexpr int kTweenGroup = 90;

    /// While closed, or closing (whose close then ends at once with JustClose): switches the object on, calls
    /// BeforeOpen, and plays the open tween two updates later.
    virtual void Open();
    /// Only while open: plays the close tween and then calls BeforeClose.
    void Close();
    /// The same from any state, also a closed one; test the state first, since the tween of an inactive window never
    /// ends and leaves it closing.
    void ForceClose();
    /// Plays the close tween but counts as closed at once, with both hooks. The object stays on.
    void ForceCloseOnClosed();
    /// Closes without a tween, with both hooks, and switches the object off.
    void CloseImmediate();
    /// Puts the open tween back to its start and switches the object off, calling no hook.
    void Reset();
    /// Where the group-90 tweener reports its end, in either direction.
    void OnTweenEnd();

    eWindowState GetWindowState() const { return m_WindowState; }
    /// In every state but eClose.
    bool isOpen() const { return m_WindowState != eWindowState::eClose; }
    bool IsTweening() const;

protected:
    /// Each update except the two between Open and the open tween, also while opening and closing.
    virtual void UpdateMain() {}
    /// Called while the state is still eClose, with the object on.
    virtual void BeforeOpen() {}
    virtual void JustOpen() {}
    virtual void BeforeClose() {}
    virtual void JustClose() {}

    void Start() override;
    void Update() override;

    eWindowState m_WindowState = eWindowState::eClose;
    bool m_bInitialized = false;
    /// When set, the first update also shrinks the window to nothing, for the open tween to grow it.
    bool m_bZeroClear = true;

private:
    void Initialize();
    void PlayOpenTween();
    void PlayCloseTween(bool byClose);
};

ENUM_NAMES(CommonWindowController::eWindowState, eClose, eInitOpening, eStartOpening, eOpening, eOpen, eClosing);

/// Whether the town or the battle screen is up. The tween helpers of the two screens differ: the town's reach the
/// window's own object only, the battle's its whole tree.
bool IsCastleScreenRunning();
bool IsBattleScreenRunning();

}  // namespace tw
