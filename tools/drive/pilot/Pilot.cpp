#include "drive/pilot/Pilot.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <typeinfo>

#include "base/Log.h"
#include "drive/pilot/PilotError.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Worker.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

/// How long a frame waits, in real time, for a transfer that has gone silent. It does not wait for that one again. A
/// server that answers every request may still be slow on a busy machine, under the sanitizers.
constexpr auto kPatience = std::chrono::seconds(60);
/// How long transfers stay silent before the server is asked whether it holds them.
constexpr auto kSilence = std::chrono::milliseconds(20);
/// Between two such questions while a request is still on its way to the server.
constexpr auto kAskAgain = std::chrono::milliseconds(2);
/// A drag moves the finger over this many frames.
constexpr int kDragFrames = 10;
/// Two taps on one control this close together would be a double tap, which a player seldom means.
constexpr int kDoubleTapFrames = 12;

int FramesIn(float seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * Time::kFramesPerSecond)));
}

void Push(InputEvent::Type type, Vector2 point, float wheel = 0) {
    Input::Push({.type = type, .finger = 0, .position = point, .wheel = wheel});
}

/// The two kinds of component that count as motion.
enum class Mover : uint8_t { None, Tween, List };

/// A frame's walk meets the same few classes of component again and again, so the kind is kept for each class, in a
/// small table where another class may take its place, rather than found by a type test each time.
Mover MoverOf(const Component& component) {
    struct Known {
        const std::type_info* type = nullptr;
        Mover mover = Mover::None;
    };
    static std::array<Known, 1024> known;
    const std::type_info* const type = &typeid(component);
    Known& slot = known[(reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ULL >> 54];
    if (slot.type != type) {
        slot.type = type;
        slot.mover = dynamic_cast<const UITweener*>(&component)          ? Mover::Tween
                     : dynamic_cast<const UIDraggablePanel*>(&component) ? Mover::List
                                                                         : Mover::None;
    }
    return slot.mover;
}

template <class List, class Item>
size_t IndexIn(const List& list, const Item* item) {
    return std::ranges::find_if(list, [&](const auto& entry) { return &*entry == item; }) - list.begin();
}

/// The order in which a walk of the tree from the top meets a component: an object's own components before the objects
/// below it, and the components of one child before those of the children after it. Compared as words, the lower
/// comes first.
std::vector<size_t> WalkOrderOf(const Component& component) {
    const SceneObject& object = *component.Object();
    std::vector<size_t> order{IndexIn(object.LiveComponents(), &component), 0};
    for (const SceneObject* child = &object; child != &SceneObject::Top();) {
        const SceneObject* parent = child->Parent().Get();
        if (!parent) parent = &SceneObject::Top();
        order.push_back(IndexIn(parent->LiveChildren(), child) + 1);
        child = parent;
    }
    std::ranges::reverse(order);
    return order;
}

/// What moves among the components that step in `phase`: the check runs after every frame of a script, and the world
/// keeps the running components at hand, which a walk over the tree would have to look for among thousands. The first
/// in tree order is named.
template <class T>
const T* FirstMoving(Phase phase, Mover kind, bool (*moves)(const T&)) {
    const T* first = nullptr;
    std::vector<size_t> firstOrder;
    for (const Component* component : World::Stepping(phase)) {
        if (!component->IsRunning() || MoverOf(*component) != kind) continue;
        const auto& mover = static_cast<const T&>(*component);
        if (!moves(mover)) continue;
        std::vector<size_t> order = WalkOrderOf(mover);
        if (first && order >= firstOrder) continue;
        first = &mover;
        firstOrder = std::move(order);
    }
    return first;
}

bool RunsOnce(const UITweener& tween) {
    return tween.style == UITweener::Style::Once;
}

bool Scrolls(const UIDraggablePanel& list) {
    return list.IsMoving();
}

}  // namespace

Pilot::Pilot() : m_errorsSeen(Log::ErrorCount()) {
    Clock::Freeze(Clock::UtcNow());
    Worker::FollowFrames(true);
}

Pilot::~Pilot() {
    Worker::FollowFrames(false);
    Clock::Release();
}

