#include "server/Route.h"

#include "game/api/Catalogue.h"

#include <algorithm>
#include <vector>

namespace tw::Server {
namespace {

/// The version of the server's own rules, which every reply carries.
constexpr int kServerVersion = 1;
/// What the client sends for a body without fields.
constexpr std::string_view kEmptyBody = "0";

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
