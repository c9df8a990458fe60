#include "platform/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>

#include "base/Text.h"
#include "platform/Clock.h"

namespace tw::Http {
namespace {

using RealClock = std::chrono::steady_clock;

/// Data is read only once a frame, so each read must take much.
constexpr long kReceiveBufferBytes = 512 * 1024;
constexpr int kPollMilliseconds = 5;

template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

struct Client {
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    CURLM* multi;
    std::vector<Transfer::State*> running;
    std::string trustedCertificates;
};

/// Never destroyed, because a transfer in a static may be aborted at any point of the program's end.
Client& TheClient() {
    static Client& client = *new Client;
    return client;
}

std::string PartOf(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    curl_url_get(url, part, &text, 0);
    const Owned<char, curl_free> owner(text);
    return text ? Text::ToLower(text) : "";
}

bool IsLoopback(const std::string& host) {
    if (in_addr address; inet_pton(AF_INET, host.c_str(), &address) == 1) {
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    }
    return host == "localhost" || host == "[::1]";
}

bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

float Share(curl_off_t part, curl_off_t whole) {
    return whole > 0 ? std::min(static_cast<float>(part) / static_cast<float>(whole), 1.0f) : 0;
}

}  // namespace

struct Transfer::State {
    /// What is wrong with the request, if it may not be sent.
    std::optional<std::string> Check();
    void Start();
    void SetHeaders();
    void End(std::optional<std::string> error);
    std::optional<std::string> ErrorAfter(CURLcode result);
    void Detach();

    void NoteActivity(size_t bytes);
    static size_t OnHeader(char* text, size_t, size_t length, void* self);
    static size_t OnBody(char* bytes, size_t, size_t length, void* self);
    static int OnProgress(void* self, curl_off_t toReceive, curl_off_t received, curl_off_t toSend, curl_off_t sent);

    Request request;
    Response response;
    bool isDone = false;
    float downloadProgress = 0;
    int64_t bytesMoved = 0;
    curl_off_t bytesSent = 0;
    RealClock::time_point lastActivity = RealClock::now();

    Owned<CURLU, curl_url_cleanup> url{curl_url()};
    Owned<curl_slist, curl_slist_free_all> headerLines;
    Owned<CURL, curl_easy_cleanup> handle;
};

std::optional<std::string> Transfer::State::Check() {
    if (HasControlCharacter(request.url) ||
        curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), CURLU_PATH_AS_IS) != CURLUE_OK) {
        return "The address is malformed";
    }
    const std::string scheme = PartOf(url.get(), CURLUPART_SCHEME);
    if (scheme != "https" && !(scheme == "http" && IsLoopback(PartOf(url.get(), CURLUPART_HOST)))) {
        return "Only HTTPS may leave this machine";
    }
    for (const auto& [name, value] : request.headers) {
        if (HasControlCharacter(name) || HasControlCharacter(value)) return "A header holds a control character";
    }
    return std::nullopt;
}

void Transfer::State::Start() {
    Client& client = TheClient();
    handle.reset(curl_easy_init());
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(handle.get(), option, value); };

    set(CURLOPT_CURLU, url.get());
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    // HTTP/2 would lower the case of header names, and some of the game's are matched exactly.
    set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    // These are curl's defaults too, but a library built otherwise must not loosen them unseen.
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    if (IsLoopback(PartOf(url.get(), CURLUPART_HOST))) set(CURLOPT_PROXY, "");
    if (!client.trustedCertificates.empty()) {
        set(CURLOPT_CAINFO, client.trustedCertificates.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (request.body) {
        set(CURLOPT_POSTFIELDS, request.body->data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{std::ssize(*request.body)});
        // When a kept connection breaks, curl sends the request again unasked, and a POST may be a purchase.
        set(CURLOPT_FRESH_CONNECT, 1L);
        set(CURLOPT_FORBID_REUSE, 1L);
    }
    SetHeaders();

    curl_multi_add_handle(client.multi, handle.get());
    client.running.push_back(this);
}

void Transfer::State::SetHeaders() {
    const auto add = [this](const std::string& line) {
        headerLines.reset(curl_slist_append(headerLines.release(), line.c_str()));
    };
    bool hasContentType = false;
    for (const auto& [name, value] : request.headers) {
        add(name + ": " + value);
        hasContentType |= Text::ToLower(name) == "content-type";
    }
    if (request.body) {
        // curl would call the body a form, and servers limit the size of those.
        if (!hasContentType) add("Content-Type: application/octet-stream");
        // It would also ask for leave to send a large body, which costs a round trip.
        add("Expect:");
    }
    curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headerLines.get());
}

