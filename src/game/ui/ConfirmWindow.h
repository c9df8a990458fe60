#pragma once

#include "game/ui/YesNoWindow.h"

namespace tw {

/// The shared yes/no window. A screen shows the dimmer, fills the window, opens it, reads GetAnswer every frame, and
/// closes the window itself once it has an answer:
///
///     ConfirmWindow::Instance->SetText(Msg::ConfirmSaveDataTransition);
///     ConfirmWindow::Instance->Open("UI_main_text_030");
///     ...
///     if (const auto answer = ConfirmWindow::Instance->GetAnswer(); answer != ConfirmWindow::eAnswer::eNone) ...
class ConfirmWindow : public YesNoWindow {
    COMPONENT(ConfirmWindow, YesNoWindow);

public:
    enum class eAnswer { eNone, eYes, eNo, eClose };

    /// The text's size, to which closing returns it.
    static constexpr Vector2 DEFAULT_TEXT_SIZE{26, 26};

    /// The last window created.
    static inline Ref<ConfirmWindow> Instance;

    /// While set, the request queue goes on with finished requests although this window is up. Closing clears it.
    bool enableWebRequest() const { return m_enableWebRequest; }
    void setEnableWebRequest(bool enable) { m_enableWebRequest = enable; }

    void SetTextSize(Vector2 size);
    /// Free captions in place of the pictures; nothing changes unless both are given.
    void SetButtonText(const std::string& strYesText, const std::string& strNoText);
    /// The other pair of button plates; false changes nothing.
    void ChangeButtonBG(bool bButtonBG);
    /// Back to the caption pictures and the usual plates.
    void ResetButtonText();

    using CommonWindowController::Open;
    /// Opens with this title picture; "UI_main_text_030" is the usual one.
    void Open(const std::string& spriteNameTitle);

    /// The button pressed since the last read, and only while the window is fully open. Every read clears it.
    eAnswer GetAnswer();
    /// The same for a question that only a decision answers: a tap of Close is read as no answer, and the question
    /// stays open for Yes or No.
    eAnswer GetDecision();
    /// The buttons' handler: "ButtonYes", "ButtonNo" and "ButtonClose" answer, and only while the window is open.
    void OnButtonYes();
    void OnButtonNo();
    void OnButtonClose();

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    bool m_enableWebRequest = false;
    Ref<Label> m_YesText;
    Ref<Label> m_NoText;
    Ref<Sprite> m_YesBG;
    Ref<Sprite> m_NoBG;
    Ref<Sprite> m_Title;
    eAnswer m_Answer = eAnswer::eNone;
};

ENUM_NAMES(ConfirmWindow::eAnswer, eNone, eYes, eNo, eClose);

}  // namespace tw
