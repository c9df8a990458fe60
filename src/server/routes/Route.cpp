/*
 * Takes a request from raw text to a checked body, and lets a paying route give its first answer
 * again. For a route added with On() or Pays(), BodyShape walks a sample body once and ties its
 * texts, lists and maps to their bounds; each request then passes CheckSize on the raw text,
 * ReadBody, and Check on the parsed value. Pays() stores first answers in the player's account
 * through AnswerKey, AnswerTo and KeepAnswer. Which of them the device has shown that it received
 * is held apart, in the router's memory under m_heardMutex, so it is lost when the server stops
 * while the answers themselves stay with the account.
 */
#include "server/routes/Route.h"

#include "game/api/Catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/Text.h"

namespace tw::Server {
namespace {

/// The version of the server's own rules, which every reply carries.
constexpr int kServerVersion = 1;
/// What the client sends for a body without fields.
constexpr std::string_view kEmptyBody = "0";

/// The order in which a player's first answers were kept, oldest first, at 0.
constexpr const char* kAnswerOrder = "answerorder";
// Stored beside the answers because KeepAnswer needs their age to choose which to drop, and an
// answer's key, a hash, says nothing of it.
struct AnswerOrder {
    std::vector<int64_t> keys;
    FIELDS(keys);
};

// The longest that a JSON value of each kind can be written, with its quotes: a UTF-16 unit of a text at most as
// "\uXXXX", a number with its sign and all its digits, a date in any of the forms that the reader takes.
constexpr size_t kUnitBytes = 6;
constexpr size_t kNumberBytes = 24;
constexpr size_t kDateBytes = 40;
// Charged for a value of any kind that MostBytes has no case for.
constexpr size_t kOpaqueBytes = 256;
/// A map's key, as the maps of bodies are keyed by ids.
constexpr size_t kKeyBytes = 2 + 32 * kUnitBytes;
/// Room for blanks between the body's tokens, which a device may put in: twice the body, and a little more.
constexpr size_t kSpacingFactor = 2;
// A flat share, so that small bodies have room too: a record without fields comes to 2 * 2 + 1024
// = 1028 bytes.
constexpr size_t kSpacingBytes = 1024;

// Multiplies, but stops at the largest size_t in place of wrapping round. A bound that is not yet
// known counts as that largest value, and a wrapped product could turn it into a small limit that
// refuses good bodies. The test for 0 guards the division.
size_t Times(size_t count, size_t each) {
    return each != 0 && count > std::numeric_limits<size_t>::max() / each ? std::numeric_limits<size_t>::max()
                                                                          : count * each;
}
size_t Plus(size_t a, size_t b) {
    return a > std::numeric_limits<size_t>::max() - b ? std::numeric_limits<size_t>::max() : a + b;
}

/// The group of an endpoint, as "mission" of "mission/getreward".
std::string_view GroupOf(std::string_view path) {
    // Without a slash, find gives npos and the whole path is its own group.
    return path.substr(0, path.find('/'));
}

/// Puts `value` last in `recent` once, and forgets the oldest past what the server keeps of a player's answers.
template <class Value>
void KeepRecent(std::deque<Value>& recent, const Value& value) {
    // A value already there keeps its place, so noting it again does not make it younger.
    if (std::ranges::find(recent, value) != recent.end()) return;
    recent.push_back(value);
    if (recent.size() > Router::kMostAnswers) recent.pop_front();
}

size_t MapSize(ValueRef map) {
    size_t count = 0;
    map.type->visit(map.address, [&](const std::string&, void*) { ++count; });
    return count;
}

// A static inside the function is built at first use, so a RouteGroup that is itself a static
// object of another source file can register before this file's own statics are set up.
std::vector<RouteGroup::Adder>& Groups() {
    static std::vector<RouteGroup::Adder> groups;
    return groups;
}

}  // namespace

// Tells two failures apart: a required field that is not named gives INSUFFICIENT_PARAMETERS, and
// text that does not parse or fit gives INVALID_JSON_SCHEMA. Names are looked for at the top level
// alone; what lies deeper is left to ReadInto.
void ReadBody(ValueRef body, std::string_view text) {
    using GameServer::eResult;
    const FieldTable& fields = body.type->fields(body.address);
    if (fields.size() == 0) {
        // Even "{}" is refused here: a body without fields is "0" or nothing.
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
            // Thrown inside the try, but a Refusal is no JsonError, so the catch below lets it
            // through with its own result.
            RefuseIf(!isNamed, eResult::INSUFFICIENT_PARAMETERS);
        }
        JsonMapper::ReadInto(body, text);
    } catch (const JsonError&) {
        Refuse(eResult::INVALID_JSON_SCHEMA);
    }
}

