#include "game/api/RDHBase.h"

#include <algorithm>

#include "base/Json.h"

namespace tw {
namespace {

struct ErrorMessageParam {
    std::optional<std::string> message;
    FIELDS(message);
};

/// The empty text when `text` is no such JSON.
std::optional<std::string> MessageOf(std::string_view text) {
    try {
        return JsonMapper::ToObject<ErrorMessageParam>(text).message;
    } catch (const JsonError&) {
        return "";
    }
}

/// Lists of shared records are walked without a test for null, so a reply must not bring one. Where a gap in a list
/// has a meaning, the elements are optionals.
bool HasNullInList(ValueRef value, bool isElement = false) {
    const TypeInfo& type = *value.type;
    switch (type.kind) {
        case TypeInfo::Kind::Nullable: {
            void* held = type.get(value.address);
            return held ? HasNullInList({held, type.element()}) : isElement && type.isShared;
        }
        case TypeInfo::Kind::List:
            for (size_t i = 0; i < type.size(value.address); ++i) {
                if (HasNullInList({type.grow(value.address, i), type.element()}, true)) return true;
            }
            return false;
        case TypeInfo::Kind::Record:
            return std::ranges::any_of(type.fields(value.address),
                                       [&](const Field& field) { return HasNullInList(field.Of(value.address)); });
        default: return false;
    }
}

}  // namespace

bool RDHBase::Serialize(ValueRef self, std::string_view text) {
    try {
        JsonMapper::ReadInto(self, text);
    } catch (const JsonError&) {
        return false;
    }
    if (resultCode == GameServer::eResult::MAINTENANCE) {
        m_isMaintenance = true;
        m_netErrorMsg = MessageOf(text);
        resultCode = GameServer::eResult::ERROR;
    }
    return !HasNullInList(self);
}

void RDHBase::TakeFailure(std::string_view text) {
    m_netErrorMsg = text.empty() ? "通信エラーが発生しました。" : MessageOf(text);
}

}  // namespace tw
