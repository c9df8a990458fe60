/*
 * Builds the requests to a chat service's web API, sends them and logs how they ended. An
 * operation puts its headers into one shared list and then calls Request, which takes the list
 * over, stores a transfer under a fresh number and starts a routine on a host component. That
 * routine, Complete, waits for the transfer, takes it out of the table and writes the outcome to
 * the log. The list, the table and the in-flight count are shared by all calls, so headers must be
 * filled right before the Request they belong to.
 */
#include "game/devtools/ChatWorkAPI.h"

#include <map>
#include <memory>

#include "base/Log.h"
#include "engine/Routine.h"
#include "engine/render/Graphics.h"
#include "game/core/CommonManage.h"
#include "game/devtools/DevGui.h"
#include "platform/Crypto.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace tw {
namespace ChatWorkAPI {

/// The screenshots' JPEG quality.
constexpr int kJpegQuality = 50;

namespace {

constexpr std::string_view kTokenHeader = "X-ChatWorkToken";
constexpr std::string_view kMultipart = "multipart/form-data";

/// The headers of the next request; each operation fills it and the transport empties it.
Http::Headers& Headers() {
    static Http::Headers headers;
    return headers;
}

// Raised by Request when a transfer is stored and lowered by Complete when it is done; a request
// refused for want of settings or host is not counted.
int& InFlight() {
    static int count = 0;
    return count;
}

// A missing setting still adds the header, with an empty value; Request looks for just that and
// then sends nothing.
void AddToken() {
    Headers().emplace_back(kTokenHeader, Settings::Find("report_chat_token").value_or(""));
}

/// A name that cannot end its header line or its quotes.
std::string Plain(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        if (c != '"' && c != '\r' && c != '\n') plain += c;
    }
    return plain;
}

/// The transfers in flight, by number. A routine is handed the number alone: a shared pointer given to a routine by
/// value did not outlive the call that started it with this compiler.
std::map<int, std::shared_ptr<Http::Transfer>>& Transfers() {
    static std::map<int, std::shared_ptr<Http::Transfer>> transfers;
    return transfers;
}

/// Waits for one transfer and tells the log how it went; the transfer is this routine's own.
Routine Complete(int number) {
    // The lookup throws for an unknown number, so the entry must be in the table before this
    // routine starts and stay there until the wait is over.
    co_await Until([number] { return Transfers().at(number)->IsDone(); });
    // This copy keeps the transfer alive once its entry is erased; the reply below is a reference
    // into it.
    const std::shared_ptr<Http::Transfer> transfer = Transfers().at(number);
    Transfers().erase(number);
    --InFlight();
    const Http::Response& reply = transfer->Result();
    if (!reply.error) {
        std::string text = "通信成功しました";
        if (!reply.headers.empty()) {
            text += "\n";
            for (const auto& [name, value] : reply.headers) text += value + "\n";
            text += "text: " + reply.body + "\n";
        }
        // The body is logged in Base64 as well, which keeps the exact bytes of a reply that is not
        // readable text.
        Log::Info("{}{}", text, Crypto::ToBase64(reply.body));
    } else {
        std::string text = "通信エラーが発生しました\n" + *reply.error + "\n" + reply.body;
        if (!reply.body.empty()) text += "\n" + Crypto::ToBase64(reply.body);
        // A developer's report that did not go through is no fault of the game's.
        Log::Warning("{}", text);
    }
}

}  // namespace

void Rooms() {
    AddToken();
    Request(Method::GET, {}, "rooms", "application/json");
}

void Rooms_Messages(int roomID) {
    AddToken();
    Request(Method::POST, "body=123&self_unread=0", fmt::format("rooms/{}/messages", roomID), kMultipart);
}

// A file of kind None whose extension is not ".game" gets the two device lines alone.
std::string FilesMessage(ContentType contentType, std::string_view extension) {
    std::string message = fmt::format("OS：{}\nデバイスモデル：{}\n", Device::OperatingSystem(), Device::Model());
    if (contentType == ContentType::JSON) {
        message += "からJSONデータがアップロードされました";
    } else if (contentType == ContentType::JPG) {
        message += "から画像がアップロードされました";
    } else if (contentType == ContentType::None && extension == ".game") {
        message += "からセーブデータがアップロードされました";
    }
    return message;
}

