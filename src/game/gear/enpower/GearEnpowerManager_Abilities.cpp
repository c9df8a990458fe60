// The grant and reset tabs: drawing an extra ability, keeping or discarding it, and removing all of them.
#include "base/Text.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearUtil.h"
#include "game/gear/enpower/GearEnpowerAnimManager.h"
#include "game/gear/enpower/GearEnpowerListController.h"
#include "game/gear/enpower/GearEnpowerManager.h"
#include "game/gear/enpower/GearExtraAbilityPage.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ItemParam.h"
#include "messages/gear_enpower.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

// Carries the selected gear through drawing an extra ability, deciding on it and resetting its
// abilities, as steps of one state machine. A button puts a question, a yes sends a request, and
// the reply's callback installs the returned gear through TakeGear before anything is read from
// it; the Update methods poll the open window, the icon loader or the animation and move m_State
// on. A drawn ability stays pending on the gear until it is kept or discarded, so several paths
// lead back to the same keep question. Points and item counts are taken from the replies.
constexpr const char* kConfirmSubtitle = "確認";

int AbilityCount(const GearInfo& gear) {
    return static_cast<int>(gear.gearData->extraAbilities.size());
}

void FillConfirm(const std::string& text) {
    ConfirmWindow::Instance->SetText(text);
    ConfirmWindow::Instance->SetSubTitle(kConfirmSubtitle);
}

/// The refusals whose own message says more than a failed connection.
std::string FailureText(const RDHBase& reply, std::initializer_list<GameServer::eResult> explained) {
    // The result is looked at only when no error happened. A refusal that the caller did not list
    // also gets the connection text, so a new explained refusal must be added at the call.
    if (!reply.IsErrorHappened() && std::ranges::find(explained, reply.GetResult()) != explained.end()) {
        return eResultExtension::ToMessageString(reply.GetResult());
    }
    return kConnectionErrorText;
}

}  // namespace

// ---- Picking a gear on the pages ----

bool GearEnpowerManager::IsGrantEnabled(const GearInfo& gear) const {
    // Exact amounts are enough: with a cost of 100, 100 points pass. The ability limit is strict,
    // so with a limit of 3 a gear holding 2 can draw and one holding 3 cannot.
    return PlayerData().battlePoint >= gear.gearParam->m_GrantExtraAbilityCost && m_GrantExtraAbilityItemNum >= 1 &&
           AbilityCount(gear) < gear.gearParam->m_ExtraAbilityNum;
}

void GearEnpowerManager::ShowOnAbilityPage(const GearInfoPtr& gear) {
    const int points = PlayerData().battlePoint;
    // Any tab other than the grant tab falls through to the reset page below. The pending-draw
    // state set here later reads m_SelectGearInfo, so the gear must be the selected one by then.
    if (m_Tab == eTab::eGrant) {
        if (m_GrantExtraAbilityController->m_LabelExplain) {
            m_GrantExtraAbilityController->m_LabelExplain->Object()->SetActive(false);
        }
        m_GrantExtraAbilityController->m_GearInfoParam->UpdateParameter(*gear, true);
        m_GrantExtraAbilityController->SetCost(gear->gearParam->m_GrantExtraAbilityCost, points);
        m_ButtonGrant->SetAvailable(IsGrantEnabled(*gear));
        // A draw left undecided, even in an earlier visit, is decided before anything else.
        if (gear->gearData->grantExtraAbility) m_State = eState::eWaitOpenConfirmGearSetExtraAbility;
        return;
    }
    m_ResetExtraAbilityController->m_GearInfoParam->UpdateParameter(*gear, true);
    m_ResetExtraAbilityController->SetCost(gear->gearParam->m_ResetExtraAbilityCost, points);
    // Resetting needs both the points and at least one ability to remove; a gear without abilities
    // leaves the button off whatever the points.
    m_ButtonReset->SetAvailable(points >= gear->gearParam->m_ResetExtraAbilityCost && AbilityCount(*gear) >= 1);
}

/// The reply's gear becomes the selected one and the owned one.
void GearEnpowerManager::TakeGear(const RDHTypes::DeckGear& record) {
    // One new object is handed to both the selection and the owned list. The previous selection is
    // replaced, so references into its data must not be kept across this call.
    auto gear = std::make_shared<GearData>(record);
    m_SelectGearInfo = GearInfo::Of(gear);
    OwnedGear().Replace(gear);
}

