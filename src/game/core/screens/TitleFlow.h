#pragma once

#include "engine/Component.h"

namespace tw {

/// What the title's scene manager needs of the title flow, TitleMainManager, which derives from this and sets Instance
/// when its object wakes.
class TitleFlow : public Component {
    COMPONENT(TitleFlow, Component);

public:
    /// The move state that asks for the castle.
    static constexpr int MOVE_CASTLE = 2;

    /// Empty until the scene "AddTitle" is loaded, and again once its object is destroyed.
    static inline Ref<TitleFlow> Instance;

    /// Starts the flow from its first state.
    virtual void Setup() = 0;
    /// One step of the flow, once a frame.
    virtual void UpdateMain() = 0;
    /// 0 while the title runs, MOVE_CASTLE once the loading animation covers the screen, -1 after Delete.
    virtual int GetMoveState() const = 0;
    virtual void Delete() = 0;
};

}  // namespace tw
