/*
 * Loads a tutorial picture over several frames and records which button the player pressed.
 * LoadRequest starts the load and LoadingUpdate, called on later frames, finishes it, while the
 * subclasses supply the table row and size. Answers wait in m_AnswerState to be polled, and the
 * opening and closing hooks reset them.
 */
#include "game/title/TutorialConfirmWindows.h"

#include "game/core/assets/DynamicAssetMaker.h"
#include "widgets/Atlas.h"
#include "widgets/CheckBox.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The pictures stand at the order that the title, the town and the battle give their large pictures.
constexpr int kPictureOrder = 5100;

}  // namespace

DEFINE_COMPONENT(TutorialPictureWindow) {
    BINDS(m_Sprite);
}

void TutorialPictureWindow::LoadRequest() {
    // Returning here or on a missing row leaves eNone, so a later call tries again.
    if (m_LoadState != eLoadState::eNone || !DynamicAssetMaker::Instance) return;
    m_LoadABVersionParam = ABVersionParam::Get(PictureID());
    if (!m_LoadABVersionParam) return;
    m_AtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
        m_LoadABVersionParam->Path(), m_LoadABVersionParam->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = kPictureOrder, .padding = 0});
    m_LoadState = eLoadState::eLoading;
}

void TutorialPictureWindow::LoadingUpdate() {
    if (m_LoadState != eLoadState::eLoading || !DynamicAssetMaker::Instance->Sync(m_AtlasHandle)) return;
    // The picture is one texture of the window's size, which becomes an atlas of a single sprite.
    if (const std::shared_ptr<Atlas> atlas = DynamicAssetMaker::Instance->GetAtlas(m_AtlasHandle)) {
        const Vector2 size = PictureSize();
        // The sprite covers the whole texture, (0, 0, 400, 300) for the gold tip, and is
        // registered under the name that SetSpriteName looks up below.
        atlas->AddSprite(m_LoadABVersionParam->m_FileName, Rect{0, 0, size.x, size.y});
        m_Sprite->SetAtlas(atlas);
        m_Sprite->SetSpriteName(m_LoadABVersionParam->m_FileName);
        m_Sprite->SetSize(size);
    }
    // Reached even when GetAtlas returns null, so IsLoaded means that loading has ended, not that
    // a picture is shown.
    m_LoadState = eLoadState::eDone;
}

void TutorialPictureWindow::OnDestroy() {
    // Also releases a load that has not finished; kNoTicket means that nothing was requested.
    if (m_AtlasHandle != kNoTicket && DynamicAssetMaker::Instance)
        DynamicAssetMaker::Instance->DestroyAsset(m_AtlasHandle);
    CommonWindowController::OnDestroy();
}

// ---- The gold tip

DEFINE_COMPONENT(GoldTutorialConfirmWindow) {
    BINDS(m_CheckBox, m_TouchBlocker);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo, ButtonBack);
}

void GoldTutorialConfirmWindow::Awake() {
    Instance = this;
}

bool GoldTutorialConfirmWindow::IsCheckedNeverAskAgain() const {
    // A missing check box counts as unchecked.
    return m_CheckBox && m_CheckBox->IsChecked();
}

void GoldTutorialConfirmWindow::Answer(eAnswerState answer) {
    // Presses in any other window state are dropped, not kept for later.
    if (m_WindowState == eWindowState::eOpen) m_AnswerState = answer;
}

void GoldTutorialConfirmWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    // Clears the previous showing's tick, so the choice must be read before the window opens
    // again.
    if (m_CheckBox) m_CheckBox->SetChecked(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void GoldTutorialConfirmWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

// ---- The gacha's tip

DEFINE_COMPONENT(TutorialClearConfirmWindow) {
    BUTTONS(OnClickButton, ButtonYes);
}

void TutorialClearConfirmWindow::OnButtonYes() {
    if (m_WindowState == eWindowState::eOpen) m_AnswerState = eAnswerState::eYes;
}

}  // namespace tw
