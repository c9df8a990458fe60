#include "drive/main/Client.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

#include "base/Json.h"
#include "base/Log.h"
#include "base/MathFunc.h"
#include "base/Number.h"
#include "base/Random.h"
#include "base/Text.h"
#include "drive/pilot/ClientCommands.h"
#include "drive/pilot/Pilot.h"
#include "drive/pilot/PilotError.h"
#include "drive/pilot/ResultWays.h"
#include "drive/pilot/ServerControl.h"
#include "drive/pilot/Telling.h"
#include "engine/Application.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "game/api/StockedAccount.h"
#include "game/battle/flow/BattleLaunch.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/core/JsonUtil.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/title/TutorialMainManager.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace tw {
namespace {

constexpr const char* kFirstScene = "Main";
/// How long the "battle psb" command waits in the lobby for the server's rival.
constexpr int kLongestSingleWait = 60;
constexpr int kFramesPerSecond = 30;
/// How long a battle or the town takes to come up.
constexpr float kLoading = 60;
/// How often a long line says that it still plays.
constexpr auto kStillPlayingEvery = std::chrono::seconds(20);

class Replies {
public:
    explicit Replies(int descriptor) : m_file(fdopen(descriptor, "w")) {}

    void Ok() { Send("ok", ""); }
    void StillPlaying() { Send(kStillPlaying, ""); }
    void Fail(std::string_view message) { Send("fail", message); }

private:
    void Send(std::string_view word, std::string_view message) {
        std::string line = fmt::format("{} {}", word, Clock::UtcNow().Ticks());
        if (!message.empty()) line += " " + Text::Replace(message, "\n", std::string(1, kReplyBreak));
        std::fputs((line + "\n").c_str(), m_file);
        std::fflush(m_file);
    }

