#pragma once

#include "widgets/Button.h"

namespace tw {

/// A button that shows its `mark` object while it is checked. Boxes with the same `group` object are radio buttons.
class CheckBox : public Button {
    COMPONENT(CheckBox, Button);

public:
    bool IsChecked() const { return m_checked; }
    /// A change is reported to the `change` handler, with this box.
    void SetChecked(bool checked);

    void FinishLoading() override;

private:
    void Toggle();

    bool m_checked = false;
    Ref<SceneObject> m_mark;
    Ref<SceneObject> m_group;
    Handler m_change;
};

}  // namespace tw
