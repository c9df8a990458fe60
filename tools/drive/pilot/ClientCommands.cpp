#include "drive/pilot/ClientCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include <malloc.h>

#include "drive/pilot/Pilot.h"
#include "drive/pilot/PilotError.h"
#include "drive/pilot/Seen.h"
#include "drive/pilot/ServerControl.h"
#include "drive/pilot/Telling.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/tutorial/GuideLayout.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"
#include "widgets/Widget.h"

namespace tw {
namespace {

using Play = void (*)(ClientContext& context, Words& words);

float Seconds(Words& words) {
    return words.OptionalNumber().value_or(Pilot::kDefaultWait);
}

ServerControl& Server(ClientContext& context) {
    if (!context.server) throw PilotError("No server is running: start the game first");
    return *context.server;
}

/// A cell of the board as X Y.
std::pair<int, int> ReadCell(Words& words) {
    const int x = words.Integer("The cell's x");
    return {x, words.Integer("The cell's y")};
}

void PlayServer(ClientContext& context, Words& words) {
    const std::string fault = words.Text("The fault");
    if (fault == "skew") {
        const float seconds = words.Number("The seconds that the server's clock is ahead");
        words.End();
        return Server(context).SetSkew(seconds);
    }
    if (fault == "hold") {
        const float seconds = words.Number("The seconds that an answer with no news is held");
        words.End();
        return Server(context).Hold(seconds);
    }
    if (fault == "lord" || fault == "garrison") {
        const int hp = words.Integer(fault == "lord" ? "The lord's soldiers" : "The garrison unit's soldiers");
        const auto [x, y] = ReadCell(words);
        words.End();
        return fault == "lord" ? Server(context).PlaceLords(hp, x, y) : Server(context).WearGarrison(hp, x, y);
    }
    if (fault == "muster" || fault == "reflect") {
        const auto [x, y] = ReadCell(words);
        words.End();
        return fault == "muster" ? Server(context).MusterGarrison(x, y) : Server(context).ReflectGarrison(x, y);
    }
    if (fault == "cell") {
        const auto [x, y] = ReadCell(words);
        words.End();
        return Server(context).TakeCell(x, y);
    }
    if (fault == "crowd") {
        const int units = words.Integer("The units of every field battle that begins, or 0");
        words.End();
        return Server(context).CrowdFields(units);
    }
    if (fault == "held") {
        // Frame by frame, so that the game goes on to the request that the stall is to catch.
        const float seconds = Seconds(words);
        words.End();
        for (int frame = 0; frame < seconds * Time::kFramesPerSecond; ++frame) {
            if (Server(context).Held() > 0) return;
            context.pilot.Frames(1);
        }
        throw PilotError(fmt::format("The server held no request within {} s", seconds));
    }
    if (fault == "draw") {
        const int card = words.Integer("The commander that every gacha draw gives, or 0");
        words.End();
        return Server(context).PinDraw(card);
    }
    static constexpr const char* kFaults[] = {"down", "up", "stall", "garbage", "status", "result", "lost"};
    if (std::ranges::find(kFaults, fault) == std::end(kFaults)) {
        throw PilotError(
            fmt::format("There is no fault {}: down, up, stall, garbage, status N, result N, lost, skew "
                        "SECONDS, hold SECONDS, lord HP X Y, garrison HP X Y, muster X Y, cell X Y, crowd UNITS, "
                        "draw CARD or held",
                        fault));
    }
    std::optional<int> value;
    if (fault == "status" || fault == "result") value = words.Integer("The fault's number");
    const std::string path = words.AtEnd() ? "" : words.Text("The path");
    words.End();
    Server(context).Fault(fault, value, path);
}

/// Fails unless every battle was paid once, and unless each player's holdings moved from the mark by what was paid
/// since: a reward that the device took but the server did not book, or one paid twice, shows as a difference. Coin and
/// rice are left out of the holdings: the device keeps their totals, and the server takes them over from it on a sale
/// or a save, with all that the device added since the server last heard, so they move by more than the server paid.
void CheckRewards(const RewardsReply& rewards) {
    std::vector<std::string> faults;
    for (const RewardHoldings& now : rewards.players) {
        std::vector<std::string> battles;
        for (const BookedReward& booked : now.booked) {
            if (std::ranges::find(battles, booked.battle) != battles.end())
                faults.push_back(fmt::format("player {}: {} was paid twice", now.playerId, booked.battle));
            battles.push_back(booked.battle);
        }
        const auto marked = std::ranges::find(rewards.marked, now.playerId, &RewardHoldings::playerId);
        if (marked == rewards.marked.end()) continue;
        RewardHoldings paid;
        for (size_t i = marked->booked.size(); i < now.booked.size(); ++i) {
            const BookedReward& booked = now.booked[i];
            paid.exp += booked.exp;
            paid.battlePoint += booked.battlePoint;
            paid.cards += booked.cards;
            paid.gears += booked.gears;
            paid.presents += booked.presents;
        }
        const std::pair<const char*, int64_t RewardHoldings::*> amounts[] = {
            {"experience", &RewardHoldings::exp},
            {"battle points", &RewardHoldings::battlePoint},
            {"commanders", &RewardHoldings::cards},
            {"gear", &RewardHoldings::gears},
            {"presents", &RewardHoldings::presents}};
        for (const auto& [name, amount] : amounts) {
            const int64_t moved = now.*amount - (*marked).*amount;
            if (moved != paid.*amount)
                faults.push_back(fmt::format("player {}: the {} moved by {}, but {} was paid", now.playerId, name,
                                             moved, paid.*amount));
        }
    }
    if (!faults.empty()) throw ListedFaults("The rewards do not add up:", faults);
}

/// "rewards mark" keeps the holdings as they stand; "rewards check" holds the rewards paid since to them. "rewards
/// check N" also fails unless N payments were booked since the mark: a claim that a device sends again under a new id
/// is booked as one more payment, and only its count shows it.
void PlayRewards(ClientContext& context, Words& words) {
    const std::string what = words.Text("mark or check");
    const std::optional<int> expected = what == "check" && !words.AtEnd()
                                            ? std::optional(words.Integer("The payments booked since the mark"))
                                            : std::nullopt;
    words.End();
    if (what != "mark" && what != "check") throw PilotError("Write rewards mark or rewards check");
    const RewardsReply rewards = Server(context).Rewards(what == "mark");
    if (what == "mark") return;
    if (rewards.marked.empty()) throw PilotError("The rewards are checked against a mark: write rewards mark first");
    CheckRewards(rewards);
    size_t booked = 0;
    size_t bookedSince = 0;
    for (const RewardHoldings& player : rewards.players) {
        booked += player.booked.size();
        const auto marked = std::ranges::find(rewards.marked, player.playerId, &RewardHoldings::playerId);
        bookedSince += player.booked.size() - (marked == rewards.marked.end() ? 0 : marked->booked.size());
    }
    if (expected && bookedSince != static_cast<size_t>(*expected)) {
        throw PilotError(
            fmt::format("{} payments were booked since the mark, where {} were expected", bookedSince, *expected));
    }
    PrintNow(fmt::format("rewards {} booked, holdings agree\n", booked));
}

void PlayAdvance(ClientContext& context, Words& words) {
    const float seconds = words.Number("The seconds");
    words.End();
    context.pilot.Advance(seconds);
    if (context.server && context.server->FollowClock()) context.pilot.AwaitAnswers();
}

/// Sets both clocks to a time of the device's present day in Japan, as HH:MM; later frames move on from there.
void PlayClock(ClientContext& context, Words& words) {
    const std::string text = words.Text("The Japan time, as HH:MM");
    words.End();
    context.pilot.Advance(static_cast<float>(SecondsToPresentDayTime(text)));
    if (context.server && context.server->FollowClock()) context.pilot.AwaitAnswers();
}

void TakeShot(ClientContext& context, const std::string& name) {
    if (!name.ends_with(".png")) throw PilotError("A shot is a .png file");
    context.pilot.SaveShot(ShotPath(context, name));
    // Every picture that a script takes is also held to the layout that a player expects.
    const std::vector<std::string> faults = context.pilot.LayoutFaults();
    if (!faults.empty()) throw ListedFaults(fmt::format("The shot {} is laid out wrongly:", name), faults);
}

void PlayShot(ClientContext& context, Words& words) {
    const std::string name = words.Text("The file");
    words.End();
    TakeShot(context, name);
}

void PlayDump(ClientContext& context, Words& words) {
    words.End();
    PrintNow(context.pilot.Dump());
}

/// The component of type T on the visible target; else the check fails with `unlike`, which says what it looks at.
template <class T>
Ref<T> Shown(ClientContext& context, const Target& target, const char* unlike) {
    const std::optional<Pilot::Place> place = context.pilot.Find(target);
    const Ref<T> component = ComponentOf<T>(place ? place->object : nullptr);
    if (!component) throw PilotError(unlike);
    return component;
}

/// Fails unless the clipboard holds exactly the text that the target shows.
void PlayClipboard(ClientContext& context, Words& words) {
    const Target target = words.TakeTarget();
    words.End();
    const Ref<Label> label =
        Shown<Label>(context, target, "The clipboard is compared with a visible text, which the target is not");
    const std::string held = Device::Clipboard();
    if (held != label->VisibleText()) {
        throw PilotError(fmt::format("The clipboard holds \"{}\", not \"{}\"", held, label->VisibleText()));
    }
}

/// Fails unless the visible label T shows exactly TEXT: one digit of a counter, say, which a visible text alone cannot
/// single out.
void PlayReads(ClientContext& context, Words& words) {
    const Target target = words.TakeTarget();
    const std::string text = words.Text("The text that the label shows");
    words.End();
    const Ref<Label> label = Shown<Label>(context, target, "The target is not a visible label");
    if (label->VisibleText() != text)
        throw PilotError(fmt::format("The label shows \"{}\", not \"{}\"", label->VisibleText(), text));
}

/// Fails unless the visible button T looks as said: dull, as a button that takes no touch now, or lively.
void PlayLooks(ClientContext& context, Words& words) {
    const Target target = words.TakeTarget();
    const std::string look = words.Text("The look, dull or lively");
    words.End();
    if (look != "dull" && look != "lively") throw PilotError("A button looks dull or lively");
    const Ref<Button> button =
        Shown<Button>(context, target, "The look is that of a visible button, which the target is not");
    if (button->IsAvailable() != (look == "lively")) {
        throw PilotError(fmt::format("The button looks {}", button->IsAvailable() ? "lively" : "dull"));
    }
}

/// Fails unless the visible filled sprite T, a gauge's bar, stands filled to between LOW and HIGH (0 empty, 1 full):
/// a gauge that shows what it stands for.
void PlayFilled(ClientContext& context, Words& words) {
    const Target target = words.TakeTarget();
    const float low = words.Number("The least fill, from 0 to 1");
    const float high = words.Number("The most fill, from 0 to 1");
    words.End();
    const Ref<Sprite> sprite =
        Shown<Sprite>(context, target, "The fill is that of a visible sprite, which the target is not");
    const float fill = sprite->FillAmount();
    if (fill < low || fill > high) throw PilotError(fmt::format("The sprite stands filled to {:.3f}", fill));
}

/// Fails unless the visible sprite T shows the picture NAME: a badge or a mark that no text on screen tells apart.
void PlayPictured(ClientContext& context, Words& words) {
    const Target target = words.TakeTarget();
    const std::string name = words.Text("The picture that the sprite shows");
    words.End();
    const Ref<Sprite> sprite =
        Shown<Sprite>(context, target, "The picture is that of a visible sprite, which the target is not");
    if (sprite->SpriteName() != name)
        throw PilotError(fmt::format("The sprite shows \"{}\", not \"{}\"", sprite->SpriteName(), name));
}

/// Two screen rectangles that cover no part of one another; meeting along an edge leaves both in sight.
bool Apart(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

/// Fails unless the tutorial's pointing arrow, shown where it stands, leaves the visible target T uncovered: the arrow
/// as it is drawn, its head and shaft with the edge round them, and the target's box, grown by MARGIN pixels on each
/// side, do not meet.
void PlayUncovered(ClientContext& context, Words& words) {
    const Target target = words.TakeTarget();
    const float margin = words.OptionalNumber().value_or(0);
    words.End();
    const std::optional<Pilot::Place> found = context.pilot.Find(target);
    if (!found) throw PilotError("The target to leave uncovered is not shown");
    const Rect kept = Rect::FromCorners(found->rect.Min() - margin, found->rect.Max() + margin);
    Ref<SceneObject> arrow;
    for (const Ref<SceneObject>& object : SceneObject::Top().GetChildrenRecursive()) {
        if (object->IsActiveInTree() && object->Path().ends_with("TutorialMainManager/Front/Arrow")) arrow = object;
    }
    const std::optional<TutorialMainManager::ArrowOnScreen> shape = TutorialMainManager::ArrowShapeOnScreen(arrow);
    if (!shape) throw PilotError("No arrow of the tutorial is shown");
    if (guide::ArrowMeets(shape->corners, shape->edge, kept)) {
        std::string corners;
        for (const Vector2& corner : shape->corners)
            corners += fmt::format(" {:.0f},{:.0f}", corner.x, float(Screen::Height()) - corner.y);
        throw PilotError(fmt::format("The arrow, its corners at{}, covers the target [{}] or comes within {} pixels",
                                     corners, DescribeRect(found->rect), margin));
    }
}

/// Where the driver finds a target on the screen, or the failure that names what it should have been.
Rect ShownRect(ClientContext& context, const Target& target, const char* missing) {
    const std::optional<Pilot::Place> place = context.pilot.Find(target);
    if (!place) throw PilotError(missing);
    return place->rect;
}

/// Fails unless the visible T lies inside the visible F, MARGIN pixels clear of each of its sides and FOOT pixels
/// clear of its bottom: a text within the drawn edge of its frame, or above the band that runs along a bar's foot.
void PlayInside(ClientContext& context, Words& words) {
    const Target inner = words.TakeTarget();
    const Target outer = words.TakeTarget();
    const float margin = words.OptionalNumber().value_or(0);
    const float foot = words.OptionalNumber().value_or(margin);
    words.End();
    const Rect a = ShownRect(context, inner, "The target that should lie inside is not shown");
    const Rect b = ShownRect(context, outer, "The target that should hold it is not shown");
    // Screen rectangles rise from the lower left, so a rectangle's y is its bottom.
    const bool inside = a.x >= b.x + margin && a.y >= b.y + foot && a.x + a.width <= b.x + b.width - margin &&
                        a.y + a.height <= b.y + b.height - margin;
    if (!inside) {
        const std::string clear = foot == margin ? "" : fmt::format(" and {} above its foot", foot);
        throw PilotError(
            fmt::format("[{}] is not {} pixels inside [{}]{}", DescribeRect(a), margin, DescribeRect(b), clear));
    }
}

/// Fails unless the visible T and the visible U cover no part of one another, with MARGIN pixels between them: a
/// balloon that leaves a counter in sight, or a text that keeps its distance from the bar above it.
void PlayApart(ClientContext& context, Words& words) {
    const Target first = words.TakeTarget();
    const Target second = words.TakeTarget();
    const float margin = words.OptionalNumber().value_or(0);
    words.End();
    const Rect a = ShownRect(context, first, "The first target is not shown");
    const Rect b = ShownRect(context, second, "The second target is not shown");
    if (!Apart(Rect::FromCorners(a.Min() - margin, a.Max() + margin), b)) {
        const std::string within = margin > 0 ? fmt::format(" or comes within {} pixels of it", margin) : "";
        throw PilotError(fmt::format("[{}] covers part of [{}]{}", DescribeRect(a), DescribeRect(b), within));
    }
}

/// Fails unless the visible T and the visible U stand in one row, their tops and their bottoms within TOLERANCE
/// pixels of each other's: the tabs along a window's edge.
void PlayLevel(ClientContext& context, Words& words) {
    const Target first = words.TakeTarget();
    const Target second = words.TakeTarget();
    const float tolerance = words.OptionalNumber().value_or(0);
    words.End();
    const Rect a = ShownRect(context, first, "The first target is not shown");
    const Rect b = ShownRect(context, second, "The second target is not shown");
    const bool level = std::abs(a.y - b.y) <= tolerance && std::abs(a.y + a.height - b.y - b.height) <= tolerance;
    if (!level)
        throw PilotError(fmt::format("[{}] and [{}] do not stand in one row", DescribeRect(a), DescribeRect(b)));
}

/// Where a widget comes in the frame's drawing: the cameras go by depth, each draws its layer by queue, and within a
/// queue in the order of the widgets' stacking.
struct DrawRank {
    float cameraDepth;
    int queue;
    size_t stacked;
    auto operator<=>(const DrawRank&) const = default;
};

/// Whether an object is `root` or lies below it.
bool IsInTree(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        if (at == &root) return true;
    }
    return false;
}

/// The drawing ranks of the running widgets of a tree that a camera draws and that meet `area` on the screen.
std::vector<DrawRank> DrawRanksIn(const SceneObject& root, const std::vector<Stacking::Entry>& stack,
                                  const Rect& area) {
    std::vector<DrawRank> ranks;
    for (size_t at = 0; at < stack.size(); ++at) {
        const Widget* widget = stack[at].widget;
        if (!widget || !IsInTree(*widget->Object(), root)) continue;
        const Ref<Camera> camera = Camera::ForLayer(widget->Object()->Layer());
        if (!camera || !seen::Overlap(widget->ScreenRect(), area)) continue;
        ranks.push_back({camera->Depth(), stack[at].context.queue, at});
    }
    return ranks;
}

/// Fails unless the visible T is drawn over the visible U where they meet: whatever of T's tree lies over U's comes
/// after all of U's tree there, as a dimmer must come after the window that it darkens.
void PlayOver(ClientContext& context, Words& words) {
    const Target upper = words.TakeTarget();
    const Target lower = words.TakeTarget();
    words.End();
    const std::optional<Pilot::Place> top = context.pilot.Find(upper);
    const std::optional<Pilot::Place> bottom = context.pilot.Find(lower);
    if (!top) throw PilotError("The target that should be drawn over is not shown");
    if (!bottom) throw PilotError("The target that should be drawn under is not shown");
    const std::optional<Rect> met = seen::Overlap(top->rect, bottom->rect);
    if (!met)
        throw PilotError(fmt::format("[{}] and [{}] do not meet", DescribeRect(top->rect), DescribeRect(bottom->rect)));
    const std::vector<Stacking::Entry> stack = Stacking::Gather();
    const std::vector<DrawRank> over = DrawRanksIn(*top->object, stack, *met);
    const std::vector<DrawRank> under = DrawRanksIn(*bottom->object, stack, *met);
    if (over.empty() || under.empty()) throw PilotError("No camera draws the two targets where they meet");
    const DrawRank& lowestOver = std::ranges::min(over);
    const DrawRank& highestUnder = std::ranges::max(under);
    if (lowestOver < highestUnder) {
        throw PilotError(fmt::format("{} is drawn under {} where they meet, at [{}]", top->object->Path(),
                                     bottom->object->Path(), DescribeRect(*met)));
    }
}

/// The device's location service, as the setting "location" gives it to the game.
void PlayLocation(ClientContext&, Words& words) {
    const std::string first{words.Peek()};
    if (first == "off" || first == "fail" || first == "slow") {
        words.Text("The service's state");
        words.End();
        return Settings::Set("location", first);
    }
    const float latitude = words.Number("The latitude");
    const float longitude = words.Number("The longitude");
    words.End();
    Settings::Set("location", fmt::format("{},{}", latitude, longitude));
}

/// The client's resident memory in megabytes, as the kernel counts it.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("VmRSS:")) continue;
        return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    throw PilotError("The resident memory cannot be read on this system");
}

/// The bytes that the client's allocations hold now, in megabytes: unlike the resident size, it leaves out the free
/// pages that the allocator keeps, so a growth of it is memory that something still holds.
double LiveHeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576;
}

