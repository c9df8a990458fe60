// The few hooks that the core calls on screens of single features. Each screen derives from its interface here and
// sets Instance when its object wakes.
#pragma once

#include "engine/Component.h"

namespace tw {

/// The deck editor, UnitEditManager.
class DeckEditor : public Component {
    COMPONENT(DeckEditor, Component);

public:
    static inline Ref<DeckEditor> Instance;

    /// Puts the current page's deck and gear back as they were when editing began, unless that is not allowed now.
    virtual void RevertUnitFilledArray() = 0;
};

/// The sortie selection, BattleUnitSelectManager.
class SortieSelection : public Component {
    COMPONENT(SortieSelection, Component);

public:
    static inline Ref<SortieSelection> Instance;

    /// On a resume, ends a drag-to-swap and releases a held lord.
    virtual void OnApplicationPauseProc(bool pause) = 0;
};

/// The settings screen of the castle, GameSettingManager.
class SettingsScreen : public Component {
    COMPONENT(SettingsScreen, Component);

public:
    static constexpr int MOVE_CLOSE = 100;
    static constexpr int MOVE_RETURN = 101;

    /// Empty before its scene is loaded and after it has destroyed itself.
    static inline Ref<SettingsScreen> Instance;

    /// Fills the switches from the system record and asks the server for the battle settings.
    virtual void Setup() = 0;
    virtual void UpdateMain() = 0;
    /// -1, MOVE_CLOSE or MOVE_RETURN.
    virtual int GetMoveState() const = 0;
    /// Resets its move state to -1.
    virtual void Delete() = 0;
    /// True while it waits for input.
    virtual bool IsReturnTitleEnable() const = 0;
    /// Destroys its object and clears Instance.
    virtual void DestructForReturnTitle() = 0;
};

}  // namespace tw
