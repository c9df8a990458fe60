#pragma once

#include "engine/Component.h"
#include "game/ui/CastleListState.h"

namespace tw {

class CastleMenuListController;

/// Lets the driver look at a shop page over the town before the hub window can open it: once the town stands, it
/// sets the page up for its list state, fills the estate panel beside it, and runs the page each frame, as the hub
/// would. Only the preview scenes hold it.
class ShopPreview : public Component {
    COMPONENT(ShopPreview, Component);

protected:
    void Update() override;

private:
    CastleList::eState m_State = CastleList::eState::eShopMeal;
    Ref<CastleMenuListController> m_Page;
    bool m_bSetup = false;
};

}  // namespace tw
