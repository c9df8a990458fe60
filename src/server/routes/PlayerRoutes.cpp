// The account, the session, the player's record with its holdings, his side, invitation codes and the gems spent on
// coin or building time, capacity, notices and promotion codes.
#include <fmt/format.h>

#include <algorithm>

#include "base/Number.h"
#include "base/Text.h"
#include "game/api/PlayerApi.h"
#include "game/master/TownRecord.h"
#include "game/master/item_param.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "platform/services/AccountService.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFields.h"
#include "server/referee/SearchGates.h"
#include "server/referee/Sieges.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/routes/Shops.h"
#include "server/routes/Terms.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Players.h"
#include "server/store/PresentBox.h"
#include "server/store/Social.h"

namespace tw::Server {
namespace {
namespace player {

using GameServer::eSide;
using RDHTypes::CapacityTerms;
using RDHTypes::Player;

constexpr int kSessionBytes = 24;
constexpr int kLastPrefecture = 46;
constexpr int kNameLimit = 10;           ///< In UTF-16 units.
constexpr int kIntroductionLimit = 100;  ///< In UTF-16 units.
constexpr int kStreakForGems = 7;
constexpr int kInvitationGems = 50;
/// How many lords who enter one code bring its lord his present: enough for a circle of friends, and no more gems
/// than a few days' play brings, so that sign-ups made for nothing else do not pay.
constexpr int kMostInvitationsPaid = 20;

/// The codes of campaigns, and the gems of each. The game's entry takes sixteen characters, so the welcome code that
/// the news gives new lords has as many.
struct Promotion {
    const char* code;
    const char* title;
    int gems;
};
constexpr Promotion kPromotions[] = {
    {"TENKAFUBUSENGOKU", "着任記念", 100},
    {"TARNWICK", "配信開始記念", 100},
    {"SEKIGAHARA", "天下分け目記念", 50},
    {"SENGOKUTARNWICK1", "城下町開府記念", 200},
};
/// The welcome code also brings a ticket for a draw of ten.
constexpr int kWelcomePromotion = 0;
/// The entry of a code takes sixteen characters, a campaign's or another lord's invitation.
constexpr int kCodeLength = 16;

const Bounds kSignupBounds = {{"accessToken", Counts::kToken}, {"name", kNameLimit},
                              {"uuid", Counts::kDeviceId},     {"fennoryId", Counts::kDeviceId},
                              {"invitationId", kCodeLength},   {"pushRegistrationId", Counts::kToken}};
const Bounds kLoginBounds = {{"uuid", Counts::kDeviceId},
                             {"accessToken", Counts::kToken},
                             {"pushRegistrationId", Counts::kToken},
                             {"fennoryId", Counts::kDeviceId}};

// ---- The account and its session ----

void Signup(Call& call, const SignupBody& body, RDHPlayerSignup& reply) {
    using GameServer::eResult;
    RefuseIf(body.uuid.empty(), eResult::INVALID_PARAMETERS);
    RefuseIf(Text::Length(body.name) > kNameLimit, eResult::LONG_WORD);
    // The same device again, after its reply was lost.
    if (const auto known = call.store.One("SELECT id FROM players WHERE uuid = ?", {Digest(body.uuid)})) {
        reply.playerId = static_cast<int>(AsInt(*known));
        return;
    }
    if (!body.fennoryId.empty()) {
        RefuseIf(call.store.One("SELECT id FROM players WHERE account = ?", {body.fennoryId}).has_value(),
                 eResult::PLAYER_ALREADY_EXISTS);
    }
    reply.playerId = CreatePlayer(call.store, body, call.now, call.newPlayersPlayTutorial);
}

/// The player whom the login names: by the device's uuid, or, for a device that took over an account, by the
/// account's id and token, which retires the uuid of the device that had it before.
int FindLoginPlayer(Call& call, const LoginBody& body) {
    using GameServer::eResult;
    if (!body.uuid.empty()) {
        const std::string uuid = Digest(body.uuid);
        if (const auto player = call.store.One("SELECT id FROM players WHERE uuid = ?", {uuid})) {
            return static_cast<int>(AsInt(*player));
        }
        RefuseIf(call.store.One("SELECT player FROM old_devices WHERE uuid = ?", {uuid}).has_value(),
                 eResult::INVALID_ACCESS_TOKEN);
        Refuse(eResult::PLAYER_NOT_FOUND);
    }
    RefuseIf(body.fennoryId.empty() || body.accessToken.empty(), eResult::PLAYER_NOT_FOUND);
    const std::vector<SqlRow> rows =
        call.store.Run("SELECT id, token, uuid FROM players WHERE account = ?", {body.fennoryId});
    RefuseIf(rows.empty(), eResult::PLAYER_NOT_FOUND);
    RefuseIf(AsText(rows[0][1]) != Digest(body.accessToken), eResult::INVALID_ACCESS_TOKEN);
    const int id = static_cast<int>(AsInt(rows[0][0]));
    if (const std::string oldDevice = AsText(rows[0][2]); !oldDevice.empty()) {
        call.store.Run("INSERT OR REPLACE INTO old_devices(uuid, player) VALUES(?, ?)", {oldDevice, int64_t{id}});
        call.store.Run("UPDATE players SET uuid = NULL WHERE id = ?", {int64_t{id}});
    }
    return id;
}

/// Whether a bonus brings anything.
bool BringsAny(const RDHTypes::LoginBonus& bonus) {
    return bonus.zeni > 0 || bonus.food > 0 || bonus.ryo > 0 || bonus.friendPoint > 0;
}

/// A time as the replies and the notes carry it, to the second.
DateTime WholeSecond(DateTime time) {
    return time - TimeSpan::FromTicks(time.Ticks() % TimeSpan::kTicksPerSecond);
}

/// The first login of a day in Japan brings coin, rice and gacha points, and gems on every seventh day in a row. They
/// join the bonus that the last login offered, if its answer never reached the device, which is offered again. A
/// device that kept the bonus of a login since the offer last grew holds all of it, though its save never followed,
/// and is not offered it again.
std::shared_ptr<RDHTypes::LoginBonus> DailyBonus(Call& call, DateTime keptBonusAt) {
    Player& player = call.account.Record();
    PlayerNotes& notes = call.account.Notes();
    const DateTime today = call.Today();
    RDHTypes::LoginBonus& offered = notes.offeredBonus;
    if (keptBonusAt > DateTime::MinValue() && keptBonusAt >= notes.offeredAt) offered = {};
    if (notes.lastLoginDay < today) {
        const bool isStreak = notes.lastLoginDay == today - TimeSpan::FromDays(1);
        player.loginStreakCount = isStreak ? player.loginStreakCount + 1 : 1;
        notes.lastLoginDay = today;
        const int gems = player.loginStreakCount % kStreakForGems == 0 ? Terms::kStreakGems : 0;
        AddToPurse(player, Purse::Coin, Terms::kDailyCoin);
        AddToPurse(player, Purse::Rice, Terms::kDailyRice);
        Gain(player.friendPoint, Terms::kDailyGachaPoints);
        Gain(player.limitedRyo, gems, GameServer::eResult::RYO_OVERFLOW);
        if (gems > 0) player.ryoLastAddedAt = call.now;
        Gain(offered.zeni, Terms::kDailyCoin);
        Gain(offered.food, Terms::kDailyRice);
        Gain(offered.friendPoint, Terms::kDailyGachaPoints);
        Gain(offered.ryo, gems);
        notes.offeredAt = WholeSecond(call.now);
    }
    // Coin and rice are the device's; it adds them, and the next set_all brings totals from before them.
    notes.pendingCoin = offered.zeni;
    notes.pendingRice = offered.food;
    if (!BringsAny(offered)) return nullptr;
    return std::make_shared<RDHTypes::LoginBonus>(offered);
}

/// The town's banners, named "version_number_bundle", each over its period around today.
std::vector<RDHTypes::TownBanner> TownBanners(const Call& call) {
    const int version = call.content.BundleVersion(std::string("Banner/") + Terms::kBannerBundle);
    std::vector<RDHTypes::TownBanner> banners;
    for (const Terms::TownBannerTerm& term : Terms::kTownBanners) {
        banners.push_back({.name = fmt::format("{}_{}_{}", version, term.number, Terms::kBannerBundle),
                           .kind = term.kind,
                           .value = term.kind == 2 ? call.siteAddress + term.page : "",
                           .start_at = call.Today() + TimeSpan::FromDays(term.firstDay),
                           .end_at = call.Today() + TimeSpan::FromDays(term.lastDay)});
    }
    return banners;
}

void Login(Call& call, const LoginBody& body, RDHPlayerLogin& reply) {
    const int id = FindLoginPlayer(call, body);
    RefuseIf(AsInt(call.store.One("SELECT banned FROM players WHERE id = ?", {int64_t{id}}).value()) != 0,
             GameServer::eResult::PLAYER_BANNED);
    call.account = Account(call.store, id);
    // The battles that he stood in for run their course before he is told of them, while he still counts as away.
    Fields::StandInWhileAway(call, LastSeen(call.store, call.account));
    Player& player = call.account.Record();
    ++player.loginCount;
    call.account.Notes().lastLoginAt = call.now;
    NoteSearchesOffered(call);
    if (!body.pushRegistrationId.empty()) call.account.Notes().pushRegistrationId = body.pushRegistrationId;

    // The session before a login from his device stays his until his next login: a login whose answer the device
    // gave up waiting for has still replaced the session that the device holds, and the device goes on with that one
    // until it logs in again. A login by his account, as on a new device, leaves the sessions before it nothing.
    call.newSession = Crypto::ToHex(Crypto::RandomBytes(kSessionBytes));
    if (body.uuid.empty()) {
        call.store.Run("DELETE FROM previous_sessions WHERE player = ?", {int64_t{id}});
    } else {
        call.store.Run(
            "INSERT OR REPLACE INTO previous_sessions(session, player) SELECT session, id FROM players"
            " WHERE id = ? AND session IS NOT NULL",
            {int64_t{id}});
    }
    call.store.Run("UPDATE players SET session = ? WHERE id = ?", {Digest(call.newSession), int64_t{id}});

    reply.playerId = id;
    reply.sessionId = call.newSession;
    reply.loginBonus = DailyBonus(call, body.keptBonusAt);
    PlayerNotes& notes = call.account.Notes();
    RDHTypes::SocialBonus& social = notes.social;
    if (social.likeCnt + social.buildCnt + social.supportCnt + social.dummyEntryCount > 0) {
        reply.socialBonus = std::make_shared<RDHTypes::SocialBonus>(social);
        social = {};
    }
    reply.lvup_commanders = std::move(notes.risenCommanders);
    notes.risenCommanders.clear();
    LetNeighboursAct(call);
    reply.mailCount = UnreadMail(call.store, call.account.Id());
    reply.flag = Terms::kOpenFeatures;
    reply.param = Terms::kLoginParams;
    reply.exchangeRate = Terms::kExchangeRates;
    reply.commanderExtra = Terms::kCommanderCapacity;
    reply.deckExtra = Terms::kDeckCapacity;
    reply.friendExtra = Terms::kFriendCapacity;
    reply.gearExtra = Terms::kGearCapacity;
    reply.townExtra = Terms::kTownCapacity;
    reply.bldgStorage = Terms::kBuildingStorageCapacity;
    reply.avoidRate = Terms::kAvoidRate;
    reply.avoidMax = Terms::kAvoidMax;
    reply.avoidSkillMax = Terms::kAvoidSkillMax;
    reply.followerCoefficient = Terms::kFollowerCoefficient;
    reply.consecutive_battles_faster_turn = call.account.All<RDHTypes::ConsecutiveBattlesTurn>(Kind::kSeries);
    reply.town_banners = TownBanners(call);
    reply.battle_castle_info = Sieges::Periods(call.content, call.now);
    reply.battle_camps_info = Fields::Periods(call.now);
}

void Load(Call& call, const NoBody&, RDHPlayerLoad& reply) {
    const std::optional<std::string> save = call.account.Save();
    RefuseIf(!save, GameServer::eResult::PLAYER_SAVE_NOT_EXIST);
    reply.data = *save;
}

void Save(Call& call, const PlayerSaveBody& body, RDHBase&) {
    RefuseIf(body.data.empty(), GameServer::eResult::INVALID_PARAMETERS);
    call.account.SetSave(body.data);
    // The device sends its save once it has handled the login's answer, and has kept the bonus that came with it.
    call.account.Notes().offeredBonus = {};
}

// ---- The record ----

void CheckProfile(const std::string& name, GameServer::eGender gender, int location) {
    using GameServer::eResult;
    RefuseIf(Text::Length(name) > kNameLimit, eResult::LONG_WORD);
    RefuseIf(location < -1 || location > kLastPrefecture, eResult::INVALID_PARAMETERS);
    RefuseIf(gender < GameServer::eGender::Unknown || gender > GameServer::eGender::Female,
             eResult::INVALID_PARAMETERS);
}

/// A name that shows nothing: empty, or spaces alone, the full-width ones included.
bool IsBlank(std::string_view name) {
    const std::u32string characters = Text::Decode(name);
    return std::ranges::all_of(characters, [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; });
}

void Set(Call& call, const PlayerSetBody& body, RDHBase&) {
    CheckProfile(body.name, body.gender, body.location);
    RefuseIf(Text::Length(body.introduction) > kIntroductionLimit, GameServer::eResult::LONG_WORD);
    Player& player = call.account.Record();
    // A lord is known by his name in rankings, ally lists and battles, so a new name must show; a name already
    // stored comes back with every change of the introduction and stays as it is.
    RefuseIf(body.name != player.name && IsBlank(body.name), GameServer::eResult::NG_WORD);
    player.name = body.name;
    player.wtbUnlock = body.wtbUnlock != 0 ? 1 : 0;
    player.introduction = body.introduction;
    FollowTotal(player, Purse::Coin, body.zeni);
    player.gender = body.gender;
    player.location = body.location;
    FollowTotal(player, Purse::Rice, body.food);
}

void SetAll(Call& call, const PlayerSetAllBody& body, RDHBase&) {
    using GameServer::eResult;
    CheckProfile("", body.gender, body.location);
    Player& player = call.account.Record();
    RefuseIf(!OwnsTownCd(player, body.selectedTownCd), eResult::TOWN_CD_OUT_OF_RANGE);
    // A device keeps more slots than the player may hold; the slots beyond them come as empty entries.
    for (const std::optional<RDHTypes::TownData>& town : body.town) {
        if (!town) continue;
        RefuseIf(!OwnsTownCd(player, town->townCd), eResult::TOWN_CD_OUT_OF_RANGE);
        RefuseIf(!TownRecord::Decode(town->gridData), eResult::INVALID_PARAMETERS);
        call.account.Put(Kind::kTown, town->townCd, *town);
    }
    PlayerNotes& notes = call.account.Notes();
    notes.selectedTownCd = body.selectedTownCd;
    notes.bldgStorage = body.bldgStorage;
    // The device's totals are from before the login bonus, which it adds up to its caps.
    FollowTotal(player, Purse::Coin, body.zeni);
    FollowTotal(player, Purse::Rice, body.food);
    AddToPurse(player, Purse::Coin, notes.pendingCoin);
    AddToPurse(player, Purse::Rice, notes.pendingRice);
    notes.pendingCoin = 0;
    notes.pendingRice = 0;
    player.gender = body.gender;
    player.location = body.location;
}

void Get(Call& call, const PlayerGetBody& body, RDHPlayerGet& reply) {
    const std::optional<int> id = ParseInt(body.playerId);
    RefuseIf(!id, GameServer::eResult::INVALID_PARAMETERS);
    // The record holds the balances, which only their owner may see.
    RefuseIf(*id != call.account.Id(), GameServer::eResult::INVALID_TARGET_PLAYER);
    reply.player = call.account.Record();
}

void GetAll(Call& call, const NoBody&, RDHPlayerGet_All& reply) {
    Account& account = call.account;
    reply.player = account.Record();
    reply.commanders = account.All<RDHTypes::DeckCard>(Kind::kCard);
    // The box's first page of each sort, as much as one take of many takes: a box of any size costs no more.
    BoxPage presents = ReadBox(call.store, account, {}, call.now);
    BoxPage treasures = ReadBox(call.store, account, {.isTreasure = true}, call.now);
    reply.presents = std::move(presents.entries);
    reply.present_cnt = presents.count;
    reply.treasures = std::move(treasures.entries);
    reply.treasure_cnt = treasures.count;
    reply.friendships = Friendships(call);
    reply.specialityIds = account.Notes().specialityIds;
    reply.friendSpecialityIds = AllySpecialities(call.store, account.Id());
    const std::vector<int>& stored = account.Notes().bldgStorage;
    for (size_t slot = 0; slot < stored.size(); ++slot) {
        reply.bldgStorage.push_back({.id = static_cast<int>(slot), .buildingId = stored[slot]});
    }
    reply.merchant = Merchant(call);
}

void TutorialProgress(Call& call, const TutorialProgressBody& body, RDHBase&) {
    call.account.Notes().tutorial = {body.flag1, body.flag2, body.flag3, body.flag4,
                                     body.flag5, body.flag6, body.flag7, body.flag8};
}

void SetPushNotification(Call& call, const PushRegistrationBody& body, RDHBase&) {
    call.account.Notes().pushRegistrationId = body.pushRegistrationId;
}

void ChangeKind(Call& call, const AccountLinkBody& body, RDHBase&) {
    using GameServer::eResult;
    RefuseIf(body.fennoryId.empty() || body.accessToken.empty(), eResult::INVALID_PARAMETERS);
    // Only the account service's own token binds its account: a made-up one would claim an account that is not the
    // player's, and lock its owner out of it.
    RefuseIf(AccountService::CheckToken(body.accessToken, Settings::Get("account_key")) != body.fennoryId,
             eResult::INVALID_ACCESS_TOKEN);
    const auto owner = call.store.One("SELECT id FROM players WHERE account = ?", {body.fennoryId});
    RefuseIf(owner && AsInt(*owner) != call.account.Id(), eResult::PLAYER_ALREADY_EXISTS);
    call.store.Run("UPDATE players SET account = ?, token = ? WHERE id = ?",
                   {body.fennoryId, Digest(body.accessToken), int64_t{call.account.Id()}});
}

void ChangeSide(Call& call, const SideBody& body, GemReply& reply) {
    RefuseIf(body.side != eSide::East && body.side != eSide::West, GameServer::eResult::INVALID_PARAMETERS);
    Player& player = call.account.Record();
    RefuseIf(body.side == player.side, GameServer::eResult::PLAYER_SAME_SIDE_SPECIFIED);
    // A new lord's first choice, in the tutorial, takes him from the side he was given to the one he wants; he holds
    // fewer gems than a change costs, and would otherwise be held to the given side.
    PlayerNotes& notes = call.account.Notes();
    if (notes.sideToChoose) {
        notes.sideToChoose = false;
    } else {
        SpendGems(player, Terms::kLoginParams[static_cast<int>(eLoginParam::ChangeSideCost)]);
    }
    player.side = body.side;
    TellGems(player, reply);
}

/// The lord whose invitation code this is, but the player himself, found by the code's index; 0 when none is.
int InviterOf(Call& call, const std::string& code) {
    const std::optional<SqlValue> inviter =
        call.store.One("SELECT id FROM players WHERE json_extract(record, '$.invitationId') = ? AND id != ?",
                       {code, int64_t{call.account.Id()}});
    return inviter ? static_cast<int>(AsInt(*inviter)) : 0;
}

/// How many lords have entered the code, by the index of the codes entered.
int64_t TimesEntered(Call& call, const std::string& code) {
    return AsInt(
        call.store.One("SELECT count(*) FROM players WHERE json_extract(state, '$.invitedBy') = ?", {code}).value());
}

void EnterInvitationCode(Call& call, const CodeBody& body, RDHBase&) {
    using GameServer::eResult;
    PlayerNotes& notes = call.account.Notes();
    RefuseIf(!notes.invitedBy.empty(), eResult::INVITATION_CODE_ALREADY_USED);
    const Player& player = call.account.Record();
    RefuseIf(body.code.empty() || body.code == player.invitationId, eResult::INVALID_PARAMETERS);
    const int inviterId = InviterOf(call, body.code);
    RefuseIf(inviterId == 0, eResult::INVALID_PARAMETERS);
    // A code that has brought its lord his last present is used up.
    RefuseIf(TimesEntered(call, body.code) >= kMostInvitationsPaid, eResult::INVITATION_CODE_ALREADY_USED);
    Account inviter(call.store, inviterId);
    SendPresent(inviter,
                {.title = "招待のお礼",
                 .message = fmt::format("{}様が招待に応じました。", player.name),
                 .kind = GameServer::ePresentKind::RYO,
                 .amount = kInvitationGems},
                call.now);
    notes.invitedBy = body.code;
    SendPresent(call.account, {.title = "招待の祝い", .kind = GameServer::ePresentKind::RYO, .amount = kInvitationGems},
                call.now);
}

int GemsFor(int64_t amount, int amountPerGem) {
    return static_cast<int>((amount + amountPerGem - 1) / amountPerGem);
}

void Exchange(Call& call, const GemExchangeBody& body, RDHPlayerExchange& reply) {
    using GameServer::eGemConsumeUsage;
    using GameServer::eResult;
    const bool isTime = static_cast<int>(body.usage) == 0;
    const bool isPurchase = body.usage >= eGemConsumeUsage::BUILDING_INSTEAD_OF_ZENI &&
                            body.usage <= eGemConsumeUsage::REBUILDING_INSTEAD_OF_ZENI;
    RefuseIf(!isTime && !isPurchase, eResult::INVALID_PARAMETERS);
    RefuseIf(body.sec < 0 || body.zeni < 0 || body.kome != 0, eResult::INVALID_PARAMETERS);
    const int expected =
        isTime ? GemsFor(body.sec, Terms::kExchangeRates[2]) : GemsFor(body.zeni, Terms::kExchangeRates[1]);
    RefuseIf(body.ryo != expected, eResult::EXCHANGE_RATE_MISMATCH);
    Player& player = call.account.Record();
    SpendGems(player, body.ryo);
    TellGems(player, reply);
    reply.time = body.sec;
    reply.zeni = body.zeni;
}

// ---- Holdings ----

void GetItems(Call& call, const NoBody&, RDHPlayerGet_Items& reply) {
    reply.playersItems = call.account.All<RDHTypes::PlayersItem>(Kind::kItem);
}

void GetBuildings(Call& call, const NoBody&, RDHPlayerGet_Buildings& reply) {
    reply.buildingIds = call.account.Notes().buildingIds;
}

void GetSpecialities(Call& call, const PlayerBody& body, RDHPlayerGet_Specialities& reply) {
    Account other(call.store, body.playerId);
    RefuseIf(!PlayerExists(call.store, body.playerId), GameServer::eResult::PLAYER_NOT_FOUND);
    reply.specialityIds = other.Notes().specialityIds;
    reply.friendSpecialityIds = AllySpecialities(call.store, body.playerId);
}

// ---- Capacity ----

/// One kind of capacity: its share of the record, its terms, and the refusal at its limit.
struct Capacity {
    int Player::*extra;
    CapacityTerms terms;
    GameServer::eResult atLimit;
};

/// Buys `steps` steps. A refusal still tells the terms and the balances, so the reply is filled before the check.
template <class Reply>
void Increase(Call& call, const Capacity& capacity, Reply& reply, int& extraOut, CapacityTerms& termsOut,
              int steps = 1) {
    Player& player = call.account.Record();
    termsOut = capacity.terms;
    TellGems(player, reply);
    extraOut = player.*capacity.extra;
    if (steps <= 0) {
        reply.resultCode = GameServer::eResult::INVALID_PARAMETERS;
        return;
    }
    const int64_t added = int64_t{capacity.terms[RDHTypes::kCapacityStep]} * steps;
    if (player.*capacity.extra + added > capacity.terms[RDHTypes::kCapacityLimit]) {
        reply.resultCode = capacity.atLimit;
        return;
    }
    const int64_t price = int64_t{capacity.terms[RDHTypes::kCapacityCost]} * steps;
    if (int64_t{player.limitedRyo} + player.unlimitedRyo < price) {
        reply.resultCode = GameServer::eResult::RYO_SHORTAGE;
        return;
    }
    SpendGems(player, price);
    Gain(player.*capacity.extra, added);
    TellGems(player, reply);
    extraOut = player.*capacity.extra;
}

const Capacity kCommanders{&Player::extraCommanderCapacity, Terms::kCommanderCapacity,
                           GameServer::eResult::EXTRA_COMMANDER_CAPACITY_MAX_EXCEEDED};
const Capacity kDecks{&Player::extraDeckCapacity, Terms::kDeckCapacity,
                      GameServer::eResult::EXTRA_DECK_CAPACITY_MAX_EXCEEDED};
const Capacity kFriends{&Player::extraFriendCapacity, Terms::kFriendCapacity,
                        GameServer::eResult::EXTRA_FRIEND_CAPACITY_MAX_EXCEEDED};
const Capacity kGear{&Player::extraGearCapacity, Terms::kGearCapacity,
                     GameServer::eResult::EXTRA_GEAR_CAPACITY_MAX_EXCEEDED};
const Capacity kTowns{&Player::extraTownCapacity, Terms::kTownCapacity,
                      GameServer::eResult::EXTRA_TOWN_CAPACITY_MAX_EXCEEDED};
const Capacity kStorage{&Player::extraBldgStorCapacity, Terms::kBuildingStorageCapacity,
                        GameServer::eResult::EXTRA_BLDGSTORAGE_CAPACITY_MAX_EXCEEDED};

// ---- Notices and promotion codes ----

/// There are no notices: the news pages carry them.
void GetNotices(Call&, const PageBody& body, RDHNoticeGet_List&) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
}

void SetNoticeRead(Call&, const IdBody&, NewPresentsReply&) {
    Refuse(GameServer::eResult::NOTICE_NOT_FOUND);
}

void EnterPromotionCode(Call& call, const CodeBody& body, NewPresentsReply& reply) {
    const std::string code = Text::ToUpper(Text::Trim(body.code));
    for (int index = 0; index < static_cast<int>(std::size(kPromotions)); ++index) {
        const Promotion& promotion = kPromotions[index];
        if (code != promotion.code) continue;
        std::vector<int>& used = call.account.Notes().usedPromotions;
        RefuseIf(std::ranges::find(used, index) != used.end(), GameServer::eResult::PROMOTION_CODE_ALREADY_USED);
        used.push_back(index);
        std::vector<RDHTypes::PresentBox> gifts = {
            {.title = promotion.title, .kind = GameServer::ePresentKind::RYO, .amount = promotion.gems}};
        if (index == kWelcomePromotion) {
            gifts.push_back({.title = promotion.title,
                             .kind = GameServer::ePresentKind::ITEM,
                             .itemId = item_param::e_GachaTicket10,
                             .amount = 1});
        }
        for (const RDHTypes::PresentBox& gift : gifts) {
            reply.players_present_box_entries.push_back(
                std::make_shared<RDHTypes::PresentBox>(SendPresent(call.account, gift, call.now)));
        }
        return;
    }
    Refuse(GameServer::eResult::PROMOTION_CODE_NOT_FOUND);
}

const RouteGroup kPlayer([](Router& router) {
    router.On(GameServer::Player::Signup, Signup, kSignupBounds, Access::Anyone);
    router.On(GameServer::Player::Login, Login, kLoginBounds, Access::Anyone);
    router.On(GameServer::Player::Load, Load).OnlyReads();
    router.On(GameServer::Player::Save, Save, {{"data", Counts::kUserSave}});
    router.On(GameServer::Player::Set, Set, {{"name", kNameLimit}, {"introduction", kIntroductionLimit}});
    router.On(GameServer::Player::Set_All, SetAll,
              {{"bldgStorage", &Counts::LordStorage},
               {"town", Counts::kTowns},
               {"name", Counts::kTownName},
               {"gridData", &Counts::LordTownText, GameServer::eResult::INVALID_PARAMETERS}});
    router.On(GameServer::Player::Get, Get, {{"playerId", Counts::kDigits}}).OnlyReads();
    router.On(GameServer::Player::Get_All, GetAll).OnlyReads();
    router.On(GameServer::Player::Tutorial_Progress, TutorialProgress);
    router.On(GameServer::Player::Set_Push_Notification, SetPushNotification, {{"pushRegistrationId", Counts::kToken}});
    router.On(GameServer::Player::Change_Kind, ChangeKind,
              {{"fennoryId", Counts::kDeviceId}, {"accessToken", Counts::kToken}});
    router.Pays(GameServer::Player::Change_Side, ChangeSide);
    router.Pays(GameServer::Player::Enter_Invitation_Code, EnterInvitationCode, {{"code", kCodeLength}});
    router.On(GameServer::Player::Exchange, Exchange);
    router.On(GameServer::Player::Get_Items, GetItems).OnlyReads();
    router.On(GameServer::Player::Get_Buildings, GetBuildings).OnlyReads();
    router.On(GameServer::Player::Get_Specialities, GetSpecialities).OnlyReads();

    router.On(GameServer::Player::Increase_Commander_Capacity, [](Call& call, const NoBody&, auto& reply) {
        Increase(call, kCommanders, reply, reply.extraCommanderCapacity, reply.commanderExtra);
    });
    router.On(GameServer::Player::Increase_Deck_Capacity, [](Call& call, const NoBody&, auto& reply) {
        Increase(call, kDecks, reply, reply.extraDeckCapacity, reply.deckExtra);
    });
    router.On(GameServer::Player::Increase_Friend_Capacity, [](Call& call, const NoBody&, auto& reply) {
        Increase(call, kFriends, reply, reply.extraFriendCapacity, reply.friendExtra);
    });
    router.On(GameServer::Player::Increase_Gear_Capacity, [](Call& call, const NoBody&, auto& reply) {
        Increase(call, kGear, reply, reply.extraGearCapacity, reply.gearExtra);
    });
    router.On(GameServer::Player::Increase_Town_Capacity, [](Call& call, const NoBody&, auto& reply) {
        Increase(call, kTowns, reply, reply.extraTownCapacity, reply.townExtra);
    });
    router.On(GameServer::Player::Increase_Building_Storage_Capacity, [](Call& call, const NoBody&, auto& reply) {
        Increase(call, kStorage, reply, reply.extraBldgStorCapacity, reply.bldgStorage);
    });
    router.On(GameServer::Player::Increase_Building_Storage_Capacity_Multi,
              [](Call& call, const ExtraCapacityBody& body, auto& reply) {
                  const int step = Terms::kBuildingStorageCapacity[RDHTypes::kCapacityStep];
                  const int steps =
                      body.extraCapacity > 0 && body.extraCapacity % step == 0 ? body.extraCapacity / step : 0;
                  Increase(call, kStorage, reply, reply.extraBldgStorCapacity, reply.bldgStorage, steps);
              });

    router.On(GameServer::Notice::Get_List, GetNotices).OnlyReads();
    router.On(GameServer::Notice::Set_Read, SetNoticeRead).OnlyReads();
    router.Pays(GameServer::Promotion::Enter_Code, EnterPromotionCode, {{"code", kCodeLength}});
});

}  // namespace player
}  // namespace
}  // namespace tw::Server