// `base` must be the same object that `reply` refers to, as the callers pass it twice; otherwise
// the time and version set here would not be in the text.
std::string Reply(ValueRef reply, RDHBase& base, const DateTime& now) {
    base.serverTime = now;
    base.serverVersion = kServerVersion;
    return JsonMapper::ToJson(reply);
}

void Router::RefuseTheRest() {
    for (const GameServer::WWWReq& request : GameServer::Catalogue()) {
        // Routes are keyed by the bare path, so "a/b?x=1" is looked up and added as "a/b". Two
        // entries that differ only in their query share the route that the first one adds.
        const std::string path = request.path.substr(0, request.path.find('?'));
        if (Find(path)) continue;
        Route refused{[](Call& call, std::string_view) {
                          RDHBase reply;
                          reply.resultCode = GameServer::eResult::UNAVAILABLE;
                          return Answer{Server::Reply(reply, reply, call.now), false};
                      },
                      Access::Session, kClosedBodyBytes};
        m_routes[path] = std::move(refused.OnlyReads());
    }
}

// Hashes path, newline and id where there is an id, else path, two newlines and the body: "a/b\n7"
// against "a/b\n\n{...}". The keys are stored with the account, so a change to this layout would
// leave the answers already kept unfound.
int64_t Router::AnswerKey(std::string_view path, std::string_view requestId, std::string_view body) {
    // FNV-1a, which stays the same from build to build.
    uint64_t hash = 14695981039346656037ULL;
    const auto add = [&](std::string_view text) {
        // The cast keeps bytes above 0x7f from being sign-extended where char is signed, which
        // would give another hash.
        for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    };
    add(path);
    add("\n");
    if (requestId.empty()) {
        add("\n");
        add(body);
    } else {
        add(requestId);
    }
    // Clearing the top bit keeps the key from being negative.
    const auto key = static_cast<int64_t>(hash & 0x7fffffffffffffffULL);
    // 0 is taken: NoteAsked and answeredAgain use it for no key.
    return key == 0 ? 1 : key;
}

std::optional<FirstAnswer> Router::AnswerTo(Call& call, int64_t key, const std::string& path,
                                            const std::string& requestId, std::string_view body) {
    std::optional<FirstAnswer> first = call.account.Find<FirstAnswer>(Kind::kAnswer, key);
    // Two requests may share a hash, so the path and id are compared as well, and a mismatch
    // counts as no answer kept.
    if (!first || first->path != path || first->requestId != requestId) return std::nullopt;
    // Under a request id, another body means that the id was used twice. Without an id, the body
    // is what was hashed, so a difference is a mere collision of keys and the request is new.
    if (first->body != body) {
        RefuseIf(!requestId.empty(), GameServer::eResult::INVALID_PARAMETERS);
        return std::nullopt;
    }
    return first;
}

