#include "server/store/Players.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/api/records/Battle.h"
#include "game/api/records/Mission.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/master/TownRecord.h"
#include "game/master/item_param.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "platform/services/AccountService.h"
#include "server/routes/Terms.h"
#include "server/store/Account.h"
#include "server/store/Grants.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {

constexpr const char* kFirstDeckName = "第一部隊";
constexpr int kTutorialChapters = 8;
constexpr int kChapterDone = 100;
/// The level of a player who plays the tutorial; from level 2 on the client skips it.
constexpr int kTutorialLevel = 1;
/// Letters that cannot be mistaken for one another when a player reads a code aloud.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kInvitationLength = 8;
constexpr const char* kWorldMade = "world";
constexpr int kWelcomeGems = 30;
constexpr const char* kStockedName = "堺の豪商";
/// The key under which the desktop's account service signs its tokens.
constexpr const char* kAccountKeySetting = "account_key";

std::string NewInvitationCode() {
    std::string code;
    for (const char byte : Crypto::RandomBytes(kInvitationLength)) {
        code += kCodeLetters[static_cast<unsigned char>(byte) % kCodeLetters.size()];
    }
    return code;
}

int ExpOfLevel(int level) {
    const LevelParam::Ptr row = LevelParam::Get(level);
    return row ? row->exp : 0;
}

void PutTown(Account& account, int townCd, const std::string& name, const TownRecord& town) {
    RDHTypes::TownData data{
        .name = name, .gridData = town.Encode(), .townCd = townCd, .playersCommanderId = town.lordManageID};
    account.Put(Kind::kTown, townCd, data);
}

/// A deck for each of the base slots, the first holding these cards.
void PutDecks(Account& account, const std::vector<int>& firstDeck) {
    for (int index = 0; index < Terms::kBaseDecks; ++index) {
        RDHTypes::Deck deck{.id = index, .name = index == 0 ? kFirstDeckName : fmt::format("第{}部隊", index + 1)};
        if (index == 0) deck.manageIds = firstDeck;
        account.Put(Kind::kDeck, index, deck);
    }
}

void SetLevel(RDHTypes::Player& player, int level) {
    player.level = level;
    player.exp = ExpOfLevel(level);
    player.levelExp = 0;
}

/// The other lords of the world: name, prefecture, level, and a showcase town for the most grown.
struct Lord {
    const char* name;
    int location;
    int level;
    GameServer::eSide side;
    /// What the lord says of himself on his profile and in the rankings.
    const char* introduction;
};
constexpr Lord kLords[] = {
    {"尾張のうつけ", 22, 48, GameServer::eSide::West, "天下布武を掲げて上洛を目指しております。盟友募集中。"},
    {"甲斐の虎", 18, 45, GameServer::eSide::East, "風林火山。騎馬隊で東西戦に挑んでおります。"},
    {"越後の龍", 14, 44, GameServer::eSide::East, "義のために戦う。毘沙門天の加護あれ。"},
    {"三河の狸", 22, 40, GameServer::eSide::West, "鳴くまで待とう。気長に城下を育てています。"},
    {"相模の獅子", 13, 37, GameServer::eSide::East, "小田原の守りは堅いですぞ。攻城戦でお会いしましょう。"},
    {"安芸の謀将", 33, 35, GameServer::eSide::West, "三本の矢の教えを胸に、盟友と力を合わせたい。"},
    {"独眼竜", 3, 33, GameServer::eSide::East, "遅れてきた天下人。一騎討ちはいつでも受けて立つ。"},
    {"薩摩隼人", 45, 31, GameServer::eSide::West, "釣り野伏せが得意です。九州から参戦中。"},
    {"土佐の出来人", 38, 29, GameServer::eSide::West, "四国を統べ、いざ天下へ。"},
    {"美濃の蝮", 20, 27, GameServer::eSide::West, "城下の商いに力を入れております。"},
    {"近江の鬼", 24, 25, GameServer::eSide::West, "槍働きならお任せあれ。"},
    {"豊後の王", 43, 23, GameServer::eSide::West, "南蛮の品を集めています。いいねはお返しします。"},
    {"肥前の熊", 40, 21, GameServer::eSide::West, "毎日合戦に出ております。共に戦いましょう。"},
    {"出羽の狐", 5, 19, GameServer::eSide::East, "謀は密なるをもって良しとす。"},
    {"常陸の鬼義重", 7, 17, GameServer::eSide::East, "東国の守りは我にお任せを。"},
    {"越前の名門", 17, 15, GameServer::eSide::West, "一乗谷の城下を雅に飾っています。"},
    {"駿河の公家大名", 21, 13, GameServer::eSide::East, "蹴鞠と和歌をたしなみます。よろしゅう。"},
    {"紀州の鉄砲衆", 29, 11, GameServer::eSide::West, "鉄砲隊で固めた部隊で参戦中。"},
    {"伊賀の影", 23, 9, GameServer::eSide::West, "忍びゆえ、多くは語らず。"},
    {"信濃の真田丸", 19, 7, GameServer::eSide::East, "始めたばかりです。よろしくお願いいたします。"},
};
constexpr int kShowcaseLevel = 30;
constexpr int kLordDeckSize = 5;