// An empty result means refusal, since a built body holds at least its boundaries. The name and
// the ending are cleaned separately and then joined: the name a"b sent as JSON becomes
// filename="ab.json".
std::string FilesBody(std::string_view file, std::string_view fileName, ContentType contentType,
                      std::string_view extension) {
    // A file that held the boundary would end its own part.
    if (file.find(kBoundary) != std::string_view::npos) return {};
    std::string type = "image/jpeg", ending = ".jpg";
    if (contentType == ContentType::None) {
        type = "application/x-www-form-urlencoded";
        ending = std::string(extension);
    } else if (contentType == ContentType::JSON) {
        type = "application/json";
        ending = ".json";
    }
    std::string body;
    body += fmt::format("--{}\r\n", kBoundary);
    body += fmt::format("Content-Disposition: form-data; name=\"file\"; filename=\"{}{}\"\r\n", Plain(fileName),
                        Plain(ending));
    body += fmt::format("Content-Type: {}\r\n\r\n", type);
    body += file;
    // The line break before the boundary belongs to the delimiter, not to the file, so the file's
    // bytes arrive unchanged.
    body += fmt::format("\r\n--{}\r\n", kBoundary);
    body += "Content-Disposition: form-data; name=\"message\"\r\n\r\n";
    body += FilesMessage(contentType, extension) + "\r\n";
    // The two trailing dashes mark the end of the form; without them the receiver would expect
    // another part.
    body += fmt::format("--{}--", kBoundary);
    return body;
}

bool Rooms_Files(std::string_view file, std::string_view fileName, ContentType contentType, std::string_view extension,
                 int roomID) {
    // Built before the shared headers are touched, so that a refused file leaves nothing behind
    // for the next request.
    std::string body = FilesBody(file, fileName, contentType, extension);
    if (body.empty()) {
        Log::Warning("ChatWorkAPI : the file {} holds the form's boundary and is not sent", Plain(fileName));
        return false;
    }
    Headers().clear();
    // Must name the same boundary that FilesBody wrote, or the receiver cannot split the parts.
    Headers().emplace_back("Content-Type", fmt::format("{}; boundary={}", kMultipart, kBoundary));
    AddToken();
    Request(Method::POST, std::move(body), fmt::format("rooms/{}/files", roomID), kMultipart);
    return true;
}

void Request(Method method, std::string param, std::string_view apiName, std::string_view contentType) {
    Http::Request request;
    request.url = Settings::Find("report_chat_url").value_or("") + std::string(apiName);
    // For any other combination of method and content type the parameter is dropped.
    if (method == Method::POST && contentType == kMultipart) request.body = std::move(param);
    // The headers are taken, and the list emptied, before the checks below can return; otherwise a
    // refused request would leave its token header to be sent again with the next one.
    request.headers = std::move(Headers());
    Headers().clear();
    const bool hasToken = std::ranges::any_of(
        request.headers, [](const auto& header) { return header.first == kTokenHeader && !header.second.empty(); });
    const Ref<Component> host = CommonManage::Instance ? Ref<Component>(CommonManage::Instance.Get())
                                                       : Ref<Component>(DevGuiHost::Instance.Get());
    if (!Settings::Find("report_chat_url") || !hasToken || !host) {
        Log::Warning("ChatWorkAPI : no report_chat_url, report_chat_token or host to send {} with", apiName);
        return;
    }
    ++InFlight();
    // Numbers only go up, so a new transfer cannot take the table entry of one still under way.
    static int lastNumber = 0;
    const int number = ++lastNumber;
    Transfers().emplace(number, std::make_shared<Http::Transfer>(std::move(request)));
    host->StartRoutine(Complete(number), "ChatWorkAPI");
}

int InFlightCount() {
    return InFlight();
}

}  // namespace ChatWorkAPI

DEFINE_COMPONENT(DebugChatWorkTmpRenderImg) {}

// The flag is one for all instances, so a single request gives a single grab. It is lowered after
// the bytes are stored, so whoever sees it fall finds the new picture.
void DebugChatWorkTmpRenderImg::LateUpdate() {
    if (!readTexture) return;
    bytes = Graphics::Capture().ToJpeg(ChatWorkAPI::kJpegQuality);
    readTexture = false;
}

}  // namespace tw
