/*
 * Plays a talk as a state machine over its rows. SetNextStep takes the next row and sets the state
 * that row needs; ExecLocal waits in that state frame by frame and calls SetNextStep again when
 * the row is over. A speech row first loads its portrait or waits for the previous window to
 * close, then opens the window and waits for the player's answer. When the rows run out or a skip
 * is confirmed, the talk waits for the speech window to close and EndDialogue puts the screen
 * back. The speech window is shared with other screens and may be absent, in which case speech
 * rows pass without being shown.
 */
#include "game/battle/playback/TalkStep.h"

#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/SoundManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/SystemDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/CardParam.h"
#include "game/title/CharaMessage.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

using WindowState = CommonWindowController::eWindowState;

/// The speech window counts as closed when the scene has none.
bool SpeechClosed() {
    return !CharaMessage::Instance || CharaMessage::Instance->GetWindowState() == WindowState::eClose;
}

}  // namespace

PROC_Talk::PROC_Talk(int id, bool startBattle) : m_startBattle(startBattle) {
    const bool plays = Manager().IsFirstBattle() || SystemDataManager::Instance().battleTalkOn;
    if (plays) m_talkElem = cpu_talk::Get(id);
    // A talk without rows is finished before it ever runs. StartProc lasts until Init takes the
    // first row.
    m_localState = m_talkElem.empty() ? eLocalState::EndProc : eLocalState::StartProc;
}

void PROC_Talk::Init() {
    // A talk that does not play must leave the screen alone, because EndDialogue, which would
    // restore it, is never reached.
    if (m_localState == eLocalState::EndProc) return;
    // Zero records that the talk has started no music of its own; RestoreScreen reads it to decide
    // whether the battle's music must be started again.
    m_CurrentBGM = 0;
    if (!m_startBattle) Manager().HideTurnUI(true, true, true);
    kit::Undim();
    Manager().SetTalkLayout(true);
    Manager().SetAutoClipSetting(false);
    // The first battle's dialogue is told whole.
    if (!Manager().IsFirstBattle()) Manager().ShowTalkSkipButton(true);
    SetNextStep();
}

void PROC_Talk::SetNextStep() {
    if (CharaMessage::Instance && CharaMessage::Instance->GetWindowState() == WindowState::eOpen)
        CharaMessage::Instance->Close();
    // Rows of an unknown type are passed over within the same call.
    while (m_talkIndex < std::ssize(m_talkElem)) {
        // The index moves past the row as it is taken, so CurrentRow looks one back. While the
        // first row plays, m_talkIndex is 1.
        const CpuTalkRow& row = *m_talkElem[m_talkIndex++];
        switch (row.m_Type) {
            case cpu_talk::eType::Talk:
                // Releases the last speaker's portrait before LoadPortrait can overwrite its
                // ticket, after which nothing here could release it.
                Destroy_AB();
                // Stays off until ExecLocal finds the new speech open and its portrait still.
                Manager().EnableTalkSkipButton(false);
                LoadPortrait(row);
                return;
            case cpu_talk::eType::BGM:
                Manager().StopBGM();
                if (row.m_BGMID > 0 && SoundManager::Instance) {
                    SoundManager::Instance->PlayBgm(static_cast<eBgmIdx>(row.m_BGMID), 1, 1, 1);
                    m_CurrentBGM = row.m_BGMID;
                }
                m_localState = eLocalState::BGM;
                return;
            case cpu_talk::eType::SE: m_localState = eLocalState::SE; return;
            case cpu_talk::eType::Focus: {
                // The first match in list order wins: a unit of the player's own when the row asks
                // for that, else a unit of the row's party. If nobody matches, the scroll falls
                // back to FirstPlayerUnit.
                BattleUnit* focus = nullptr;
                for (BattleUnit* unit : Manager().GetUnitManager().unitList()) {
                    if (row.m_FocusPartyID == cpu_talk::PartyID_Own ? unit->isSelf
                                                                    : unit->partyID == row.m_FocusPartyID) {
                        focus = unit;
                        break;
                    }
                }
                if (!focus) focus = FirstPlayerUnit();
                m_focusProc = focus ? MakeGridFocus(focus->GetGridPos()) : nullptr;
                m_localState = eLocalState::GridFocus;
                return;
            }
            case cpu_talk::eType::Wait:
                // Without the reset, the time counted for an earlier wait would shorten this one.
                m_StateCnt = 0;
                m_WaitCnt = row.m_Wait;
                m_localState = eLocalState::WaitCnt;
                return;
        }
    }
    m_localState = eLocalState::WaitEndClose;
}