/// The commanders that may stand in decks: no materials and no event cards.
std::vector<int> FightingCards() {
    std::vector<int> ids;
    for (const CardParam::Ptr& row : CardParam::GetAll()) {
        if (row->m_Cost != CardParam::kReinforcingCost && !CardParam::IsEventCard(*row))
            ids.push_back(row->m_EnumValue);
    }
    return ids;
}

/// Buys the lord, in whole steps, the room his commanders need beyond what his level allows, so that he holds no more
/// than his capacity.
void BuyRoomForCommanders(Account& account) {
    RDHTypes::Player& player = account.Record();
    const auto [price, step, most] = Terms::kCommanderCapacity;
    const int owned = static_cast<int>(account.All<RDHTypes::DeckCard>(Kind::kCard).size());
    const int lacking = std::max(0, owned - CommanderCapacity(player));
    player.extraCommanderCapacity = std::min(most, player.extraCommanderCapacity + (lacking + step - 1) / step * step);
}

/// Gives a stocked lord three copies of every card, one limit-break key half aroused, five pieces of each kind of gear
/// at its first level (enough to take a rank-S gear to its first limit break) but those left out, items, a first deck
/// and the showcase town led by its leader.
void FillWithStock(Account& account, const DateTime& now, const std::set<int>& gearLeftOut) {
    constexpr int kCopiesOfEach = 3;
    constexpr int kGearOfEach = 5;
    constexpr int kItemsOfEach = 20;
    constexpr int kKeysSpentOnTheKey = 2;
    constexpr int kSpearArousalKey = 10021004;
    std::vector<int> deck;
    int level = 1;
    RDHTypes::DeckCard lastKey;
    for (int copy = 0; copy < kCopiesOfEach; ++copy) {
        for (const CardParam::Ptr& row : CardParam::GetAll()) {
            const RDHTypes::DeckCard card = GrantCard(account, row->m_EnumValue, now, level);
            level = level % 50 + 7;
            if (deck.size() < kLordDeckSize && row->m_Cost != CardParam::kReinforcingCost)
                deck.push_back(card.manageId);
            if (card.cardId == CardParam::kLimitBreakKey) lastKey = card;
        }
    }
    PutDecks(account, deck);
    // One limit-break key is on its way to arousal, with two spear keys spent on it, so that three more finish it.
    if (lastKey.manageId != 0) {
        lastKey.before_arousal_count = kKeysSpentOnTheKey;
        lastKey.use_before_arousal_cardId = kSpearArousalKey;
        account.Put(Kind::kCard, lastKey.manageId, lastKey);
    }
    for (const GearParam::Ptr& row : GearParam::GetAll()) {
        if (row->m_GearLevel <= 1 && !gearLeftOut.contains(row->m_EnumValue)) {
            GrantGear(account, row->m_EnumValue, kGearOfEach, now);
        }
    }
    for (const item_param::Ptr& row : item_param::GetAll()) AddItems(account, row->m_ItemId, kItemsOfEach);

    TownRecord town = TownRecord::ShowcaseTown();
    town.lordManageID = deck.empty() ? 0 : deck.front();
    PutTown(account, 1, kStockedName, town);
    BuyRoomForCommanders(account);
}

