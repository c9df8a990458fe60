// A letter between two players. The recipient keeps it under Kind::kMail and the sender under kSentMail, by one id.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw::Server {

inline constexpr const char* kSentMail = "sentmail";

struct Letter {
    int id = 0;
    int from = 0;
    int to = 0;
    std::string body;
    bool isRead = false;
    DateTime createdAt;
    FIELDS(id, from, to, body, isRead, createdAt);
};

}  // namespace tw::Server