// Writes through the call's account, so the answer is kept or dropped together with the handler's
// own work. With 64 keys kept, a new one makes 65, and the oldest key goes along with its answer.
void Router::KeepAnswer(Call& call, int64_t key, const FirstAnswer& answer) {
    AnswerOrder order = call.account.Find<AnswerOrder>(kAnswerOrder, 0).value_or(AnswerOrder{});
    // A key kept before moves to the end. Listed twice, its older entry would later remove the
    // newer answer.
    std::erase(order.keys, key);
    order.keys.push_back(key);
    while (order.keys.size() > kMostAnswers) {
        call.account.Remove(Kind::kAnswer, order.keys.front());
        order.keys.erase(order.keys.begin());
    }
    call.account.Put(kAnswerOrder, 0, order);
    call.account.Put(Kind::kAnswer, key, answer);
}

// Must run before IsHeard is asked for the same request, since it settles what this request proves
// about earlier answers. Say that mission/getreward kept key A and is then asked with key B: A is
// now heard, and A's body sent once more is carried out afresh.
void Router::NoteAsked(const Call& call, std::string_view path, int64_t key) {
    // Calls before the login share id 0, and must not mark one another's answers as heard.
    if (call.account.Id() <= 0) return;
    const std::lock_guard lock(m_heardMutex);
    Heard& heard = m_heard[call.account.Id()];
    // An answer that came again was heard once the device goes on to something else.
    if (heard.answeredAgain != 0 && heard.answeredAgain != key) {
        KeepRecent(heard.heard, heard.answeredAgain);
        heard.answeredAgain = 0;
    }
    // Asking the same group of endpoints something else (another mission, the list of searches), the device shows
    // that it heard what it asked of them before.
    const std::string_view group = GroupOf(path);
    for (const auto& [endpoint, kept] : heard.kept) {
        // The request's own key is skipped, as asking the same thing again suggests that its
        // answer was lost. With key 0 nothing is skipped, and the whole group counts as heard.
        if (kept != key && GroupOf(endpoint) == group) KeepRecent(heard.heard, kept);
    }
}

// A player without an entry has heard nothing, so after a restart a repeated body can still get
// its kept answer.
bool Router::IsHeard(const Call& call, int64_t key) const {
    const std::lock_guard lock(m_heardMutex);
    const auto heard = m_heard.find(call.account.Id());
    return heard != m_heard.end() && std::ranges::find(heard->second.heard, key) != heard->second.heard.end();
}

// Not yet marked as heard, since this sending may be lost too; the next NoteAsked with another key
// moves it there.
void Router::NoteAnsweredAgain(const Call& call, int64_t key) {
    const std::lock_guard lock(m_heardMutex);
    m_heard[call.account.Id()].answeredAgain = key;
}

void Router::NoteKept(const Call& call, std::string_view path, int64_t key) {
    const std::lock_guard lock(m_heardMutex);
    Heard& heard = m_heard[call.account.Id()];
    // The same body has just been carried out anew, and this newer answer has not been heard. Left
    // in the list, the key would stop a lost answer from being given again.
    std::erase(heard.heard, key);
    KeepRecent(heard.kept, std::pair{std::string(path), key});
}

// ---- The shape of a body and its bounds ----

BodyShape::BodyShape(std::string_view path, ValueRef sample, Bounds bounds)
    : m_path(path), m_bounds(std::move(bounds)) {
    std::vector<const TypeInfo*> records;
    m_root = Describe("", sample, -1, records);
    std::vector<bool> used(m_bounds.size());
    // Walks the finished tree, as a bound counts as used only where a node took it. {"count", 5}
    // on a number is never taken, nor is a second bound for the same field name, and both make the
    // constructor throw.
    const std::function<void(const Node&)> markUsed = [&](const Node& node) {
        if (node.bound >= 0) used[node.bound] = true;
        for (const Node& member : node.members) markUsed(member);
    };
    markUsed(m_root);
    // The size check cannot tell which field is too long, so it gives a bound's own refusal only
    // if they all agree on it.
    if (!m_bounds.empty() && m_bounds.front().refusal &&
        std::ranges::all_of(m_bounds, [&](const Bound& bound) { return bound.refusal == m_bounds.front().refusal; })) {
        m_tooLong = *m_bounds.front().refusal;
    }
    for (size_t index = 0; index < m_bounds.size(); ++index) {
        if (!used[index]) {
            throw std::logic_error(
                fmt::format("{}: the bound of {} names no text or list of the body", m_path, m_bounds[index].field));
        }
    }
}

