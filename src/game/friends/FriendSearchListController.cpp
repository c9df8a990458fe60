/*
 * Offers three kinds of search and turns a tap into the page's answer. The recent-login search
 * answers at once; the other two open a window, and AfterUpdateMain polls it until the player
 * decides or closes it. GetAnswer hands the answer out once, after which the id is read from the
 * window's input and the prefecture from m_SearchKey_Pref.
 */
#include "game/friends/FriendSearchListController.h"

#include <algorithm>
#include <charconv>

#include "game/friends/FriendSearchWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(FriendSearchListController) {
    BINDS(m_ButtonArray, m_LabelButtonArray, m_TouchBlocker, m_SearchWindow, m_PrefSelectWindow);
    HANDLERS(OnClickButton);
}

void FriendSearchListController::Awake() {
    Super::Awake();
    m_Modal.SetBlocker(m_TouchBlocker);
}

// The whole text must be a decimal number that fits an int. "123" gives 123; "12a" stops early,
// "-5" is negative, and a number too large sets the error, so each of these gives -1.
int FriendSearchListController::ParseID(const std::string& text) {
    int id = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc{} || stop != end || id < 0) return -1;
    return id;
}

int FriendSearchListController::GetSearchPlayerID() const {
    // Read from the input at the time of the call; the window empties it at its next opening.
    return ParseID(m_SearchWindow->GetInputText());
}

void FriendSearchListController::AfterSetup(CastleList::eState state) {
    if (state != CastleList::eState::eFriendSearchList) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    // The first argument is the last index, not the count: 2 for three buttons.
    SetupRoop(static_cast<int>(m_ButtonArray.size()) - 1, CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET,
              CLIPRANGE, ScrollType::eVertical);
    // Drops an answer left from an earlier showing, which GetAnswer would otherwise hand out.
    m_AnswerState = eAnswerState::eMax;
    UpdateCell();
    m_State = eState::eMain;
    if (m_ArrowController) m_ArrowController->Show(false);
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

void FriendSearchListController::UpdateCell() {
    for (size_t i = 0; i < m_LabelButtonArray.size() && i < MENUTEXT_ARRAY.size(); ++i) {
        m_LabelButtonArray[i]->SetText(MENUTEXT_ARRAY[i]);
    }
}

// The menu's close button stands beside the page and takes a touch while the page's window is up: the window goes with
// the page, or it would stay over the town with nobody to hear its buttons.
void FriendSearchListController::AfterDelete() {
    m_Modal.Dismiss();
    m_State = eState::eMain;
}

void FriendSearchListController::OnClickButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain) return;
    // The position in m_ButtonArray picks the entry of ANSWER_ARRAY, so the bound buttons must
    // stand in that order.
    const auto found = std::ranges::find(m_ButtonArray, button);
    if (found == m_ButtonArray.end()) return;
    const auto index = static_cast<size_t>(found - m_ButtonArray.begin());
    if (index >= ANSWER_ARRAY.size()) return;
    const eAnswerState answer = ANSWER_ARRAY[index];
    // Notes the kind that was tapped, even if its window is then closed without a decision;
    // m_AnswerState waits for the decision.
    selectAnswerState = answer;
    switch (answer) {
        case eAnswerState::eID:
            m_Modal.Open(*m_SearchWindow);
            m_State = eState::eWaitInputID;
            return;
        case eAnswerState::ePref:
            // Clears the choice of an earlier opening.
            m_PrefSelectWindow->SetSelectedPref(-1);
            m_Modal.Open(*m_PrefSelectWindow);
            m_State = eState::eWaitSelectPref;
            return;
        default: m_AnswerState = answer; return;
    }
}

// While a window is up, the page waits for its answer. Closing it without deciding returns to
// eMain and leaves m_AnswerState at eMax, so no search is reported.
void FriendSearchListController::AfterUpdateMain() {
    if (m_State == eState::eWaitInputID) {
        const auto answer = m_Modal.Answer(*m_SearchWindow);
        if (!answer) return;
        m_State = eState::eMain;
        if (*answer == FriendSearchWindow::eAnswer::eDecide) m_AnswerState = eAnswerState::eID;
        return;
    }
    if (m_State == eState::eWaitSelectPref) {
        // The prefecture is taken at the moment of the answer, before the window forgets it.
        const auto answer = m_Modal.Answer(*m_PrefSelectWindow, [this](TitlePrefSelectWindow& window) {
            const TitlePrefSelectWindow::eAnswer decided = window.GetAnswer();
            if (decided == TitlePrefSelectWindow::eAnswer::eDecide) m_SearchKey_Pref = window.GetSelectedPref();
            return decided;
        });
        if (!answer) return;
        m_State = eState::eMain;
        if (*answer == TitlePrefSelectWindow::eAnswer::eDecide) m_AnswerState = eAnswerState::ePref;
    }
}

}  // namespace tw
