#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drive/pilot/KnownNames.h"
#include "drive/pilot/Target.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace tw {

struct Image;

/// Plays the running scene as a player would, through the real hit test, one frame after another and as fast as the
/// machine allows. Each frame waits for the transfers and workers that are under way, and the device's clock moves by
/// one frame, so that a run does not depend on the machine's speed. Every operation throws PilotError when it cannot
/// be done, and so does any frame in which an error is logged.
class Pilot {
public:
    /// How long a wait lasts unless the script says, in seconds of game time.
    static constexpr float kDefaultWait = 15;
    /// How long a hold keeps the finger down.
    static constexpr float kHoldSeconds = 1.5f;

    /// Where a target is now. `control` is what a touch there should reach: the object of the target's own box
    /// collider or of the nearest one above it, which may be switched off; nothing for a target that takes no touches
    /// of its own.
    struct Place {
        Ref<SceneObject> object;
        Ref<SceneObject> control;
        /// Screen pixels from the lower left.
        Vector2 point{0};
        Rect rect;
    };

    /// Freezes the device's clock at its present time, so that only frames and Advance move it, until the pilot goes.
    Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;
    ~Pilot();

    /// Runs after each frame, for instance to keep a server's clock with the client's.
    std::function<void()> afterFrame;
    /// How many requests the server holds without an answer now, as it does under a stall. Where it is set, a frame
    /// does not wait for those: it goes on as a device goes on drawing while a request hangs.
    std::function<int()> heldRequests;
    /// For a real window: every frame is drawn and shown.
    bool drawFrames = false;

    void Frames(int count);
    /// Moves the device's clock; the frames that follow see the jump.
    void Advance(float seconds);

    /// A tap, hold or drag first waits, up to `kDefaultWait`, until its target can be touched and nothing moves (see
    /// Motion). It fails when the target is still not visible then, or something else lies over it where it would be
    /// touched, or something still moves.
    void Tap(const Target& target);
    /// A tap at once on a target that can be touched while it moves, such as a banner that a touch cuts short.
    void TapMoving(const Target& target);
    /// Presses the target, keeps the finger down for kHoldSeconds, runs `whileHeld` (if any) and lifts the finger.
    void Hold(const Target& target, const std::function<void()>& whileHeld = {});
    void Drag(const Target& from, const Target& to);
    /// A player's tap on a control that the tutorial's guidance does not point at: it fails unless a barrier of the
    /// guidance takes the touch where the control stands, once nothing moves.
    void TapRefused(const Target& target);
    /// A long touch on `from` that then slides to `to` and rests there for `restFrames` frames before it lifts, as a
    /// finger that sweeps a range and holds past a list's edge while the list scrolls.
    void Sweep(const Target& from, const Target& to, int restFrames);
    /// Away from the player is positive.
    void Wheel(const Target& target, float notches);
    /// Finished text, as the input method gives it to the selected field.
    void Type(const std::string& text);

    /// Until the target is in reach (see IsInReach), so that a loading curtain or a dimmer over a control holds the
    /// wait as it would hold a tap.
    void WaitFor(const Target& target, float seconds = kDefaultWait);
    /// Until the target is not visible; what covers it does not count. A target that is not visible at any frame of
    /// the wait must be one that the scene holds or has held (see Remember), shown or not: a path or a text that it
    /// never held is a mistake, such as a misspelt name, that would let the wait pass without checking anything. With
    /// `mayNeverCome`, such a wait passes all the same, for what may never have been made at all.
    void WaitGone(const Target& target, float seconds = kDefaultWait, bool mayNeverCome = false);
    /// Until nothing moves.
    void WaitIdle(float seconds = kDefaultWait);
    /// What moves on the screen now, such as a window's tween, the dimmer's fade or a list that coasts: its path, or
    /// nothing when all is still. Endless tweens, which blink or sway, never count.
    std::optional<std::string> Motion() const;