    FILE* m_file;
};

std::optional<std::string> ReadCommand(FILE* commands) {
    std::string line;
    for (int character; (character = std::fgetc(commands)) != EOF;) {
        if (character == '\n') return line;
        line += static_cast<char>(character);
    }
    return std::nullopt;
}

void Prepare(const ClientSetup& setup) {
    Application::ReturnLargeBlocks();
    Paths::SetData(setup.dataFolder);
    Screen::SetSize(setup.width, setup.height);
    Random::Shared().Seed(setup.seed);
    // The battles' seeds have a source of their own, so that one seed decides a run's battles however differently
    // the screens before them played.
    LocalBattle::Seeds().Seed(setup.seed);
    MathFunc::Init();
    if (setup.window) {
        Window::Open("Tarnwick");
    } else {
        Window::OpenOffscreen();
    }
}

void StartGame() {
    if (!Scenes::Exists(kFirstScene)) throw PilotError(fmt::format("The game has no scene {} yet", kFirstScene));
    Scenes::Load(kFirstScene);
}

/// A local raid is entered on the raid table that its opening shows, as the player enters it: its row, the entry, and
/// on the sortie selection the leading deck, which the raid has fixed, and the confirmation.
void EnterRaid(Pilot& pilot, bool stopAtTable) {
    const Target firstRow = Target::Object("AddRaidTable/RaidTable/Edit/RaidList/List/Top/ClippingArea/Cells/Raid0");
    pilot.WaitFor(firstRow, kLoading);
    if (stopAtTable) return;
    pilot.Tap(firstRow);
    pilot.Tap(Target::Object("AddRaidTable/RaidTable/Edit/Info/EntryButtons/ButtonEntry"));
    pilot.WaitFor(Target::Text("出陣準備"), kLoading);
    pilot.Tap(Target::Object("ButtonDecide"));
    pilot.Tap(Target::Object("ConfirmWindow/ButtonYes"));
    pilot.WaitFor(Target::Object("BattleMaster/Grid"), kLoading);
}

/// The tutorial's battle lesson on its own, as the second part of the tutorial reaches it once the lord has chosen
/// his helper: the run stands at the lesson's first step, and the lesson's battle begins with the lord's decks.
void PlayBattleLesson(ClientContext& context) {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Revived();
    if (!tutorial) throw PilotError("The game has no tutorial to play the battle lesson with");
    const auto lesson = std::ranges::find_if(cpu_battle_list::GetIDList(), [](int id) {
        return cpu_battle_list::Get(id)->m_Type == cpu_battle_list::CPU_Tutorial;
    });
    if (lesson == cpu_battle_list::GetIDList().end()) throw PilotError("The tables hold no tutorial battle");
    UserDataManager::Instance().GetPlayerDataManager().tutorialState =
        static_cast<int>(TutorialMainManager::eState::eHelperSelect_03_TouchYes);
    TutorialMainManager::RestartTutorial();
    tutorial->Setup();
    tutorial->Object()->SetActive(true);
    clsUiRenderSupport::DispOn(tutorial->Object());
    if (const std::string wrong = StartBattleOfKind("cpu", false, *lesson); !wrong.empty()) throw PilotError(wrong);
    // The lesson's lord leads with his first commander, and an ally's deck goes out beside his own, as the sortie adds
    // it: here another commander of the lord's stands in for the ally's.
    const std::vector<CardPtr> cards = UserDataManager::Instance().GetCardManager().GetAllCardArray();
    const auto first = std::ranges::find(cards, TutorialMainManager::STATIC_CARDID, &CardData::cardID);
    const auto other = std::ranges::find_if(
        cards, [](const CardPtr& card) { return card->cardID != TutorialMainManager::STATIC_CARDID; });
    if (first == cards.end() || other == cards.end())
        throw PilotError("The lesson needs the lord's first commander and another one");
    BattleEntryInfo::current()->battleEntryDecks =
        std::vector<BattleDataManager::Deck>{std::vector<CardPtr>{*first}, std::vector<CardPtr>{*other}};
    BattleEntryInfo::StoreToPlayerData();
    tutorial->GoToStep(TutorialMainManager::eState::eBattle_00_Explanation);
    context.pilot.Frames(1);
}

/// The ways on from a battle's result to the town, in the order in which they can come up over each other: an error
/// or a question over the result (to go home from a lost raid, to propose an alliance), which is answered yes, the
/// navigator's words over the result of the tutorial's lesson, which a touch reads on, a window that the touches left
/// open as the battle ended, the list of turns, whose end waits until the lord goes back from it to the battle, the
/// result's scores, which a touch completes, and its button. A result left on another tab is first brought back to its
/// description, and a balloon left open over its ranking is closed (below). A reward whose claim the server refuses
/// asks whether to claim it again: the first refused claim is sent once more, and the refusals after are given up.
const Target kWaysOnFromResult[] = {
    Target::Object("ErrorWindow/ButtonOk"),
    Target::Object("ConfirmWindow/ButtonYes"),
    Target::Object("CharaMessage/TouchBlocker"),
    Target::Object("ButtonClose"),
    Target::Object("UnitDetailWindow/Content/Buttons/ButtonBack"),
    Target::Object("ReplayWindow/Root/BottomLeftAnchor/ReturnBattle/ButtonReturnToBattle"),
    Target::Object("ResultWindow/TouchAnyWhere"),
    Target::Object("ResultWindow/ButtonNext"),
    Target::Object("ResultWindowMini/ButtonNext"),
};
constexpr float kLongestResult = 120;
/// The question that a refused claim of a reward asks, and its two answers.
const Target kClaimAgain = Target::Text("褒美の受け取りに失敗しました。\nもう一度受け取りますか？");
const Target kClaimOnceMore = Target::Object("ConfirmWindow/ButtonYes");
const Target kClaimWithout = Target::Object("ConfirmWindow/ButtonNo");

/// Whether the result shows another tab than its description, where the rewards' gauges and boxes wait to play out
/// before its next button can be used: a random touch on a tab can leave it there.
bool ResultAwayFromDescription() {
    using eDispState = BattleResultWindow::eDispState;
    const Ref<BattleResultWindow> window = BattleResultWindow::Instance;
    if (!window) return false;
    const eDispState state = window->dispState();
    return state == eDispState::ePersonal || state == eDispState::eDispDropGear || state == eDispState::eRecord;
}

/// Goes on from the result of a battle that has ended, as a player does, until the town or the next battle of a
/// series is there. Returns whether the next battle is.
/// A way on that was tapped in the frame before is tapped again only after the double-tap interval, by which the first
/// tap may have taken it away (a page of the result turned): then the result is looked at anew.
void TapOnFromResult(Pilot& pilot, const Target& way) {
    try {
        pilot.Tap(way);
    } catch (const PilotError&) {
        if (pilot.CanTouch(way)) throw;
    }
}

bool GoOnFromResult(Pilot& pilot) {
    const Target board = Target::Object("BattleMaster/Grid");
    const Target descriptionTab = Target::Object("ResultWindow/Edit/Tab0");
    int claimsSentAgain = 0;
    for (int frame = 0; frame < kLongestResult * kFramesPerSecond; ++frame) {
        if (clsGameMaster::GetMasterMode() == clsGameMaster::eGameMasterMode::Castle) return false;
        if (!IsBattleOver() && pilot.IsVisible(board)) return true;
        if (CloseRankingBalloon(pilot)) {
            pilot.Frames(1);
            continue;
        }
        if (ResultAwayFromDescription() && pilot.CanTouch(descriptionTab)) {
            pilot.Tap(descriptionTab);
            pilot.Frames(1);
            continue;
        }
        if (pilot.IsVisible(kClaimAgain) && pilot.CanTouch(kClaimWithout)) {
            // A claim sent again is refused again for as long as the server stands by its refusal, so only the first is
            // sent once more: the refusals after are given up, as a player does, and the result goes on.
            pilot.Tap(claimsSentAgain++ == 0 ? kClaimOnceMore : kClaimWithout);
            pilot.Frames(1);
            continue;
        }
        const auto way =
            std::ranges::find_if(kWaysOnFromResult, [&](const Target& target) { return pilot.CanTouch(target); });
        if (way != std::end(kWaysOnFromResult)) TapOnFromResult(pilot, *way);
        pilot.Frames(1);
    }
    throw PilotError(fmt::format("The battle's result did not lead on within {} s", kLongestResult));
}

void PlayBattle(ClientContext& context, std::span<const Word> line);

/// "battle again", after a burst of random touches: a battle that is still on still shows its board. One that has come
/// to its end is left through its result, and the lord enters another battle as the last "battle" line did; a series
/// goes on to its next battle by itself. A lord who stands outside a battle that has not ended fails the line.
void PlayBattleAgain(ClientContext& context) {
    if (context.battleLine.empty()) throw PilotError("No battle was entered yet that could be entered again");
    Pilot& pilot = context.pilot;
    const Target board = Target::Object("BattleMaster/Grid");
    if (!IsBattleOver()) {
        if (clsGameMaster::GetMasterMode() != clsGameMaster::eGameMasterMode::Battle)
            throw PilotError("The lord stands outside the battle, which has not ended");
        return pilot.WaitFor(board, 2);
    }
    if (GoOnFromResult(pilot)) return;
    pilot.WaitFor(Target::Text("合戦"), kLoading);
    // The town's own opening plays out first, as before the first battle.
    pilot.Frames(5 * kFramesPerSecond);
    const std::vector<Word> again = context.battleLine;
    PlayBattle(context, again);
    pilot.WaitFor(board, kLoading);
}

/// The end of an entry that waits for the server: the raid is entered on its table, and a one-to-one battle waits in
/// the lobby, looking for its rival each second, until the server matches one.
void FinishEntry(ClientContext& context, const BattleEntry& entry) {
    if (entry.kind == "raid") return EnterRaid(context.pilot, entry.atTable);
    if (entry.kind != "psb") return;
    for (int second = 0; second < kLongestSingleWait; ++second) {
        if (!LookForRival()) {
            if (clsGameMaster::GetMasterMode() == clsGameMaster::eGameMasterMode::Battle) return;
            if (entry.named && ChallengeStands()) return;
            throw PilotError("The server did not take the entry to a one-to-one battle");
        }
        context.pilot.Frames(kFramesPerSecond);
    }
    throw PilotError(fmt::format("No rival came to the one-to-one battle in {} seconds", kLongestSingleWait));
}

/// "battle on": goes on with the entry that "battle KIND queued" left waiting for the server.
void PlayBattleOn(ClientContext& context) {
    if (!context.queuedEntry) throw PilotError("No battle line left its entry waiting for the server");
    const BattleEntry entry = *std::exchange(context.queuedEntry, std::nullopt);
    FinishEntry(context, entry);
}

/// "battle KIND [auto] [ID]": enters a battle of the kind from the town; with "auto" the computer plays the player's
/// side, and an id picks the battle against the computer. "battle raid table" stops on the raid table; "battle siege
/// watch" watches the siege that ended last from its beginning. "battle psb
/// NAME" challenges the player of that name: when he already waits for this one the battle begins, otherwise the
/// challenge stays with the server until he takes it up from his own device, and the command ends in the town.
/// "battle raid queued" and "battle psb queued" only ask for the entry, which waits behind what the town waits for
/// from the server; "battle on" goes on with it. "battle again" is told above.
void PlayBattleOver(ClientContext& context, std::span<const Word> line);

void PlayBattle(ClientContext& context, std::span<const Word> line) {
    if (line.size() == 2 && line[1].text == "again") return PlayBattleAgain(context);
    if (line.size() == 2 && line[1].text == "on") return PlayBattleOn(context);
    if (line.size() >= 2 && line[1].text == "over") return PlayBattleOver(context, line);
    Words words(line.subspan(1));
    const std::string kind = words.Text("The kind of battle: cpu, series, night, raid, field, psb, siege or tutorial");
    const bool automatic = words.Peek() == "auto";
    if (automatic) words.Text("auto");
    const bool table = kind == "raid" && words.Peek() == "table";
    if (table) words.Text("table");
    const bool watch = kind == "siege" && words.Peek() == "watch";
    if (watch) words.Text("watch");
    const bool queued = (kind == "raid" || kind == "psb") && words.Peek() == "queued";
    if (queued) words.Text("queued");
    const std::string rival = kind == "psb" && !words.AtEnd() ? words.Text("The name of the rival") : std::string();
    const int battleID = words.AtEnd() ? 0 : words.Integer("The id of the battle against the computer");
    words.End();
    context.battleLine.assign(line.begin(), line.end());
    if (kind == "tutorial") return PlayBattleLesson(context);
    if (!rival.empty() && !context.server) throw PilotError("A named rival is looked up on the local server");
    // The way past the lobby goes past its gates: every level, and every raid, as though a mission opened it.
    if (context.server && (kind == "cpu" || kind == "series" || kind == "night" || kind == "raid"))
        context.server->OpenEveryLevel();
    const std::string wrong = rival.empty() ? StartBattleOfKind(watch ? "siege-watch" : kind, automatic, battleID)
                                            : StartNamedSingleBattle(context.server->PlayerIdOf(rival));
    if (!wrong.empty()) throw PilotError(wrong);
    context.pilot.Frames(1);
    const BattleEntry entry{.kind = kind, .atTable = table, .named = !rival.empty()};
    if (queued) {
        context.queuedEntry = entry;
    } else {
        FinishEntry(context, entry);
    }
}

/// "battle over [SECONDS]": until the battle on the screen has come to its end, as its last turn begins to play out,
/// before its result is asked for.
void PlayBattleOver(ClientContext& context, std::span<const Word> line) {
    Words words(line.subspan(2));
    const float seconds = words.OptionalNumber().value_or(Pilot::kDefaultWait);
    words.End();
    for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
        if (IsBattleOver()) return;
        context.pilot.Frames(1);
    }
    throw PilotError(fmt::format("The battle did not come to its end within {} s", seconds));
}

