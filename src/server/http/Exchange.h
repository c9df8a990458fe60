// A request as the server's handlers see it, whole, and the answer that they write: plain values that know nothing
// of sockets, so that a handler runs on any thread and its answer is sent once it has returned.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::Server {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The value of the first header of that name, whatever its case, or an empty text.
std::string HeaderOf(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    std::string method;
    /// As it came, with its query: what a request's signature covers.
    std::string target;
    /// The target's path, its escapes decoded and without its query.
    std::string path;
    HttpHeaders headers;
    std::string body;
    /// The address of the peer that sent it.
    std::string peer;
    /// The groups of the route's pattern that the path matched, the whole path first.
    std::vector<std::string> matches;

    std::string Header(std::string_view name) const { return HeaderOf(headers, name); }
};

struct HttpResponse {
    int status = 200;
    HttpHeaders headers;
    std::string body;

    std::string Header(std::string_view name) const { return HeaderOf(headers, name); }
    /// Replaces any header of that name.
    void SetHeader(std::string name, std::string value);
    void SetContent(std::string content, std::string_view type);
};

using HttpHandler = std::function<void(const HttpRequest& request, HttpResponse& response)>;

}  // namespace tw::Server