void Pilot::Frame() {
    Clock::Advance(TimeSpan::FromSeconds(Time::kFrameSeconds));
    if (!Application::RunFrame(drawFrames)) throw PilotError("The game has ended itself");
    AwaitAnswers();
    Worker::WaitAll();
    if (afterFrame) afterFrame();
    NoteMotion();
    if (Log::ErrorCount() == m_errorsSeen) return;
    m_errorsSeen = Log::ErrorCount();
    throw PilotError("The game logged an error (see above).");
}

void Pilot::AwaitAnswers() {
    if (!heldRequests) {
        Http::WaitUntilIdle(kPatience);
        return;
    }
    // A request that the server holds on purpose is not waited for, so that the game's own wait for it runs out on its
    // clock, frame by frame, as fast as any other wait. Every other request is waited for until it is answered.
    const auto giveUpAt = std::chrono::steady_clock::now() + kPatience;
    while (!Http::WaitUntilIdle(kSilence) && std::chrono::steady_clock::now() < giveUpAt) {
        const int held = heldRequests();
        if (held >= Http::InFlightCount()) return;
        std::this_thread::sleep_for(kAskAgain);
    }
}

void Pilot::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Pilot::Advance(float seconds) {
    Clock::Advance(TimeSpan::FromSeconds(seconds));
}

Pilot::Place Pilot::Reach(const Target& target) const {
    const std::optional<Place> place = Find(target);
    if (!place) throw PilotError(fmt::format("{} is not on the screen", target.Describe()));
    if (target.kind == Target::Kind::Pixel || target.kind == Target::Kind::Cell || !place->control) return *place;
    const Ref<BoxCollider> collider = place->control->GetComponent<BoxCollider>();
    if (!collider->IsRunning()) {
        throw PilotError(fmt::format("{} takes no touches now: the box collider of {} is off", target.Describe(),
                                     place->control->Path()));
    }
    const Ref<SceneObject> hit = UICamera::HitTest(place->point);
    if (hit && hit->IsInside(place->control)) return *place;
    throw PilotError(fmt::format("{} cannot be touched: {} at {}", target.Describe(),
                                 hit ? "it is covered by " + hit->Path() : "nothing takes touches",
                                 DescribeRect({place->point.x, place->point.y, 1, 1})));
}

// A tween that runs once wins over a list that moves.
std::optional<std::string> Pilot::Motion() const {
    if (const UITweener* tween = FirstMoving(Phase::Update, Mover::Tween, RunsOnce)) {
        return fmt::format("{} ({})", tween->Object()->Path(), tween->Type().Name());
    }
    if (const UIDraggablePanel* list = FirstMoving(Phase::LateUpdate, Mover::List, Scrolls)) {
        return fmt::format("{} (scrolling)", list->Object()->Path());
    }
    return std::nullopt;
}

void Pilot::NoteMotion() {
    m_motion = Motion();
    m_stillFrames = m_motion ? 0 : m_stillFrames + 1;
}

bool Pilot::IsSettled() {
    // What a command or a reply set going since the last frame counts too.
    if (const std::optional<std::string> motion = Motion()) {
        m_motion = motion;
        m_stillFrames = 0;
    }
    return m_stillFrames >= kStillFrames;
}

bool Pilot::CanTouch(const Target& target) {
    try {
        Reach(target);
    } catch (const PilotError&) {
        return false;
    }
    return IsSettled();
}

Pilot::Place Pilot::Settle(const Target& target) {
    for (int frame = FramesIn(kDefaultWait);; --frame) {
        try {
            Place place = Reach(target);
            if (IsSettled()) return place;
            if (frame == 0) {
                throw PilotError(fmt::format("{} still moves after {} s, under {}", m_motion.value_or("something"),
                                             kDefaultWait, target.Describe()));
            }
        } catch (const PilotError&) {
            if (frame == 0) throw;
        }
        Frame();
    }
}

void Pilot::WaitIdle(float seconds) {
    for (int frame = FramesIn(seconds); !IsSettled(); --frame) {
        if (frame == 0)
            throw PilotError(fmt::format("{} still moves after {} s", m_motion.value_or("something"), seconds));
        Frame();
    }
}

void Pilot::Press(Vector2 point) {
    Push(InputEvent::Type::Move, point);
    Push(InputEvent::Type::Down, point);
    Frame();
}

void Pilot::Release(Vector2 point) {
    Push(InputEvent::Type::Move, point);
    Push(InputEvent::Type::Up, point);
    Frame();
}

