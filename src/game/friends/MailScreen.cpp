/*
 * Gives the letter screens their registration, the player's head, the commander's detail and a
 * covered way out. The detail and the cover are small steps driven by flags: a touch or
 * LeaveWithCover raises the flag, and the derived UpdateMain must keep calling the matching update
 * until it is lowered.
 */
#include "game/friends/MailScreen.h"

#include <fmt/format.h>

#include "game/api/records/Social.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/master/CardData.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(MailScreen) {
    BINDS(m_EditObject, m_Icon, m_LabelName, m_LabelTime, m_LabelLevel, m_TouchBlocker);
    SETTINGS(m_Terop);
    HANDLERS(OnLongTouchCommanderIcon);
}

void MailScreen::Awake() {
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SceneName(), Ref<SubSceneScreen>(this));
    Object()->SetActive(false);
}

void MailScreen::OnDestroy() {
    ForgetInstance();
}

void MailScreen::DestructForReturnTitle() {
    Object()->Destroy();
    // OnDestroy calls this too. The overrides compare with their own object first, so a second
    // call does nothing.
    ForgetInstance();
}

void MailScreen::ShowPlayer(const RDHTypes::PlayerProfile& player, bool adminPicture) {
    m_LabelName->SetPlainText(player.name);
    if (adminPicture) {
        // Without commander data a long touch on the icon opens nothing.
        m_DestCommanderData.reset();
        m_Icon->DispAdmin();
        m_LabelLevel->SetText("");
        return;
    }
    m_DestCommanderData = ShownCommander(player);
    m_Icon->UpdateData(m_DestCommanderData);
    m_LabelLevel->SetText(fmt::format("{}{}", kLevelCaption, player.level));
}

void MailScreen::ShowHint(const std::string& text) {
    if (m_Terop) m_Terop->SetText(text);
}

void MailScreen::FadeOutCover() {
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

void MailScreen::OnLongTouchCommanderIcon(Ref<SceneObject>) {
    // Only the first finger counts; the mouse is no finger.
    if (!IsDetailAllowed() || UICamera::CurrentTouchID() > 0 || !m_DestCommanderData) return;
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    if (!detail) return;
    // The screen's own content is hidden under the detail and comes back in UpdateCommanderDetail.
    m_EditObject->SetActive(false);
    detail->UpdateData(m_DestCommanderData);
    detail->Disp();
    m_bDetailShown = true;
}

bool MailScreen::UpdateCommanderDetail() {
    if (!m_bDetailShown) return false;
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // The detail counts as open until it answers eBack. If its instance has gone, it is treated as
    // closed, so the hidden content still returns.
    if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return true;
    if (detail) detail->Hide();
    m_EditObject->SetActive(true);
    m_bDetailShown = false;
    // Runs before false is returned, so the caller finds its state already reset and does not mark
    // the detail as open again.
    OnDetailClosed();
    return false;
}

void MailScreen::LeaveWithCover(int move) {
    // The move is only kept here. Setting m_MoveState at once would report it before the cover is
    // down.
    m_NextMoveState = move;
    m_bWaitCover = true;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

bool MailScreen::UpdateWaitCover() {
    if (!m_bWaitCover) return false;
    // Without a load animation there is nothing to wait for, and the move is published on the next
    // call.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return true;
    m_bWaitCover = false;
    m_MoveState = m_NextMoveState;
    return false;
}

}  // namespace tw
