/*
 * Sends battle records through their saved form, into JSON text and back, and checks which fields
 * return. Some are left out on purpose and come back with their defaults, or keep what the target
 * held before. Whole records are compared as JSON text, which covers many fields in one comparison
 * and shows the differing ones in the failure message.
 */
#include "game/data/SavedBattle.h"

#include <gmock/gmock.h>

#include "base/Json.h"

namespace tw {
namespace {

// Reads the text back as the type it was written from, so a member that is lost in either
// direction shows up as a difference.
template <class Saved>
Saved ThroughJson(const Saved& saved) {
    return JsonMapper::ToObject<Saved>(JsonMapper::ToJson(saved));
}

// The full path of a stored turn: the structure for saving, its text, the structure again and then
// the restored turn.
TurnHistory AfterRestart(const TurnHistory& turn) {
    return SavedBattle::RestoreTurn(ThroughJson(SavedBattle::SaveTurn(turn)));
}

TEST(SavedBattle, ARegulationCarriesItsRaidFieldsOnlyWhenItIsARaid) {
    RDHTypes::BattleRegulation regulation{
        .name = "合戦", .start_date = DateTime(2026, 1, 2), .cost = 12, .exp = 20, .rb_reference = {3, 5}};
    // RestoreRegulation writes into an existing object. The values set here differ from the
    // source's, so they reveal which fields it leaves alone.
    RDHTypes::BattleRegulation restored{.saletext = "kept", .exp = 7, .rb_lv_min = 4};
    SavedBattle::RestoreRegulation(ThroughJson(SavedBattle::SaveRegulation(regulation)), restored);
    // Name, start date and cost come from the save. The sale text, exp 7 and the raid level 4 are
    // the target's own, and the references {3, 5} are missing because rb_id is 0.
    EXPECT_EQ(JsonMapper::ToJson(restored),
              JsonMapper::ToJson(RDHTypes::BattleRegulation{.name = "合戦",
                                                            .saletext = "kept",
                                                            .start_date = DateTime(2026, 1, 2),
                                                            .cost = 12,
                                                            .exp = 7,
                                                            .rb_lv_min = 4}));

    // With an rb_id the regulation is a raid. Its references now arrive, and its rb_lv_min of 0
    // overwrites the 4 that stayed in place before.
    regulation.rb_id = 1;
    SavedBattle::RestoreRegulation(ThroughJson(SavedBattle::SaveRegulation(regulation)), restored);
    EXPECT_THAT(restored.rb_reference, testing::ElementsAre(3, 5));
    EXPECT_EQ(restored.rb_lv_min, 0);
}

TEST(SavedBattle, AUnitComesBackWithAllThatIsSaved) {
    RDHTypes::BattleUnitData unit{.playerId = 9,
                                  .deck_id = 2,
                                  .name = "殿",
                                  .side = GameServer::eSide::West,
                                  .deck_cards = {{.cardId = 1000, .lv = 5, .breakcnt = 1}},
                                  .deck_gearExtraAbilities = {{5, 1}},
                                  .x = 3,
                                  .hp = 70,
                                  .statusChange = std::make_shared<RDHTypes::StatusChange>(
                                      RDHTypes::StatusChange{.atk = 0.2f, .Yagura = 1.5f, .drop_zeni_rate = 0.5f}),
                                  .statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>(),
                                  .statusChangeRecord = {{.turn = 2, .pt = 1.5f}}};
    // Taken as text before the next three lines set fields that are not saved. A copy of the unit
    // wouldn't do, because it would share the two status objects through their pointers.
    const std::string expected = JsonMapper::ToJson(unit);
    unit.deck_cards[0].sp_breakcnt = 3;
    unit.statusChange->deadly_blow = 1;
    unit.statusChangeTurn->atk = 3;

    // The second unit has no playerId. It keeps its place in the list but returns without its 5
    // hp.
    const TurnHistory turn{.initial_units = {unit, {.hp = 5}}, .west_hp = {70, 100}};
    // The saved key is in lower case although the member is called Yagura.
    EXPECT_THAT(JsonMapper::ToJson(SavedBattle::SaveTurn(turn)), testing::HasSubstr(R"("yagura":1.5,)"));
    const TurnHistory restored = AfterRestart(turn);
    EXPECT_EQ(JsonMapper::ToJson(restored.initial_units.at(0)), expected);
    EXPECT_EQ(restored.initial_units.at(1).hp, 0) << "a unit without a player";
    EXPECT_THAT(restored.west_hp, testing::ElementsAre(70, 100));
}

TEST(SavedBattle, AnActionComesBackWithAnActAndWithoutItsDropRates) {
    const auto status =
        std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.deadly_blow = 1, .drop_zeni_rate = 0.5f});
    const auto action = std::make_shared<RDHTypes::BattleHistory>(RDHTypes::BattleHistory{
        .playerId = 9,
        .tracks = {{.y = 1, .x = 2}},
        .results = std::vector<RDHTypes::ActResult>{{.playerId = 4, .damage = 30, .statusChange = status}},
        .drops = {{.gearId = 7, .zeni = 50}}});
    // The second action is null. It returns as an empty action with playerId 0, so the actions
    // after it would keep their positions.
    const TurnHistory restored = AfterRestart({.playedActionLengh = 1, .actions = {action, nullptr}});

    const RDHTypes::BattleHistory& first = *restored.actions.at(0);
    EXPECT_EQ(restored.playedActionLengh, 1);
    EXPECT_EQ(first.tracks, action->tracks);
    // The source has no act, and the restored action has one together with its track, so code that
    // replays it finds both.
    EXPECT_TRUE(first.act && first.act->actTrack);
    EXPECT_EQ(first.results->at(0).damage, 30);
    // Of the status, deadly_blow is expected back here, whereas the unit above loses it. The drop
    // rate doesn't return, nor does the gear of the drop below, which keeps its 50 zeni.
    EXPECT_EQ(JsonMapper::ToJson((*first.results)[0].statusChange),
              JsonMapper::ToJson(RDHTypes::StatusChange{.deadly_blow = 1}));
    EXPECT_EQ(JsonMapper::ToJson(first.drops.at(0)), JsonMapper::ToJson(RDHTypes::DropData{.zeni = 50}));
    EXPECT_EQ(restored.actions.at(1)->playerId, 0);
}

TEST(SavedBattle, NullListsReadAsEmpty) {
    const auto turn = SavedBattle::RestoreTurn(JsonMapper::ToObject<TurnHistoryStructure>(
        R"({"actions":[{"playerId":1,"results":null,"drops":null,"tracks":null}],"initial_towers":null,"west_hp":null,
            "initial_units":[{"playerId":1,"deck_cards":null,"statusChangeRecord":null}]})"));
    // Either form of no results is accepted. The other lists just have to be read without failing.
    EXPECT_TRUE(!turn.actions.at(0)->results || turn.actions.at(0)->results->empty());
    // The text has no statusChange at all, and the restored unit still gets one.
    EXPECT_TRUE(turn.initial_units.at(0).statusChange);
}

}  // namespace
}  // namespace tw
