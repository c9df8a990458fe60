// The commander detail panel as the screens that come before the card screens reach it.
#pragma once

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/CardData.h"

namespace tw {

/// What a screen below the card screens needs of the full-screen commander detail, CommanderDetailController, which
/// derives from this and sets Instance when its object wakes: the gacha's result opens it for a drawn commander.
class CommanderDetailView : public Component {
    COMPONENT(CommanderDetailView, Component);

public:
    /// Empty while the castle scene is not loaded.
    static inline Ref<CommanderDetailView> Instance;

    /// Fills the panel with a commander and shows it; its pictures load while it is up.
    virtual void ShowCommander(const CardPtr& card) = 0;
    /// The same with a copy of a picture of the commander that the caller has loaded; none loads it anew.
    virtual void ShowCommanderWithPicture(const CardPtr& card, AssetTicket picture) = 0;
    /// True once, on the frame after the player pressed the panel's back button.
    virtual bool ReadBack() = 0;
    /// Hides the panel and lets its pictures go.
    virtual void HideCommander() = 0;
    /// Answers as the back button does, so that the panel's owner closes it.
    virtual void PressBack() = 0;
};

}  // namespace tw
