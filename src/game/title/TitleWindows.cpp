// The six question windows of the profile: each turns a button press into an answer that is read once.
#include "game/core/clsUiRenderSupport.h"
#include "game/title/InitialObjectManager.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/title/TitleInviteConfirmWindow.h"
#include "game/title/TitleInviteWindow.h"
#include "game/title/TitleNameInputWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/title/TitleSexSelectWindow.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

/// The answer of the first entry whose button name is the pressed one's; `none` for another name or no button.
template <class Answer, size_t N>
Answer AnswerOf(const Ref<SceneObject>& button, const std::pair<const char*, Answer> (&names)[N], Answer none) {
    // This check must come before the loop, which reads the button's name.
    if (!button) return none;
    for (const auto& [name, answer] : names) {
        if (button->Name() == name) return answer;
    }
    return none;
}

/// Switches a button's touch area and tints all its shown sprites.
void SetButtonUsable(const Ref<Button>& button, bool usable) {
    // An unbound button is skipped, so callers need no check of their own.
    if (!button) return;
    button->SetAvailable(usable);
    // The tint goes to the sprites on the button's object and below it, so the icon and frame
    // change together with the touch area.
    for (const Ref<Sprite>& sprite : button->Object()->GetComponentsInChildren<Sprite>())
        sprite->SetColor(usable ? Color::White() : Color::Grey());
}

}  // namespace

DEFINE_COMPONENT(InitialObjectManager) {}

void InitialObjectManager::Start() {
    clsUiRenderSupport::DispOn(Object());
}

DEFINE_COMPONENT(TitleSexSelectWindow) {
    HANDLERS(OnClickButton);
}

void TitleSexSelectWindow::OnClickButton(Ref<SceneObject> button) {
    static constexpr std::pair<const char*, eAnswer> kNames[] = {
        {"ButtonClose", eAnswer::eClose}, {"ButtonMale", eAnswer::eMale}, {"ButtonFemale", eAnswer::eFemale}};
    // A press that matches no name leaves an unread answer in place, while a second match replaces
    // it: ButtonMale then ButtonFemale before GetAnswer yields only eFemale.
    if (const eAnswer answer = AnswerOf(button, kNames, eAnswer::eNone); answer != eAnswer::eNone) m_Answer = answer;
}

DEFINE_COMPONENT(TitleCorpsSelectWindow) {
    BINDS(m_Text, m_SubTitle, m_labelWarning);
    HANDLERS(OnClickButton);
}

void TitleCorpsSelectWindow::OnClickButton(Ref<SceneObject> button) {
    static constexpr std::pair<const char*, eAnswer> kNames[] = {
        {"ButtonEast", eAnswer::eEast}, {"ButtonWest", eAnswer::eWest}, {"ButtonClose", eAnswer::eClose}};
    if (const eAnswer answer = AnswerOf(button, kNames, eAnswer::eNone); answer != eAnswer::eNone) m_Answer = answer;
}

// Both labels must be bound before this is called, since neither is checked.
void TitleCorpsSelectWindow::SetText(const std::string& strText, const std::string& strSubTitle) {
    m_Text->SetText(strText);
    m_SubTitle->SetText(strSubTitle);
}

void TitleCorpsSelectWindow::SetWarningText(const std::string& text) {
    m_labelWarning->SetText(text);
}

DEFINE_COMPONENT(TitleNameInputWindow) {
    HANDLERS(OnClickButton);
}

void TitleNameInputWindow::OnClickButton(Ref<SceneObject> button) {
    static constexpr std::pair<const char*, eAnswer> kNames[] = {{"ButtonDecide", eAnswer::eComplete}};
    // The answer reports only the press; the typed name is neither read nor checked here.
    if (const eAnswer answer = AnswerOf(button, kNames, eAnswer::eNone); answer != eAnswer::eNone) m_Answer = answer;
}

DEFINE_COMPONENT(TitleInviteConfirmWindow) {
    HANDLERS(OnClickButton);
}

void TitleInviteConfirmWindow::OnClickButton(Ref<SceneObject> button) {
    static constexpr std::pair<const char*, eAnswer> kNames[] = {{"ButtonYes", eAnswer::eYes},
                                                                 {"ButtonNo", eAnswer::eNo}};
    // eNo is a real answer, distinct from eNone, so a caller that polls can tell a refusal from no
    // press yet.
    if (const eAnswer answer = AnswerOf(button, kNames, eAnswer::eNone); answer != eAnswer::eNone) m_Answer = answer;
}

DEFINE_COMPONENT(TitleInviteWindow) {
    BINDS(m_LabelInput);
    HANDLERS(OnClickButton);
}

void TitleInviteWindow::OnClickButton(Ref<SceneObject> button) {
    static constexpr std::pair<const char*, eAnswer> kNames[] = {{"ButtonClose", eAnswer::eClose},
                                                                 {"ButtonDecide", eAnswer::eComplete}};
    if (const eAnswer answer = AnswerOf(button, kNames, eAnswer::eNone); answer != eAnswer::eNone) m_Answer = answer;
}

// Reads the label at the time of the call; pressing ButtonDecide stores no copy of the text.
std::string TitleInviteWindow::GetInputText() const {
    return m_LabelInput->Text();
}

DEFINE_COMPONENT(TitlePrefSelectWindow) {
    BINDS(m_ButtonArray, m_SpriteButtonBackArray, m_ButtonDecide);
    HANDLERS(OnClickButton);
}

void TitlePrefSelectWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    static constexpr std::pair<const char*, eAnswer> kNames[] = {{"ButtonClose", eAnswer::eClose},
                                                                 {"ButtonDecide", eAnswer::eDecide}};
    // Close and decide are matched by name first. eDecide is accepted without looking at the
    // selection, so it relies on the decide button being untouchable while nothing is marked.
    if (const eAnswer answer = AnswerOf(button, kNames, eAnswer::eNone); answer != eAnswer::eNone) {
        m_Answor = answer;
        return;
    }
    // Prefecture buttons are matched by object, not by name, and the array index becomes the
    // prefecture number, counted from 0. Pressing the button at index 12 makes GetSelectedPref
    // return 12, while the answer stays as it was, so the window keeps waiting for decide or
    // close.
    for (size_t i = 0; i < m_ButtonArray.size(); ++i) {
        if (!m_ButtonArray[i] || m_ButtonArray[i]->Object() != button) continue;
        SetSelectedPref(static_cast<int>(i));
        // SetSelectedPref never enables the decide button, so a touch has to do it here.
        SetButtonUsable(m_ButtonDecide, true);
        return;
    }
}

// The selection outlives closing and reopening, because BeforeOpen resets only the answer; call
// this with -1 to start afresh.
void TitlePrefSelectWindow::SetSelectedPref(int pref) {
    // Every back is switched off first, so at most one stays lit whatever was marked before.
    for (const Ref<Sprite>& back : m_SpriteButtonBackArray) back->SetSpriteName(SPRITENAME_BUTTON_OFF);
    // The order of the back sprites must match that of the buttons, as one index serves both. With
    // 47 sprites, 0 to 46 light one.
    if (pref != -1 && pref >= 0 && pref < static_cast<int>(m_SpriteButtonBackArray.size()))
        m_SpriteButtonBackArray[pref]->SetSpriteName(SPRITENAME_BUTTON_ON);
    if (pref == -1) SetButtonUsable(m_ButtonDecide, false);
    m_SerectedPref = pref;
}

}  // namespace tw
