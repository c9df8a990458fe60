#pragma once

#include "game/ui/TickConfirmWindow.h"

namespace tw {

class Label;

/// The warning before a deck goes on to its next route or comes back, with a tick box to be spared it. The reward
/// sequence waits while it is up; the game itself does not raise it today.
class SearchConfirmWindow : public TickConfirmWindow {
    COMPONENT(SearchConfirmWindow, TickConfirmWindow);

public:
    enum class OpenType { eContinue = 0, eReturn = 1 };

    static inline Ref<SearchConfirmWindow> Instance;

    /// The warning, the question and the tick box's caption for going on or for coming back.
    void SetupText(OpenType type);
    bool IsCheckedSearchWarning() const { return IsChecked(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Label> m_LabelWarning;
    Ref<Label> m_LabelConfirm;
    Ref<Label> m_LabelCheckBox;
};

}  // namespace tw
