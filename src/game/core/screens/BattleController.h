#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Atlas;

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
};

}  // namespace tw
