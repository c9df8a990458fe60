/*
 * Makes sure the master data is loading, then on each update waits for the table and a closed
 * speech window, opens that window with the configured line and closes it at the answer that ends
 * the chain.
 */
#include "game/title/NavigatorPreview.h"

#include "game/data/DataBaseManager.h"
#include "game/title/CharaMessage.h"

namespace tw {

DEFINE_COMPONENT(NavigatorPreview) {
    SETTINGS(m_MessageID);
}

namespace {

/// The navigator's table comes with the master data, which the title would otherwise load first.
bool IsTableReady() {
    return !CharaMessageParam::GetIDList().empty();
}

}  // namespace

void NavigatorPreview::Awake() {
    if (IsTableReady()) return;
    Ref<DataBaseManager> loader = DataBaseManager::Instance;
    if (!loader) loader = Object()->AddComponent<DataBaseManager>();
    // A load already under way is not started a second time.
    if (loader->GetLoadState() != DataBaseManager::eLoadState::eLoading) loader->Load();
}

void NavigatorPreview::Update() {
    const Ref<CharaMessage>& window = CharaMessage::Instance;
    if (!window || !IsTableReady()) return;
    if (!m_bOpened) {
        // A busy window is tried again on the next update; m_bOpened is set only once it is free.
        if (window->GetWindowState() != CommonWindowController::eWindowState::eClose) return;
        m_bOpened = true;
        window->SetUp(static_cast<CharaMessageParam::eID>(m_MessageID), true, true, true);
        window->Open();
        return;
    }
    if (window->GetAnswer() == CharaMessage::eAnswer::eEnd) window->Close();
}

}  // namespace tw
