#include <gmock/gmock.h>

#include <algorithm>

#include "base/Text.h"
#include "game/api/BattleApi.h"
#include "game/api/FriendApi.h"
#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/master/TownRecord.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Friend = GameServer::Friend;
namespace Mail = GameServer::Mail;

constexpr int kLongestLetter = 200;

/// Two players of devices who are allies, and a third who is not.
class ServerLetters : public testing::Test {
protected:
    ServerLetters() {
        a = SignUp("真田信繁", uuidA);
        b = SignUp("毛利勝永", uuidB);
        c = SignUp("後藤基次", uuidC);
        As(uuidA);
        EXPECT_EQ(server.Send(Friend::Propose, {.playerId = b}).resultCode, GameServer::eResult::SUCCESS);
        As(uuidB);
        EXPECT_EQ(server.Send(Friend::Accept, {.playerId = a}).resultCode, GameServer::eResult::SUCCESS);
    }

    int SignUp(const std::string& name, const std::string& uuid) {
        return server.Send(GameServer::Player::Signup, {.name = name, .uuid = uuid}).playerId;
    }
    void As(const std::string& uuid) {
        ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = uuid}).resultCode, GameServer::eResult::SUCCESS);
    }
    GameServer::eResult Write(int to, const std::string& text) {
        return server.Send(Mail::Send, {.playerId = to, .body = text, .battleFieldId = -1}).resultCode;
    }
    /// The letters received from one player.
    std::vector<std::shared_ptr<RDHTypes::Mail>> LettersFrom(int sender) {
        std::vector<std::shared_ptr<RDHTypes::Mail>> found;
        for (const auto& mail : server.Send(Mail::Get_List, {.limit = 50}).mails) {
            if (mail->playerId == sender) found.push_back(mail);
        }
        return found;
    }
    /// The letters received from one player that call to no battle; reading them marks them read.
    size_t PlainLettersFrom(int sender) {
        return std::ranges::count_if(LettersFrom(sender), [&](const auto& mail) {
            return server.Send(Mail::Get, {.mailId = mail->id}).battleFieldId < 1;
        });
    }
    /// The invitations received from one player, as the field and the side that each names.
    std::vector<std::pair<int, GameServer::eSide>> InvitationsFrom(int sender) {
        std::vector<std::pair<int, GameServer::eSide>> found;
        for (const auto& mail : LettersFrom(sender)) {
            const RDHMailGet letter = server.Send(Mail::Get, {.mailId = mail->id});
            if (letter.battleFieldId >= 1) found.emplace_back(letter.battleFieldId, letter.side);
        }
        return found;
    }
    /// A field battle that takes entries now.
    int OpenFieldId() {
        for (const auto& field : server.Send(GameServer::Battle::Getlist).fields) {
            if (field->status == GameServer::eBattleStatus::ENTRY) return field->id;
        }
        ADD_FAILURE() << "no field takes entries";
        return 0;
    }

    const std::string uuidA = Crypto::NewGuid(), uuidB = Crypto::NewGuid(), uuidC = Crypto::NewGuid();
    ServerProcess server;
    int a = 0, b = 0, c = 0;
};

TEST_F(ServerLetters, ALetterOfTheLongestLengthInJapaneseComesBackUnchangedAndOneMoreIsRefused) {
    using GameServer::eResult;
    std::string longest = "拝啓\n";
    while (Text::Length(longest) < kLongestLetter) longest += "大坂の陣にて、お待ち申し上げ候。";
    longest = Text::Substring(longest, 0, kLongestLetter);
    ASSERT_EQ(Text::Length(longest), kLongestLetter);

    As(uuidA);
    ASSERT_EQ(Write(b, longest), eResult::SUCCESS);
    EXPECT_EQ(Write(b, longest + "候"), eResult::MAIL_TOO_LONG);
    EXPECT_EQ(Write(b, "  \n "), eResult::INVALID_PARAMETERS);
    // Markup is only text to the server: it goes and comes back as it was written.
    ASSERT_EQ(Write(b, "[b]<i>殿</i>[/b]"), eResult::SUCCESS);

    As(uuidB);
    const auto letters = LettersFrom(a);
    ASSERT_EQ(letters.size(), 2U);
    EXPECT_FALSE(letters[1]->isRead);
    EXPECT_EQ(server.Send(Mail::Get_List, {.limit = 50}).mailCount, 2);
    EXPECT_EQ(server.Send(Mail::Get, {.mailId = letters[1]->id}).body, longest);
    EXPECT_EQ(server.Send(Mail::Get, {.mailId = letters[0]->id}).body, "[b]<i>殿</i>[/b]");
    EXPECT_EQ(server.Send(Mail::Get_List, {.limit = 50}).mailCount, 0);
}

