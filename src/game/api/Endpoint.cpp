/*
 * Turns an endpoint's body into the text of a request. Write walks the body's fields once, adds
 * each to a JSON object through BodyValue and, for endpoints with a query, repeats it in the
 * address through QueryValue. The two paths escape differently, because JSON and addresses reserve
 * different characters.
 */
#include "game/api/Endpoint.h"

#include <fmt/format.h>

#include "base/Json.h"
#include "base/Number.h"
#include "base/Text.h"

namespace tw::GameServer {
namespace {

using Kind = TypeInfo::Kind;

/// The fields of the body itself have forms of their own. Lists and records are written by the mapper.
std::string BodyValue(ValueRef value) {
    switch (value.type->kind) {
        case Kind::Text: return '"' + escapeSpecialChars(value.As<std::string>()) + '"';
        case Kind::Float: return FormatNumber(value.As<float>());
        case Kind::Date: return '"' + value.As<DateTime>().ToString("yyyy/MM/dd HH:mm:ss") + '"';
        default: return JsonMapper::ToJson(value);
    }
}

/// Encodes only what cannot stand in a query's value, since the server checks the hash of the address as it is sent.
std::string PercentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        // Bytes above '~' include each byte of a multi-byte UTF-8 character, which is encoded byte
        // by byte. A space becomes %20.
        if (byte <= ' ' || byte > '~' || byte == '#' || byte == '&' || byte == '%') {
            encoded += fmt::format("%{:02X}", byte);
        } else {
            encoded += static_cast<char>(byte);
        }
    }
    return encoded;
}

std::string QueryValue(ValueRef value) {
    switch (value.type->kind) {
        case Kind::Text: return PercentEncoded(value.As<std::string>());
        case Kind::Date: return PercentEncoded(value.As<DateTime>().ToString());
        default: return std::to_string(value.Integer());
    }
}

}  // namespace

std::string escapeSpecialChars(std::string_view text) {
    std::string escaped;
    // Joining the pair first makes a Windows line break one \n; otherwise its two characters would
    // yield two.
    for (const char c : Text::Replace(text, "\r\n", "\n")) {
        switch (c) {
            case '\\':
            case '"':
            case '/': escaped += {'\\', c}; break;
            case '\r':
            case '\n': escaped += "\\n"; break;
            case '\b': escaped += "\\b"; break;
            case '\f': escaped += "\\f"; break;
            case '\t': escaped += "\\t"; break;
            default:
                // Without the cast, UTF-8 bytes would be negative where char is signed and would
                // be taken for control characters.
                if (static_cast<unsigned char>(c) < ' ') {
                    escaped += fmt::format("\\u{:04X}", int{c});
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

WWWReq EndpointAddress::Write(ValueRef body) const {
    WWWReq request{.id = id, .path = path};
    for (const Field& field : body.type->fields(body.address)) {
        // Read before anything is appended, as it picks the opening sign of both texts: limit 20
        // and offset 0 give {"limit":20,"offset":0} and ?limit=20&offset=0.
        const bool isFirst = request.jsonparam.empty();
        const ValueRef value = field.Of(body.address);
        request.jsonparam += fmt::format("{}\"{}\":{}", isFirst ? '{' : ',', field.name, BodyValue(value));
        if (hasQuery) request.path += fmt::format("{}{}={}", isFirst ? '?' : '&', field.name, QueryValue(value));
    }
    // A body without fields stays empty text and does not become {}.
    if (!request.jsonparam.empty()) request.jsonparam += '}';
    return request;
}

}  // namespace tw::GameServer