/// The stocked lord's level, gems, points and wealth; unless he is `behind` by a level, every mission is his, cleared
/// and paid, and every search is open to him.
void MakeRich(Account& account, bool behind, StockedAccount& stocked) {
    constexpr int kLevel = 60;
    constexpr int kGems = 5000;
    constexpr int kPoints = 5000;
    constexpr int kWealth = 500000;
    RDHTypes::Player& player = account.Record();
    SetLevel(player, kLevel);
    // Past the level that opens the united siege, and told of it.
    player.wtbUnlock = 1;
    player.limitedRyo = kGems;
    player.unlimitedRyo = kGems;
    player.friendPoint = kPoints;
    player.battlePoint = kPoints;
    player.zeni = kWealth;
    player.food = kWealth;
    stocked.level = behind ? player.level - 1 : player.level;
    if (behind) return;
    for (const MissionParam::Ptr& row : MissionParam::GetAll()) {
        const int id = row->m_ID;
        account.Put(Kind::kMission, id, RDHTypes::Mission{.id = id, .clear = 1, .reward = 1});
        stocked.missionIds.push_back(id);
    }
    for (const SearchParam::Ptr& row : SearchParam::GetAll()) stocked.searchIds.push_back(row->m_ID);
}

}  // namespace

void NoteSeen(Store& store, int playerId, const DateTime& now) {
    constexpr TimeSpan kSeenStep = TimeSpan::FromMinutes(1);
    store.Run("UPDATE players SET seen = ? WHERE id = ? AND seen < ?",
              {now.Ticks(), int64_t{playerId}, (now - kSeenStep).Ticks()});
}

DateTime LastSeen(Store& store, Account& account) {
    const int64_t seen = AsInt(
        store.One("SELECT seen FROM players WHERE id = ?", {int64_t{account.Id()}}).value_or(SqlValue{int64_t{0}}));
    return std::max(DateTime::FromTicks(seen), account.Notes().lastLoginAt);
}

std::string Digest(const std::string& credential) {
    return Crypto::Sha256Hex(credential);
}

bool IsInTutorial(Account& account) {
    return std::ranges::any_of(account.Notes().tutorial, [](int chapter) { return chapter < kChapterDone; });
}

int CreatePlayer(Store& store, const SignupBody& body, const DateTime& now, bool playsTutorial) {
    RDHTypes::Player player;
    player.name = body.name;
    player.gender = body.gender;
    player.side = GameServer::eSide::East;
    player.location = body.location;
    player.invitationId = NewInvitationCode();
    SetLevel(player, playsTutorial ? kTutorialLevel : Terms::kStartLevel);
    player.zeni = Terms::kStartCoin;
    player.food = Terms::kStartRice;
    player.limitedRyo = Terms::kStartGems;
    player.friendPoint = Terms::kStartGachaPoints;

    PlayerNotes notes;
    notes.pushRegistrationId = body.pushRegistrationId;
    notes.devicePlatform = static_cast<int>(body.devicePlatform);
    // A player who starts past the tutorial has every chapter done.
    notes.tutorial.assign(kTutorialChapters, playsTutorial ? 0 : kChapterDone);
    notes.sideToChoose = playsTutorial;

    const SqlValue account = body.fennoryId.empty() ? SqlValue{} : SqlValue{body.fennoryId};
    const SqlValue token = body.accessToken.empty() ? SqlValue{} : SqlValue{Digest(body.accessToken)};
    const SqlValue uuid = body.uuid.empty() ? SqlValue{} : SqlValue{Digest(body.uuid)};
    store.Run("INSERT INTO players(uuid, account, token, record, state) VALUES(?, ?, ?, ?, ?)",
              {uuid, account, token, JsonMapper::ToJson(player), JsonMapper::ToJson(notes)});
    const int id = static_cast<int>(store.LastId());

    Account created(store, id);
    const RDHTypes::DeckCard first = GrantCard(created, Terms::kFirstCommander, now);
    PutDecks(created, {first.manageId});
    TownRecord town = TownRecord::InitialTown();
    town.lordManageID = first.manageId;
    // A town is named after its lord, as the device names the towns it makes; the castle is added where it is shown.
    PutTown(created, 1, body.name.empty() ? "名無し" : body.name, town);
    SendPresent(created,
                {.title = "着任の祝い",
                 .message = "ようこそ、たーんうぃっくへ。",
                 .kind = GameServer::ePresentKind::RYO,
                 .amount = kWelcomeGems},
                now);
    created.Flush();
    return id;
}

