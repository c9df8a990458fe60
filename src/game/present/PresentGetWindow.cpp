/*
 * Leads the player through a receipt in a fixed order: currencies, pictures, names, with empty
 * parts left out. SetPresentList builds the receipt and picks the first part. UpdateMain then
 * moves through pairs of states, one that opens a part and one that waits until it reports itself
 * closed. Taps go to the waiting part alone, and after the last part the answer is set for the
 * opener to collect.
 */
#include "game/present/PresentGetWindow.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/data/UserDataManager.h"
#include "game/present/PresentGetImageAndText.h"
#include "game/present/PresentGetParams.h"
#include "game/present/PresentGetTextScrollController.h"
#include "widgets/Atlas.h"

namespace tw {

DEFINE_COMPONENT(PresentGetWindow) {
    BINDS(m_PresentGetParams, m_PresentGetImageAndText, m_PresentGetTextScrollController);
    HANDLERS(OnClickButton);
}

void PresentGetWindow::SetAtlasBGEffect(std::shared_ptr<Atlas> atlas) {
    m_PresentGetImageAndText->SetAtlasBGEffect(std::move(atlas));
}

bool PresentGetWindow::SetPresentList(const PresentList& taken, const RDHPresent_BoxTake* take,
                                      const RDHPresent_BoxTake_Many* many) {
    // Hides what an earlier receipt may have left showing; each part becomes active again in its
    // own Open.
    m_PresentGetParams->Object()->SetActive(false);
    m_PresentGetImageAndText->Object()->SetActive(false);
    m_PresentGetTextScrollController->Object()->SetActive(false);
    m_Receipt = BuildReceipt(taken, take, many);
    m_Answer = eAnswer::eNone;
    // A gear's page shows its icon, which loads while the currencies count.
    const bool hasGear = std::ranges::any_of(
        m_Receipt.images, [](const ReceiptImagePage& page) { return page.type == ReceiptImagePage::eType::eGear; });
    if (hasGear && !GearIconLoader::GetInstance().IsEnd()) GearIconLoader::GetInstance().LoadCastle();
    const bool params = m_Receipt.params.Count() > 0;
    if (!params && m_Receipt.images.empty() && m_Receipt.texts.empty() && m_State == State::Idle) return false;
    // Starts at the first part that has something to show, in the order that UpdateMain follows.
    m_State = params ? State::ParamsOpen : !m_Receipt.images.empty() ? State::ImageOpen : State::TextOpen;
    if (params) {
        // Reads the player's current values, so the take must be applied after this call. With 500
        // held and 200 taken, applying it first would start the count at 700.
        m_PresentGetParams->SetupPresentParams(m_Receipt.params, UserDataManager::Instance().GetPlayerDataManager());
    }
    return true;
}

void PresentGetWindow::UpdateMain() {
    const bool images = !m_Receipt.images.empty();
    const bool texts = !m_Receipt.texts.empty();
    switch (m_State) {
        case State::ParamsOpen:
            m_PresentGetParams->Open();
            m_State = State::ParamsCloseWait;
            return;
        case State::ParamsCloseWait:
            // Goes past a part with no pages: a receipt of coin and items goes from the count
            // straight to the names.
            if (m_PresentGetParams->IsClose())
                m_State = images ? State::ImageOpen : texts ? State::TextOpen : State::Close;
            return;
        case State::ImageOpen:
            m_PresentGetImageAndText->Open(m_Receipt.images);
            m_State = State::ImageCloseWait;
            return;
        case State::ImageCloseWait:
            if (m_PresentGetImageAndText->IsClose()) m_State = texts ? State::TextOpen : State::Close;
            return;
        case State::TextOpen:
            m_PresentGetTextScrollController->Open(m_Receipt.texts);
            m_State = State::TextCloseWait;
            return;
        case State::TextCloseWait:
            if (m_PresentGetTextScrollController->IsClose()) m_State = State::Close;
            return;
        // The screen that opened the window closes it on the answer.
        case State::Close:
            // The answer outlasts the return to Idle and stays until GetAnswer reads it, which
            // also clears it.
            m_Answer = eAnswer::eDone;
            m_State = State::Idle;
            return;
        case State::Idle: return;
    }
}

void PresentGetWindow::JustClose() {
    // After a full read-through the state is Idle already, and returning here leaves an
    // uncollected eDone in place.
    if (m_State == State::Idle) return;
    m_State = State::Idle;
    m_Answer = eAnswer::eNone;
    m_PresentGetParams->Object()->SetActive(false);
    m_PresentGetImageAndText->Object()->SetActive(false);
    m_PresentGetTextScrollController->Object()->SetActive(false);
}

void PresentGetWindow::OnClickButton() {
    // A tap counts only while the window is fully open and a part is waiting; in the opening
    // states the part has not been set up for it yet.
    if (m_WindowState != eWindowState::eOpen) return;
    switch (m_State) {
        case State::ParamsCloseWait: return m_PresentGetParams->Close();
        case State::ImageCloseWait: return m_PresentGetImageAndText->Close();
        case State::TextCloseWait: return m_PresentGetTextScrollController->Close();
        default: return;
    }
}

}  // namespace tw
