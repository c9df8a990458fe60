/*
 * Keeps the one reachable instance of the search warning window and fills its three labels with
 * the message texts that belong to the chosen OpenType.
 */
#include "game/search/SearchConfirmWindow.h"

#include "game/master/GameMessage.h"
#include "messages/search.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(SearchConfirmWindow) {
    BINDS(m_LabelWarning, m_LabelConfirm, m_LabelCheckBox);
}

void SearchConfirmWindow::Awake() {
    Instance = this;
}

void SearchConfirmWindow::OnDestroy() {
    // The reference is cleared only if it still names this window, so that a window which woke
    // later and took its place stays reachable.
    if (Instance.Get() == this) Instance = {};
    TickConfirmWindow::OnDestroy();
}

void SearchConfirmWindow::SetupText(OpenType type) {
    struct Texts {
        GameMessage::eID warning, confirm, checkBox;
    };
    Texts texts{};
    switch (type) {
        case OpenType::eContinue:
            texts = {Msg::SearchText_Warning_Continue_Text, Msg::SearchText_Warning_Continue_Confirm,
                     Msg::SearchText_Warning_Continue_CheckBox};
            break;
        case OpenType::eReturn:
            texts = {Msg::SearchText_Warning_End_Text, Msg::SearchText_Warning_End_Confirm,
                     Msg::SearchText_Warning_End_CheckBox};
            break;
        // An unknown type leaves here, before the labels are touched, so they keep their former
        // texts.
        default: return;
    }
    m_LabelWarning->SetText(GameMessage::Get(texts.warning));
    m_LabelConfirm->SetText(GameMessage::Get(texts.confirm));
    m_LabelCheckBox->SetText(GameMessage::Get(texts.checkBox));
}

}  // namespace tw
