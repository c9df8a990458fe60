// The offer to fight on in a united siege once the player's own unit has fallen: for gems the unit stands again at
// full strength and the siege goes on from its present state; declining, or letting the countdown run out, retires
// the player, who returns to the town.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/api/WtbApi.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/ui/ScreenKit.h"

namespace tw {

/// The history from which the siege is asked again after a continue: the one before the own unit's revival, so that
/// the revival itself is played; without one found, the one before `historyId`.
int HistoryBeforeRevival(int historyId, int uid, const std::vector<RDHTypes::WTBHistory>& histories);

/// Runs in the background queue, in the mode ConfirmContinue. The player's gems and his unit change only when the
/// server has taken the continue; a state that the server cannot give yet is asked for again, and any other refusal
/// leaves the battle rather than waiting for ever. A retire that fails says so and is offered again.
class PROC_ConfirmOneMore : public ProcessBase {
public:
    enum class eLocalState { WaitDialog, WaitNetworkConnection, WaitRetire, WaitMessage, FinishedNetworkConnection };

    PROC_ConfirmOneMore();
    bool isFinished() const override { return m_localState == eLocalState::FinishedNetworkConnection; }
    void Abort() override;
    eLocalState localState() const { return m_localState; }
    std::string ToString() const override { return "ConfirmOneMore"; }

    /// The answers; public for the tests, which hand them in as the request queue would.
    void CallbackContinue(const RDHWtbCont& reply);
    void CallbackGetNow(const RDHWtbNow& reply);
    void CallbackRetire(const RDHBase& reply);

    /// How long a state that the server is still advancing waits before it is asked for again.
    static constexpr float kAskAgainSeconds = 1.0f;

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void OpenWindow();
    void KickRetire();
    void SendContinue();
    void GetNow();
    /// Tells the player what went wrong; the offer then opens again.
    void ShowFailure(const std::string& text);
    template <class Reply>
    std::function<void(Reply&)> Answer(void (PROC_ConfirmOneMore::*handler)(const Reply&));

    UnitHandle m_unit;
    eLocalState m_localState = eLocalState::WaitDialog;
    bool m_successConti = false;
    float m_askAgainIn = -1;
    ScreenModal m_modal;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tw
