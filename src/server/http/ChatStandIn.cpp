/*
 * Serves four routes that take messages and file uploads for numbered rooms and list a room's
 * files. Serve registers the handlers; each first asks Admitted, which writes the 401 answer
 * itself when it refuses. An upload is cut into parts by ReadForm, written to the folder and
 * recorded in the shared State, from which the listing route answers. State's mutex guards the id
 * counter and the record of files.
 */
#include "server/http/ChatStandIn.h"

#include <mutex>
#include <vector>

#include "base/Json.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "server/http/HttpServer.h"

namespace tw::Server {

/// What a room has been sent, as the service lists it. The state of the stand-in keeps it, so it is not file-local.
struct RoomFile {
    int file_id = 0;
    std::string filename;
    int filesize = 0;
    std::string message;
    FIELDS(file_id, filename, filesize, message);
};

namespace {

struct RoomRecord {
    int room_id = 0;
    std::string name;
    FIELDS(room_id, name);
};

// The filename stays empty for a plain field, whose header names no file.
struct FormPart {
    std::string name;
    std::string filename;
    std::string content;
};

/// The value of `key="..."` in a header line.
std::string Quoted(std::string_view line, std::string_view key) {
    // The first match counts: in 'name="file"; filename="a.txt"' the key name gives file because
    // it stands first, as the end of filename would match too.
    const size_t at = line.find(std::string(key) + "=\"");
    if (at == std::string_view::npos) return {};
    const size_t start = at + key.size() + 2;
    // Without a closing quote the value runs to the end of the text.
    const size_t end = line.find('"', start);
    return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

/// The parts of a multipart form. The closing boundary may or may not end in a line break.
std::vector<FormPart> ReadForm(std::string_view contentType, std::string_view body) {
    std::vector<FormPart> parts;
    const size_t at = contentType.find("boundary=");
    if (at == std::string_view::npos) return parts;
    // The 9 is the length of "boundary="; what follows a semicolon is another parameter and is cut
    // off.
    std::string_view boundary = contentType.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    const std::string delimiter = "--" + std::string(boundary);
    size_t start = body.find(delimiter);
    while (start != std::string_view::npos) {
        start += delimiter.size();
        // Two dashes right after a delimiter mark the closing one: with the boundary X, "--X--"
        // ends the form, while "--X" and a line break open a part.
        if (body.substr(start, 2) == "--") break;
        start += 2;
        const size_t headersEnd = body.find("\r\n\r\n", start);
        const size_t next = body.find("\r\n" + delimiter, start);
        // A part with no blank line before the next delimiter, or with no delimiter after it, ends
        // the reading; the parts already found are still returned.
        if (headersEnd == std::string_view::npos || next == std::string_view::npos || headersEnd > next) break;
        const std::string_view headers = body.substr(start, headersEnd - start);
        parts.push_back({Quoted(headers, "name"), Quoted(headers, "filename"),
                         std::string(body.substr(headersEnd + 4, next - headersEnd - 4))});
        // Steps over the line break only, so that the next round starts at a delimiter, as the
        // first one did.
        start = next + 2;
    }
    return parts;
}

void Json(HttpResponse& response, int status, const std::string& json) {
    response.status = status;
    response.SetContent(json, "application/json");
}

// Every request must carry the account's token; without a token set, none is accepted.
bool Admitted(const HttpRequest& request, HttpResponse& response) {
    const std::optional<std::string> token = Settings::Find("report_chat_token");
    if (token && !token->empty() && request.Header("X-ChatWorkToken") == *token) return true;
    Json(response, 401, R"({"errors":["Invalid API token"]})");
    return false;
}

}  // namespace

struct ChatStandIn::State {
    std::string folder;
    std::mutex mutex;
    std::vector<std::pair<int, RoomFile>> received;
    int nextId = 1;
};

ChatStandIn::ChatStandIn(std::string folder) : m_state(std::make_shared<State>()) {
    m_state->folder = std::move(folder) + "/chat";
}

ChatStandIn::~ChatStandIn() = default;

void ChatStandIn::Serve(HttpServer& http) {
    // The handlers that capture this hold their own share of the state, so it lives as long as
    // they do, even after this object is gone.
    const auto state = m_state;
    http.Get("/chat/v2/rooms", [](const HttpRequest& request, HttpResponse& response) {
        if (!Admitted(request, response)) return;
        const std::vector<RoomRecord> rooms = {{1, "不具合報告"}};
        Json(response, 200, JsonMapper::ToJson(rooms));
    });
    http.Post(R"(/chat/v2/rooms/(\d+)/messages)", [state](const HttpRequest& request, HttpResponse& response) {
        if (!Admitted(request, response)) return;
        const std::lock_guard lock(state->mutex);
        // Messages draw their ids from the same counter as files: after file 1, a message gets 2.
        // Its text is not kept.
        Json(response, 200, fmt::format(R"({{"message_id":"{}"}})", state->nextId++));
    });
    http.Post(R"(/chat/v2/rooms/(\d+)/files)", [state](const HttpRequest& request, HttpResponse& response) {
        if (!Admitted(request, response)) return;
        const std::vector<FormPart> parts = ReadForm(request.Header("Content-Type"), request.body);
        const auto file = std::ranges::find(parts, "file", &FormPart::name);
        if (file == parts.end()) return Json(response, 400, R"({"errors":["file is missing"]})");
        const auto message = std::ranges::find(parts, "message", &FormPart::name);
        // Held from the numbering to the recording, so that the record stays in the order of the
        // ids.
        const std::lock_guard lock(state->mutex);
        const int id = state->nextId++;
        // Kept under its number: the name that came with it is only a name.
        Files::CreateFolder(state->folder);
        Files::Write(fmt::format("{}/{}.upload", state->folder, id), file->content);
        state->received.push_back({std::stoi(request.matches[1]),
                                   {id, file->filename, static_cast<int>(file->content.size()),
                                    message != parts.end() ? message->content : ""}});
        Json(response, 200, fmt::format(R"({{"file_id":{}}})", id));
    });
    http.Get(R"(/chat/v2/rooms/(\d+)/files)", [state](const HttpRequest& request, HttpResponse& response) {
        if (!Admitted(request, response)) return;
        const int room = std::stoi(request.matches[1]);
        const std::lock_guard lock(state->mutex);
        std::vector<RoomFile> files;
        // A room that has received nothing gets an empty list, not an error.
        for (const auto& [to, received] : state->received) {
            if (to == room) files.push_back(received);
        }
        Json(response, 200, JsonMapper::ToJson(files));
    });
}

}  // namespace tw::Server