    /// Notes the path of every object in the scene and the text of every label, shown or not, so that a later wait for
    /// one of them to go knows that it is a real name, though the object has gone since.
    void Remember();
    /// From now on Remember notes only whether the scene holds these targets, besides what it knows already: the
    /// targets of a script's waits for something to go, which are all that it asks about. In a battle of many thousands
    /// of objects a line then costs nothing to note once each of them has been seen. A wait for something else to go
    /// adds its target, which is known from then on.
    void Watch(const std::vector<Target>& targets);
    /// Keeps what Remember notes in a file, which a later life of the client in the same run reads here, so that what
    /// the scene held before a restart or a kill is known after it.
    void KeepKnownIn(std::string path);
    /// Whether the scene held the object or the text at a Remember, shown or not. A pixel or a cell names nothing, and
    /// is always known.
    bool IsKnown(const Target& target) const;

    /// Whether a tap would reach the target now, with nothing on the screen moving.
    bool CanTouch(const Target& target);
    /// What is visible of the target now; nothing when none of it is.
    std::optional<Place> Find(const Target& target) const;
    /// The screen position of the middle of a cell of the board on the screen; none without a board.
    std::optional<Vector2> CellOnScreen(Vector2 cell) const;
    bool IsVisible(const Target& target) const { return Find(target).has_value(); }
    /// Visible, and, where the target is a control that takes touches now, not covered by anything else where a tap
    /// would land. A control that takes no touches now, such as a dull button, is in reach once it is visible, so that
    /// its look can be checked; so is a text, which is there to be read.
    bool IsInReach(const Target& target) const;

    /// The visible controls and texts with their rectangles, a line each, in the order of the tree.
    std::string Dump() const;
    /// What is laid out wrongly now, a line each: a visible text that lies outside its window or that the screen's
    /// edge cuts, and a button whose middle another button of the same window covers.
    std::vector<std::string> LayoutFaults() const;
    /// Draws the scene as it stands, without a frame.
    Image Shot() const;
    void SaveShot(const std::string& path) const;

    /// Random touches, mostly on the visible controls. Fails on an error and on a screen that takes no touch for
    /// longer than the game itself waits for a silent server. No touch reaches a control named among `avoided` (by its
    /// name, or by the end of its path such as "ResultWindow/ButtonNext"), nor anything inside one, so that the touches
    /// can be kept on one screen. The touches end early on a screen where only the control `until` (left alone too)
    /// takes a touch, such as the way on from a battle's result.
    /// With `strokes`, some touches are holds, drags from one such point to another, or turns of the wheel.
    void Monkey(uint64_t seed, int taps, const std::vector<std::string>& avoided = {}, const std::string& until = "",
                bool strokes = false);

    /// Until every transfer under way is answered, or held by the server.
    void AwaitAnswers();

private:
    void Frame();
    /// While the tutorial's guidance circle is shown, a tap must reach the control that stands under its middle.
    void CheckGuidance(const Place& place) const;
    /// The place where the target would be touched, checked by the hit test.
    Place Reach(const Target& target) const;
    /// What keeps a target out of reach, for the failure of a wait.
    std::string WhyOutOfReach(const Target& target) const;
    /// Reach, once the target can be touched and nothing moves.
    Place Settle(const Target& target);
    /// After each frame: what moved in it, and for how many frames since nothing has.
    void NoteMotion();
    /// Still for some frames: a window waits a frame or two between its opening and its tween.
    bool IsSettled();
    void Press(Vector2 point);
    void Release(Vector2 point);
    /// Keeps the finger down where it is for kHoldSeconds.
    void KeepPressed();
    /// Moves the finger that is down from one point to the other over a few frames.
    void Slide(Vector2 from, Vector2 to);
    void WheelAt(Vector2 point, float notches);

    /// Frames in a row in which nothing moved before the screen counts as settled.
    static constexpr int kStillFrames = 3;

    int m_errorsSeen;
    std::optional<std::string> m_motion;
    int m_stillFrames = 0;
    /// The last tap, so that two taps of a script are not taken for a double tap.
    Ref<SceneObject> m_lastTapped;
    int64_t m_lastTapFrame = 0;
    KnownNames m_known;
};

}  // namespace tw
