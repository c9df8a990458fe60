/*
 * Holds back until the town reports its setup done, then sets up the bound page once and, if one
 * is found under the parent, the estate panel; from that frame on it runs the page's UpdateMain.
 */
#include "game/shop/ShopPreview.h"

#include "game/core/screens/TownScreen.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CastleMenuListController.h"

namespace tw {

DEFINE_COMPONENT(ShopPreview) {
    BINDS(m_Page);
    SETTINGS(m_State);
}

void ShopPreview::Update() {
    if (!m_bSetup) {
        const Ref<TownScreen> town = TownScreen::Instance;
        if (!town || !town->IsSetupEnd()) return;
        m_Page->Setup(m_State);
        // The estate panel beside the page, which the hub would fill.
        if (const Ref<SceneObject> parent = Object()->Parent()) {
            if (const auto panel = parent->GetComponentInChildren<CastleEstateDispController>()) panel->Setup();
        }
        m_bSetup = true;
    }
    m_Page->UpdateMain();
}

}  // namespace tw