/// "raid revived": the lost local raid on the screen was just fought on for gems and waits to go on: each of the
/// lord's units stands with all its soldiers, no boss of the computer's lies fallen, and the turn that the raid goes on
/// with begins with those units and with the lord's side at its full strength. "raid resumed": that wait has ended and
/// the raid plays on. Both print what they saw.
void PlayRaidRevived(bool waiting) {
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    if (!manager || !BattleEntryInfo::vsCPU()) throw PilotError("No local raid is on the screen");
    const Battle& battle = manager->battle();
    if (!waiting) {
        if (manager->mode() == BattleMode::WaitProcess || IsBattleOver())
            throw PilotError("The raid that was fought on has not gone on yet");
        std::string seen = fmt::format("the raid goes on in turn {}:", manager->turnCount());
        for (const BattleUnit* unit : battle.units.unitList())
            seen +=
                fmt::format(" {} {}/{}{}", unit->userName, unit->HP, unit->maxHP, unit->noMoveCnt > 0 ? " waits" : "");
        PrintNow(seen + "\n");
        return;
    }
    if (manager->mode() != BattleMode::WaitProcess) throw PilotError("The raid does not wait after a continue");
    const int turn = manager->m_waitReviveTurn;
    const auto& histories = battle.turnHistories;
    if (turn < 1 || turn >= std::ssize(histories) || !histories[turn])
        throw PilotError("No turn was set for the raid to go on from");
    const TurnHistory& history = *histories[turn];
    std::vector<std::string> faults;
    std::string seen = fmt::format(
        "turn {} ({}):", turn, battle.GetTurnCorps(turn) == battle.settings.ownCorps ? "the lord's" : "the computer's");
    for (const BattleUnit* unit : battle.units.unitList()) {
        const bool own = unit->userID == battle.settings.playerID;
        if (!own && !unit->isBoss) continue;
        seen += fmt::format(" {}{} {}/{}", own ? "" : "boss ", unit->userName, unit->HP, unit->maxHP);
        if (own && unit->HP != unit->maxHP)
            faults.push_back(fmt::format("{} has {} of {} soldiers", unit->userName, unit->HP, unit->maxHP));
        if (!own && unit->HP < 1) faults.push_back(fmt::format("the boss {} lies fallen", unit->userName));
        const auto record = std::ranges::find_if(history.initial_units, [&](const RDHTypes::BattleUnitData& r) {
            return r.playerId == unit->userID && r.deck_id == unit->deckID;
        });
        if (record == history.initial_units.end() || record->hp != unit->HP)
            faults.push_back(fmt::format("turn {} does not begin with {} as it stands", turn, unit->userName));
    }
    const std::vector<int>& own =
        battle.settings.ownCorps == BattleUtil::eCorps::West ? history.west_hp : history.east_hp;
    if (own.size() < 2 || own[0] != own[1] || own[1] < 1)
        faults.push_back(fmt::format("turn {} does not begin with the lord's side at full strength", turn));
    if (own.size() >= 2) seen += fmt::format("; the lord's side {}/{}", own[0], own[1]);
    PrintNow(seen + "\n");
    if (!faults.empty()) throw ListedFaults("The raid did not stand again as it was fought on:", faults);
}

