// tarnwick-drive: plays a script against the real client and a fresh local server, with no window.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "drive/main/Conductor.h"
#include "drive/pilot/PilotError.h"

namespace {

// Turns a command line into DriveOptions and a list of script lines, and hands both to one
// Conductor, whose Play gives the exit status. The order matters: arguments and the size are
// checked first, then the whole script is read, and only then is the Conductor made, because its
// constructor already creates folders. The text here is the footer of the help and nothing parses
// it, so a change to a command has to be written here by hand too. The raw string has no delimiter
// of its own, so a closing parenthesis directly followed by a double quote would end it early.
constexpr const char* kCommands = R"(
A script has one command a line; # starts a comment. A target T is an object's name or the end of its path, a
"visible text", cell:X,Y for the middle of that cell of the board on the screen (the battle's, else the town's),
@DX,DY for so many pixels right of and below the middle of the screen, or X Y in screen pixels from the top left.

  start new | start stocked     a first start; or a rich account past the tutorial, whose device has told of all
  start stocked behind          the same, but his last level and his missions are still to be told
  start stocked tips            the same, but the device has not yet shown the gacha's one-time tip
  start stocked rich            the same, but the device holds rice just under the cap of his level
  start stocked poor            the same, but the lord has only a few gems left
  start stocked chapters        the same, but only the main tutorial has run: every chapter waits for its screen
  start new tutorial            a first start that plays the tutorial, as a new player does; plain "start new"
                                starts past it
  tap T | hold T | drag T T | wheel T N | type "text"
                                a tap, hold or drag first waits until T can be touched and nothing moves
  tap T moving                  a tap at once, without waiting until nothing moves
  refused T                     a tap where the control T stands, which the tutorial's guidance must take: it
                                fails when the touch gets through to T or to anything but the guidance
  hold T FILE.png               a hold that takes a picture while the finger is still down
  sweep T T [FRAMES]            a long touch on the first that slides to the second and rests there so many frames
  wait T [SECONDS] | gone T [SECONDS] [unseen] | frames N
                                until T is visible, and a control T also where a tap could reach it, not under
                                a curtain or a dimmer (a dull button counts once visible); or until T is not visible,
                                where a T that the scene never held, shown or not, fails as misspelt unless the line
                                says unseen
  wait idle [SECONDS]           until no window, dimmer or list moves
  advance SECONDS               move both clocks
  clock HH:MM                   set both clocks to that time of the game's present day in Japan, which
                                runs from 04:00 to 04:00. Every script plays on the game's day of
                                30 December 2026, at 10:00 unless its clock says otherwise
  seed N                        before start: seeds the game's random draws, as --seed does
  size WxH                      before start: the screen in pixels, as --size sets it
  restart | kill                quit, or die at once; then start on the same data
  elapsed                       prints the milliseconds since this life of the game began
  device NAME                   quit, and play on another device of the same server: new when first named;
                                the device of start is "first"
  damage DEVICE FILE...         flips bytes in the middle of files of another device than the one in play
  server FAULT [PATH]           down, up, stall, garbage, status N, result N; or lost, which does what was asked
                                and loses the answer
  server skew SECONDS           the server's clock runs that far ahead of the device's
  server hold SECONDS           an answer with no news is held so long at the most, on the server's clock; 8
                                at the start, as the real server holds one; 0 answers at once
  server lord HP X Y            the player's lord in each siege stands at the cell X, Y with HP soldiers
  server garrison HP X Y        the siege garrison's unit on the cell X, Y keeps HP soldiers
  server muster X Y             the siege garrison's first standing commander stands on the cell X, Y
  server reflect X Y            the siege garrison's unit on the cell X, Y throws every plain blow back
  server cell X Y               in each running field battle, a computer's unit on the side whose turn runs plans
                                its move onto the cell X, Y
  server crowd UNITS            every field battle that begins is crowded to so many units, half on each side, the
                                computer's lords taking the places; 0 ends the crowding
  server draw CARD              every gacha draw gives that commander from now on; 0 draws by weight again
  server held [SECONDS]         until the server holds a request that a stall caught
  rewards mark | rewards check keeps every player's holdings; then fails unless each battle was paid once and the
                                holdings but coin and rice, which the device keeps, moved from the mark by
                                exactly what the server booked as paid since; check N also fails unless N
                                payments were booked since the mark
  shot FILE.png | dump          a picture; the visible controls and texts with their rectangles
  memory [MB]                   prints the client's resident memory, its live heap and its objects; fails above MB
                                megabytes
  textures [N]                  prints the textures alive and what they hold, then the N largest (10)
  mappings [N]                  prints the resident size of the client's mappings, by kind, then the N largest (10)
  objects [DEPTH]               prints the objects of the scene, then the count of each object down to DEPTH (1)
  clipboard T                   fails unless the clipboard holds the text that T shows
  looks T dull | looks T lively fails unless the button T looks as said: dull, taking no touch now, or lively
  reads T "TEXT"                fails unless the label T shows exactly TEXT
  filled T LOW HIGH             fails unless the visible filled sprite T, a gauge's bar, is filled to between LOW
                                and HIGH (0 empty, 1 full)
  pictured T NAME               fails unless the visible sprite T shows the picture NAME
  uncovered T [MARGIN]          fails unless the tutorial's arrow, as it is drawn where it stands, leaves the visible
                                T and MARGIN pixels (0) round it uncovered
  inside T F [MARGIN [FOOT]]    fails unless the visible T lies inside the visible F, MARGIN pixels (0) clear of
                                each of its sides and FOOT pixels (MARGIN) clear of its bottom
  apart T U [MARGIN]            fails unless the visible T and the visible U cover no part of one another, with
                                MARGIN pixels (0) between them
  level T U [TOLERANCE]         fails unless the visible T and the visible U stand in one row, their tops and their
                                bottoms within TOLERANCE pixels (0) of each other's
  over T U                      fails unless the visible T is drawn over the visible U where they meet, as a
                                dimmer over the window that it darkens
  location LAT LNG | location off | location fail | location slow
                                where the device's location service finds the player; or a service that is
                                switched off, that fails, or that never settles
  monkey SEED TAPS [strokes] [NAME...] [until NAME]
                                random touches, none on the named controls; fails on an error or on a screen
                                that stays blocked. They end early where only the control after until, which
                                they leave alone too, takes a touch. With strokes, some are holds, drags and
                                turns of the wheel
  battle KIND [auto] [ID] | battle again | battle over [SECONDS] | battle on
                                enters a battle of the kind from the town; again: a battle that is still on
                                shows its board, one that has ended is left through its result and another
                                entered as the last battle line did; battle siege watch: the siege that
                                ended last, watched from its beginning without entering it; over: until the
                                battle has come to its end, before its last turn has played out; battle raid
                                queued, battle psb queued: only asks for the entry, which waits behind what
                                the town waits for, and on goes on with it
  raid enemies HP               the computer's units that a lost local raid left standing keep HP soldiers each
                                for its next try
  raid revived | raid resumed   fails unless the lost local raid on the screen, just fought on for gems, waits to
                                go on with the lord's units at full strength and no boss fallen; or unless that
                                wait has ended and the raid plays on. Both print what they saw
  scene NAME                    loads a scene by name, without the game around it
  include FILE                  the lines of another script, named relative to this one

A failed line exits non-zero with the line, the visible controls and texts, and a picture of the screen.)";