/// An object with everything below it.
int CountObjects(const SceneObject& object) {
    int count = 1;
    for (const auto& child : object.LiveChildren()) count += CountObjects(*child);
    return count;
}

int SceneObjects() {
    return CountObjects(SceneObject::Top()) - 1;
}

/// Prints the client's resident memory, its live heap and the objects of its scene; with a limit in megabytes, fails
/// when the resident memory is above it.
void PlayMemory(ClientContext&, Words& words) {
    const std::optional<float> limit = words.OptionalNumber();
    words.End();
    const double megabytes = ResidentMegabytes();
    PrintNow(
        fmt::format("memory {:.1f} MB heap {:.3f} MB objects {}\n", megabytes, LiveHeapMegabytes(), SceneObjects()));
    if (limit && megabytes > *limit) {
        throw PilotError(fmt::format("The client holds {:.1f} MB, more than {} MB", megabytes, *limit));
    }
}

/// A mapping of the client's address space, as /proc/self/smaps lists it, with what of it is resident.
struct Mapping {
    uintptr_t start = 0;
    uintptr_t end = 0;
    std::string perms;
    std::string name;
    size_t residentKb = 0;
};

std::vector<Mapping> ReadMappings() {
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps) throw PilotError("The client's mappings cannot be read on this system");
    std::vector<Mapping> mappings;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[8] = {};
        int nameAt = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %7s %*s %*s %*s %n", &start, &end, perms, &nameAt) >= 3 && nameAt > 0) {
            mappings.push_back({start, end, perms, line.substr(static_cast<size_t>(nameAt))});
        } else if (line.starts_with("Rss:") && !mappings.empty()) {
            mappings.back().residentKb = std::strtoul(line.c_str() + 4, nullptr, 10);
        }
    }
    return mappings;
}