void PROC_Talk::LoadPortrait(const CpuTalkRow& row) {
    // Set before the checks, so that every early return below leaves a speech that opens without a
    // portrait. Only a requested atlas changes the state to Loading.
    m_localState = eLocalState::WaitClose;
    if (row.m_CardID == cpu_talk::noChara || row.m_CardID == cpu_talk::withEmission) return;
    // A card or a picture that the tables lack leaves the speech without a portrait.
    const auto card = CardParam::Get(row.m_CardID);
    const auto picture = card ? ABVersionParam::Get(card->m_CardTextureID) : nullptr;
    if (!picture || !DynamicAssetMaker::Instance) return;
    m_ABHandle = DynamicAssetMaker::Instance->CreateAtlas(
        picture->Path(), picture->m_Version,
        {.order = clsCommonDefine::CharactersHeight, .cell = {512, 512}, .padding = 0});
    m_portraitSprite = picture->m_FileName + "0000";
    m_loadWait = 0;
    m_localState = eLocalState::Loading;
}

void PROC_Talk::ShowSpeech(const CpuTalkRow& row, bool withPortrait) {
    // Set even without a speech window: ExecLocal then finds the row over in this state and goes
    // on to the next.
    m_localState = eLocalState::Talk;
    if (!CharaMessage::Instance) return;
    // The window may still hold the previous speaker's portrait, which must not stand beside this
    // text.
    if (!withPortrait) resetCharaMessage();
    // The aliasing constructor points at the row while sharing ownership of its element in
    // m_talkElem, so the window can hold the row beyond this talk. It requires `row` to be the
    // current row, as it is in both calls.
    const auto shared = std::shared_ptr<const CpuTalkRow>(m_talkElem[m_talkIndex - 1], &row);
    CharaMessage::Instance->SetUp(shared);
    if (withPortrait)
        CharaMessage::Instance->SetBushoAtlas(DynamicAssetMaker::Instance->GetAtlas(m_ABHandle), m_portraitSprite,
                                              row.m_AppearDir);
    CharaMessage::Instance->Open();
}

void PROC_Talk::ExecLocal() {
    switch (m_localState) {
        case eLocalState::Loading: {
            // Unscaled time keeps the limit at the same real length whatever the speed of the
            // battle.
            m_loadWait += Time::UnscaledDelta();
            const bool ready = DynamicAssetMaker::Instance && DynamicAssetMaker::Instance->Sync(m_ABHandle);
            // After 5 seconds without a ready portrait, `ready` is still false and the speech
            // opens without one. In either case the previous window must have closed first.
            if ((ready || m_loadWait > PORTRAIT_WAIT_MAX) && SpeechClosed()) ShowSpeech(CurrentRow(), ready);
            break;
        }
        case eLocalState::Talk:
            // Without a speech window the row is over at once.
            if (!CharaMessage::Instance || CharaMessage::Instance->GetAnswer() == CharaMessage::eAnswer::eEnd) {
                SetNextStep();
            } else {
                // The skip takes touches only while the speech stands open and its portrait is still.
                Manager().EnableTalkSkipButton(CharaMessage::Instance->GetWindowState() == WindowState::eOpen &&
                                               !CharaMessage::Instance->IsCharaTweenPlaying());
            }
            break;
        // Music and sound rows hold the talk for one pass and do not wait for anything to end.
        case eLocalState::BGM:
        case eLocalState::SE: SetNextStep(); break;
        case eLocalState::WaitClose:
            if (SpeechClosed()) ShowSpeech(CurrentRow(), false);
            break;
        case eLocalState::GridFocus:
            if (RunInner(m_focusProc)) SetNextStep();
            break;
        case eLocalState::WaitCnt:
            // Scaled time, unlike the portrait limit, so a pause written in the rows shortens when
            // the battle runs faster. A wait of 0 ends in its first pass.
            m_StateCnt += Time::Delta();
            if (m_StateCnt >= m_WaitCnt) SetNextStep();
            break;
        case eLocalState::AskSkip: AskSkip(); break;
        case eLocalState::WaitEndClose:
            if (SpeechClosed()) EndDialogue();
            break;
        default: break;
    }
}