// A lord sends at most a hundred letters a game day, one to each of as many allies as he may have; the one more is
// refused and kept by nobody. The lists hand them out a page of fifty at a time, however many are asked for.
TEST_F(ServerLetters, ALordSendsAHundredLettersADayAndTheListsGiveThemAPageAtATime) {
    using GameServer::eResult;
    constexpr int kADay = 100;
    constexpr size_t kPage = 50;
    As(uuidA);
    for (int letter = 0; letter < kADay; ++letter) ASSERT_EQ(Write(b, "文" + std::to_string(letter)), eResult::SUCCESS);
    EXPECT_EQ(Write(b, "一通多い文"), eResult::UNAVAILABLE);
    EXPECT_EQ(server.Send(Mail::Send_List, {.limit = 1000}).mails.size(), kPage);

    As(uuidB);
    EXPECT_EQ(server.Send(GameServer::Player::Login, {.uuid = uuidB}).mailCount, kADay);
    const struct {
        int limit, offset;
        size_t letters;
    } kPages[] = {{0, 0, kPage}, {1000, 0, kPage}, {10, 0, 10}, {50, 50, kPage}, {50, kADay, 0}};
    for (const auto& page : kPages) {
        const RDHMailGet_List list = server.Send(Mail::Get_List, {.limit = page.limit, .offset = page.offset});
        EXPECT_EQ(list.mails.size(), page.letters) << page.limit << " from " << page.offset;
        EXPECT_EQ(list.mailCount, kADay);
    }
    const auto newest = server.Send(Mail::Get_List, {.limit = 1}).mails.at(0);
    EXPECT_EQ(server.Send(Mail::Get, {.mailId = newest->id}).body, "文99") << "the newest first";

    server.Test("clock", R"({"offsetSeconds": 86400})");
    As(uuidA);
    EXPECT_EQ(Write(b, "翌日の文"), eResult::SUCCESS);
}

