/*
 * Runs one card through two layers, a small modal window and a large detail panel, of which one is
 * polled per frame. Open stores the modal, window, screen and callback and shows the window;
 * Update then sends each frame to UpdateWindow or UpdatePanel according to m_bPanel. m_Card is
 * both the card shown and the open flag, so clearing it ends the popup. Open has to come before
 * Update can do anything but answer eBack.
 */
#include "game/cards/CommanderPopup.h"

#include "game/cards/detail/CommanderDetailController.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {

void CommanderPopup::Open(ScreenModal& modal, UnitEditDetailWindowController& window, Ref<SceneObject> screen,
                          CardPtr card, std::function<void(const CardPtr&)> flipped) {
    m_Modal = &modal;
    m_Window = Ref<UnitEditDetailWindowController>(&window);
    m_Screen = std::move(screen);
    m_Card = std::move(card);
    m_Flipped = std::move(flipped);
    m_bPanel = false;
    // With no card the window is never opened: IsOpen stays false and the next Update answers
    // eBack.
    if (!m_Card) return;
    UserDataManager::Instance().GetCardManager().MarkOldCard(m_Card->managementID);
    m_Window->UpdateData(m_Card);
    m_Modal->Open(*m_Window);
}

CommanderPopup::eAnswer CommanderPopup::Update() {
    if (!m_Card) return eAnswer::eBack;
    if (m_bPanel) {
        UpdatePanel();
        return eAnswer::eNone;
    }
    const eAnswer answer = UpdateWindow();
    // A final answer drops the card, so IsOpen turns false in the same frame that the caller gets
    // the answer.
    if (answer != eAnswer::eNone) m_Card = nullptr;
    return answer;
}

CommanderPopup::eAnswer CommanderPopup::UpdateWindow() {
    const auto answer = m_Modal->Answer(*m_Window, [this](UnitEditDetailWindowController& window) {
        switch (window.GetAnswer()) {
            case eAnswer::eBack: return eAnswer::eBack;
            case eAnswer::eUnitEdit: return eAnswer::eUnitEdit;
            case eAnswer::eFavorite: {
                // The window has had the server's yes.
                m_Card->isFavorite = !m_Card->isFavorite;
                CardManager& cards = UserDataManager::Instance().GetCardManager();
                if (m_Card->isFavorite) cards.RemoveAutoFavorite(m_Card);
                LocalSaveDataManager::Instance().Save(0);
                window.UpdateData(m_Card);
                if (m_Flipped) m_Flipped(m_Card);
                break;
            }
            case eAnswer::eDetail:
                // Without a detail controller the press changes nothing and the small card stays
                // up.
                if (const Ref<CommanderDetailController> detail = CommanderDetailController::Instance) {
                    m_Modal->HideDimmerForNow();
                    if (m_Screen) m_Screen->SetActive(false);
                    window.Object()->SetActive(false);
                    detail->UpdateData(m_Card);
                    detail->Disp();
                    // From the next frame Update polls the panel instead of the window, which is
                    // now inactive.
                    m_bPanel = true;
                }
                break;
            default: break;
        }
        return eAnswer::eNone;
    });
    return answer.value_or(eAnswer::eNone);
}

void CommanderPopup::UpdatePanel() {
    // Until the panel reports its back press nothing changes. After that the steps undo what the
    // detail press hid, and m_Card is kept, so the same small card is polled again next frame.
    if (!CommanderDetailController::TakeBack()) return;
    if (m_Screen) m_Screen->SetActive(true);
    m_Window->Object()->SetActive(true);
    m_Modal->ShowDimmerAgain();
    m_bPanel = false;
}

}  // namespace tw
