// The lords of the world who have no device, played by the server so that one person sees every side of an
// alliance: applications that wait and are then answered, applications that come in, likes and letters.
#include <algorithm>

#include "game/api/records/Town.h"
#include "server/referee/BattleFields.h"
#include "server/store/Letters.h"
#include "server/store/Social.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {

/// How long a lord takes to answer an application or a letter.
constexpr TimeSpan kAnswerAfter = TimeSpan::FromMinutes(5);
/// How many lords apply to a new player by themselves.
constexpr int kApplicants = 2;
/// Every this many lords by id declines the player's application rather than accept it.
constexpr int kDeclinerEvery = 7;
/// The letter lists show senders below this id as the administration, so the lords with such ids never write.
constexpr int kFirstWriter = 10;

/// What has happened once for a player, kept under the lord's id.
inline constexpr const char* kApplied = "neighbourapplied";
inline constexpr const char* kThanked = "neighbourthanked";
/// By the id of the letter answered.
inline constexpr const char* kAnswered = "neighbouranswered";
/// By the id of the field battle that the player has been invited to.
inline constexpr const char* kInvited = "neighbourinvited";

constexpr const char* kThanks = "盟友になってくれて感謝いたす。\n共に天下を目指しましょうぞ。";
constexpr const char* kReply = "お手紙ありがとうございます。\nまた城下町へ遊びに来てくだされ。";
constexpr const char* kInvitation = "この合戦に加勢していただきたく候。\n共に戦い、手柄を立てましょうぞ。";

/// The lord comes by to act, which the others see as his last login.
void ComeBy(Store& store, int lord, const DateTime& now) {
    Account account(store, lord);
    account.Notes().lastLoginDay = now;
    account.Flush();
}

bool IsNeighbour(Store& store, int playerId) {
    return PlayerExists(store, playerId) && !HasDevice(store, playerId);
}

/// The lord answers an application of the player's that has waited long enough.
void AnswerApplication(Call& call, int lord, const FriendLink& link) {
    using GameServer::eFriendState;
    const int self = call.account.Id();
    if (link.since + kAnswerAfter > call.now) return;
    ComeBy(call.store, lord, call.now);
    const bool declines = lord % kDeclinerEvery == 0 || AlliesFull(call.store, lord) || AlliesFull(call.store, self);
    if (declines) {
        Relate(call, lord, eFriendState::Declined, eFriendState::None);
    } else {
        Relate(call, lord, eFriendState::Accepted, eFriendState::Accepted);
    }
}

/// A new ally thanks the player once, with a like of the player's town and a letter.
void Thank(Call& call, int lord) {
    const int self = call.account.Id();
    if (call.account.Find<bool>(kThanked, lord)) return;
    call.account.Put(kThanked, lord, true);
    if (lord < kFirstWriter) return;
    const int townCd = call.account.Notes().selectedTownCd;
    // The like goes to the session's own account, which the request writes back at its end.
    if (call.account.Find<RDHTypes::TownData>(Kind::kTown, townCd)) {
        ReceiveLike(call.store, lord, call.account, townCd, call.now);
    }
    PostLetter(call.store, lord, self, kThanks, call.now);
}

/// Lords that the player has not met apply to him, once, the highest ids first.
void Apply(Call& call) {
    const int self = call.account.Id();
    // By the index of the devices' uuids: the lords without a device are few, however many players sign up.
    std::vector<int> lords;
    for (const SqlRow& row : call.store.Run("SELECT id FROM players WHERE uuid IS NULL AND account IS NULL AND id != ?"
                                            " AND banned = 0 ORDER BY id DESC",
                                            {int64_t{self}})) {
        lords.push_back(static_cast<int>(AsInt(row[0])));
    }
    int applied = 0;
    for (const int lord : lords) {
        if (applied >= kApplicants) break;
        if (call.account.Find<bool>(kApplied, lord)) {
            ++applied;
            continue;
        }
        if (call.account.Find<FriendLink>(Kind::kFriend, lord)) continue;
        call.account.Put(kApplied, lord, true);
        ComeBy(call.store, lord, call.now);
        Relate(call, lord, GameServer::eFriendState::Proposed, GameServer::eFriendState::Proposing);
        ++applied;
    }
}

/// A lord answers each letter of the player's once, a while after it.
void AnswerLetters(Call& call) {
    const int self = call.account.Id();
    for (const Letter& letter : call.account.All<Letter>(kSentMail)) {
        if (letter.createdAt + kAnswerAfter > call.now || call.account.Find<bool>(kAnswered, letter.id)) continue;
        if (letter.to < kFirstWriter || !IsNeighbour(call.store, letter.to)) continue;
        call.account.Put(kAnswered, letter.id, true);
        ComeBy(call.store, letter.to, call.now);
        PostLetter(call.store, letter.to, self, kReply, call.now);
    }
}

/// An ally calls the player, once for each timed field battle that takes entries, to the side he has joined himself.
/// The real-time battles, which open beside them, get no letters, which would otherwise come twice as often.
void Invite(Call& call) {
    const int self = call.account.Id();
    std::vector<int> writers = Allies(call.store, self);
    std::erase_if(writers, [&](int lord) { return lord < kFirstWriter || !IsNeighbour(call.store, lord); });
    if (writers.empty()) return;
    for (const Field& field : Fields::Listed(call)) {
        const int fieldId = field.rules.id;
        if (field.rules.status != GameServer::eBattleStatus::ENTRY || field.IsRealtime() ||
            call.account.Find<bool>(kInvited, fieldId)) {
            continue;
        }
        call.account.Put(kInvited, fieldId, true);
        const int lord = writers[static_cast<size_t>(fieldId) % writers.size()];
        const int side = 1 + (lord + fieldId) % 2;
        ComeBy(call.store, lord, call.now);
        PostLetter(call.store, lord, self, kInvitation, call.now, fieldId, side);
    }
}

}  // namespace

void LetNeighboursAct(Call& call) {
    if (call.account.Id() <= 0) return;
    Apply(call);
    for (const int64_t other : call.account.Ids(Kind::kFriend)) {
        const int lord = static_cast<int>(other);
        const auto link = call.account.Find<FriendLink>(Kind::kFriend, lord);
        if (!link || !IsNeighbour(call.store, lord)) continue;
        if (link->state == GameServer::eFriendState::Proposing) AnswerApplication(call, lord, *link);
    }
    for (const int lord : Allies(call.store, call.account.Id())) {
        if (IsNeighbour(call.store, lord)) Thank(call, lord);
    }
    AnswerLetters(call);
    Invite(call);
}

}  // namespace tw::Server
