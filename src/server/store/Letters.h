// A letter between two players. The recipient keeps it under Kind::kMail and the sender under kSentMail, by one id.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw::Server {

inline constexpr const char* kSentMail = "sentmail";
/// The field of a letter that invites to no battle.
inline constexpr int kNoBattle = -1;

struct Letter {
    int id = 0;
    int from = 0;
    int to = 0;
    std::string body;
    bool isRead = false;
    DateTime createdAt;
    /// An invitation names the field battle and the side that its sender has joined; a plain letter names none.
    int battleFieldId = kNoBattle;
    int side = 0;
    FIELDS(id, from, to, body, isRead, createdAt, battleFieldId, side);
};

}  // namespace tw::Server
