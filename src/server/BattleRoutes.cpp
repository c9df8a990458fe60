// Field battles, one-to-one battles and united sieges. Their referees are not part of this server yet: their lists
// are empty, a player's record is what the account holds, their settings are kept, and every entry is refused.
#include "game/api/BattleApi.h"
#include "game/api/PsbApi.h"
#include "game/api/WtbApi.h"
#include "server/Route.h"

namespace tw::Server {
namespace {

/// The battle settings, kept by the player.
struct BattleSettings {
    // With no stored record these defaults are what the player is told: notifications on, the
    // other two off.
    int notification = 1;
    int autoplay = 0;
    int dummy_candidate = 0;
    FIELDS(notification, autoplay, dummy_candidate);
};
// BattleFields.h names the same key in kBattleConfig, and its PlayerBattleConfig has the same
// three members. Both describe one stored record, so a change of key or member here has to be made
// there too.
inline constexpr const char* kSettings = "battlesettings";

// Getconfig and Config both answer through here, so a change is echoed in the same form as a later
// read.
void TellSettings(const BattleSettings& settings, RDHBattleGetconfig& reply) {
    reply.notification = settings.notification;
    reply.autoplay = settings.autoplay;
    reply.dummy_candidate = settings.dummy_candidate;
}

// A player who never saved settings gets the defaults, and reading them stores nothing.
void Getconfig(Call& call, const NoBody&, RDHBattleGetconfig& reply) {
    TellSettings(call.account.Find<BattleSettings>(kSettings, 0).value_or(BattleSettings{}), reply);
}

void Config(Call& call, const BattleConfigBody& body, RDHBattleGetconfig& reply) {
    // The settings are integers but only 0 and 1 are accepted. A single 2 or -1 refuses the whole
    // body before the Put, so the earlier settings stay as they were.
    const auto isFlag = [](int value) { return value == 0 || value == 1; };
    RefuseIf(!isFlag(body.notification) || !isFlag(body.autoplay) || !isFlag(body.dummy_candidate),
             eResult::INVALID_PARAMETERS);
    // The values are matched to the members by position. All three are ints, so reordering
    // BattleSettings without this line would swap settings with no error.
    const BattleSettings settings{body.notification, body.autoplay, body.dummy_candidate};
    call.account.Put(kSettings, 0, settings);
    TellSettings(settings, reply);
}

// An account without a battle record answers with a default one, not with a refusal.
void Getrecord(Call& call, const NoBody&, RDHBattleGetrecord& reply) {
    reply.record = call.account.Find<RDHTypes::BattleRecord>(Kind::kBattleRecord, 0).value_or(RDHTypes::BattleRecord{});
}

// Only the paging is checked, and 0 passes for both values. The reply is left untouched, which is
// the empty list.
void Search(Call&, const BattleSearchBody& body, RDHBattleGetlist&) {
    RefuseIf(body.limit < 0 || body.offset < 0, eResult::INVALID_PARAMETERS);
}

// No code refers to this constant by name; constructing it is what hands the routes over.
const RouteGroup kBattles([](Router& router) {
    using namespace GameServer;
    // The generic reply parameter lets one handler serve routes with different reply types. It
    // leaves each reply as it was made.
    const auto nothing = [](Call&, const NoBody&, auto&) {};
    router.On(Battle::Getlist, nothing);
    router.On(Battle::Search, Search);
    router.On(Battle::Getentrystatus, nothing);
    router.On(Battle::Getrecord, Getrecord);
    router.On(Battle::Getconfig, Getconfig);
    router.On(Battle::Config, Config);
    // The field battles and, further down, the united sieges share this code. Routes for a map, a
    // history or the player's own entry pass a more exact one.
    constexpr eResult kNoField = eResult::BATTLE_FIELD_NOT_EXIST;
    Close(router, Battle::Getfieldinfo, kNoField);
    Close(router, Battle::Entryfield, kNoField);
    Close(router, Battle::Getfieldcondition, kNoField);
    Close(router, Battle::Getmap, eResult::BATTLE_MAP_NOT_EXIST);
    Close(router, Battle::Getfieldunits, kNoField);
    Close(router, Battle::Getturninfo, kNoField);
    Close(router, Battle::Gethistory, eResult::BATTLE_HISTORY_NOT_EXIST);
    Close(router, Battle::Setact, kNoField);
    Close(router, Battle::Setmessage, kNoField);
    Close(router, Battle::Hitenemy, kNoField);
    Close(router, Battle::Revive, kNoField);
    Close(router, Battle::Cancel, eResult::BATTLE_NOT_ENTRY);
    Close(router, Battle::Getresult, eResult::BATTLE_NOT_ENTRY);

    // One-to-one battles: none is open.
    router.On(Psb::Info, nothing);
    // These routes differ from the field battles only in this code; map, history, cancel and
    // result are closed with the same codes as above.
    constexpr eResult kNotOpen = eResult::PSBATTLE_NOT_OPEN;
    Close(router, Psb::Enter, kNotOpen);
    Close(router, Psb::Private_Enter, kNotOpen);
    Close(router, Psb::Match, kNotOpen);
    Close(router, Psb::Cancel, eResult::BATTLE_NOT_ENTRY);
    Close(router, Psb::Getmap, eResult::BATTLE_MAP_NOT_EXIST);
    Close(router, Psb::Now, kNotOpen);
    Close(router, Psb::Gethistory, eResult::BATTLE_HISTORY_NOT_EXIST);
    Close(router, Psb::Setmessage, kNotOpen);
    Close(router, Psb::Getresult, eResult::BATTLE_NOT_ENTRY);
    Close(router, Psb::Act, kNotOpen);
    Close(router, Psb::Turnadvance, kNotOpen);
    Close(router, Psb::Turnadvancenext, kNotOpen);

    // United sieges: no field is open.
    router.On(Wtb::Fields, nothing);
    Close(router, Wtb::Info, kNoField);
    Close(router, Wtb::Enter, kNoField);
    Close(router, Wtb::Map, eResult::BATTLE_MAP_NOT_EXIST);
    Close(router, Wtb::Now, kNoField);
    Close(router, Wtb::Beginning, kNoField);
    Close(router, Wtb::Next, kNoField);
    Close(router, Wtb::Replay_Next, kNoField);
    Close(router, Wtb::Act, kNoField);
    Close(router, Wtb::Message, kNoField);
    Close(router, Wtb::Cont, kNoField);
    Close(router, Wtb::Extend, kNoField);
    Close(router, Wtb::Retire, kNoField);
    Close(router, Wtb::Result, kNoField);
});

}  // namespace
}  // namespace tw::Server