// ---- Drawing ----

void GearEnpowerManager::OnClickGrantExtraAbilityButton() {
    // Taps count only in the main state, so a second tap while the question or a request is under
    // way does nothing.
    if (m_State != eState::eMain || !m_SelectGearInfo) return;
    FillConfirm(Text::Format(GameMessage::Get(Msg::ConfirmGearGetExtraAbility), m_GrantExtraAbilityItemNum));
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmGearGetExtraAbility;
}

void GearEnpowerManager::UpdateConfirmGetExtraAbility() {
    if (AnsweredYes()) KickGearGetExtraAbility();
}

void GearEnpowerManager::KickGearGetExtraAbility() {
    kit::ShowBusy(true);
    // Cleared before the wait state begins: a flag left over from the previous draw would let that
    // state go on to the animation before this reply has come.
    m_bAbilityReplied = false;
    m_State = eState::eWaitGearGetExtraAbilityLoadTexture;
    GameServer::Gear::Getextraability(Bind(this, &GearEnpowerManager::CallbackGearGetExtraAbility),
                                      {.manageId = m_SelectGearInfo->gearData->managementID}, GameServer::eRetry::None);
}

void GearEnpowerManager::CallbackGearGetExtraAbility(const RDHGearGetextraability& reply) {
    kit::ShowBusy(false);
    // On this path the gear, points and item count stay as they were, and m_bAbilityReplied stays
    // false, so the animation cannot start.
    if (!reply.Succeeded() || reply.IsErrorHappened()) {
        using enum GameServer::eResult;
        return OpenErrorWindow(FailureText(reply, {BATTLEPOINT_SHORTAGE, ABILITY_MAX_COUNT, ABILITY_GRANT_EXIST}));
    }
    TakeGear(reply.gear);
    LocalSaveDataManager::Instance().Save(0);
    // Taken after TakeGear, because it refers into the gear that the reply has just put in place.
    const auto& drawn = m_SelectGearInfo->gearData->grantExtraAbility;
    m_Anim->SetGrantExtraAbilityFlg(true);
    // A reply can succeed and still carry no ability. That is a failed draw, not an error: the
    // animation is told so and gets an empty text, and the message follows when it ends.
    m_Anim->SetFailed(!drawn);
    m_Anim->SetGrantValue(drawn ? GearUtil::GetExtraAbilityText(drawn->abilityType, drawn->value) : "");
    if (ItemParam::Instance) ItemParam::Instance->Set(reply.items);
    // Counted from the same reply, so the grant button can be judged later without subtracting the
    // spent item here.
    m_GrantExtraAbilityItemNum = GearEnpowerRules::CountOfType(reply.items, item_param::eType::e_GearGrantExtraAbility);
    PlayerData().battlePoint = reply.battle_point;
    m_LargeGearIconLoader.Unload();
    m_LargeGearIconLoader.LoadStart(m_SelectGearInfo->gearData->gearId);
    // Raised last, once the icon load for the new gear has started; from then on the wait state
    // polls the loader.
    m_bAbilityReplied = true;
}

void GearEnpowerManager::UpdateWaitGetExtraAbilityLoadTexture() {
    // Until the reply is in, the loader has not been started for this gear, so its end-of-load
    // answer would say nothing about this draw.
    if (!m_bAbilityReplied) return;
    m_LargeGearIconLoader.Loading();
    if (!m_LargeGearIconLoader.IsLoadEnd()) return;
    m_Modal.End();
    std::shared_ptr<Atlas> atlas;
    std::optional<ABVersionRow> record;
    m_LargeGearIconLoader.GetLoadInfo(m_SelectGearInfo->gearData->level, atlas, record);
    // Judged again with the reply's gear, points and item count: the draw may have used up the
    // last item or left too few points.
    m_ButtonGrant->SetAvailable(IsGrantEnabled(*m_SelectGearInfo));
    // The blocker and the hidden edit object last for the whole animation;
    // UpdateWaitGetExtraAbilityAnimation undoes both.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_Anim->SetBaseGear(m_SelectGearInfo->gearData, atlas);
    m_Anim->SetMaterial(item_param::eType::e_GearGrantExtraAbility);
    m_Anim->Play();
    m_EditObject->SetActive(false);
    m_State = eState::eWaitGearGetExtraAbilityAnimation;
}

