// Letters between allies. Each letter is kept twice under one id: by its recipient and by its sender.
#include <algorithm>

#include "base/Text.h"
#include "game/api/MailApi.h"
#include "server/referee/BattleFields.h"
#include "server/store/Letters.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace mail {

constexpr int kLetterLimit = 200;  ///< In UTF-16 units.
/// The most letters of a page, which the game's lists ask for.
constexpr int kPage = 50;
/// The most letters that a lord may send in a game day: one to each of as many allies as a lord may have, fifty by
/// his level and fifty bought.
constexpr int kLettersADay = 100;

/// How many letters a lord has sent on a game day, kept by him at 0.
struct LettersSent {
    DateTime day;
    int count = 0;
    FIELDS(day, count);
};
inline constexpr const char* kLettersSent = "letterssent";

/// A page of letters, the newest first, each with the profile of the other side. Only the page is read.
template <class Reply>
void ListLetters(Call& call, const char* kind, const PageBody& body, Reply& reply, bool bySender) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    const int limit = body.limit == 0 ? kPage : std::min(body.limit, kPage);
    const std::vector<SqlRow> page =
        call.store.Run("SELECT value FROM holdings WHERE player = ? AND kind = ? ORDER BY id DESC LIMIT ? OFFSET ?",
                       {int64_t{call.account.Id()}, kind, int64_t{limit}, int64_t{body.offset}});
    for (const SqlRow& row : page) {
        const auto letter = JsonMapper::ToObject<Letter>(AsText(row[0]));
        auto mail = std::make_shared<RDHTypes::Mail>();
        const int other = bySender ? letter.from : letter.to;
        if (PlayerExists(call.store, other)) FillProfile(call.store, other, *mail);
        mail->id = letter.id;
        mail->isRead = letter.isRead;
        mail->createdAt = letter.createdAt;
        reply.mails.push_back(std::move(mail));
    }
}

/// Counts a letter against the sender's letters of the day. Throws Refusal UNAVAILABLE once he has sent them all.
void CountLetter(Call& call) {
    LettersSent sent = call.account.Find<LettersSent>(kLettersSent, 0).value_or(LettersSent{});
    if (sent.day != call.Today()) sent = {.day = call.Today(), .count = 0};
    RefuseIf(sent.count >= kLettersADay, GameServer::eResult::UNAVAILABLE);
    ++sent.count;
    call.account.Put(kLettersSent, 0, sent);
}

Letter Received(const Call& call, int mailId) {
    const std::optional<Letter> letter = call.account.Find<Letter>(Kind::kMail, mailId);
    RefuseIf(!letter, GameServer::eResult::MAIL_NOT_FOUND);
    return *letter;
}

Letter Sent(const Call& call, const SentMailBody& body) {
    const std::optional<Letter> letter = call.account.Find<Letter>(kSentMail, body.mailId);
    RefuseIf(!letter || letter->to != body.playerId, GameServer::eResult::MAIL_NOT_FOUND);
    return *letter;
}

void GetList(Call& call, const PageBody& body, RDHMailGet_List& reply) {
    LetNeighboursAct(call);
    ListLetters(call, Kind::kMail, body, reply, true);
    reply.mailCount = UnreadMail(call.store, call.account.Id());
}

void Get(Call& call, const MailIdBody& body, RDHMailGet& reply) {
    Letter letter = Received(call, body.mailId);
    // A letter read before is told again without a write, beside the other reads.
    if (!letter.isRead) {
        letter.isRead = true;
        call.account.Put(Kind::kMail, letter.id, letter);
    }
    reply.body = letter.body;
    reply.battleFieldId = letter.battleFieldId > 0 ? letter.battleFieldId : kNoBattle;
    reply.side = static_cast<GameServer::eSide>(letter.battleFieldId > 0 ? letter.side : 0);
}

void Delete(Call& call, const IdListBody& body, RDHBase&) {
    RefuseIf(body.ids.empty(), GameServer::eResult::INVALID_PARAMETERS);
    for (const int id : body.ids) {
        Received(call, id);
        call.account.Remove(Kind::kMail, id);
    }
}

void Send(Call& call, const MailSendBody& body, RDHBase&) {
    using GameServer::eResult;
    RefuseIf(Text::Trim(body.body).empty(), eResult::INVALID_PARAMETERS);
    RefuseIf(Text::Length(body.body) > kLetterLimit, eResult::MAIL_TOO_LONG);
    // An invitation names a field that exists and one of its two sides.
    const bool invites = body.battleFieldId > 0;
    const int side = static_cast<int>(body.side);
    RefuseIf(invites && (!Fields::Load(call, body.battleFieldId) || (side != 1 && side != 2)),
             eResult::BATTLE_FIELD_NOT_EXIST);
    RefuseIf(!IsAlly(call.store, call.account.Id(), body.playerId), eResult::MAIL_DESTINATION_NOT_FRIEND);
    CountLetter(call);
    PostLetter(call.store, call.account.Id(), body.playerId, body.body, call.now,
               invites ? body.battleFieldId : kNoBattle, invites ? side : 0);
}

void SendList(Call& call, const PageBody& body, RDHMailSend_List& reply) {
    ListLetters(call, kSentMail, body, reply, false);
}

void SendInfo(Call& call, const SentMailBody& body, RDHMailSend_Info& reply) {
    reply.body = Sent(call, body).body;
}

void SendDelete(Call& call, const SentMailBody& body, RDHBase&) {
    call.account.Remove(kSentMail, Sent(call, body).id);
}

const RouteGroup kMail([](Router& router) {
    using namespace GameServer;
    using GameServer::eResult;
    router.On(Mail::Get_List, GetList).MostlyReads();
    router.On(Mail::Get, Get).MostlyReads();
    router.On(Mail::Delete, Delete, {{"ids", kPage}});
    router.On(Mail::Send, Send, {{"body", kLetterLimit, eResult::MAIL_TOO_LONG}});
    router.On(Mail::Send_List, SendList).OnlyReads();
    router.On(Mail::Send_Info, SendInfo).OnlyReads();
    router.On(Mail::Send_Delete, SendDelete);
});

}  // namespace mail
}  // namespace
}  // namespace tw::Server