TEST_F(ServerLetters, ALordDeletesOnlyHisOwnSentLettersAndTheRecipientKeepsHisCopy) {
    using GameServer::eResult;
    As(uuidA);
    ASSERT_EQ(Write(b, "初めの書状"), eResult::SUCCESS);
    ASSERT_EQ(Write(b, "次の書状"), eResult::SUCCESS);
    const auto sent = server.Send(Mail::Send_List, {.limit = 10}).mails;
    ASSERT_EQ(sent.size(), 2U);
    const int first = sent[1]->id, second = sent[0]->id;

    // The recipient holds no sent copy to delete, and a wrong recipient named by the sender finds nothing either.
    As(uuidB);
    EXPECT_EQ(server.Send(Mail::Send_Delete, {.playerId = b, .mailId = first}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(server.Send(Mail::Send_Delete, {.playerId = a, .mailId = first}).resultCode, eResult::MAIL_NOT_FOUND);
    As(uuidA);
    EXPECT_EQ(server.Send(Mail::Send_Delete, {.playerId = c, .mailId = first}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(server.Send(Mail::Send_List, {.limit = 10}).mails.size(), 2U);

    EXPECT_EQ(server.Send(Mail::Send_Delete, {.playerId = b, .mailId = first}).resultCode, eResult::SUCCESS);
    const auto left = server.Send(Mail::Send_List, {.limit = 10}).mails;
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0]->id, second);
    EXPECT_EQ(server.Send(Mail::Send_Info, {.playerId = b, .mailId = first}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(server.Send(Mail::Send_Delete, {.playerId = b, .mailId = first}).resultCode, eResult::MAIL_NOT_FOUND);

    // What was sent stays with the one who received it.
    As(uuidB);
    ASSERT_EQ(LettersFrom(a).size(), 2U);
    EXPECT_EQ(server.Send(Mail::Get, {.mailId = first}).body, "初めの書状");
}

TEST_F(ServerLetters, NobodyReadsOrChangesAnotherPlayersLettersOrAlliesAndAForgedSenderIsRefused) {
    using GameServer::eResult;
    As(uuidA);
    ASSERT_EQ(Write(b, "密書"), eResult::SUCCESS);
    const int sentId = server.Send(Mail::Send_List, {.limit = 10}).mails.at(0)->id;

    // The letter is B's to read and A's to look back on; C reaches neither copy, and cannot write to B.
    As(uuidC);
    EXPECT_EQ(server.Send(Mail::Get, {.mailId = sentId}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(server.Send(Mail::Delete, {.ids = {sentId}}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(server.Send(Mail::Send_Info, {.playerId = b, .mailId = sentId}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(server.Send(Mail::Send_Delete, {.playerId = b, .mailId = sentId}).resultCode, eResult::MAIL_NOT_FOUND);
    EXPECT_EQ(Write(b, "偽りの書状"), eResult::MAIL_DESTINATION_NOT_FRIEND);
    // Nor does C end their alliance, or see it in his own list.
    EXPECT_EQ(server.Send(Friend::Cancel, {.playerId = b}).resultCode, eResult::FRIEND_NOT_FOUND);
    for (const auto& row : server.Send(Friend::Get_List).friendships) EXPECT_NE(row->playerId, b);

    // A letter that names another sender goes out under the session's own player, and a session that nobody
    // holds sends nothing.
    const std::string forged = R"({"playerId":)" + std::to_string(b) +
                               R"(,"body":"偽書","side":0,"battleFieldId":-1,)" + R"("fromPlayerId":)" +
                               std::to_string(a) + "}";
    const httplib::Result asC = server.Post("mail/send", forged);
    ASSERT_TRUE(asC);
    EXPECT_EQ(asC->body.find("\"resultCode\":0"), std::string::npos);
    KWwww::Instance().SetSessionID(Crypto::NewGuid());
    const httplib::Result unknown = server.Post("mail/send", forged);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->body.find("\"resultCode\":0"), std::string::npos);

    As(uuidB);
    const auto letters = LettersFrom(a);
    ASSERT_EQ(letters.size(), 1U);
    EXPECT_EQ(server.Send(Mail::Get, {.mailId = letters[0]->id}).body, "密書");
    EXPECT_TRUE(LettersFrom(c).empty());
    const auto allies = server.Send(Friend::Get_List).friendships;
    EXPECT_TRUE(std::ranges::any_of(allies, [&](const auto& row) {
        return row->playerId == a && row->state == GameServer::eFriendState::Accepted;
    }));
}

TEST_F(ServerLetters, TheLordsOfTheWorldApplyAnswerLaterDeclineSometimesAndReplyToLetters) {
    using GameServer::eFriendState;
    using GameServer::eResult;
    As(uuidC);
    // Two lords apply to a new player by themselves, once.
    const auto applications = [&] {
        int count = 0;
        for (const auto& row : server.Send(Friend::Get_List).friendships) count += row->state == eFriendState::Proposed;
        return count;
    };
    EXPECT_EQ(applications(), 2);
    EXPECT_EQ(applications(), 2);

    // Lord 7 declines, lords 8 and 12 accept: none before five minutes.
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = 7}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = 8}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = 12}).resultCode, eResult::SUCCESS);
    server.Test("clock", R"({"offsetSeconds": 240})");
    const auto stateWith = [&](int lord) {
        for (const auto& row : server.Send(Friend::Get_List).friendships) {
            if (row->playerId == lord) return row->state;
        }
        return eFriendState::None;
    };
    EXPECT_EQ(stateWith(8), eFriendState::Proposing);
    server.Test("clock", R"({"offsetSeconds": 360})");
    EXPECT_EQ(stateWith(7), eFriendState::None);
    EXPECT_EQ(stateWith(8), eFriendState::Accepted);
    EXPECT_EQ(stateWith(12), eFriendState::Accepted);

    // A new ally thanks once and answers each letter once, a while after it; a lord whose id the letter lists take
    // for the administration's writes nothing.
    ASSERT_EQ(PlainLettersFrom(12), 1U);
    ASSERT_EQ(Write(12, "よしなに"), eResult::SUCCESS);
    ASSERT_EQ(Write(8, "よしなに"), eResult::SUCCESS);
    EXPECT_EQ(PlainLettersFrom(12), 1U);
    server.Test("clock", R"({"offsetSeconds": 720})");
    EXPECT_EQ(PlainLettersFrom(12), 2U);
    EXPECT_EQ(PlainLettersFrom(12), 2U);
    EXPECT_TRUE(LettersFrom(8).empty());

    // The one ally who writes calls the player once to each field battle that takes entries, on the side he has
    // joined, and the field can be looked up.
    const auto invitations = InvitationsFrom(12);
    ASSERT_FALSE(invitations.empty());
    const int field = OpenFieldId();
    EXPECT_EQ(std::ranges::count(invitations, field, &std::pair<int, GameServer::eSide>::first), 1);
    for (const auto& [fieldId, side] : invitations) {
        EXPECT_TRUE(side == GameServer::eSide{1} || side == GameServer::eSide{2}) << fieldId;
        const RDHBattleGetfieldinfo info = server.Send(GameServer::Battle::Getfieldinfo, {.fieldId = fieldId});
        ASSERT_EQ(info.resultCode, eResult::SUCCESS);
        EXPECT_EQ(info.info->id, fieldId);
    }
    EXPECT_EQ(InvitationsFrom(12), invitations);
}

TEST_F(ServerLetters, AnInvitationNamesAFieldThatExistsAndASideAndComesBackWithBoth) {
    using GameServer::eResult;
    As(uuidA);
    const int field = OpenFieldId();
    const auto invite = [&](int fieldId, int side) {
        return server
            .Send(
                Mail::Send,
                {.playerId = b, .body = "合戦参加よろしく", .side = GameServer::eSide{side}, .battleFieldId = fieldId})
            .resultCode;
    };
    EXPECT_EQ(invite(field + 100000, 1), eResult::BATTLE_FIELD_NOT_EXIST);
    EXPECT_EQ(invite(field, 0), eResult::BATTLE_FIELD_NOT_EXIST);
    EXPECT_EQ(invite(field, 3), eResult::BATTLE_FIELD_NOT_EXIST);
    ASSERT_EQ(invite(field, 2), eResult::SUCCESS);
    ASSERT_EQ(Write(b, "よしなに"), eResult::SUCCESS);

    As(uuidB);
    const auto letters = LettersFrom(a);
    ASSERT_EQ(letters.size(), 2U);
    const RDHMailGet plain = server.Send(Mail::Get, {.mailId = letters[0]->id});
    EXPECT_EQ(plain.battleFieldId, -1);
    EXPECT_EQ(plain.side, GameServer::eSide{});
    const RDHMailGet invitation = server.Send(Mail::Get, {.mailId = letters[1]->id});
    EXPECT_EQ(invitation.body, "合戦参加よろしく");
    EXPECT_EQ(invitation.battleFieldId, field);
    EXPECT_EQ(invitation.side, GameServer::eSide{2});
}

TEST_F(ServerLetters, TheSearchForRecentLoginsFindsALordWhoHasJustComeBehindManyWhoHaveNot) {
    // More lords than the search lists, of whom only the last to sign up has logged in.
    int latest = 0;
    for (int n = 0; n < 12; ++n) latest = SignUp("足軽" + std::to_string(n), Crypto::NewGuid());
    const std::string uuidLatest = Crypto::NewGuid();
    latest = SignUp("遅参の将", uuidLatest);
    As(uuidLatest);

    As(uuidC);
    const auto found = server.Send(Friend::Search_By_Recently_Logined, {}).candidates;
    ASSERT_FALSE(found.empty());
    EXPECT_LE(found.size(), 10U);
    EXPECT_TRUE(std::ranges::any_of(found, [&](const auto& lord) { return lord->playerId == latest; }));
}

// A lord who refused a proposal is found again by the asker's search for recent logins, as by the other searches, and
// may be asked again; one with a proposal still open is not listed there.
TEST_F(ServerLetters, ALordWhoRefusedAProposalIsFoundAgainByTheSearchForRecentLogins) {
    const auto listed = [&] {
        const auto found = server.Send(Friend::Search_By_Recently_Logined, {}).candidates;
        return std::ranges::any_of(found, [&](const auto& lord) { return lord->playerId == a; });
    };
    As(uuidC);
    ASSERT_TRUE(listed());
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = a}).resultCode, GameServer::eResult::SUCCESS);
    EXPECT_FALSE(listed()) << "asked and not yet answered";
    As(uuidA);
    ASSERT_EQ(server.Send(Friend::Decline, {.playerId = c}).resultCode, GameServer::eResult::SUCCESS);
    As(uuidC);
    EXPECT_TRUE(listed()) << "refused, he is a lord to be found again";
    EXPECT_EQ(server.Send(Friend::Propose, {.playerId = a}).resultCode, GameServer::eResult::SUCCESS);
}

// A new lord's device makes his first town itself and has no lord in it until he chooses one; his letters and his
// row among the allies still show a commander, the leader of his first deck, but that commander lends his helpers no
// town skill.
TEST_F(ServerLetters, ALordWithoutATownLordIsShownByTheLeaderOfHisFirstDeck) {
    As(uuidA);
    RDHTypes::TownData town{.name = "真田城", .gridData = TownRecord::InitialTown().Encode(), .townCd = 1};
    ASSERT_EQ(server.Send(GameServer::Player::Set_All, {.selectedTownCd = 1, .town = {town}}).resultCode,
              GameServer::eResult::SUCCESS);
    ASSERT_EQ(Write(b, "よしなに"), GameServer::eResult::SUCCESS);

    As(uuidB);
    const std::vector<std::shared_ptr<RDHTypes::Mail>> letters = LettersFrom(a);
    ASSERT_EQ(letters.size(), 1u);
    const auto friendships = server.Send(Friend::Get_List).friendships;
    const auto ally = std::ranges::find_if(friendships, [&](const auto& row) { return row->playerId == a; });
    ASSERT_NE(ally, friendships.end());
    ASSERT_FALSE((*ally)->deck_ids.empty());
    const int leader = (*ally)->deck_ids.front();
    EXPECT_GT(leader, 0);
    EXPECT_EQ(letters.front()->commanderId, leader);
    EXPECT_EQ((*ally)->commanderId, leader);
    EXPECT_GE((*ally)->commanderLevel, 1);
    EXPECT_EQ((*ally)->town_commanderId, 0) << "no town skill without a lord in the town";

    // Once he chooses a lord for the town, the lists show that lord, who lends his town skill.
    As(uuidA);
    const RDHTypes::DeckCard chosen = server.Send(GameServer::Player::Get_All).commanders.back();
    town.playersCommanderId = chosen.manageId;
    ASSERT_EQ(server.Send(GameServer::Player::Set_All, {.selectedTownCd = 1, .town = {town}}).resultCode,
              GameServer::eResult::SUCCESS);
    As(uuidB);
    const auto after = server.Send(Friend::Get_List).friendships;
    const auto lorded = std::ranges::find_if(after, [&](const auto& row) { return row->playerId == a; });
    ASSERT_NE(lorded, after.end());
    EXPECT_EQ((*lorded)->commanderId, chosen.cardId);
    EXPECT_EQ((*lorded)->commanderLevel, chosen.level);
    EXPECT_EQ((*lorded)->town_commanderId, chosen.cardId);
    EXPECT_EQ(LettersFrom(a).front()->commanderId, chosen.cardId);
}

}  // namespace
}  // namespace tw