void GearEnpowerManager::UpdateWaitGetExtraAbilityAnimation() {
    if (m_Anim->IsPlaying()) return;
    // The animation was given the atlas obtained from this loader, so the unload waits until it
    // has stopped playing.
    m_LargeGearIconLoader.Unload();
    m_EditObject->SetActive(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // The reply stored the new points and item count earlier; their labels change only here, after
    // the result has been played.
    ShowPoints();
    if (m_LabelGrantItemNum) m_LabelGrantItemNum->SetPlainText(std::to_string(m_GrantExtraAbilityItemNum));
    m_GrantExtraAbilityController->m_GearInfoParam->UpdateParameter(*m_SelectGearInfo, true);
    if (!m_SelectGearInfo->gearData->grantExtraAbility) {
        m_Modal.OpenMessage(kGrantFailed);
        m_State = eState::eConfirmGearSetFailed;
        return;
    }
    m_State = eState::eWaitOpenConfirmGearSetExtraAbility;
}

void GearEnpowerManager::UpdateConfirmSetFailed() {
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

// ---- Keeping or discarding ----

// Only a yes to one of the two questions ends the decision; the dimmer stays up from one to the next.
void GearEnpowerManager::UpdateWaitOpenConfirmSetExtraAbility() {
    const auto& drawn = m_SelectGearInfo->gearData->grantExtraAbility;
    // Reached after the animation, on showing a gear with an undecided draw, after a refused keep
    // and after declining to discard. With nothing pending there is no question to put, and the
    // main state resumes.
    if (!drawn) {
        m_Modal.End();
        m_State = eState::eMain;
        return;
    }
    FillConfirm(GearUtil::GetExtraAbilityText(drawn->abilityType, drawn->value) + kKeepQuestion);
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmGearSetExtraAbility;
}

// The keep question has no way out but a decision: its close button is no answer, and the question stays.
void GearEnpowerManager::UpdateConfirmSetExtraAbility() {
    const auto answer =
        m_Modal.Answer(*ConfirmWindow::Instance, &ConfirmWindow::GetDecision, {Answer::eYes, Answer::eNo});
    if (!answer) return;
    if (*answer == Answer::eYes) return KickGearSetExtraAbility();
    // A no does not discard yet. It leads to a second question, and only a yes there sends the
    // cancel request.
    FillConfirm(Text::Format(GameMessage::Get(Msg::ConfirmGearExtraAbilityConsume), kGrantItemName));
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmGearSetExtraAbilityConsume;
}

void GearEnpowerManager::UpdateConfirmSetExtraAbilityConsume() {
    // Here closing the window does count as an answer and acts like a no: the keep question is
    // opened again.
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes, Answer::eNo, Answer::eClose});
    if (!answer) return;
    if (*answer == Answer::eYes) return KickGearCancelExtraAbility();
    m_State = eState::eWaitOpenConfirmGearSetExtraAbility;
}

void GearEnpowerManager::KickGearSetExtraAbility() {
    kit::ShowBusy(true);
    // Set before sending, so that a callback run during the call would not have its own state
    // overwritten.
    m_State = eState::eWaitGearSetExtraAbility;
    GameServer::Gear::Setextraability(Bind(this, &GearEnpowerManager::CallbackGearSetExtraAbility),
                                      {.manageId = m_SelectGearInfo->gearData->managementID}, GameServer::eRetry::None);
}

// A lost connection is tried again once acknowledged; a refusal would be refused again, so it goes back to the
// question of keeping or discarding.
void GearEnpowerManager::CallbackGearSetExtraAbility(const GearReply& reply) {
    kit::ShowBusy(false);
    // This branch leaves m_bSetRefused false, which makes the acknowledged error send the request
    // again; the refusal branch below sets it and so prevents that.
    if (reply.IsErrorHappened()) {
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorGearSetExtraAbility;
        return;
    }
    if (!reply.Succeeded()) {
        m_Modal.OpenMessage(FailureText(reply, {GameServer::eResult::ABILITY_MAX_COUNT}));
        m_bSetRefused = true;
        m_State = eState::eErrorGearSetExtraAbility;
        return;
    }
    m_Modal.End();
    TakeGear(reply.gear);
    LocalSaveDataManager::Instance().Save(0);
    // The index is that of the last ability. If the gear went from 2 to 3 abilities it is 2;
    // computed before TakeGear it would be 1 and point at an older ability.
    m_GrantExtraAbilityController->m_GearInfoParam->UpdateGearGrantExtraAbility(AbilityCount(*m_SelectGearInfo) - 1,
                                                                                *m_SelectGearInfo);
    m_ButtonGrant->SetAvailable(IsGrantEnabled(*m_SelectGearInfo));
    RebuildList(false);
    m_State = eState::eMain;
}

