#pragma once

#include "engine/Component.h"

namespace tw {

/// What the common system and the data layer need of the town screen, CastleMainManager, which derives from this and
/// sets Instance when its object wakes.
class TownScreen : public Component {
    COMPONENT(TownScreen, Component);

public:
    /// Empty while the castle scene is not loaded.
    static inline Ref<TownScreen> Instance;

    /// Reverts an unconfirmed edit and finishes a construction in progress, so that the save holds no half edit.
    virtual void OnBeforeSave(bool bApplicationQuit) = 0;
    /// Around the save of a pause: closes range selections, and backs up and restores the road connections.
    virtual void OnPauseBegin() = 0;
    virtual void OnPauseEnd() = 0;
    /// The pause hooks of the open feature screens.
    virtual void OnAppricationPauseForCommonManage() = 0;
    /// Destroys all building objects of the town.
    virtual void OnApplicationQuitForCommonManage() = 0;
    /// Tears the town down and destroys its object, before a battle and on a return to the title: the next entry
    /// loads a town of its own, which lifts the loading cover once it stands.
    virtual void DestructForReturnTitle() = 0;
    /// Shows or hides the barrier that keeps touches off the town while a window of the data layer asks something.
    virtual void BlockTouches(bool) {}
};

}  // namespace tw