/// "raid enemies HP": the computer's units that a lost local raid left standing keep HP soldiers each for its next
/// try, on the cells where they stood, so that a lord whose lone unit cannot rout them at full strength can win it.
void PlayRaid(std::span<const Word> line) {
    Words words(line.subspan(1));
    const std::string what = words.Text("enemies, revived or resumed");
    if (what == "revived" || what == "resumed") {
        words.End();
        return PlayRaidRevived(what == "revived");
    }
    const int hp = words.Integer("The soldiers of each unit left standing");
    words.End();
    if (what != "enemies") throw PilotError("Write raid enemies HP, raid revived or raid resumed");
    if (hp < 1) throw PilotError("A unit left standing keeps one soldier at least");
    int standing = 0;
    for (BattleUtil::RaidData& raid : UserDataManager::Instance().GetPlayerDataManager().raidData) {
        for (BattleUtil::RaidUnitData& unit : raid.unit_data) {
            if (unit.hp <= 0) continue;
            unit.hp = hp;
            ++standing;
        }
    }
    if (standing == 0) throw PilotError("No lost local raid left a unit standing");
    LocalSaveDataManager::Instance().Save(0);
}

/// Plays one line from the conductor. Returns false once the client is to end.
bool Obey(ClientContext& context, const std::string& command) {
    if (command == "!quit") {
        World::NotifyQuit();
        return false;
    }
    if (command.starts_with("!evidence ")) {
        std::fputs(fmt::format("The screen:\n{}", context.pilot.Dump()).c_str(), stderr);
        context.pilot.SaveShot(command.substr(command.find(' ') + 1));
        return true;
    }
    const std::vector<ScriptLine> lines = ReadScript("", command);
    if (lines.size() == 1 && !lines[0].words.empty() && lines[0].words[0].text == "battle") {
        PlayBattle(context, lines[0].words);
        return true;
    }
    if (lines.size() == 1 && !lines[0].words.empty() && lines[0].words[0].text == "raid") {
        PlayRaid(lines[0].words);
        return true;
    }
    if (lines.size() == 1 && !PlayClientCommand(context, lines[0].words)) {
        throw PilotError(fmt::format("There is no command {}", lines[0].words[0].text));
    }
    return true;
}

