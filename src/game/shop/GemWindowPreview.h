#pragma once

#include <array>

#include "engine/Component.h"
#include "game/shop/UseGemConfirmWindow.h"

namespace tw {

/// Lets the driver look at the gem window in each of its layouts before the screens that use the search and continue
/// layouts exist: it opens the window for a revived expedition, and once an answer has closed it, for a continued
/// battle and then for another deck. Only the preview scene holds it.
class GemWindowPreview : public Component {
    COMPONENT(GemWindowPreview, Component);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr std::array kShown{UseGemConfirmWindow::eDispState::eSearchRevive,
                                       UseGemConfirmWindow::eDispState::eBattleContinue,
                                       UseGemConfirmWindow::eDispState::eDeckLimitInclease};

    void OpenNext(UseGemConfirmWindow& window);

    size_t m_Next = 0;
    /// The preview names an expedition for the revive text when none is waiting for its reward, and forgets it after.
    bool m_bNamedSearch = false;
};

}  // namespace tw