StockedAccount CreateStockedPlayer(Store& store, const DateTime& now, bool behind, const std::set<int>& gearLeftOut,
                                   std::string_view password) {
    constexpr int kBattles = 58;
    constexpr int kWins = 41;

    StockedAccount stocked{.uuid = Crypto::NewGuid(),
                           .accountId = Crypto::NewGuid(),
                           .accessToken = Crypto::ToHex(Crypto::RandomBytes(16))};
    // The first stocked lord holds the account that the desktop's account login gives for the lord's name and the
    // password that came with the stock, so that a second device can take the lord over; later ones get accounts
    // of their own.
    const std::string linkedId = password.empty() ? std::string() : AccountService::UserIdOf(kStockedName, password);
    if (!linkedId.empty() && !store.One("SELECT id FROM players WHERE account = ?", {linkedId})) {
        stocked.accountId = linkedId;
        stocked.accessToken = AccountService::MakeToken(linkedId, Settings::Get(kAccountKeySetting));
    }
    SignupBody body{.accessToken = stocked.accessToken,
                    .name = kStockedName,
                    .location = 26,
                    .devicePlatform = GameServer::eDevicePlatform::Android,
                    .uuid = stocked.uuid,
                    .fennoryId = stocked.accountId,
                    .gender = GameServer::eGender::Male};
    stocked.playerId = CreatePlayer(store, body, now);

    Account account(store, stocked.playerId);
    RDHTypes::Player& player = account.Record();
    MakeRich(account, behind, stocked);
    // The lord has played today already, so the day's first login, with its bonus, is tomorrow's.
    constexpr TimeSpan kDayStart = TimeSpan::FromHours(4);
    account.Notes().lastLoginDay = (now - kDayStart).Date() + kDayStart;
    player.loginStreakCount = 1;
    stocked.zeni = Terms::kDailyCoin;
    stocked.food = Terms::kDailyRice;

    FillWithStock(account, now, gearLeftOut);
    SendCompensation(account, now);
    if (const auto town = account.Find<RDHTypes::TownData>(Kind::kTown, 1)) {
        stocked.townLordManageId = town->playersCommanderId;
    }
    account.Put(Kind::kBattleRecord, 0,
                RDHTypes::BattleRecord{.count = kBattles, .win = kWins, .lose = kBattles - kWins});
    account.Flush();
    return stocked;
}

void PopulateWorld(Store& store, const DateTime& now) {
    if (store.One("SELECT value FROM settings WHERE name = ?", {kWorldMade})) return;
    Store::Transaction transaction(store);
    const std::vector<int> cards = FightingCards();
    size_t next = 0;
    for (const Lord& lord : kLords) {
        // The other lords have no device, so nobody can log in as them.
        const int id = CreatePlayer(store, SignupBody{.name = lord.name, .location = lord.location}, now);
        Account account(store, id);
        RDHTypes::Player& player = account.Record();
        SetLevel(player, lord.level);
        player.side = lord.side;
        player.introduction = lord.introduction;
        player.like = lord.level * 3;
        player.totalMovement = lord.level * 2750;
        player.loginCount = lord.level * 4;

        std::vector<int> deck;
        for (int slot = 0; slot < kLordDeckSize && !cards.empty(); ++slot) {
            deck.push_back(GrantCard(account, cards[next++ % cards.size()], now, lord.level).manageId);
        }
        PutDecks(account, deck);
        TownRecord town = lord.level >= kShowcaseLevel ? TownRecord::ShowcaseTown() : TownRecord::InitialTown();
        town.lordManageID = deck.empty() ? 0 : deck.front();
        PutTown(account, 1, lord.name, town);
        // What the town stands on and the speciality of the lord's own province, for the searches of allies.
        PlayerNotes& notes = account.Notes();
        for (const BuildingDataStructure& building : town.buildings) {
            if (std::ranges::find(notes.buildingIds, building.buildingID) == notes.buildingIds.end()) {
                notes.buildingIds.push_back(building.buildingID);
            }
        }
        notes.specialityIds = {lord.location + 1};
        account.Flush();
    }
    store.Run("INSERT INTO settings(name, value) VALUES(?, '1')", {kWorldMade});
    transaction.Commit();
}

}  // namespace tw::Server