void Pilot::Tap(const Target& target) {
    Place place = Settle(target);
    if (place.control && place.control == m_lastTapped) {
        const int64_t since = Time::FrameCount() - m_lastTapFrame;
        if (since < kDoubleTapFrames) Frames(static_cast<int>(kDoubleTapFrames - since));
        place = Reach(target);
    }
    CheckGuidance(place);
    Press(place.point);
    Release(place.point);
    m_lastTapped = place.control;
    m_lastTapFrame = Time::FrameCount();
}

void Pilot::TapMoving(const Target& target) {
    const Place place = Reach(target);
    CheckGuidance(place);
    Press(place.point);
    Release(place.point);
    m_lastTapped = place.control;
    m_lastTapFrame = Time::FrameCount();
}

void Pilot::Hold(const Target& target, const std::function<void()>& whileHeld) {
    const Vector2 point = Settle(target).point;
    Press(point);
    KeepPressed();
    if (whileHeld) whileHeld();
    Release(point);
}

void Pilot::Drag(const Target& from, const Target& to) {
    const Vector2 start = Settle(from).point;
    const std::optional<Place> end = Find(to);
    if (!end) throw PilotError(fmt::format("{} is not on the screen", to.Describe()));
    Press(start);
    Slide(start, end->point);
    Release(end->point);
}

void Pilot::Slide(Vector2 from, Vector2 to) {
    for (int step = 1; step <= kDragFrames; ++step) {
        Push(InputEvent::Type::Move, Lerp(from, to, float(step) / kDragFrames));
        Frame();
    }
}

void Pilot::Sweep(const Target& from, const Target& to, int restFrames) {
    const Vector2 start = Settle(from).point;
    Press(start);
    KeepPressed();
    const std::optional<Place> end = Find(to);
    if (!end) {
        Release(start);
        throw PilotError(fmt::format("{} is not on the screen", to.Describe()));
    }
    Slide(start, end->point);
    for (int frame = 0; frame < restFrames; ++frame) Frame();
    Release(end->point);
}

void Pilot::Wheel(const Target& target, float notches) {
    const std::optional<Place> place = Find(target);
    if (!place) throw PilotError(fmt::format("{} is not on the screen", target.Describe()));
    WheelAt(place->point, notches);
}

void Pilot::WheelAt(Vector2 point, float notches) {
    Push(InputEvent::Type::Move, point);
    Push(InputEvent::Type::Wheel, point, notches);
    Frame();
}

void Pilot::KeepPressed() {
    Frames(FramesIn(kHoldSeconds));
}

void Pilot::Type(const std::string& text) {
    Input::Push({.type = InputEvent::Type::Text, .text = text});
    Frame();
}

std::string Pilot::WhyOutOfReach(const Target& target) const {
    if (!IsVisible(target)) return fmt::format("{} is still not on the screen", target.Describe());
    try {
        Reach(target);
    } catch (const PilotError& error) {
        return error.what();
    }
    return fmt::format("{} is out of reach", target.Describe());
}

void Pilot::WaitFor(const Target& target, float seconds) {
    for (int frame = FramesIn(seconds); !IsInReach(target); --frame) {
        if (frame == 0) throw PilotError(fmt::format("{} after {} s", WhyOutOfReach(target), seconds));
        Frame();
    }
}

void Pilot::WaitGone(const Target& target, float seconds, bool mayNeverCome) {
    if (!IsVisible(target)) {
        if (mayNeverCome) return;
        if (m_known.Watches()) Watch({target});
        Remember();
        if (IsKnown(target)) return;
        throw PilotError(
            fmt::format("{} was never in the scene, shown or not, so a wait for it to go checks nothing: "
                        "is it misspelt? For what may never come at all, end the line with unseen",
                        target.Describe()));
    }
    for (int frame = FramesIn(seconds); IsVisible(target); --frame) {
        if (frame == 0)
            throw PilotError(fmt::format("{} is still on the screen after {} s", target.Describe(), seconds));
        Frame();
    }
}

Image Pilot::Shot() const {
    return Graphics::Capture();
}

void Pilot::SaveShot(const std::string& path) const {
    const std::string png = Shot().ToPng();
    if (const size_t slash = path.rfind('/'); slash != std::string::npos) Files::CreateFolder(path.substr(0, slash));
    Files::Write(path, png);
}

}  // namespace tw
