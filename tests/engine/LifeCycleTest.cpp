/*
 * Builds small trees of objects, steps them through frames and checks when hooks, routines,
 * messages and destruction take effect and in which order. The components here are probes: some
 * note their hooks in the shared s_log, the others keep counters or lists of their own that the
 * tests read. EngineTest empties the log before a test and the world after it. The scenes are
 * built by SceneObject::Create and AddComponent, and time passes when Frame is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/World.h"

namespace tw {
namespace {

// One log for all Recorders and for the draw callback of Frame, so that the order between
// different components and drawing can be compared.
std::vector<std::string> s_log;

/// Notes every hook that it gets, with its tag.
class Recorder : public Component {
    COMPONENT(Recorder, Component);

public:
    // On an active object Awake and OnEnable run inside AddComponent, so they are noted with "r"
    // even if the tag is set right after.
    std::string tag = "r";
    // Read in Start, which waits for the frame, so it can still be set after AddComponent has
    // returned.
    bool routineInStart = false;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (routineInStart) StartRoutine(Steps());
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void Animate() override { Note("Animate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(std::string_view hook) { s_log.push_back(fmt::format("{} {}", tag, hook)); }
    // Has no end of its own. It notes its first step inside StartRoutine, then one step a frame
    // until its owner goes.
    Routine Steps() {
        for (;;) {
            Note("routine");
            co_await NextFrame();
        }
    }
};

DEFINE_COMPONENT(Recorder) {
    SETTINGS(tag);
}

// The log is emptied on the way in, so whatever was noted while an earlier test ended cannot show
// up in this one.
struct EngineTest : testing::Test {
    EngineTest() { s_log.clear(); }
    ~EngineTest() override { World::Clear(); }

    /// One frame, with a note where it draws. Repeated fixed steps are noted once.
    static void Frame() {
        World::Step(Time::kFrameSeconds, [] { s_log.push_back("draw"); });
        // Merges equal neighbours in the whole log, not just in this frame's part. Two frames in
        // which nothing but drawing happens would leave a single "draw", so take the log between
        // frames whose number matters. Two Recorders with the same tag would merge as well.
        s_log.erase(std::unique(s_log.begin(), s_log.end()), s_log.end());
    }
    // Hands the notes over and leaves the log empty, so a check sees just what happened since the
    // last one.
    static std::vector<std::string> TakeLog() { return std::exchange(s_log, {}); }
};

TEST_F(EngineTest, WakingHappensInsideTheCallThatActivatesAndStartWaitsForTheFrame) {
    using testing::ElementsAre;
    const Ref<SceneObject> object = SceneObject::Create("Box");
    object->SetActive(false);
    const Ref<Recorder> recorder = object->AddComponent<Recorder>();
    EXPECT_TRUE(TakeLog().empty()) << "an inactive object wakes nothing";

    object->SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("r Awake", "r OnEnable"));

    // Disabled before its first frame, the component has woken but not started: Start stays
    // pending until it is enabled again.
    recorder->SetEnabled(false);
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("r OnDisable", "draw")) << "a disabled component neither starts nor steps";
    // Each switch calls its hook at once, inside SetEnabled, while Start still comes just once, in
    // the next frame.
    recorder->SetEnabled(true);
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    // Two frames are needed to see a fixed step: the frame that starts the component shows no
    // FixedUpdate, the following one does.
    Frame();
    Frame();
    EXPECT_THAT(TakeLog(),
                ElementsAre("r OnEnable", "r OnDisable", "r OnEnable", "r Start", "r Update", "r Animate",
                            "r LateUpdate", "draw", "r FixedUpdate", "r Update", "r Animate", "r LateUpdate", "draw"));
}

TEST_F(EngineTest, AFrameRunsItsStepsInOrderAndDestroysAtItsEnd) {
    using testing::ElementsAre;
    const Ref<SceneObject> object = SceneObject::Create("Box");
    const Ref<Recorder> recorder = object->AddComponent<Recorder>();
    recorder->routineInStart = true;
    Frame();
    // The routine's first step runs inside Start, ahead of Update, and it is not stepped again in
    // that frame. From the next frame on its place is between Update and Animate.
    EXPECT_THAT(TakeLog(), ElementsAre("r Awake", "r OnEnable", "r Start", "r routine", "r Update", "r Animate",
                                       "r LateUpdate", "draw"));
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("r FixedUpdate", "r Update", "r routine", "r Animate", "r LateUpdate", "draw"));

    object->Destroy();
    EXPECT_TRUE(object) << "destruction waits for the end of the frame";
    Frame();
    // The marked object still gets its full last frame, drawing included. OnDisable and OnDestroy
    // follow the draw.
    EXPECT_THAT(TakeLog(), ElementsAre("r FixedUpdate", "r Update", "r routine", "r Animate", "r LateUpdate", "draw",
                                       "r OnDisable", "r OnDestroy"));
    EXPECT_FALSE(object);
    EXPECT_FALSE(recorder);
    Frame();
    EXPECT_THAT(TakeLog(), ElementsAre("draw"));
}

TEST_F(EngineTest, ATreeSwitchesBeforeAnyHookRunsAndDestructionAtOnceEndsEverythingInIt) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    const Ref<SceneObject> child = SceneObject::Create("Child", parent);
    // Under an inactive parent AddComponent wakes nothing, so the tag is in place before the first
    // hook is noted.
    child->AddComponent<Recorder>()->tag = "child";
    parent->AddComponent<Recorder>()->tag = "parent";
    const Ref<SceneObject> asleep = SceneObject::Create("Asleep", child);
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>()->tag = "asleep";

    parent->SetActive(true);
    // Hooks follow the tree and not the order of creation: the child's Recorder was added first,
    // yet the parent's wakes first. A component gets both Awake and OnEnable before the next one's
    // turn.
    EXPECT_THAT(TakeLog(), testing::ElementsAre("parent Awake", "parent OnEnable", "child Awake", "child OnEnable"));
    parent->DestroyNow();
    EXPECT_FALSE(child) << "at once means inside the call";
    // OnDisable goes through the whole tree before the first OnDestroy, so the two hooks do not
    // alternate as the waking ones do.
    EXPECT_THAT(TakeLog(),
                testing::ElementsAre("parent OnDisable", "child OnDisable", "parent OnDestroy", "child OnDestroy"))
        << "a component that never woke is not told of its end";
}

TEST_F(EngineTest, AComponentCanBeRemovedAloneAtTheEndOfTheFrameOrAtOnce) {
    const Ref<SceneObject> object = SceneObject::Create("Box");
    const Ref<Recorder> first = object->AddComponent<Recorder>();
    const Ref<Recorder> second = object->AddComponent<Recorder>();
    first->tag = "first";
    second->tag = "second";
    // Drops the waking notes, which were written under the default tag.
    TakeLog();

    first->Remove();
    EXPECT_TRUE(first);
    Frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(object);
    second->RemoveNow();
    EXPECT_FALSE(second);
    EXPECT_TRUE(object->LiveComponents().empty());
    // Checks neither order nor the other notes of the frame, since second went on stepping while
    // first was removed.
    EXPECT_THAT(TakeLog(), testing::IsSupersetOf({"first OnDestroy", "second OnDestroy"}));
}

// ---- Refs ----

class Singleton : public Component {
    COMPONENT(Singleton, Component);

public:
    static inline Ref<Singleton> Instance;
    Ref<SceneObject> target;

protected:
    // The last one to wake wins, with no check for an earlier holder.
    void Awake() override { Instance = this; }
    // Uses target without asking whether it is set. On an empty Ref the arrow throws DeadRefError,
    // which is what the test below relies on.
    void Update() override { target->SetLocalPosX(target->LocalPosition().x + 1); }
};

DEFINE_COMPONENT(Singleton) {
    SETTINGS(target);
}

TEST_F(EngineTest, ADeadRefReadsAsMissingAndUsingItIsLoggedWithThePathWhileTheFrameGoesOn) {
    const Ref<SceneObject> target = SceneObject::Create("Target");
    const Ref<SceneObject> first = SceneObject::Create("First");
    const Ref<SceneObject> second = SceneObject::Create("Second", SceneObject::Create("Holder"));
    first->AddComponent<Singleton>()->target = target;
    second->AddComponent<Singleton>()->target = target;
    EXPECT_EQ(Singleton::Instance, second->GetComponent<Singleton>());
    Frame();
    // Both components share the target and move it by 1 in the frame: 0 + 1 + 1 = 2.
    EXPECT_EQ(target->LocalPosition().x, 2);

    second->DestroyNow();
    EXPECT_FALSE(Singleton::Instance) << "a static Instance is a Ref";
    EXPECT_EQ(Singleton::Instance.Get(), nullptr);
    // The arrow throws alike for a Ref whose object has died and for one that was never set, while
    // Get and the test for truth just report nothing.
    EXPECT_THROW(Singleton::Instance->target, DeadRefError);
    EXPECT_THROW(Ref<Singleton>()->target, DeadRefError);

    // The second component is gone by now, so exactly one Update fails in the coming frame and the
    // count must be 1.
    first->GetComponent<Singleton>()->target = nullptr;
    // Has to be in scope before the frame runs, as it collects the errors logged from then on.
    const Log::ExpectedErrors errors;
    Frame();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_THAT(errors.Last(), testing::HasSubstr("First: Singleton::Update: used a Ref<SceneObject> that is empty"));
}

/// Keeps the last one woken as its Instance, as a screen's window does, and hands that place on as it goes.
class Handover : public Component {
    COMPONENT(Handover, Component);

public:
    static inline Ref<Handover> Instance;

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        // Only the current holder hands on. Without this test, one that goes after another has
        // taken over would replace a valid Instance.
        if (Instance.Get() == this) Instance = World::Successor(*this);
    }
};

DEFINE_COMPONENT(Handover) {}

// A battle's window woke last and goes with the battle's tree: the town's, switched off behind it, takes over again,
// and not one of the same tree, which goes too, nor one that never woke.
TEST_F(EngineTest, AnInstanceThatGoesHandsItsPlaceToTheLastOtherWokenOneThatStays) {
    const Ref<Handover> town = SceneObject::Create("Town")->AddComponent<Handover>();
    const Ref<SceneObject> asleep = SceneObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Handover>();
    // The town's component has already woken, and being switched off does not cost it its claim to
    // succeed.
    town->SetActive(false);
    const Ref<SceneObject> battle = SceneObject::Create("Battle");
    // Wakes after the town and before outer, so by order of waking alone it would be next. It is
    // passed over because it goes with the same tree.
    SceneObject::Create("Inner", battle)->AddComponent<Handover>();
    const Ref<Handover> outer = battle->AddComponent<Handover>();
    ASSERT_EQ(Handover::Instance, outer);

    battle->DestroyNow();
    EXPECT_EQ(Handover::Instance, town);

    town->Object()->DestroyNow();
    EXPECT_FALSE(Handover::Instance) << "the one that never woke is left to set itself when it wakes";
}

// ---- Cloning ----

struct Loot {
    int gold = 0;
    std::vector<std::string> items;
    // Names the members that make up the record, which lets a clone copy it by value instead of
    // sharing the pointer.
    FIELDS(gold, items);
};

// Holds one case of each kind that cloning treats differently: Refs into the tree, out of it and
// to itself, a shared record, and plain fields that are not declared.
class Chest : public Component {
    COMPONENT(Chest, Component);

public:
    Ref<SceneObject> lid;
    Ref<Chest> neighbour;
    Ref<Chest> self;
    std::shared_ptr<Loot> loot;
    int notCopied = 0;
    int wakes = 0;

protected:
    void Awake() override { ++wakes; }
};

DEFINE_COMPONENT(Chest) {
    // What is missing here starts at its default in a clone. That goes for wakes too: the original
    // has 1, and had it been copied, the twin's own Awake would have made it 2.
    SETTINGS(lid, neighbour, self, loot);
}

TEST_F(EngineTest, ACloneDeepCopiesItsRecordsAndReaimsTheRefsInsideIt) {
    const Ref<SceneObject> outside = SceneObject::Create("Outside");
    const Ref<Chest> other = outside->AddComponent<Chest>();
    const Ref<SceneObject> chest = SceneObject::Create("Chest");
    chest->SetLayer(21);
    chest->SetLocalScale({2, -1, 0});
    const Ref<SceneObject> lid = SceneObject::Create("Lid", chest);
    const Ref<Chest> original = chest->AddComponent<Chest>();
    original->lid = lid;
    original->neighbour = other;
    original->self = original;
    original->loot = std::make_shared<Loot>(Loot{10, {"tea bowl"}});
    original->notCopied = 5;

    const Ref<SceneObject> copy = chest->Clone(outside);
    const Ref<Chest> twin = copy->GetComponent<Chest>();
    EXPECT_EQ(twin->wakes, 1) << "a clone wakes inside the call";
    EXPECT_EQ(copy->Parent(), outside);
    EXPECT_EQ(copy->Layer(), 21);
    EXPECT_EQ(copy->LocalScale(), Vector3(2, -1, 0));
    EXPECT_EQ(twin->lid, copy->Find("Lid"));
    EXPECT_EQ(twin->self, twin);
    EXPECT_EQ(twin->neighbour, other) << "a reference out of the tree stays";
    EXPECT_EQ(twin->notCopied, 0) << "only declared fields are copied";
    ASSERT_TRUE(twin->loot);
    EXPECT_NE(twin->loot, original->loot);
    // A change to the twin's record must not reach the original, whose list keeps its one item.
    twin->loot->items.push_back("scroll");
    EXPECT_EQ(original->loot->items.size(), 1U);

    // A live tree is copied as it is now, switched-off parts included.
    lid->SetActive(false);
    // Find returns the lid although it is switched off, so the test can ask the copy for its
    // state.
    EXPECT_FALSE(chest->Clone()->Find("Lid")->IsActive());
}

// ---- Routines ----

class Runner : public Component {
    COMPONENT(Runner, Component);

public:
    // Counts before it first waits, so the counter already reads 1 when StartRoutine returns. The
    // counter belongs to the caller and must outlive the frames in which the routine runs.
    Routine Count(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame();
        }
    }
    Routine Wait(float seconds, int* counter) {
        co_await Seconds(seconds);
        ++*counter;
    }
    Routine WaitUnscaled(float seconds, int* counter) {
        co_await UnscaledSeconds(seconds);
        ++*counter;
    }
};

DEFINE_COMPONENT(Runner) {}

TEST_F(EngineTest, RoutinesRunTheirFirstStepInTheCallAndEndWithTheirOwner) {
    const Ref<SceneObject> object = SceneObject::Create("Runner");
    const Ref<Runner> runner = object->AddComponent<Runner>();
    int steps = 0;
    const RoutineHandle handle = runner->StartRoutine(runner->Count(&steps));
    EXPECT_EQ(steps, 1);
    Frame();
    EXPECT_EQ(steps, 2);

    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning()) << "switching the object off ends its routines";
    // Switching on again does not revive the ended routine, so the count stays at 2 after another
    // frame.
    object->SetActive(true);
    Frame();
    EXPECT_EQ(steps, 2);

    int more = 0;
    runner->StartRoutine(runner->Count(&more));
    runner->RemoveNow();
    Frame();
    EXPECT_EQ(more, 1) << "a routine ends with its component";
    object->SetActive(false);
    // The first Runner was removed, so a new one is added, this time to an object that is already
    // off.
    const Ref<Runner> asleep = object->AddComponent<Runner>();
    EXPECT_FALSE(asleep->StartRoutine(asleep->Count(&more)).IsRunning()) << "nothing starts on an inactive object";
}

TEST_F(EngineTest, DelaysNeverFireInsideTheCallButWaitingMay) {
    const Ref<Runner> runner = SceneObject::Create("Runner")->AddComponent<Runner>();
    int delayed = 0, waited = 0, timed = 0;
    runner->Delay(0, [&] { ++delayed; });
    // The condition is tried at once and already holds, so the action runs inside the call. A
    // delay of 0 still waits for the next frame.
    runner->Waiting([] { return true; }, [&] { ++waited; });
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(waited, 1);
    runner->StartRoutine(runner->Wait(1, &timed));
    Frame();
    EXPECT_EQ(delayed, 1);
    // Starts at 1 because one frame has already run: with 29 more, the thirtieth completes the
    // second.
    for (int frame = 1; frame < Time::kFramesPerSecond; ++frame) Frame();
    EXPECT_EQ(timed, 1) << "thirty frames are a second";
}

TEST_F(EngineTest, ScaledTimeStopsWithItsScaleAndUnscaledTimeGoesOn) {
    const Ref<Runner> runner = SceneObject::Create("Runner")->AddComponent<Runner>();
    int scaled = 0, unscaled = 0;
    runner->StartRoutine(runner->Wait(0.5f, &scaled));
    runner->StartRoutine(runner->WaitUnscaled(0.5f, &unscaled));
    Time::SetScale(0);
    for (int frame = 0; frame < Time::kFramesPerSecond; ++frame) Frame();
    EXPECT_EQ(Time::Delta(), 0);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::SetScale(2);
    // At scale 2 a frame counts for 2/30 of a second, so half a second takes 7.5 frames. The
    // integer division gives 30 / 4 + 1 = 8, and 7 would reach just 0.47.
    for (int frame = 0; frame < Time::kFramesPerSecond / 4 + 1; ++frame) Frame();
    EXPECT_EQ(scaled, 1);
    // The scale belongs to no object of this test, so it is put back by hand.
    Time::SetScale(1);
}

// ---- Messages and searches ----

struct Play {
    int speed = 0;
};

class Listener : public Component {
    COMPONENT(Listener, Component);

public:
    std::vector<std::string> heard;

    void OnPing() { heard.push_back("ping"); }
    void ForceEnd(int value) { heard.push_back(fmt::format("end {}", value)); }
    void PlayWith(Play play) { heard.push_back(fmt::format("play {}", play.speed)); }
    void PlayPlain() { heard.push_back("play"); }
};

DEFINE_COMPONENT(Listener) {
    HANDLERS(OnPing, ForceEnd);
    // Both overloads answer to "Play", and the argument's type decides, not the order here:
    // Play{3} reaches PlayWith although PlayPlain was added first.
    type.AddHandler("Play", &Self::PlayPlain);
    type.AddHandler("Play", &Self::PlayWith);
}

// Adds no handlers, so whatever it hears comes through those of its base type.
class LoudListener : public Listener {
    COMPONENT(LoudListener, Listener);
};

DEFINE_COMPONENT(LoudListener) {}

TEST_F(EngineTest, MessagesReachDisabledComponentsButNotInactiveObjectsAndNeedNoReceiver) {
    using testing::ElementsAre;
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<Listener> top = root->AddComponent<Listener>();
    const Ref<Listener> child = SceneObject::Create("Child", root)->AddComponent<LoudListener>();
    const Ref<SceneObject> hidden = SceneObject::Create("Hidden", root);
    const Ref<Listener> sleeper = hidden->AddComponent<Listener>();
    hidden->SetActive(false);
    top->SetEnabled(false);

    // Goes to the components of root itself, which is why the child's list has no "ping".
    // Broadcasting also goes down the tree.
    root->SendMessage("OnPing");
    root->BroadcastMessage("Play", Play{3});
    root->BroadcastMessage("Play", 7);  // no overload takes an int, so the plain one hears it
    root->BroadcastMessage("ForceEnd", 2);
    root->BroadcastMessage("NobodyHasThis");
    // Even a message sent straight to an inactive object is not delivered.
    hidden->SendMessage("OnPing");
    EXPECT_THAT(top->heard, ElementsAre("ping", "play 3", "play", "end 2"));
    EXPECT_THAT(child->heard, ElementsAre("play 3", "play", "end 2"));
    EXPECT_TRUE(sleeper->heard.empty());

    // Searches find derived types in tree order, and skip what is switched off unless told otherwise.
    const Ref<SceneObject> late = SceneObject::Create("Late", root);
    const Ref<Listener> added = late->AddComponent<Listener>();
    EXPECT_THAT(root->GetComponentsInChildren<Listener>(), ElementsAre(top, child, added));
    EXPECT_THAT(root->GetComponentsInChildren<Listener>(Search::IncludeInactive),
                ElementsAre(top, child, sleeper, added));
    EXPECT_EQ(root->GetComponentInChildren<LoudListener>(), child);
    // The search upwards begins at the object itself, so it finds the Listener on late and never
    // needs root.
    EXPECT_EQ(late->GetComponentInParent<Listener>(), added);
    // A part that may be missing is asked for by its object or by a component beside it, and reads as empty when
    // the object is not there.
    EXPECT_EQ(ComponentOf<Listener>(late), added);
    EXPECT_EQ(ComponentOf<LoudListener>(child), child);
    EXPECT_FALSE(ComponentOf<LoudListener>(top));
    EXPECT_FALSE(ComponentOf<Listener>(Ref<SceneObject>()));
    EXPECT_FALSE(ComponentOf<Listener>(static_cast<const SceneObject*>(nullptr)));
    const Ref<SceneObject> gone = SceneObject::Create("Gone", root);
    const Ref<Listener> goneListener = gone->AddComponent<Listener>();
    gone->DestroyNow();
    EXPECT_FALSE(ComponentOf<Listener>(gone));
    EXPECT_FALSE(ComponentOf<LoudListener>(goneListener));
    EXPECT_EQ(ObjectOf(added), late);
    EXPECT_FALSE(ObjectOf(Ref<Listener>()));
    EXPECT_FALSE(ObjectOf(goneListener));
    EXPECT_TRUE(child->Is<Listener>() && child->Is<LoudListener>());
    EXPECT_TRUE(top->Is<Listener>() && !top->Is<LoudListener>() && !top->Is<Recorder>());
    EXPECT_EQ(World::Find("Root/Late"), late);
    const auto activeChildren = [&] {
        std::vector<std::string> names;
        for (const SceneObject* child : root->ActiveChildren()) names.push_back(child->Name());
        return names;
    };
    EXPECT_THAT(activeChildren(), ElementsAre("Child", "Late"));
    hidden->SetActive(true);
    // An empty parent takes the object out of root's children, so Late leaves the list while
    // Hidden, active again, joins it.
    late->SetParent({});
    EXPECT_THAT(activeChildren(), ElementsAre("Child", "Hidden"));
}

// ---- The application's events ----

class Watcher : public Component {
    COMPONENT(Watcher, Component);

public:
    std::vector<std::string> events;

protected:
    void OnApplicationPause(bool pause) override { events.push_back(pause ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    void OnLowMemory() override { events.push_back("low memory"); }
    void OnSceneLoaded(const std::string& name) override { events.push_back("loaded " + name); }
};

DEFINE_COMPONENT(Watcher) {}

TEST_F(EngineTest, TheApplicationsEventsReachEveryAwakeComponent) {
    const Ref<Watcher> watcher = SceneObject::Create("Watcher")->AddComponent<Watcher>();
    const Ref<SceneObject> hidden = SceneObject::Create("Hidden");
    // Switched off before the component is added, so the sleeper never wakes and must hear none of
    // the events.
    hidden->SetActive(false);
    const Ref<Watcher> sleeper = hidden->AddComponent<Watcher>();
    // The notices arrive inside these calls, without a frame being stepped.
    World::NotifyPause(true);
    World::NotifyPause(false);
    World::NotifyLowMemory();
    World::NotifySceneLoaded("CommonSet");
    World::NotifyQuit();
    EXPECT_THAT(watcher->events, testing::ElementsAre("pause", "resume", "low memory", "loaded CommonSet", "quit"));
    EXPECT_TRUE(sleeper->events.empty());
}

}  // namespace
}  // namespace tw
