#pragma once

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;

/// Shows how much must be downloaded before bundles are fetched. The answer stays readable while the window is open;
/// the caller polls it and closes the window itself.
class DownloadConfirmWindow : public CommonWindowController {
    COMPONENT(DownloadConfirmWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eYes, eNo, eClose };

    static inline Ref<DownloadConfirmWindow> Instance;

    DownloadConfirmWindow() { m_bZeroClear = true; }

    /// `size` in KiB, shown in MB with one decimal, halves rounded up.
    void SetSize(int size);
    /// The answer while the window is open, otherwise eNone. Reading does not clear it.
    eAnswerState GetAnswerState() const;
    void OnButtonYes();
    void OnButtonNo();
    void OnButtonBack();

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_labelSizeR;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

}  // namespace tw