// Builds the tree from a live sample, changing it on the way: a list is grown by an element, a map
// gets the key "0" and a nullable is filled, so that there is a value below to describe. `bound`
// is the index found for the nearest field, or -1.
BodyShape::Node BodyShape::Describe(std::string_view name, ValueRef sample, int bound,
                                    std::vector<const TypeInfo*>& records) {
    using Kind = TypeInfo::Kind;
    Node node{name, sample.type, -1, {}};
    const TypeInfo& type = *sample.type;
    const auto bounded = [&] {
        if (bound < 0) {
            throw std::logic_error(
                fmt::format("{}: the body's {} has no bound; give the route the most that it may hold", m_path, name));
        }
        node.bound = bound;
    };
    switch (type.kind) {
        case Kind::Text:
        case Kind::Bits: bounded(); break;
        case Kind::List:
            bounded();
            // The element takes over the list's name and bound: {"names", 6} on a list of texts
            // allows 6 texts of 6 units each.
            node.members.push_back(Describe(name, {type.grow(sample.address, 0), type.element()}, bound, records));
            break;
        case Kind::Map:
            bounded();
            node.members.push_back(Describe(name, {type.insert(sample.address, "0"), type.element()}, bound, records));
            break;
        case Kind::Nullable:
            // A nullable takes no bound itself but hands it down, so an optional number needs none
            // and an optional text does.
            node.members.push_back(Describe(name, {type.create(sample.address), type.element()}, bound, records));
            break;
        case Kind::Record: {
            // `records` holds just the records now being described, from the root down. Two
            // sibling fields of one type are therefore fine, while a type met inside itself would
            // recurse without end.
            if (std::ranges::find(records, &type) != records.end()) {
                throw std::logic_error(fmt::format("{}: the body's {} holds itself, and has no end", m_path, name));
            }
            records.push_back(&type);
            for (const tw::Field& field : type.fields(sample.address)) {
                // Matched by name alone at any depth, and the first bound of that name wins.
                const auto named = std::ranges::find(m_bounds, field.name, &Bound::field);
                const int fieldBound = named == m_bounds.end() ? -1 : static_cast<int>(named - m_bounds.begin());
                node.members.push_back(Describe(field.name, field.Of(sample.address), fieldBound, records));
            }
            records.pop_back();
            break;
        }
        default: break;
    }
    return node;
}

// Adds up the longest JSON that the bounds allow. A record whose one field is a text "name"
// bounded by 6 takes 2 + (4 + 4 + (2 + 6 * 6)) = 48 bytes, and CheckSize then lets 48 * 2 + 1024 =
// 1120 through.
size_t BodyShape::MostBytes(Call* call, const Node& node) const {
    using Kind = TypeInfo::Kind;
    const auto most = [&] {
        const Most& bound = m_bounds[node.bound].most;
        const std::optional<int> count = call ? bound.Of(*call) : bound.OfAnyLord();
        // A negative count is taken as 0. A count that needs the lord, asked without a call,
        // becomes the largest size_t, which Times and Plus carry up to the total.
        return count ? static_cast<size_t>(std::max(0, *count)) : std::numeric_limits<size_t>::max();
    };
    switch (node.type->kind) {
        case Kind::Bool:
        case Kind::Integer:
        case Kind::Float:
        case Kind::Double: return kNumberBytes;
        case Kind::Date:
        case Kind::Span: return kDateBytes;
        case Kind::Text:
        case Kind::Bits: return Plus(2, Times(most(), kUnitBytes));
        // The 1 is the comma after each element: 3 numbers take at most 2 + 3 * (1 + 24) = 77
        // bytes.
        case Kind::List: return Plus(2, Times(most(), Plus(1, MostBytes(call, node.members.front()))));
        case Kind::Map: return Plus(2, Times(most(), Plus(kKeyBytes + 2, MostBytes(call, node.members.front()))));
        // At least 4, the length of "null".
        case Kind::Nullable: return std::max<size_t>(4, MostBytes(call, node.members.front()));
        case Kind::Record: {
            size_t bytes = 2;
            for (const Node& member : node.members) {
                // The 4 are the name's two quotes, the colon and the comma.
                bytes = Plus(bytes, Plus(member.name.size() + 4, MostBytes(call, member)));
            }
            return bytes;
        }
        default: return kOpaqueBytes;
    }
}

