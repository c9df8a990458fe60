/*
 * Runs the title screen as a small display state machine beside a polled picture load. LoadTitle
 * takes a ticket, and LoadingUpdate must be called repeatedly until that ticket is ready and the
 * picture is on its sprite. SetDispState swaps the visible buttons and labels, while the click
 * handlers leave one pending answer for GetAnswer to take.
 */
#include "game/title/TitleDispController.h"

#include "game/core/Version.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/SystemDataManager.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The title picture stands behind everything else of the title.
constexpr int kBackGroundOrder = 1000;

}  // namespace

DEFINE_COMPONENT(TitleDispController) {
    BINDS(m_SpriteTitle, m_LabelTap, m_LabelVersion, m_TouchSencer, m_FirstSelectButton, m_TransferButton);
    HANDLERS(OnClickDisplay);
    BUTTONS(OnClickButton, ButtonNew, ButtonTransfer);
}

void TitleDispController::Setup() {
    // The load state and the ticket are not touched here, so a reset of the display does not by
    // itself start or drop a picture.
    m_DispState = eDispState::eIdle;
    m_FirstSelectButton->SetActive(false);
    m_LabelTap->SetActive(false);
    m_LabelVersion->SetActive(false);
    m_TouchSencer->SetActive(false);
    m_Answer = eAnswer::eNone;
}

void TitleDispController::LoadTitle(int abversion) {
    m_TitleAtlasHandle = DynamicAssetMaker::Instance->CreateAtlas(
        TITLE_BUNDLE, abversion,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle, .order = kBackGroundOrder, .padding = 0});
    m_LoadState = eLoadState::eLoading;
}

void TitleDispController::LoadingUpdate() {
    if (m_LoadState != eLoadState::eLoading || !DynamicAssetMaker::Instance->Sync(m_TitleAtlasHandle)) return;
    const std::shared_ptr<Atlas> atlas = DynamicAssetMaker::Instance->GetAtlas(m_TitleAtlasHandle);
    // Without an atlas the sprite keeps what it had, yet the state still becomes eDone.
    // IsTitleLoaded therefore tells that the wait is over, and a missing picture does not hold up
    // the flow.
    if (atlas) {
        atlas->AddSprite(TITLE_SPRITE, Rect{0, 0, SPRITE_SIZE_BG.x, SPRITE_SIZE_BG.y});
        m_SpriteTitle->SetAtlas(atlas);
        m_SpriteTitle->SetSpriteName(TITLE_SPRITE);
    }
    m_LoadState = eLoadState::eDone;
}

void TitleDispController::ReleaseTexture() {
    DynamicAssetMaker::Instance->DestroyAsset(m_TitleAtlasHandle);
}

void TitleDispController::SetDispState(eDispState state) {
    // The old state is taken down before the new one is built, because both may touch the same
    // object. Going from eFirstSelectForApplying to eTap hides the version label in this switch
    // and shows it again in the next.
    switch (m_DispState) {
        case eDispState::eIdle:
            m_FirstSelectButton->SetActive(false);
            m_LabelTap->SetActive(false);
            break;
        case eDispState::eFirstSelect:
        case eDispState::eFirstSelectForApplying:
            m_TransferButton->SetActive(true);
            m_FirstSelectButton->SetActive(false);
            m_LabelVersion->SetActive(false);
            break;
        case eDispState::eLoading: break;
        case eDispState::eTap:
            m_LabelTap->SetActive(false);
            m_LabelVersion->SetActive(false);
            break;
    }
    switch (state) {
        case eDispState::eFirstSelect:
        case eDispState::eFirstSelectForApplying:
            m_FirstSelectButton->SetActive(true);
            // Leaving either first-select state turns the transfer button back on, so it has to be
            // set again here: on for eFirstSelect, off for eFirstSelectForApplying.
            m_TransferButton->SetActive(state == eDispState::eFirstSelect);
            m_LabelVersion->SetActive(true);
            break;
        case eDispState::eTap:
            m_LabelTap->SetActive(true);
            m_LabelVersion->SetActive(true);
            break;
        default: break;
    }
    m_DispState = state;
    m_TouchSencer->SetActive(state == eDispState::eTap);
}

void TitleDispController::UpdateVersionText() {
    // Version "1.2.0" with assetNumber 35 reads "ver.1.2.0 r35".
    m_LabelVersion->SetText(std::string("ver.") + Version::CurrentVersion + " r" +
                            std::to_string(SystemDataManager::Instance().assetNumber));
}

void TitleDispController::OnClickDisplay() {
    // There is a single answer slot: a later click overwrites one that has not been read yet.
    m_Answer = eAnswer::eTapped;
}

void TitleDispController::OnButtonNew() {
    m_Answer = eAnswer::eNew;
}

void TitleDispController::OnButtonTransfer() {
    m_Answer = eAnswer::eTransfer;
}

}  // namespace tw
