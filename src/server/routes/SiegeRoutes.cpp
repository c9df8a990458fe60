// The routes of united sieges: the list, the rules and entry, the state and its history, acts, continues, retirement
// and the result. What happens in a siege is in Sieges.cpp.
#include "game/api/WtbApi.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFields.h"
#include "server/referee/Decks.h"
#include "server/referee/Sieges.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Grants.h"
#include "server/store/RewardBook.h"

namespace tw::Server {
namespace {

/// The list is asked for again after this long at the most. The table keeps the pause of its first answer for all that
/// it asks later, so this is also how late a table left open learns of a siege that opens.
constexpr int kListWaitMax = 10;
constexpr int kCoinPerBoxKind = 1000;
constexpr int kDecksPerLord = 1;

struct Loaded {
    Siege siege;
    const SiegePlan* plan = nullptr;
};

Loaded SiegeOrRefuse(Call& call, int fieldId) {
    std::optional<Siege> siege = Sieges::Load(call, fieldId);
    RefuseIf(!siege, GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
    const SiegePlan* plan = Sieges::PlanOf(call.content, siege->planId);
    RefuseIf(!plan, GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
    return {std::move(*siege), plan};
}

/// The siege of a request that the player has entered and not left.
Loaded EnteredOrRefuse(Call& call, int fieldId) {
    Loaded loaded = SiegeOrRefuse(call, fieldId);
    const SiegeLord* lord = loaded.siege.Lord(call.account.Id());
    RefuseIf(!lord || lord->retired, GameServer::eResult::BATTLE_NOT_ENTRY);
    return loaded;
}

/// Each side's places, the lords in them now, and every lord who took part, those who have left among them.
RDHTypes::WTBEntries Entries(const Siege& siege, const SiegePlan& plan) {
    const auto in = static_cast<int>(std::ranges::count(siege.lords, false, &SiegeLord::retired));
    const auto tookPart = static_cast<int>(siege.lords.size());
    // Every lord stands on the east side; only a siege of East and West as one front offers the West places as well.
    return {{{plan.places, in, tookPart}, {plan.friend_side == 1 ? plan.places : 0, 0, 0}}};
}

/// A lord who has left the siege, or was sent away, has taken part in it and may not enter it again.
constexpr int kNoReEntry = 3;

// ---- Finding and entering

/// 1 while the lord may go back into the siege's battle.
int ReEntry(const Siege& siege, const SiegeLord* lord) {
    if (!lord) return 0;
    if (lord->retired) return kNoReEntry;
    return siege.Ended() ? 0 : 1;
}

void FieldsList(Call& call, const NoBody&, RDHWtbFields& reply) {
    int wait = kListWaitMax;
    for (const Siege& siege : Sieges::Listed(call)) {
        const SiegePlan* plan = Sieges::PlanOf(call.content, siege.planId);
        if (!plan) continue;
        const SiegeLord* lord = siege.Lord(call.account.Id());
        reply.list.push_back({.id = siege.id,
                              .name = plan->name,
                              .start_date = siege.battleStart,
                              .end_date = siege.endDate,
                              .lv = plan->lv,
                              .entries = Entries(siege, *plan),
                              .friend_side = static_cast<GameServer::eWTBFriendSide>(plan->friend_side),
                              .special_busho_type = plan->special_busho_type,
                              .status = siege.status,
                              .result = siege.result,
                              .is_in = lord ? 1 : 0,
                              .re_entry = ReEntry(siege, lord)});
        // Ask again when this siege next changes its state.
        for (const DateTime change : {siege.battleStart, siege.endDate}) {
            if (change > call.now) wait = std::min(wait, static_cast<int>((change - call.now).TotalSeconds()) + 1);
        }
    }
    // And when the next siege opens, which the list does not show yet.
    if (const std::optional<DateTime> opens = Sieges::NextOpening(call.content, call.now))
        wait = std::min(wait, static_cast<int>((*opens - call.now).TotalSeconds()) + 1);
    reply.wait_time = std::max(1, wait);
}

void Info(Call& call, const FieldBody& body, RDHWtbInfo& reply) {
    auto [siege, plan] = SiegeOrRefuse(call, body.fieldId);
    // A lord in the siege asks for its rules on his way into the field.
    if (Sieges::OnHisWay(siege, call.account.Id(), call.now)) Sieges::Save(call, siege);
    reply.name = plan->name;
    reply.desc = plan->desc;
    reply.startTime = siege.battleStart;
    reply.end_date = siege.endDate;
    reply.map_id = plan->map_id;
    reply.rule = GameServer::eBattleRule::BossBattle;
    reply.friend_side = static_cast<GameServer::eWTBFriendSide>(plan->friend_side);
    reply.turn_time = plan->turnSeconds;
    reply.contTime = plan->contSeconds;
    reply.lv = plan->lv;
    // Each lord brings one deck.
    reply.unit_max = {kDecksPerLord, plan->friend_side == 1 ? kDecksPerLord : 0};
    reply.entries = Entries(siege, *plan);
    reply.status = siege.status;
    reply.result = siege.result;
    reply.result_reason = siege.reason;
}

void Enter(Call& call, const SiegeEntryBody& body, RDHBase&) {
    RefuseIf(body.deckIds.empty(), GameServer::eResult::BATTLE_ENTRY_DECK_NOT_SPECIFIED);
    auto [siege, plan] = SiegeOrRefuse(call, body.fieldId);
    TakeOut(call, {Outing::Kind::Siege, siege.id}, {body.deckIds.front()});
    Sieges::Enter(call, siege, *plan, body.deckIds.front());
    Sieges::Save(call, siege);
}

/// The siege's board, told as the field battles tell theirs.
void Map(Call& call, const IdBody& body, RDHBattleGetmap& reply) {
    Fields::TellMap(call, BattleMapBody{.battlemapId = body.id}, reply);
}

// ---- Following

void Now(Call& call, const FieldBody& body, RDHWtbNow& reply) {
    auto [siege, plan] = EnteredOrRefuse(call, body.fieldId);
    if (Sieges::Shown(siege, call.account.Id(), call.now)) Sieges::Save(call, siege);
    Sieges::FillNow(call, siege, *plan, reply);
    // Before the battle the state comes with the code that tells the device to wait for the start.
    if (siege.status == GameServer::eWTBattleStatus::ENTRY)
        reply.resultCode = GameServer::eResult::BATTLE_FIELD_NOT_STARTED;
}

void Beginning(Call& call, const FieldBody& body, RDHWtbNow& reply) {
    const auto [siege, plan] = SiegeOrRefuse(call, body.fieldId);
    RefuseIf(siege.status == GameServer::eWTBattleStatus::ENTRY, GameServer::eResult::BATTLE_FIELD_NOT_STARTED);
    Sieges::FillNow(call, siege, *plan, reply);
    reply.units = siege.beginning;
    reply.histId = 0;
    reply.FPs = {0, 0};
}

template <class Reply>
void TellProgress(Call& call, const Siege& siege, const SiegePlan& plan, int after, Reply& reply) {
    reply.histories = Sieges::HistoryAfter(call, siege.id, after);
    reply.status = siege.status;
    reply.turnEndTime = siege.TurnEnd(plan);
    reply.nextEnemyTime = siege.nextEnemy;
    if constexpr (requires { reply.ejectLimits; }) reply.ejectLimits = siege.EjectLimits();
    if constexpr (requires { reply.turns; }) reply.turns = siege.order;
}

void Next(Call& call, const SiegeHistoryBody& body, RDHWtbNext& reply) {
    auto [siege, plan] = EnteredOrRefuse(call, body.fieldId);
    const bool garrisonTaken = Sieges::TakesUpGarrison(siege, call.account.Id(), body.historyId, call.now);
    if (Sieges::TakesUpFall(siege, call.account.Id(), body.historyId, call.now) || garrisonTaken)
        Sieges::Save(call, siege);
    TellProgress(call, siege, *plan, std::max(0, body.historyId), reply);
    // With nothing new the answer waits for news; the server asks the handler again when something changes. A lord
    // whose turn runs is answered at once: his device asks only to go on with it, as after an act that was refused, or
    // it waited for the turn that has come. So is every lord whose device would show the siege otherwise: its start,
    // a deadline or the garrison's next act moved, though no entry tells it.
    call.isHeld =
        reply.histories.empty() && !siege.Ended() && !Sieges::HasTimeToAct(siege, *plan, call.account.Id(), call.now);
    call.heldState = fmt::format("{} {} {}", static_cast<int>(reply.status),
                                 reply.turnEndTime ? reply.turnEndTime->Ticks() : 0, reply.nextEnemyTime.Ticks());
}

void ReplayNext(Call& call, const SiegeHistoryBody& body, RDHWtbNext& reply) {
    const auto [siege, plan] = SiegeOrRefuse(call, body.fieldId);
    TellProgress(call, siege, *plan, std::max(0, body.historyId), reply);
}

// ---- Taking part

void Act(Call& call, const SiegeActBody& body, RDHWtbAct& reply) {
    auto [siege, plan] = EnteredOrRefuse(call, body.fieldId);
    Sieges::Act(call, siege, *plan, body);
    Sieges::Save(call, siege);
    TellProgress(call, siege, *plan, body.historyId, reply);
    reply.tracks = body.tracks;
}

void Message(Call& call, const SiegeMessageBody& body, RDHWtbNext& reply) {
    auto [siege, plan] = EnteredOrRefuse(call, body.fieldId);
    const SiegeLord* lord = siege.Lord(call.account.Id());
    RDHTypes::WTBUnitData* unit = lord ? siege.Unit(lord->uid) : nullptr;
    RefuseIf(!unit, GameServer::eResult::BATTLE_UNIT_NOT_EXIST);
    Fields::RefuseIfBadComment(body.message);
    unit->message = body.message;
    Sieges::Save(call, siege);
    TellProgress(call, siege, *plan, body.historyId, reply);
}

void Cont(Call& call, const SiegeContinueBody& body, RDHWtbCont& reply) {
    auto [siege, plan] = EnteredOrRefuse(call, body.fieldId);
    RDHTypes::Player& player = call.account.Record();
    Sieges::Continue(call, siege, *plan, body);
    SpendGems(player, plan->contPrice);
    Sieges::Save(call, siege);
    TellProgress(call, siege, *plan, body.historyId, reply);
    TellGems(player, reply);
}

/// Local raids send this too, with no entry here: that is no fault.
void Retire(Call& call, const FieldBody& body, RDHBase&) {
    std::optional<Siege> siege = Sieges::Load(call, body.fieldId);
    if (!siege) return;
    const SiegePlan* plan = Sieges::PlanOf(call.content, siege->planId);
    if (!plan) return;
    Sieges::Retire(call, *siege, *plan, call.account.Id());
    Sieges::Save(call, *siege);
}

/// The boxes of the siege go to the present box once.
void Result(Call& call, const FieldBody& body, RDHWtbResult& reply) {
    auto [siege, plan] = SiegeOrRefuse(call, body.fieldId);
    RefuseIf(!siege.Ended(), GameServer::eResult::BATTLE_NOT_FINISHED);
    reply.result = siege.result;
    reply.reason = siege.reason;
    // A spectator who watched it to its end is told how it ended, and nothing is paid.
    SiegeLord* lord = siege.Lord(call.account.Id());
    if (!lord) return;
    // A second request still tells how the siege ended, so that the device can show it.
    if (lord->rewarded) {
        reply.resultCode = GameServer::eResult::BATTLE_REWARD_ALREADY_COLLECTED;
        return;
    }
    reply.drops = lord->drops;
    if (!lord->retired) {
        const bool won = siege.result == GameServer::eWTBattleResult::WIN_EAST;
        for (size_t i = 0; i < plan->rewards.size(); ++i) {
            // The last reward is the bonus for taking the castle.
            if (i + 1 == plan->rewards.size() && !won) break;
            reply.rewards.push_back(plan->rewards[i]);
        }
    }
    for (const std::vector<int>* boxes : {&reply.drops, &reply.rewards}) {
        for (const int kind : *boxes) {
            SendPresent(call.account,
                        {.title = "攻城戦の宝箱",
                         .message = plan->name + "の褒美です。",
                         .kind = GameServer::ePresentKind::ZENI,
                         .amount = kCoinPerBoxKind * kind,
                         .treasureBoxType = static_cast<GameServer::eTreasureBoxType>(kind)},
                        call.now);
        }
    }
    BookReward(call, {.battle = fmt::format("siege {}", body.fieldId),
                      .presents = static_cast<int>(reply.drops.size() + reply.rewards.size())});
    lord->rewarded = true;
    Sieges::Save(call, siege);
}

const RouteGroup kSieges([](Router& router) {
    using namespace GameServer;
    router.On(Wtb::Fields, FieldsList).MostlyReads();
    router.On(Wtb::Info, Info).MostlyReads();
    router.On(Wtb::Enter, Enter, {{"deckIds", &Counts::LordDecks}});
    router.On(Wtb::Map, Map).OnlyReads();
    router.On(Wtb::Now, Now).MostlyReads();
    router.On(Wtb::Beginning, Beginning).MostlyReads();
    router.On(Wtb::Next, Next).MostlyReads();
    router.On(Wtb::Replay_Next, ReplayNext).MostlyReads();
    router.On(Wtb::Act, Act, Counts::kWalkBounds);
    router.On(Wtb::Message, Message, {{"message", Fields::kMostCommentCharacters}});
    router.Pays(Wtb::Cont, Cont);
    Close(router, Wtb::Extend, GameServer::eResult::WTBATTLE_EXTEND_CLOSED);
    router.On(Wtb::Retire, Retire);
    router.Pays(Wtb::Result, Result);
});

}  // namespace
}  // namespace tw::Server