/// The tutorial that the device played set a lord over the first town, won its battle and ran to its end, and so did
/// each of its chapters unless `chaptersSeen` is false.
void MarkTutorialPlayed(PlayerDataManager& player, bool chaptersSeen) {
    player.cpuBattleClear[TutorialFlow::BATTLE_CLEAR_FLAG] = true;
    player.tutorialState = TutorialFlow::END_STATE;
    const int chapterState = chaptersSeen ? TutorialFlow::END_STATE : 0;
    for (int* state : {&player.gpsTutorialState, &player.makeJointlyTutorialState, &player.friendCastleTutorialState,
                       &player.newCastleTutorialState, &player.enpowerTutorialState, &player.specialBushoTutorialState,
                       &player.warehouseTutorialState, &player.searchTutorialState}) {
        *state = chapterState;
    }
}

/// The device has told the lord that these searches were added.
void MarkSearchesAnnounced(const std::vector<int>& searchIds) {
    SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    searches.OpenAnnounce();
    SearchManager::Texts texts = searches.ExportJson();
    OrderedMap<int, bool> announced;
    for (const int search : searchIds) announced.insert_or_assign(search, true);
    texts.added = JsonUtil::ExportDictionary(announced);
    searches.ImportJson(texts);
}

}  // namespace

int RunClient(const ClientSetup& setup, int commandPipe, int replyPipe) {
    Replies replies(replyPipe);
    FILE* const commands = fdopen(commandPipe, "r");
    std::optional<Pilot> pilot;
    std::optional<ServerControl> server;
    try {
        Prepare(setup);
        pilot.emplace();
        pilot->drawFrames = setup.window;
        if (setup.awaitedToGo) pilot->Watch(*setup.awaitedToGo);
        if (!setup.knownNames.empty()) pilot->KeepKnownIn(setup.knownNames);
        // The device's clock goes on where it stood when the client last quit, or where the script's clock put it.
        Clock::Freeze(setup.clockTicks != 0 ? DateTime::FromTicks(setup.clockTicks) : Clock::UtcNow());
        if (setup.serverPort) {
            server.emplace(setup.serverPort);
            server->FollowClock();
            pilot->heldRequests = [&] { return server->Waiting(); };
        }
        // A line of many frames, such as thousands of touches under the sanitizers, may take longer than the
        // conductor waits for an answer, so frames that pass say so now and then.
        pilot->afterFrame = [&, lastSaid = std::chrono::steady_clock::now()]() mutable {
            // A held answer that the new time releases comes within this frame, as any other answer does.
            if (server && server->FollowClock()) pilot->AwaitAnswers();
            if (std::chrono::steady_clock::now() - lastSaid < kStillPlayingEvery) return;
            lastSaid = std::chrono::steady_clock::now();
            replies.StillPlaying();
        };
        if (setup.startGame) StartGame();
        replies.Ok();
    } catch (const std::exception& error) {
        replies.Fail(error.what());
        return 1;
    }

    ClientContext context{*pilot, server ? &*server : nullptr, setup.shotFolder};
    while (const std::optional<std::string> command = ReadCommand(commands)) {
        try {
            const bool goOn = Obey(context, *command);
            // So that a later wait for something to go knows what the scene held, though it is gone by then.
            if (goOn) pilot->Remember();
            replies.Ok();
            if (!goOn) return 0;
        } catch (const std::exception& error) {
            replies.Fail(error.what());
        }
    }
    return 0;
}

