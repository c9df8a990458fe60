#include "server/Route.h"

#include "game/api/Catalogue.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tw::Server {
namespace {

/// The version of the server's own rules, which every reply carries.
constexpr int kServerVersion = 1;
/// What the client sends for a body without fields.
constexpr std::string_view kEmptyBody = "0";

/// Where a player's first answer to a request is kept: at 0 the last one without a request id, which is the only one
/// that may be sent again; otherwise by the endpoint and the request id, each of which the device sends again until
/// it has an answer.
int64_t AnswerKey(std::string_view path, std::string_view requestId) {
    if (requestId.empty()) return 0;
    // FNV-1a, which stays the same from build to build.
    uint64_t hash = 14695981039346656037ULL;
    const auto add = [&](std::string_view text) {
        for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    };
    add(path);
    add("\n");
    add(requestId);
    const auto key = static_cast<int64_t>(hash & 0x7fffffffffffffffULL);
    return key == 0 ? 1 : key;
}

size_t RequestHash(std::string_view path, std::string_view body) {
    return std::hash<std::string_view>{}(path)*31 + std::hash<std::string_view>{}(body);
}

std::vector<RouteGroup::Adder>& Groups() {
    static std::vector<RouteGroup::Adder> groups;
    return groups;
}

}  // namespace

void ReadBody(ValueRef body, std::string_view text) {
    using GameServer::eResult;
    const FieldTable& fields = body.type->fields(body.address);
    if (fields.size() == 0) {
        RefuseIf(text != kEmptyBody && !text.empty(), eResult::INVALID_JSON_SCHEMA);
        return;
    }
    const bool mayBeEmpty = std::ranges::all_of(
        fields, [](const tw::Field& field) { return field.type->kind == TypeInfo::Kind::Nullable; });
    if (text.empty() || text == kEmptyBody) {
        // A body whose fields are all newer than the endpoint comes empty from older clients.
        RefuseIf(!mayBeEmpty, eResult::INSUFFICIENT_PARAMETERS);
        return;
    }
    try {
        const std::vector<std::pair<std::string, std::string>> members = JsonMapper::ReadMembers(text);
        for (const tw::Field& field : fields) {
            // A field that may be null may also be left out, as a newer field that older clients do not send.
            if (field.type->kind == TypeInfo::Kind::Nullable) continue;
            const bool isNamed =
                std::ranges::any_of(members, [&](const auto& member) { return member.first == field.name; });
            RefuseIf(!isNamed, eResult::INSUFFICIENT_PARAMETERS);
        }
        JsonMapper::ReadInto(body, text);
    } catch (const JsonError&) {
        Refuse(eResult::INVALID_JSON_SCHEMA);
    }
}

std::string Reply(ValueRef reply, RDHBase& base, const DateTime& now) {
    base.serverTime = now;
    base.serverVersion = kServerVersion;
    return JsonMapper::ToJson(reply);
}

void Router::RefuseTheRest() {
    for (const GameServer::WWWReq& request : GameServer::Catalogue()) {
        const std::string path = request.path.substr(0, request.path.find('?'));
        if (Find(path)) continue;
        m_routes[path] = {[](Call& call, std::string_view) {
                              RDHBase reply;
                              reply.resultCode = GameServer::eResult::UNAVAILABLE;
                              return Answer{Server::Reply(reply, reply, call.now), false};
                          },
                          Access::Session};
    }
}

std::optional<FirstAnswer> Router::AnswerTo(Call& call, const std::string& path, const std::string& requestId,
                                            std::string_view body) {
    std::optional<FirstAnswer> first = call.account.Find<FirstAnswer>(Kind::kAnswer, AnswerKey(path, requestId));
    if (!first || first->path != path || first->requestId != requestId) return std::nullopt;
    if (first->body != body) {
        RefuseIf(!requestId.empty(), GameServer::eResult::INVALID_PARAMETERS);
        return std::nullopt;
    }
    return first;
}

void Router::KeepAnswer(Call& call, const FirstAnswer& answer) {
    call.account.Put(Kind::kAnswer, AnswerKey(answer.path, answer.requestId), answer);
}

void Router::NoteAsked(const Call& call, std::string_view path, std::string_view body) {
    if (call.account.Id() <= 0) return;
    const std::lock_guard lock(m_askedMutex);
    m_lastAsked[call.account.Id()] = RequestHash(path, body);
}

bool Router::IsLastAsked(const Call& call, std::string_view path, std::string_view body) const {
    const std::lock_guard lock(m_askedMutex);
    const auto last = m_lastAsked.find(call.account.Id());
    return last == m_lastAsked.end() || last->second == RequestHash(path, body);
}

const Router::Route* Router::Find(std::string_view path) const {
    const auto found = m_routes.find(path);
    return found == m_routes.end() ? nullptr : &found->second;
}

RouteGroup::RouteGroup(Adder adder) {
    Groups().push_back(adder);
}

void RouteGroup::AddAll(Router& router) {
    for (const Adder adder : Groups()) adder(router);
}

}  // namespace tw::Server