void GearEnpowerManager::UpdateErrorGearSetExtraAbility() {
    if (!m_Modal.MessageDone(true)) return;
    // Reads and clears the flag in one step. Left set, it would make a later lost connection look
    // like a refusal and stop the retry.
    if (std::exchange(m_bSetRefused, false)) {
        m_State = eState::eWaitOpenConfirmGearSetExtraAbility;
        return;
    }
    KickGearSetExtraAbility();
}

void GearEnpowerManager::KickGearCancelExtraAbility() {
    kit::ShowBusy(true);
    m_State = eState::eWaitGearCancelExtraAbility;
    GameServer::Gear::Cancelextraability(Bind(this, &GearEnpowerManager::CallbackGearCancelExtraAbility),
                                         {.manageId = m_SelectGearInfo->gearData->managementID},
                                         GameServer::eRetry::None);
}

void GearEnpowerManager::CallbackGearCancelExtraAbility(const GearReply& reply) {
    kit::ShowBusy(false);
    // The selected gear keeps its pending draw when this fails, so showing it again on the grant
    // tab brings the keep question back.
    if (!reply.Succeeded() || reply.IsErrorHappened()) return OpenErrorWindow(kConnectionErrorText);
    m_Modal.End();
    TakeGear(reply.gear);
    LocalSaveDataManager::Instance().Save(0);
    m_GrantExtraAbilityController->m_GearInfoParam->UpdateParameter(*m_SelectGearInfo, true);
    m_State = eState::eMain;
}

// ---- Resetting ----

void GearEnpowerManager::OnResetExtraAbilityTweenEnd() {
    // The reply has already returned to the main state while the abilities fade, so the panel
    // takes whatever is selected when the fade ends, or clears itself if nothing is.
    GearInfoParameter& panel = *m_ResetExtraAbilityController->m_GearInfoParam;
    if (m_SelectGearInfo) {
        panel.UpdateParameter(*m_SelectGearInfo, true);
    } else {
        panel.UnSelect();
    }
}

void GearEnpowerManager::OnClickResetExtraAbilityButton() {
    if (m_State != eState::eMain || !m_SelectGearInfo) return;
    // Checked before the question, so a gear with nothing to remove gets a message and no request
    // is sent.
    if (m_SelectGearInfo->gearData->extraAbilities.empty()) return OpenErrorWindow(kNoAbility);
    FillConfirm(kResetQuestion);
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmGearResetExtraAbility;
}

void GearEnpowerManager::UpdateConfirmResetExtraAbility() {
    if (AnsweredYes()) KickGearResetExtraAbility();
}

void GearEnpowerManager::KickGearResetExtraAbility() {
    kit::ShowBusy(true);
    m_State = eState::eWaitGearResetExtraAbility;
    GameServer::Gear::Resetextraability(Bind(this, &GearEnpowerManager::CallbackGearResetExtraAbility),
                                        {.manageId = m_SelectGearInfo->gearData->managementID},
                                        GameServer::eRetry::None);
}

// The points come from the reply, not from a subtraction here.
void GearEnpowerManager::CallbackGearResetExtraAbility(const RDHGearResetextraability& reply) {
    kit::ShowBusy(false);
    if (!reply.Succeeded() || reply.IsErrorHappened()) {
        return OpenErrorWindow(FailureText(reply, {GameServer::eResult::ABILITY_NOT_EXIST}));
    }
    m_Modal.End();
    // The abilities fade out first; the panel shows the gear as the reply left it once they have gone.
    m_ResetExtraAbilityController->m_GearInfoParam->UpdateGearResetExtraAbility();
    TakeGear(reply.gear);
    // Switched off without a new check of cost and abilities; ShowOnAbilityPage judges it again
    // when a gear is next shown.
    m_ButtonReset->SetAvailable(false);
    RebuildList(false);
    // Stored before ShowPoints, which would otherwise run with the amount from before the reset.
    PlayerData().battlePoint = reply.battle_point;
    ShowPoints();
    m_State = eState::eMain;
}

}  // namespace tw