void WriteStockedSave(const std::string& reply, bool tipsShown, bool chaptersSeen) {
    StockedAccount stocked;
    try {
        stocked = JsonMapper::ToObject<StockedAccount>(reply);
    } catch (const JsonError&) {
        stocked = {};
    }
    if (stocked.uuid.empty() || stocked.accessToken.empty() || stocked.playerId == 0) {
        throw PilotError(fmt::format("The server's stocked account lacks its keys: {}", reply));
    }
    LocalSaveDataManager::Create();
    SystemDataManager& system = LocalSaveDataManager::GetSystemData();
    system.playerID = stocked.playerId;
    system.uuid = stocked.uuid;
    system.fennoryID = stocked.accountId;
    system.accessToken = stocked.accessToken;
    system.tosVer = stocked.termsVersion;
    system.alreadyGachaTips = tipsShown;
    // The device has played the account before: it has told the lord of the levels and missions that the server
    // names, and its purse holds what today's first login brought.
    UserDataManager::Create();
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    player.notifiedLevel = stocked.level;
    player.notifiedLevelupSpecialBonus = true;
    player.notifiedBuildSpecialBonus = true;
    player.zeni = stocked.zeni;
    player.kome = stocked.food;
    UserDataManager::Instance().GetSelectedCastleDataManager().loadManageID = stocked.townLordManageId;
    MarkTutorialPlayed(player, chaptersSeen);
    for (const int mission : stocked.missionIds) UserDataManager::Instance().GetMissionManager().End(mission);
    // Its last check-in was long ago, so that a journey that sets its clock back within the day may check in.
    LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    location.SetTransTime(location.GetLastTransTime() - TimeSpan::FromDays(1));
    if (!stocked.searchIds.empty()) MarkSearchesAnnounced(stocked.searchIds);
    if (!LocalSaveDataManager::Instance().SaveSystem() || !LocalSaveDataManager::Instance().Save(0)) {
        throw PilotError(fmt::format("The stocked account could not be saved in {}", Paths::Data()));
    }
}

}  // namespace tw