// A lone - means standard input, and anything else is taken as a path, so a file of that name has
// to be given as ./- instead. Either way the whole script is returned before a line of it plays:
// one typed at a terminal begins only after the end of input.
std::vector<tw::ScriptLine> ReadLines(const std::string& script) {
    if (script != "-") return tw::ReadScriptFile(script);
    // The stream buffer is copied byte for byte up to its end, which the empty braces stand for.
    // Reading with >> would drop the spaces and line breaks, and a script has one command a line.
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    return tw::ReadScript("stdin", text);
}

// Conductor puts this name between the shot folder and "-failed.png", so it must hold no slash.
// The stem drops the folders and the last extension: scripts/raid.txt gives raid, and with the
// default folder a failure's picture is ./raid-failed.png. Scripts of the same stem in different
// folders share that picture's name, so runs that are to keep both need different shot folders.
std::string NameOf(const std::string& script) {
    return script == "-" ? "stdin" : std::filesystem::path(script).stem().string();
}

}  // namespace

// The exit status is 0 when every line played, 1 when a line or the set-up failed, and 2 for a
// malformed size. Arguments that CLI11 itself refuses end with its own code.
int main(int argc, char** argv) {
    CLI::App app("Plays a script against the real client and a fresh local server, with no window.");
    std::string script, size;
    // The defaults are the initializers in DriveOptions, and CLI11 writes a bound field only when
    // its option is given. The defaults named in the help strings below are copies, to be kept in
    // step with that struct.
    tw::DriveOptions options;
    app.footer(kCommands);
    app.add_option("script", script, "The script, or - to read it from standard input")->required();
    app.add_option("--data", options.dataFolder, "Keeps the client's and the server's files in this folder");
    app.add_option("--size", size, "The screen in pixels, as WxH (default 1136x640)");
    app.add_option("--shots", options.shotFolder, "Where shots with a relative name go (default: here)");
    // A seed line in the script wins over this one, as a size line wins over --size: Conductor
    // writes both into its own copy of the options before the client is launched.
    app.add_option("--seed", options.seed, "Seeds the game's random draws (default 1)");
    app.add_flag("--window", options.window, "Plays in a real window, drawing every frame, to see that one opens");
    // The macro returns from main when parsing throws, which is also how CLI11 answers --help: it
    // prints the text and ends with 0. The bound variables hold what the user gave only after this
    // line.
    CLI11_PARSE(app, argc, argv);

    if (!size.empty()) {
        char times = 0;
        std::istringstream text(size);
        // "960x640" reads as 960, x and 640, and the last number runs into the end of the text,
        // which sets eof. "960x640px" stops at the p with eof unset and is refused, as are "960x",
        // "960*640" and "-960x640". A trailing space is refused too, though spaces between the
        // parts are skipped. The size command in Conductor makes the same checks, so a change here
        // belongs there as well.
        if (!(text >> options.width >> times >> options.height) || times != 'x' || options.width <= 0 ||
            options.height <= 0 || !text.eof()) {
            std::cerr << "--size takes WxH, such as 1136x640\n";
            // A status of its own tells a wrong call apart from a script that failed, which gives
            // 1.
            return 2;
        }
    }
    // Has to be set before the Conductor is made, since that takes the options by value and sees
    // no later change.
    options.scriptName = NameOf(script);
    // Play reports a failing line itself and returns 1, so what is caught here comes mostly from
    // around it: reading the script, resolving the data folder or setting up the Conductor.
    try {
        // The full list is needed at once, because Play looks through all lines for the targets
        // awaited to go before it plays the first.
        const std::vector<tw::ScriptLine> lines = ReadLines(script);
        // The server and the client's processes get paths built from this folder, and an absolute
        // one means the same in whatever folder they work. Started in /tmp, "run" becomes /tmp/run
        // and the server is given /tmp/run/server. An empty folder is left empty, because
        // Conductor takes that as the wish for a temporary one.
        if (!options.dataFolder.empty()) options.dataFolder = std::filesystem::absolute(options.dataFolder);
        // A local object on purpose of its destructor: after a failed line Play can return with
        // the client still running, and leaving this block then kills it.
        tw::Conductor conductor(options);
        return conductor.Play(lines);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