/// What a mapping holds. Unnamed ones are told apart by their shape: glibc puts each arena of a thread at a start
/// aligned to its 64 MB reserve, and a thread's stack sits just above its guard page of no access.
std::string KindOf(const Mapping& mapping, const Mapping* before) {
    constexpr uintptr_t kArenaReserve = 64 << 20;
    if (!mapping.name.empty()) return mapping.name;
    if (mapping.perms.starts_with("---")) return "[reserve]";
    if (mapping.start % kArenaReserve == 0) return "[arena]";
    if (before && before->end == mapping.start && before->perms.starts_with("---") &&
        before->end - before->start <= 65536) {
        return "[thread stack]";
    }
    return "[anon]";
}

/// The sums of /proc/self/smaps_rollup from a megabyte on, then what the allocator holds: from the heap and the
/// arenas, in use and free, and in blocks mapped one by one.
std::string RollupAndAllocator() {
    std::string text = "mappings";
    std::ifstream rollup("/proc/self/smaps_rollup");
    for (std::string line; std::getline(rollup, line);) {
        char field[64] = {};
        unsigned long kb = 0;
        if (std::sscanf(line.c_str(), "%63[^:]: %lu kB", field, &kb) == 2 && kb >= 1024) {
            text += fmt::format(" {} {:.1f}", field, kb / 1024.0);
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    return text + fmt::format(" MB\nallocator arenas {:.1f} used {:.1f} free {:.1f} top {:.1f} mapped {:.1f} x{} MB\n",
                              heap.arena / 1048576.0, heap.uordblks / 1048576.0, heap.fordblks / 1048576.0,
                              heap.keepcost / 1048576.0, heap.hblkhd / 1048576.0, heap.hblks);
}

/// Prints the resident size of the client's mappings: the sums of the whole, then the sum of each kind of mapping (a
/// file, the heap, the arenas of threads, thread stacks, other anonymous maps) from a quarter megabyte on, then the
/// largest single mappings, as many as asked (ten unless told), a line each. Two looks side by side show which
/// mapping grows.
void PlayMappings(ClientContext&, Words& words) {
    const size_t shown = static_cast<size_t>(words.OptionalNumber().value_or(10));
    words.End();
    const std::vector<Mapping> mappings = ReadMappings();
    std::map<std::string, std::pair<size_t, int>> kinds;
    std::vector<std::pair<size_t, std::string>> largest;
    for (size_t i = 0; i < mappings.size(); ++i) {
        const Mapping& mapping = mappings[i];
        const std::string kind = KindOf(mapping, i > 0 ? &mappings[i - 1] : nullptr);
        kinds[kind].first += mapping.residentKb;
        ++kinds[kind].second;
        largest.emplace_back(mapping.residentKb,
                             fmt::format("{:x}-{:x} {} {:.1f} MB {}", mapping.start, mapping.end, mapping.perms,
                                         (mapping.end - mapping.start) / 1048576.0, kind));
    }
    std::vector<std::pair<size_t, std::string>> sums;
    for (const auto& [kind, sum] : kinds) sums.emplace_back(sum.first, fmt::format("{} x{}", kind, sum.second));
    std::ranges::sort(sums, std::greater());
    std::ranges::sort(largest, std::greater());
    std::string text = RollupAndAllocator();
    for (const auto& [kb, kind] : sums) {
        if (kb >= 256) text += fmt::format("kind {:.1f} MB {}\n", kb / 1024.0, kind);
    }
    for (size_t i = 0; i < std::min(shown, largest.size()); ++i) {
        text += fmt::format("mapping {:.1f} MB {}\n", largest[i].first / 1024.0, largest[i].second);
    }
    PrintNow(text);
}

/// Prints the textures alive, with the memory they hold: their count and sum, then the largest, as many as asked
/// (ten unless told), a line each.
void PlayTextures(ClientContext&, Words& words) {
    const size_t shown = static_cast<size_t>(words.OptionalNumber().value_or(10));
    words.End();
    const std::vector<Texture::Holding> holdings = Texture::Holdings();
    size_t total = 0;
    for (const Texture::Holding& holding : holdings) total += holding.bytes;
    std::string text = fmt::format("textures {} {:.1f} MB\n", holdings.size(), total / 1048576.0);
    for (size_t i = 0; i < std::min(shown, holdings.size()); ++i) {
        text += fmt::format("texture {} {:.0f} KB\n", holdings[i].name, holdings[i].bytes / 1024.0);
    }
    PrintNow(text);
}

/// Prints the objects of the scene: their count, then each object down to a depth (one unless told) with the count of
/// its tree, the largest first, a line each. The trees that grow from one look to the next show what the client keeps.
void PlayObjects(ClientContext&, Words& words) {
    const int depth = words.AtEnd() ? 1 : words.Integer("The depth");
    words.End();
    std::vector<std::pair<int, std::string>> trees;
    const std::function<void(const SceneObject&, int)> walk = [&](const SceneObject& object, int level) {
        for (const auto& child : object.LiveChildren()) {
            trees.emplace_back(CountObjects(*child), child->Path());
            if (level < depth) walk(*child, level + 1);
        }
    };
    walk(SceneObject::Top(), 1);
    std::ranges::sort(trees, std::greater());
    std::string text = fmt::format("objects {}\n", SceneObjects());
    for (const auto& [count, path] : trees) text += fmt::format("object {} {}\n", path, count);
    PrintNow(text);
}

void PlayScene(ClientContext& context, Words& words) {
    const std::string name = words.Text("The scene");
    words.End();
    if (!Scenes::Exists(name)) throw PilotError(fmt::format("There is no scene {}", name));
    Scenes::Load(name);
    context.pilot.Frames(1);
}

/// "gone T [SECONDS] [unseen]", after its command.
struct Gone {
    Target target;
    float seconds = Pilot::kDefaultWait;
    /// What may never have come at all, such as a window that a fault may or may not open.
    bool mayNeverCome = false;
};

Gone ReadGone(Words& words) {
    Gone gone{.target = words.TakeTarget()};
    gone.seconds = Seconds(words);
    gone.mayNeverCome = words.Peek() == "unseen";
    if (gone.mayNeverCome) words.Text("unseen");
    words.End();
    return gone;
}

const std::pair<std::string_view, Play> kCommands[] = {
    {"tap",
     [](ClientContext& context, Words& words) {
         const Target target = words.TakeTarget();
         // "moving" taps at once, where a wait for stillness would outlast what the tap is meant to cut short.
         const bool moving = words.Peek() == "moving";
         if (moving) words.Text("moving");
         words.End();
         moving ? context.pilot.TapMoving(target) : context.pilot.Tap(target);
     }},
    {"refused",
     [](ClientContext& context, Words& words) {
         const Target target = words.TakeTarget();
         words.End();
         context.pilot.TapRefused(target);
     }},
    {"hold",
     [](ClientContext& context, Words& words) {
         const Target target = words.TakeTarget();
         // With a file, the picture shows the control as the finger holds it down.
         const std::string shot = words.Peek().empty() ? "" : words.Text("The file");
         words.End();
         if (shot.empty()) return context.pilot.Hold(target);
         context.pilot.Hold(target, [&] { TakeShot(context, shot); });
     }},
    {"drag",
     [](ClientContext& context, Words& words) {
         const Target from = words.TakeTarget();
         const Target to = words.TakeTarget();
         words.End();
         context.pilot.Drag(from, to);
     }},
    {"sweep",
     [](ClientContext& context, Words& words) {
         const Target from = words.TakeTarget();
         const Target to = words.TakeTarget();
         const int rest = words.AtEnd() ? 0 : words.Integer("The frames that the finger rests at the end");
         words.End();
         context.pilot.Sweep(from, to, rest);
     }},
    {"wheel",
     [](ClientContext& context, Words& words) {
         const Target target = words.TakeTarget();
         const float notches = words.Number("The notches");
         words.End();
         context.pilot.Wheel(target, notches);
     }},
    {"type",
     [](ClientContext& context, Words& words) {
         const std::string text = words.Text("The text");
         words.End();
         context.pilot.Type(text);
     }},
    {"wait",
     [](ClientContext& context, Words& words) {
         if (words.Peek() == "idle") {
             words.Text("idle");
             const float seconds = Seconds(words);
             words.End();
             return context.pilot.WaitIdle(seconds);
         }
         const Target target = words.TakeTarget();
         const float seconds = Seconds(words);
         words.End();
         context.pilot.WaitFor(target, seconds);
     }},
    {"gone",
     [](ClientContext& context, Words& words) {
         const Gone gone = ReadGone(words);
         context.pilot.WaitGone(gone.target, gone.seconds, gone.mayNeverCome);
     }},
    {"frames",
     [](ClientContext& context, Words& words) {
         const int count = words.Integer("The number of frames");
         words.End();
         context.pilot.Frames(count);
     }},
    {"monkey",
     [](ClientContext& context, Words& words) {
         const int seed = words.Integer("The seed");
         const int taps = words.Integer("The number of touches");
         // Holds, drags and turns of the wheel among the taps.
         const bool strokes = words.Peek() == "strokes";
         if (strokes) words.Text("strokes");
         // The names of controls to leave alone, such as the ways out of a screen; after "until", one that is left
         // alone too and ends the touches once nothing else takes one.
         std::vector<std::string> avoided;
         std::string until;
         while (!words.AtEnd()) {
             if (words.Peek() != "until") {
                 avoided.push_back(words.Text("A control that no touch may reach"));
                 continue;
             }
             words.Text("until");
             until = words.Text("The control that ends the touches");
             words.End();
         }
         context.pilot.Monkey(static_cast<uint64_t>(seed), taps, avoided, until, strokes);
     }},
    {"advance", PlayAdvance},
    {"clock", PlayClock},
    {"server", PlayServer},
    {"rewards", PlayRewards},
    {"shot", PlayShot},
    {"dump", PlayDump},
    {"memory", PlayMemory},
    {"textures", PlayTextures},
    {"mappings", PlayMappings},
    {"objects", PlayObjects},
    {"scene", PlayScene},
    {"clipboard", PlayClipboard},
    {"looks", PlayLooks},
    {"reads", PlayReads},
    {"filled", PlayFilled},
    {"pictured", PlayPictured},
    {"uncovered", PlayUncovered},
    {"inside", PlayInside},
    {"apart", PlayApart},
    {"level", PlayLevel},
    {"over", PlayOver},
    {"location", PlayLocation},
};

}  // namespace

bool PlayClientCommand(ClientContext& context, std::span<const Word> line) {
    Words words(line);
    const std::string command = words.Text("The command");
    const auto entry = std::ranges::find(kCommands, command, &std::pair<std::string_view, Play>::first);
    if (entry == std::end(kCommands)) return false;
    entry->second(context, words);
    return true;
}

std::vector<Target> TargetsAwaitedToGo(std::span<const ScriptLine> lines) {
    std::vector<Target> targets;
    for (const ScriptLine& line : lines) {
        if (line.words.empty() || line.words[0].text != "gone") continue;
        try {
            Words words(std::span(line.words).subspan(1));
            const Gone gone = ReadGone(words);
            if (!gone.mayNeverCome) targets.push_back(gone.target);
        } catch (const PilotError&) {
            // The line fails when it is played, and says why then.
        }
    }
    return targets;
}

std::string ShotPath(const ClientContext& context, const std::string& name) {
    return name.starts_with('/') ? name : context.shotFolder + "/" + name;
}

TimeSpan SinceDayStart(const std::string& text) {
    int hour = -1;
    int minute = -1;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d:%d%c", &hour, &minute, &rest) != 2 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59) {
        throw PilotError(fmt::format("The clock takes a time such as 18:59, not {}", text));
    }
    const TimeSpan sinceDayStart = TimeSpan(hour, minute, 0) - kChangeOfDay;
    return hour < 4 ? sinceDayStart + TimeSpan(24, 0, 0) : sinceDayStart;
}

double SecondsToPresentDayTime(const std::string& text) {
    const DateTime japanNow = Clock::JapanNow();
    const DateTime dayStart = (japanNow - kChangeOfDay).Date() + kChangeOfDay;
    return (dayStart + SinceDayStart(text) - japanNow).TotalSeconds();
}

}  // namespace tw
