/*
 * Lets one tween drive many: the master hands its factor to each slave in its list, and the slaves
 * blend from `from` to `to` and write the result to their own object or its tree.
 */
#include "widgets/Panel.h"
#include "widgets/Tweens.h"
#include "widgets/Widget.h"

namespace tw {

DEFINE_COMPONENT(MaltiTweenSlave) {}
DEFINE_COMPONENT(MaltiTweenMaster) {
    SETTINGS(m_SlaveAllay);
}
DEFINE_COMPONENT(MaltiTweenAlpha) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(MaltiTweenPosition) {
    SETTINGS(from, to);
}
DEFINE_COMPONENT(MaltiTweenScale) {
    SETTINGS(from, to);
}

void MaltiTweenMaster::OnUpdate(float factor, bool) {
    for (const Ref<MaltiTweenSlave>& slave : m_SlaveAllay) {
        // Empty entries in the list are passed over.
        if (slave) slave->OnUpdate(factor);
    }
}

void MaltiTweenAlpha::OnUpdate(float factor) {
    const float alpha = Lerp(from, to, factor);
    // A panel fades the whole tree with its own; without one, each widget fades by itself.
    if (GetComponent<Panel>()) {
        for (const Ref<Panel>& panel : Object()->GetComponentsInChildren<Panel>(Search::IncludeInactive)) {
            panel->SetAlpha(alpha);
        }
        // The widgets' own alphas stay as they are on this path, while the one below overwrites
        // them.
        return;
    }
    for (const Ref<Widget>& widget : Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive)) {
        widget->SetAlpha(alpha);
    }
}

// The factor is not clamped here: from 0 to 10, 0.25 gives 2.5 and 1.1 overshoots to 11.
void MaltiTweenPosition::OnUpdate(float factor) {
    Object()->SetLocalPosition(from * (1 - factor) + to * factor);
}

void MaltiTweenScale::OnUpdate(float factor) {
    Object()->SetLocalScale(from * (1 - factor) + to * factor);
}

}  // namespace tw