std::optional<std::string> Transfer::State::ErrorAfter(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (result != CURLE_OK) return curl_easy_strerror(result);
    if (status < 200 || status > 299) return fmt::format("HTTP status {}", status);
    return std::nullopt;
}

void Transfer::State::End(std::optional<std::string> error) {
    Detach();
    response.error = std::move(error);
    response.endedAt = Clock::UtcNow();
    downloadProgress = 1;
    isDone = true;
}

void Transfer::State::Detach() {
    if (!handle) return;
    curl_multi_remove_handle(TheClient().multi, handle.get());
    std::erase(TheClient().running, this);
    handle.reset();
}

void Transfer::State::NoteActivity(size_t bytes) {
    bytesMoved += static_cast<int64_t>(bytes);
    if (bytes > 0) lastActivity = RealClock::now();
}

size_t Transfer::State::OnHeader(char* text, size_t, size_t length, void* self) {
    State& state = *static_cast<State*>(self);
    const std::string_view line(text, length);
    if (line.starts_with("HTTP/")) {
        // Those before belonged to an interim reply or to a proxy's.
        state.response.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
        state.response.headers.emplace_back(line.substr(0, colon), Text::Trim(line.substr(colon + 1)));
    }
    state.NoteActivity(length);
    return length;
}

size_t Transfer::State::OnBody(char* bytes, size_t, size_t length, void* self) {
    State& state = *static_cast<State*>(self);
    state.response.body.append(bytes, length);
    state.NoteActivity(length);
    return length;
}

int Transfer::State::OnProgress(void* self, curl_off_t toReceive, curl_off_t received, curl_off_t, curl_off_t sent) {
    State& state = *static_cast<State*>(self);
    state.downloadProgress = Share(received, toReceive);
    if (sent > state.bytesSent) state.NoteActivity(sent - std::exchange(state.bytesSent, sent));
    return 0;
}

Transfer::Transfer(Request request) : m_state(std::make_unique<State>()) {
    m_state->request = std::move(request);
    if (std::optional<std::string> fault = m_state->Check()) {
        m_state->End(std::move(fault));
    } else {
        m_state->Start();
    }
}

Transfer::~Transfer() {
    m_state->Detach();
}

bool Transfer::IsDone() const {
    return m_state->isDone;
}

Response& Transfer::Result() {
    return m_state->response;
}

float Transfer::DownloadProgress() const {
    return m_state->downloadProgress;
}

int64_t Transfer::BytesMoved() const {
    return m_state->bytesMoved;
}

void Pump() {
    Client& client = TheClient();
    if (client.running.empty()) return;
    int count = 0;
    curl_multi_perform(client.multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(client.multi, &count)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer::State* state = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &state);
        state->End(state->ErrorAfter(message->data.result));
    }
}

int InFlightCount() {
    return static_cast<int>(TheClient().running.size());
}

bool WaitUntilIdle(std::chrono::milliseconds patience) {
    Client& client = TheClient();
    const auto isAwaited = [&](const Transfer::State* state) {
        return RealClock::now() - state->lastActivity < patience;
    };
    for (Pump(); std::ranges::any_of(client.running, isAwaited); Pump()) {
        curl_multi_poll(client.multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    return client.running.empty();
}

void SetTrustedCertificates(std::string path) {
    TheClient().trustedCertificates = std::move(path);
}

}  // namespace tw::Http
