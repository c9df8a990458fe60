// A scripted dialogue of a battle against the computer, played row by row: speech with a commander's portrait,
// music, a scroll onto a party, pauses. The player may skip the rest after a confirmation.
#pragma once

#include <memory>
#include <vector>

#include "game/battle/playback/PlaybackSupport.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/cpu_talk.h"

namespace tw {

class PROC_Talk : public ProcessBase {
public:
    enum class eLocalState {
        StartProc,
        Loading,
        Talk,
        BGM,
        SE,
        WaitClose,
        GridFocus,
        WaitCnt,
        AskSkip,
        WaitEndClose,
        EndProc
    };

    /// How long a portrait may take to load before the speech goes on without it, in unscaled seconds.
    static constexpr float PORTRAIT_WAIT_MAX = 5.0f;

    /// The rows of talk `id`. With battle dialogues switched off the talk plays only in the player's first entry
    /// into the battle; a talk that does not play is finished as made. `startBattle` plays outside the turns, before
    /// the battle or after it, and leaves the turn furniture alone.
    PROC_Talk(int id, bool startBattle);

    bool isFinished() const override { return m_localState == eLocalState::EndProc; }
    void Abort() override;
    /// The dialogue-skip button: asks whether to skip the rest.
    void OnClickBattleTalkSkip();

    eLocalState localState() const { return m_localState; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    /// Takes the next row.
    void SetNextStep();
    void LoadPortrait(const CpuTalkRow& row);
    void ShowSpeech(const CpuTalkRow& row, bool withPortrait);
    void AskSkip();
    void EndDialogue();
    /// What the dialogue changed on the screen, as it was.
    void RestoreScreen();
    void Destroy_AB();
    void resetCharaMessage();
    const CpuTalkRow& CurrentRow() const { return *m_talkElem[m_talkIndex - 1]; }

    eLocalState m_prelocalState = eLocalState::StartProc;
    eLocalState m_localState = eLocalState::EndProc;
    ProcessPtr m_focusProc;
    int m_talkIndex = 0;
    std::vector<cpu_talk::Ptr> m_talkElem;
    AssetTicket m_ABHandle = kNoTicket;
    float m_loadWait = 0;
    std::string m_portraitSprite;
    float m_StateCnt = 0;
    float m_WaitCnt = 0;
    int m_CurrentBGM = 0;
    bool m_startBattle = false;
    /// The skip was declined, and the dialogue resumes once the question has closed.
    bool m_skipDeclined = false;
};

}  // namespace tw