void BodyShape::CheckSize(Call& call, std::string_view text) const {
    const size_t most = Plus(Times(MostBytes(&call, m_root), kSpacingFactor), kSpacingBytes);
    RefuseIf(text.size() > most, m_tooLong);
}

size_t BodyShape::MostBytesOfAnyLord() const {
    return Plus(Times(MostBytes(nullptr, m_root), kSpacingFactor), kSpacingBytes);
}

void BodyShape::Check(Call& call, ValueRef body) const {
    Check(call, m_root, body);
}

// Walks the value and the tree in step, so both must come from the same body type. The first bound
// passed ends the walk by throwing, in the order of the record's fields.
void BodyShape::Check(Call& call, const Node& node, ValueRef value) const {
    using Kind = TypeInfo::Kind;
    using GameServer::eResult;
    // Indexes m_bounds with the node's bound, so it may be called only for texts, bits, lists and
    // maps, the kinds for which Describe demands one.
    const auto refuseOver = [&](size_t count, eResult refusal) {
        const Bound& bound = m_bounds[node.bound];
        RefuseIf(count > static_cast<size_t>(std::max(0, bound.most.Of(call))), bound.refusal.value_or(refusal));
    };
    switch (node.type->kind) {
        case Kind::Text:
            refuseOver(static_cast<size_t>(Text::Length(value.As<std::string>())), eResult::LONG_WORD);
            break;
        case Kind::Bits: refuseOver(value.As<std::vector<bool>>().size(), eResult::INVALID_PARAMETERS); break;
        case Kind::List: {
            const size_t size = node.type->size(value.address);
            // Checked ahead of the elements, so that an overlong list is refused without a walk
            // through it.
            refuseOver(size, eResult::INVALID_PARAMETERS);
            for (size_t index = 0; index < size; ++index) {
                Check(call, node.members.front(), {node.type->grow(value.address, index), node.type->element()});
            }
            break;
        }
        case Kind::Map:
            refuseOver(MapSize(value), eResult::INVALID_PARAMETERS);
            node.type->visit(value.address, [&](const std::string&, void* mapped) {
                Check(call, node.members.front(), {mapped, node.type->element()});
            });
            break;
        case Kind::Nullable:
            if (void* held = node.type->get(value.address)) {
                Check(call, node.members.front(), {held, node.type->element()});
            }
            break;
        case Kind::Record: {
            const FieldTable& fields = node.type->fields(value.address);
            // Find's result is used without a test for null because the member names were taken
            // from this same type's fields in Describe.
            for (const Node& member : node.members) Check(call, member, fields.Find(member.name)->Of(value.address));
            break;
        }
        default: break;
    }
}

// Looks up the string_view itself, without making a string, and expects a path without its query.
// The pointer stays good while routes are added, as a std::map does not move its entries.
const Router::Route* Router::Find(std::string_view path) const {
    const auto found = m_routes.find(path);
    return found == m_routes.end() ? nullptr : &found->second;
}

// Only stores the adder, as there may be no router yet; AddAll runs it later.
RouteGroup::RouteGroup(Adder adder) {
    Groups().push_back(adder);
}

// Runs the adders as they registered. Across source files that order is not fixed, so a group must
// not count on another's routes being there already.
void RouteGroup::AddAll(Router& router) {
    for (const Adder adder : Groups()) adder(router);
}

}  // namespace tw::Server
