#include "game/net/GameServer.h"

#include <algorithm>
#include <deque>

#include "base/Lists.h"
#include "game/core/screens/SpeechWindow.h"
#include "game/net/KWwww.h"
#include "game/net/eResultExtension.h"

namespace tw::GameServer {
namespace {

enum class eDialog { None, Error, Confirm };
/// What follows a reply, once its dialog is answered.
enum class eRetryStatus { None, NeedToRetry, NeedToExit };

struct Verdict {
    eDialog dialog = eDialog::None;
    std::string text;
    eRetryStatus then = eRetryStatus::None;
};

Verdict JudgeRefusal(const WWWReq& request, eResult result) {
    const std::string text = eResultExtension::ToMessageString(result);
    if (request.retry == eRetry::DialogRetryAll) return {eDialog::Error, text, eRetryStatus::NeedToRetry};
    if (Contains(request.silent_errors, result)) return {};
    return {eDialog::Error, text};
}

/// For a reply that did not come or cannot be read.
Verdict JudgeFailure(const WWWReq& request, const std::string& message) {
    if (!message.empty()) return {eDialog::Error, message, eRetryStatus::NeedToRetry};
    if (request.retry != eRetry::DialogCancel) {
        return {eDialog::Error, eResultExtension::ToMessageString(eResult::ERROR), eRetryStatus::NeedToRetry};
    }
    return {eDialog::Confirm, eResultExtension::ToRetryQuestion(eResult::ERROR), eRetryStatus::NeedToRetry};
}

Verdict Judge(const WWWReq& request, const RDHBase& reply) {
    const eResult result = reply.GetResult();
    if (result == eResult::MAINTENANCE) return {eDialog::Error, reply.GetNetErrorMsg(), eRetryStatus::NeedToExit};
    if (result == eResult::LOGIN_REQUIRED) {
        return {eDialog::Error, eResultExtension::ToMessageString(result), eRetryStatus::NeedToExit};
    }
    if (result == eResult::SUCCESS || request.retry == eRetry::None) return {};
    return result == eResult::ERROR ? JudgeFailure(request, reply.GetNetErrorMsg()) : JudgeRefusal(request, result);
}

/// A request stays at the head until it is settled. Requests and replies are shared, so that they outlive a callback
/// that clears the queue.
std::deque<std::shared_ptr<const WWWReq>> s_queue;
std::shared_ptr<const WWWReq> s_inFlight;
std::shared_ptr<RDHBase> s_reply;
bool s_isInProgress = false;
eDialog s_openDialog = eDialog::None;
eRetryStatus s_retryStatus = eRetryStatus::None;

/// Takes the request in flight off the queue after its callback. It does so even when the callback throws, since the
/// server has done its work and must not be asked again.
class Settlement {
public:
    ~Settlement() {
        if (!s_queue.empty() && s_queue.front() == m_request) s_queue.pop_front();
        s_inFlight = nullptr;
    }

    void RunCallback() const {
        if (m_request->callback) m_request->callback(*m_reply);
    }

private:
    const std::shared_ptr<const WWWReq> m_request = s_inFlight;
    const std::shared_ptr<RDHBase> m_reply = std::move(s_reply);
};

void Conclude(Dialogs& dialogs) {
    switch (std::exchange(s_retryStatus, eRetryStatus::None)) {
        case eRetryStatus::None:
            // Nothing is in flight if the queue was cleared under an open dialog.
            if (s_inFlight) Settlement().RunCallback();
            break;
        case eRetryStatus::NeedToRetry: s_inFlight = nullptr; break;
        case eRetryStatus::NeedToExit:
            ClearAllRequest();
            dialogs.ReturnToTitle();
            break;
    }
}

void AwaitReply(Dialogs& dialogs) {
    if (dialogs.IsHoldingReplies()) return;
    s_reply = KVwww::WaitFor(*s_inFlight);
    if (!s_reply) return;
    if (s_reply->Succeeded()) KWwww::Instance().CorrectLocalClock();

    const Verdict verdict = Judge(*s_inFlight, *s_reply);
    s_openDialog = verdict.dialog;
    s_retryStatus = verdict.then;
    switch (verdict.dialog) {
        case eDialog::None: Conclude(dialogs); break;
        case eDialog::Error: dialogs.OpenError(verdict.text, verdict.then == eRetryStatus::NeedToExit); break;
        case eDialog::Confirm: dialogs.OpenConfirm(verdict.text); break;
    }
}

void AwaitPlayer(Dialogs& dialogs) {
    if (s_openDialog == eDialog::Error) {
        if (SpeechWindow::Instance) SpeechWindow::Instance->StepAside();
        if (!dialogs.PollError()) return;
        // The game goes back to the title after an error that ends the session, and the line with it.
        if (SpeechWindow::Instance && s_retryStatus != eRetryStatus::NeedToExit) SpeechWindow::Instance->ComeBack();
    } else {
        const Dialogs::Answer answer = dialogs.PollConfirm();
        if (answer == Dialogs::Answer::None) return;
        if (answer == Dialogs::Answer::No) s_retryStatus = eRetryStatus::None;
    }
    s_openDialog = eDialog::None;
    Conclude(dialogs);
}

void SendNext() {
    s_isInProgress = !s_queue.empty();
    if (s_queue.empty()) return;
    KVwww::Send(*s_queue.front());
    s_inFlight = s_queue.front();
}

/// How the frame, which stands below this layer, runs the queue.
class FrameQueue final : public RequestQueue {
public:
    void Update(RequestDialogs& dialogs) override { GameServer::Update(dialogs); }
};

FrameQueue s_frameQueue;
[[maybe_unused]] const bool kRegistered = (RequestQueue::Instance = &s_frameQueue, true);

}  // namespace

void Request(WWWReq request) {
    if (request.id == eWWWReqID::None || !request.makeReply) throw std::invalid_argument("A request needs an endpoint");
    s_queue.push_back(std::make_shared<const WWWReq>(std::move(request)));
    s_isInProgress = true;
}

void Update(Dialogs& dialogs) {
    KWwww::Instance().Update();
    if (IsOpenDialog()) {
        AwaitPlayer(dialogs);
    } else if (s_inFlight) {
        AwaitReply(dialogs);
    }
    if (!s_inFlight && !IsOpenDialog()) SendNext();
}

void ClearAllRequest() {
    s_queue.clear();
    s_inFlight = nullptr;
    s_reply = nullptr;
    s_isInProgress = false;
    s_retryStatus = eRetryStatus::None;
    KWwww::Instance().Finalyze();
}

bool IsCalcRequest() {
    return s_isInProgress;
}

bool IsCalcRequest(eWWWReqID id) {
    return s_inFlight && s_inFlight->id == id;
}

bool CheckHasRequest(eWWWReqID id) {
    return std::ranges::any_of(s_queue, [id](const auto& request) { return request->id == id; });
}

bool IsHasRequest() {
    return !s_queue.empty();
}

bool IsOpenDialog() {
    return s_openDialog != eDialog::None;
}

}  // namespace tw::GameServer
