// Letters between allies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/api/records/Social.h"

namespace tw {

// ---- Received ----

struct RDHMailGet_List : RDHBase {
    // A null entry makes HasNullInList fail the whole reply, which then reads as ERROR. Code that
    // walks the list therefore needs no test for null.
    std::vector<std::shared_ptr<RDHTypes::Mail>> mails;
    int mailCount = 0;  ///< Unread.
    REPLY_FIELDS(mails, mailCount);
};
ENDPOINT(2, Mail, Get_List, "mail/get_list", PageBody, RDHMailGet_List, .hasQuery = true);

struct MailIdBody {
    int mailId = 0;
    FIELDS(mailId);
};
struct RDHMailGet : RDHBase {
    std::string body;
    int battleFieldId = 0;  ///< Above 0 for an invitation to a battle.
    GameServer::eSide side{};
    REPLY_FIELDS(body, battleFieldId, side);
};
ENDPOINT(7, Mail, Get, "mail/get", MailIdBody, RDHMailGet, .hasQuery = true);

// Received letters are deleted by a list of ids, while Send_Delete takes one sent letter for each
// request.
ENDPOINT(5, Mail, Delete, "mail/delete", IdListBody, RDHBase);

// ---- Sent ----

struct MailSendBody {
    int playerId = 0;
    std::string body;
    GameServer::eSide side{};
    // The default of 0 is not the value for a plain letter, so the sender must set -1 itself.
    int battleFieldId = 0;  ///< -1 for a plain letter.
    FIELDS(playerId, body, side, battleFieldId);
};
ENDPOINT(4, Mail, Send, "mail/send", MailSendBody, RDHBase);

struct RDHMailSend_List : RDHBase {
    std::vector<std::shared_ptr<RDHTypes::Mail>> mails;
    REPLY_FIELDS(mails);
};
ENDPOINT(3, Mail, Send_List, "mail/send_list", PageBody, RDHMailSend_List, .hasQuery = true);

// A sent letter is named by a player and a mail id together, where MailIdBody needs the mail id
// alone. Reading and deleting share this body, so a change here alters both requests.
struct SentMailBody {
    int playerId = 0;
    int mailId = 0;
    FIELDS(playerId, mailId);
};
struct RDHMailSend_Info : RDHBase {
    std::string body;
    REPLY_FIELDS(body);
};
ENDPOINT(1, Mail, Send_Info, "mail/send_info", SentMailBody, RDHMailSend_Info);
ENDPOINT(6, Mail, Send_Delete, "mail/send_delete", SentMailBody, RDHBase);

}  // namespace tw