void PROC_Talk::AskSkip() {
    // Without a confirm window nobody could answer, so the skip is taken as confirmed. It follows
    // that a No proves the window exists, and the branch below uses it unchecked.
    const auto answer = ConfirmWindow::Instance ? ConfirmWindow::Instance->GetAnswer() : ConfirmWindow::eAnswer::eYes;
    if (answer == ConfirmWindow::eAnswer::eNo) {
        ConfirmWindow::Instance->Close();
        kit::Undim();
        m_skipDeclined = true;
    } else if (answer == ConfirmWindow::eAnswer::eYes) {
        if (ConfirmWindow::Instance) ConfirmWindow::Instance->Close();
        if (!m_startBattle) kit::Undim();
        if (CharaMessage::Instance) {
            // Undoes the hiding done when the skip was asked, so that the shared window is not
            // left invisible for its next user.
            CharaMessage::Instance->VisibleObject();
            CharaMessage::Instance->CloseImmediate();
        }
        // The remaining rows are dropped, and the talk ends by the same path as one played to its
        // last row.
        m_localState = eLocalState::WaitEndClose;
    }
    // A declined skip resumes where the dialogue was once the confirm window has closed, which takes frames after
    // the answer: the answer is read only once, so the refusal is remembered until then.
    const bool confirmClosed =
        !ConfirmWindow::Instance || ConfirmWindow::Instance->GetWindowState() == WindowState::eClose;
    if (m_localState == eLocalState::AskSkip && confirmClosed && m_skipDeclined) {
        m_skipDeclined = false;
        Manager().ShowTalkSkipButton(true);
        if (CharaMessage::Instance) CharaMessage::Instance->VisibleObject();
        // The row goes on where it stopped: the wait and loading times are counted only in their
        // own states, so they stood still during the question.
        m_localState = m_prelocalState;
    }
}

void PROC_Talk::EndDialogue() {
    resetCharaMessage();
    Destroy_AB();
    RestoreScreen();
    Manager().CallUpImmediateAll();
    // Set last, because isFinished reads it and the queue may then leave this step.
    m_localState = eLocalState::EndProc;
}

void PROC_Talk::OnClickBattleTalkSkip() {
    // A second press during the question would store AskSkip as the state to resume, and a
    // declined skip could then never return to the dialogue.
    if (m_localState == eLocalState::EndProc || m_localState == eLocalState::AskSkip) return;
    if (CharaMessage::Instance && CharaMessage::Instance->IsCharaTweenPlaying()) return;
    Manager().ShowTalkSkipButton(false);
    if (CharaMessage::Instance) CharaMessage::Instance->UnVisibleObject();
    kit::Dim();
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle("確認");
        ConfirmWindow::Instance->SetText("会話をスキップしますか？");
        ConfirmWindow::Instance->Open("UI_main_text_030");
    }
    // Saved before the state is overwritten; AskSkip returns to it if the player declines.
    m_prelocalState = m_localState;
    m_skipDeclined = false;
    m_localState = eLocalState::AskSkip;
}

void PROC_Talk::RestoreScreen() {
    if (!m_startBattle) Manager().DispTurnUI();
    Manager().ShowTalkSkipButton(false);
    Manager().SetTalkLayout(false);
    Manager().SetAutoClipSetting(true);
    // Only a talk that started its own music has to call the battle's music back.
    if (m_CurrentBGM != 0) Manager().PlayBGM();
}

void PROC_Talk::Destroy_AB() {
    if (m_ABHandle != kNoTicket && DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_ABHandle);
    // Clearing the ticket makes a second call do nothing, which matters because both the next
    // speech and the end of the talk call this.
    m_ABHandle = kNoTicket;
}

void PROC_Talk::resetCharaMessage() {
    // The speech window is shared: the next to open it finds the advisor, not the commander who spoke here.
    if (CharaMessage::Instance) CharaMessage::Instance->ResetBushoAtlas();
}

void PROC_Talk::Abort() {
    ProcessBase::Abort();
    // A talk that has ended or never played has nothing on the screen to take back, and restoring
    // twice could disturb what came after it.
    if (m_localState == eLocalState::EndProc) return;
    // SpeechClosed is true when there is no window, so a false answer also proves that Instance
    // can be used.
    if (!SpeechClosed()) CharaMessage::Instance->Close();
    resetCharaMessage();
    Destroy_AB();
    RestoreScreen();
    m_localState = eLocalState::EndProc;
}

}  // namespace tw
