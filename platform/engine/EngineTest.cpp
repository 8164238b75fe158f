/*
 * Drives an engine through a test fixture with small recording components, and checks what each
 * step leaves in their logs, counters and handles. The usual path is to build a few objects,
 * change them, advance the engine with Frames, and compare the log or the handles with what the
 * engine's rules allow. Life-cycle order, pass lists, frame hooks, deferred destroys, handles,
 * finds, hierarchy flags, transform stamps and the main-thread queue are covered in turn. Logs are
 * held by shared pointer where components may outlive the test body. Probes holding plain pointers
 * or references to a test's locals have to be destroyed before those locals go.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

// Writes every life-cycle call into a shared journal.
class Journal : public Component {
public:
    Journal(std::shared_ptr<std::vector<std::string>> log, std::string tag)
        : log(std::move(log)), tag(std::move(tag)) {}
    // Update counts here and writes nothing to the log, so the expected logs stay the same length
    // however many frames run.
    int updates = 0;

protected:
    void Awake() override { log->push_back(tag + ".Awake"); }
    void OnEnable() override { log->push_back(tag + ".OnEnable"); }
    void Start() override { log->push_back(tag + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { log->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }

private:
    std::shared_ptr<std::vector<std::string>> log;  // shared: the fixture's engine outlives the test body
    std::string tag;
};

// Runs an endless routine that counts its resumptions, so a test can see whether routines start,
// advance and stop with their object.
class Ticker : public Component {
public:
    int ticks = 0;
    // Makes the start of the routine a separate step, so a test can call it on a component whose
    // object has refused it.
    void Begin() { StartRoutine(Tick()); }

private:
    Routine Tick() {
        for (;;) {
            // Counted before the wait: the start itself gives the first tick and each later frame
            // adds one. The loop has no exit, so the routine ends only when the engine drops it.
            ++ticks;
            co_await NextFrame{};
        }
    }
};

// Runs a test's work from its own OnDestroy.
class LastWish : public Component {
public:
    explicit LastWish(std::function<void(GameObject&)> wish) : wish(std::move(wish)) {}

protected:
    // Hands over the owner while it is being destroyed, which is the moment when additions to it
    // have to be refused.
    void OnDestroy() override { wish(Owner()); }

private:
    std::function<void(GameObject&)> wish;
};

// Writes the passes its class takes part in into a shared log, tagged.
class PassLog : public Component {
public:
    PassLog(std::shared_ptr<std::vector<std::string>> log, std::string tag)
        : log(std::move(log)), tag(std::move(tag)) {}

protected:
    // The entry is the tag followed by the pass, so tag "a" and pass ".Fixed" give "a.Fixed".
    void Write(const char* pass) { log->push_back(tag + pass); }

private:
    std::shared_ptr<std::vector<std::string>> log;
    std::string tag;
};

// The fixed step and Update, or LateUpdate alone.
class Mover final : public PassLog {
public:
    using PassLog::PassLog;

protected:
    void FixedUpdate() override { Write(".Fixed"); }
    void Update() override { Write(".Update"); }
};

// Overrides LateUpdate alone, so it should stay in that pass's list and drop out of the other two.
class Follower final : public PassLog {
public:
    using PassLog::PassLog;

protected:
    void LateUpdate() override { Write(".Late"); }
};

// Overrides no pass, so it stands for the component that each pass list drops once its class is
// found to leave the pass empty.
class Still : public Component {};

using EngineTest = testing::EngineFixture;
using Strings = std::vector<std::string>;

TEST_F(EngineTest, LifeCycleRunsInEngineOrder) {
    auto journalLog = std::make_shared<Strings>();
    const Strings& log = *journalLog;
    GameObject& object = GameObject::Create("Player");
    Journal& journal = object.AddComponent<Journal>(journalLog, "j");
    // The object is active, so Awake and OnEnable arrive inside AddComponent, before any frame.
    // Start has to wait for one.
    EXPECT_EQ(log, (Strings{"j.Awake", "j.OnEnable"}));
    Frames(2);
    EXPECT_EQ(log, (Strings{"j.Awake", "j.OnEnable", "j.Start"}));
    // Two frames give two updates, so the first Update comes in the same frame as Start.
    EXPECT_EQ(journal.updates, 2);

    object.SetActive(false);
    Frames(1);
    EXPECT_EQ(journal.updates, 2);
    object.SetActive(true);
    object.Destroy();
    // Destroy only queues the object, so the last entry is still the OnEnable of the reactivation
    // one line earlier.
    EXPECT_EQ(log.back(), "j.OnEnable");
    Frames(1);
    // Across both activations there is one Awake and one Start, while OnEnable and OnDisable come
    // in pairs. The end-of-frame destroy disables the component before it sends OnDestroy.
    EXPECT_EQ(log, (Strings{"j.Awake", "j.OnEnable", "j.Start", "j.OnDisable", "j.OnEnable", "j.OnDisable",
                            "j.OnDestroy"}));
}

// The engine keeps a list per pass and trims it as it learns which classes act. This test changes
// the objects between frames and checks that each list still holds the right components in
// creation order.
TEST_F(EngineTest, EveryPassCallsWhatActsInCreationOrderWhateverIsAddedStartedOrRemoved) {
    auto log = std::make_shared<Strings>();
    // One frame's calls, each once: a frame may hold one fixed step or two.
    const auto frame = [&] {
        log->clear();
        Frames(1);
        Strings once;
        // Keeps the first occurrence of each call, so the order survives. A frame with two fixed
        // steps logging a.Fixed, d.Fixed, a.Fixed, d.Fixed, a.Update comes out as a.Fixed,
        // d.Fixed, a.Update.
        for (const std::string& call : *log) {
            if (std::find(once.begin(), once.end(), call) == once.end()) once.push_back(call);
        }
        return once;
    };
    GameObject& early = GameObject::Create("early");  // made first, started last
    // Switched off before its component is added, so the component takes the first place in
    // creation order but neither wakes nor starts until much later in the test.
    early.SetActive(false);
    early.AddComponent<Mover>(log, "early");
    Mover& a = GameObject::Create("a").AddComponent<Mover>(log, "a");
    GameObject::Create("b").AddComponent<Still>();
    GameObject::Create("c").AddComponent<Follower>(log, "c");
    GameObject& d = GameObject::Create("d");
    d.AddComponent<Mover>(log, "d");
    d.AddComponent<Follower>(log, "d");
    GameObject::Create("e").AddComponent<Follower>(log, "e");
    frame();  // nothing is started for the first fixed step
    // Calls are grouped by pass first and by creation within a pass. That is why d, which has both
    // a Mover and a Follower, appears in all three groups, and why b, holding only a Still,
    // appears in none.
    const Strings everyFrame{"a.Fixed", "d.Fixed", "a.Update", "d.Update", "c.Late", "d.Late", "e.Late"};
    EXPECT_EQ(frame(), everyFrame);
    EXPECT_EQ(frame(), everyFrame) << "the same once the passes left to the base are known";

    // The destroy is pending until the end of the frame, so d still takes part in every pass of
    // the next one. Disabling a works at once and removes it from that same frame.
    d.Destroy();
    a.SetEnabled(false);
    GameObject& f = GameObject::Create("f");
    f.AddComponent<Still>();
    f.AddComponent<Mover>(log, "f");
    // f has an Update but no fixed step: fixed steps run before Start in a frame, and f is started
    // only after they are over.
    EXPECT_EQ(frame(), (Strings{"d.Fixed", "d.Update", "f.Update", "c.Late", "d.Late", "e.Late"}));
    a.SetEnabled(true);
    // a was started long ago, so once enabled it is back in the fixed step straight away, ahead of
    // f. d is gone by now.
    EXPECT_EQ(frame(), (Strings{"a.Fixed", "f.Fixed", "a.Update", "f.Update", "c.Late", "e.Late"}));
    early.SetActive(true);
    // early is started in this frame, after the fixed steps, so it has an Update only. It goes in
    // front of a, because its place comes from when it was made, not from when it started.
    EXPECT_EQ(frame(),
              (Strings{"a.Fixed", "f.Fixed", "early.Update", "a.Update", "f.Update", "c.Late", "e.Late"}));
    EXPECT_EQ(frame(), (Strings{"early.Fixed", "a.Fixed", "f.Fixed", "early.Update", "a.Update", "f.Update",
                                "c.Late", "e.Late"}))
        << "in creation order, however late it started";
}

// Notes the frame of its Start where the test reads it (the probe may be gone by then); runs a test's
// work from it when given some.
class StartProbe : public Component {
public:
    // The frame number goes through a pointer to a local of the test, which must outlive the
    // probe. It holds 0 until Start runs, so 0 reads as not started.
    StartProbe(std::int64_t* startedOn, std::function<void()> work = {})
        : startedOn(startedOn), work(std::move(work)) {}

protected:
    void Start() override {
        *startedOn = Engine::Current().GetTime().FrameCount();
        if (work) work();
    }

private:
    std::int64_t* startedOn;
    std::function<void()> work;
};

// Starts are handed out in creation order. A sleeper made before the waker has already been passed
// when the waker's Start wakes it, so it waits a frame; one made after is still ahead and starts
// in the same frame. Each way of waking must obey this.
TEST_F(EngineTest, WhatAStartWakesIsStartedThisFrameOnlyWhenMadeAfterIt) {
    enum class Asleep { Disabled, Hidden, UnderHidden };
    struct Route {
        const char* name;
        Asleep asleep;
        std::function<void(GameObject& sleeper, Component& probe, GameObject& hidden)> wake;
        bool startsIfMadeBefore;  // false: the object goes at the end of the frame, before a late start
    };
    const Route routes[] = {
        {"enabled", Asleep::Disabled,
         [](GameObject&, Component& probe, GameObject&) { probe.SetEnabled(true); }, true},
        {"shown", Asleep::Hidden,
         [](GameObject& sleeper, Component&, GameObject&) { sleeper.SetActive(true); }, true},
        {"moved out of a hidden parent", Asleep::UnderHidden,
         [](GameObject& sleeper, Component&, GameObject&) { sleeper.SetParent(nullptr); }, true},
        {"parent shown", Asleep::UnderHidden,
         [](GameObject&, Component&, GameObject& hidden) { hidden.SetActive(true); }, true},
        {"shown while being destroyed", Asleep::Hidden,
         [](GameObject& sleeper, Component&, GameObject&) {
             // Destroyed first and then shown: a pending destroy does not keep the object from
             // being activated, so it can still start if its turn comes before the frame ends.
             sleeper.Destroy();
             sleeper.SetActive(true);
         },
         false},
    };
    for (const Route& route : routes) {
        for (const bool madeBefore : {true, false}) {
            SCOPED_TRACE(std::string(route.name) +
                         (madeBefore ? ", made before the waker" : ", made after it"));
            GameObject& hidden = GameObject::Create("hidden");
            hidden.SetActive(false);
            GameObject* sleeper = nullptr;
            Component* probe = nullptr;
            std::int64_t sleeperStarted = 0, wakerStarted = 0;
            const auto makeSleeper = [&] {
                sleeper =
                    &GameObject::Create("sleeper", route.asleep == Asleep::UnderHidden ? &hidden : nullptr);
                probe = &sleeper->AddComponent<StartProbe>(&sleeperStarted);
                if (route.asleep == Asleep::Disabled) probe->SetEnabled(false);
                if (route.asleep == Asleep::Hidden) sleeper->SetActive(false);
            };
            // Both asleep through a frame first, so neither is left over from its making.
            if (madeBefore) makeSleeper();
            GameObject& waker = GameObject::Create("waker");
            // Kept inactive through the first frame, so its Start, and the waking inside it, falls
            // in the second frame, when the sleeper has already been skipped once.
            waker.SetActive(false);
            // Captures the sleeper and probe pointers by reference, since in the made-after case
            // they are filled in only on the next line.
            waker.AddComponent<StartProbe>(&wakerStarted, [&] { route.wake(*sleeper, *probe, hidden); });
            if (!madeBefore) makeSleeper();
            Frames(1);
            waker.SetActive(true);
            Frames(1);
            ASSERT_NE(wakerStarted, 0);
            // With the waker starting on frame N, the sleeper made after it also shows N here, and
            // the one made before still shows 0.
            EXPECT_EQ(sleeperStarted, madeBefore ? 0 : wakerStarted);
            Frames(1);
            // One frame later the earlier sleeper shows N + 1 and the later one still N. The
            // earlier sleeper that was also being destroyed stays at 0, as it was gone before its
            // turn came.
            EXPECT_EQ(sleeperStarted,
                      madeBefore && !route.startsIfMadeBefore ? 0 : wakerStarted + (madeBefore ? 1 : 0));
            hidden.Destroy();
            waker.Destroy();
            // The destroying route has already freed its sleeper, so the pointer may be used only
            // for the other routes. Where the sleeper is still a child of the hidden object, its
            // destroy is asked for twice in one frame.
            if (route.startsIfMadeBefore) sleeper->Destroy();
            Frames(1);
        }
    }
}

// Hooks may add and remove hooks while they run. A removal counts at once, even for a hook later
// in the same phase, and a hook added to the phase being run waits for the next frame.
TEST_F(EngineTest, FrameHooksRunInTheOrderAddedAndChangesMadeByOneTakeEffectAtOnceOrNextFrame) {
    Engine& engine = Engine::Current();
    Strings log;
    int second = 0, late = 0;
    std::vector<int> extra;  // added by a hook as it runs, enough to move any list that holds hooks
    const int first = engine.AddFrameHook(Engine::FramePhase::Poll, [&] {
        log.push_back("first");
        // True only on the first call, so the removal and the additions happen once and the second
        // frame shows their settled result.
        if (extra.empty()) {
            engine.RemoveFrameHook(second);  // a later one removed is not run
            late = engine.AddFrameHook(Engine::FramePhase::Poll, [&] { log.push_back("late"); });
            for (int i = 0; i < 64; ++i)
                extra.push_back(engine.AddFrameHook(Engine::FramePhase::Render, [] {}));
            log.push_back("first, after adding");  // the running hook's captures are still there
        }
    });
    engine.AddFrameHook(Engine::FramePhase::Render, [&] { log.push_back("render"); });
    second = engine.AddFrameHook(Engine::FramePhase::Poll, [&] { log.push_back("second"); });
    // Declared ahead of the hook and captured by reference, because the hook's own id is known
    // only once AddFrameHook has returned.
    int self = 0;
    self = engine.AddFrameHook(Engine::FramePhase::Poll, [&, name = std::string(40, 's')] {
        log.push_back("self");
        engine.RemoveFrameHook(self);
        log.push_back(name.substr(0, 4));  // a hook that removed itself runs to its end
    });
    Frames(1);
    // second is missing because first removed it before its turn. self appears with both of its
    // entries, though it dropped itself between them.
    EXPECT_EQ(log, (Strings{"first", "first, after adding", "self", "ssss", "render"}))
        << "the hook added waits for the next frame";
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Strings{"first", "late", "render"}));
    engine.RemoveFrameHook(first);
    engine.RemoveFrameHook(late);
    for (int id : extra) engine.RemoveFrameHook(id);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
    auto journalLog = std::make_shared<Strings>();
    const Strings& log = *journalLog;
    GameObject& parent = GameObject::Create("Panel");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("Button", &parent);
    child.AddComponent<Journal>(journalLog, "b");
    // The child's own flag is on, but its parent is inactive, so the component is attached without
    // waking.
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"b.Awake", "b.OnEnable"}));
}

TEST_F(EngineTest, DestroyIsDeferredAndHandlesReadAsNone) {
    GameObject& object = GameObject::Create("Crystal");
    GameObject& child = GameObject::Create("Glow", &object);
    Ticker& ticker = child.AddComponent<Ticker>();
    Ref<GameObject> objectRef(&object);
    Ref<Ticker> tickerRef(&ticker);
    ticker.Begin();
    Frames(1);
    // One tick comes from Begin, which runs the routine up to its first wait, and one from the
    // single frame after it.
    EXPECT_EQ(ticker.ticks, 2);

    object.Destroy();
    EXPECT_TRUE(objectRef) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(tickerRef);
    EXPECT_EQ(tickerRef.Get(), nullptr);
    // The child held the routine and only its parent was destroyed, so this also shows that the
    // whole subtree's routines are stopped.
    EXPECT_EQ(GetEngine().Routines().Count(), 0u) << "routines of a destroyed object stop";
    EXPECT_EQ(GetEngine().ObjectCount(), 0u);
}

// Freed objects' blocks and lists are reused: what is made in them must start out empty.
TEST_F(EngineTest, ObjectsMadeAfterOthersAreFreedHoldOnlyTheirOwnChildrenAndComponents) {
    // Needs stricter alignment than ordinary allocations promise, so a block reused from a smaller
    // component would show up in the address check below.
    struct alignas(64) Wide : Component {
        char bytes[64];
    };
    for (int kept : {1, 4, 9}) {
        GameObject& old = GameObject::Create("Old");
        for (int i = 0; i < kept; ++i) {
            GameObject::Create("OldChild", &old).AddComponent<Still>();
            old.AddComponent<Still>();
        }
        old.Destroy();
        Frames(1);
        // Makes more than was freed: with 4 kept, 5 objects go and 6 rounds of 2 make 12. Both
        // reused and new blocks are therefore covered. The destroys in the loop are only queued,
        // so no round can take over the block of the round before.
        for (int i = 0; i < kept + 2; ++i) {
            GameObject& fresh = GameObject::Create("Fresh");
            GameObject& child = GameObject::Create("Child", &fresh);
            Wide& wide = fresh.AddComponent<Wide>();
            EXPECT_EQ(fresh.Children(), std::vector<GameObject*>{&child}) << kept;
            EXPECT_EQ(fresh.Components(), std::vector<Component*>{&wide}) << kept;
            EXPECT_TRUE(child.Children().empty() && child.Components().empty()) << kept;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wide) % alignof(Wide), 0u) << kept;
            fresh.Destroy();
        }
        Frames(1);
        EXPECT_EQ(GetEngine().ObjectCount(), 0u) << kept;
    }
}

// A destructor may make objects while its subtree is freed, the registry growing under the frees:
// the rest of the subtree is freed all the same, and what was made lives.
TEST_F(EngineTest, ObjectsMadeWhileASubtreeIsFreedLiveAndTheRestOfItGoes) {
    struct Maker : Component {
        std::vector<Ref<GameObject>>* made = nullptr;
        ~Maker() override {
            // One more than the registry holds room for, free slots included, so it must grow.
            ObjectRegistry& registry = Engine::Current().Registry();
            // With room for 16 and 10 alive this gives 7: six fill the free slots and the seventh
            // makes the registry grow.
            const std::size_t count = registry.Slots().capacity() - registry.LiveCount() + 1;
            for (std::size_t i = 0; i < count; ++i) made->emplace_back(&GameObject::Create("Made"));
        }
    };
    // Moves the maker from the first child to the last, so the growth happens with different
    // amounts of the subtree still to be freed.
    for (int makerAt : {0, 1, 2}) {
        std::vector<Ref<GameObject>> made;
        GameObject& root = GameObject::Create("Root");
        std::vector<Ref<GameObject>> objects{Ref<GameObject>(&root)};
        std::vector<Ref<Component>> components;
        for (int i = 0; i < 3; ++i) {
            GameObject& child = GameObject::Create("Child", &root);
            objects.emplace_back(&child);
            components.emplace_back(&child.AddComponent<Still>());
            if (i == makerAt) {
                Maker& maker = child.AddComponent<Maker>();
                // The maker writes to this vector from its destructor. That runs in the Frames
                // call of the same round, while the vector is still alive.
                maker.made = &made;
                components.emplace_back(&maker);
            }
            components.emplace_back(&GameObject::Create("Leaf", &child).AddComponent<Still>());
        }
        const std::size_t room = GetEngine().Registry().Slots().capacity();
        root.Destroy();
        Frames(1);
        // Proves that the registry did grow during the destroy. Without that, the checks that
        // follow would not cover the case this test is about.
        EXPECT_GT(GetEngine().Registry().Slots().capacity(), room) << makerAt;
        for (const Ref<GameObject>& object : objects) EXPECT_FALSE(object) << makerAt;
        for (const Ref<Component>& component : components) EXPECT_FALSE(component) << makerAt;
        ASSERT_FALSE(made.empty()) << makerAt;
        EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](const Ref<GameObject>& object) {
            return object && object->Name() == "Made";
        })) << makerAt;
        // The live count must match exactly: nothing of the old subtree is left over, and none of
        // the new objects was lost or counted twice.
        EXPECT_EQ(GetEngine().ObjectCount(), made.size()) << makerAt;
        for (const Ref<GameObject>& object : made) object->Destroy();
        Frames(1);
        EXPECT_EQ(GetEngine().ObjectCount(), 0u) << makerAt;
    }
}

TEST_F(EngineTest, DyingObjectRefusesNewComponentsAndChildren) {
    struct Case {
        const char* name;
        std::function<void(GameObject& dying, GameObject& child)> wish;
        Console::Severity severity;
        const char* logged;
    };
    auto journalLog = std::make_shared<Strings>();
    const Case cases[] = {
        {"component on itself",
         [&](GameObject& dying, GameObject&) { dying.AddComponent<Journal>(journalLog, "late"); },
         Console::Severity::Error, "'Crystal' is being destroyed; the new component is refused"},
        {"component on a child",
         [&](GameObject&, GameObject& child) { child.AddComponent<Journal>(journalLog, "late"); },
         Console::Severity::Error, "'Glow' is being destroyed; the new component is refused"},
        {"child under a child", [](GameObject&, GameObject& child) { GameObject::Create("Spark", &child); },
         Console::Severity::Warning, "'Spark' becomes a root object instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so the roots and the object count checked at the end belong
        // to that case alone.
        RestartEngine();
        console.Clear();
        journalLog->clear();
        GameObject& crystal = GameObject::Create("Crystal");
        GameObject& glow = GameObject::Create("Glow", &crystal);
        // The wish runs from the parent's OnDestroy and is given the child as well, which belongs
        // to the same dying subtree and must refuse additions just as its parent does.
        crystal.AddComponent<LastWish>([&](GameObject& self) { c.wish(self, glow); });
        crystal.Destroy();
        Frames(1);
        EXPECT_TRUE(console.Contains(c.severity, c.logged));
        EXPECT_TRUE(journalLog->empty()) << "a refused component never wakes";
        Frames(1);
        EXPECT_EQ(GetEngine().FindObjectOfType<Journal>(true), nullptr);
        // In the two component cases there are no roots and the loop body does not run. In the
        // child case the one root is Spark.
        for (GameObject* root : GetEngine().Roots()) {
            EXPECT_EQ(root->Parent(), nullptr);
            EXPECT_EQ(root->Name(), "Spark") << "only the refused child survives, as a root";
        }
        // Both counts are 0 in the component cases and 1 in the child case. A larger object count
        // would mean that something lives on under a parent without being reachable as a root.
        EXPECT_EQ(GetEngine().ObjectCount(), GetEngine().Roots().size());
    }
}

TEST_F(EngineTest, ObjectAwaitingDestroyRefusesNewComponents) {
    GameObject& crystal = GameObject::Create("Crystal");
    crystal.Destroy();
    // The refused component is still returned by reference, so the caller has something valid to
    // hold for the rest of the frame although it is not on the object.
    Ticker& late = crystal.AddComponent<Ticker>();
    Ref<Ticker> lateRef(&late);
    EXPECT_TRUE(LoggedError("AddComponent: 'Crystal' is being destroyed"));
    EXPECT_EQ(crystal.GetComponent<Ticker>(), nullptr);
    late.Begin();  // the caller's reference stays usable until the frame ends
    // The component was refused, so starting a routine on it leaves nothing in the scheduler.
    EXPECT_EQ(GetEngine().Routines().Count(), 0u);
    Frames(1);
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(GetEngine().ObjectCount(), 0u);

    // The engine's own teardown destroys objects too.
    GameObject::Create("Keeper").AddComponent<LastWish>(
        [](GameObject& self) { self.AddComponent<Ticker>(); });
    // Ends the old engine, whose teardown sends OnDestroy to Keeper and so runs the wish that
    // tries to add a component.
    RestartEngine();
    EXPECT_TRUE(LoggedError("AddComponent: 'Keeper' is being destroyed"));
}

TEST_F(EngineTest, HandleFromAnEarlierEngineNeverResolves) {
    Ref<GameObject> stale(&GameObject::Create("Old"));
    RestartEngine();
    // Gives the new engine an object of its own, which the old handle must not take for the one it
    // was made from.
    GameObject::Create("New");
    EXPECT_FALSE(stale);
}

// A handle belongs to the engine its object was made in. It reads as none while another engine is
// current, without being lost, and works again when its own engine is back.
TEST_F(EngineTest, HandlesResolveInTheCurrentEngineOnlyAndAgainOnceItIsCurrentAgain) {
    Ref<GameObject> outer(&GameObject::Create("Outer"));
    Ref<GameObject> inner;
    {
        // Becomes the current engine as it is built, so the objects created in this block are
        // registered with it. The end of the block makes the fixture's engine current again.
        Engine second(Engine::Options{});
        inner = Ref<GameObject>(&GameObject::Create("Inner"));
        for (int i = 0; i < 300; ++i) GameObject::Create("Filler");  // the registry regrows under the handles
        EXPECT_EQ(inner->Name(), "Inner");
        EXPECT_FALSE(outer) << "an object of another engine";
    }
    EXPECT_FALSE(inner);
    ASSERT_TRUE(outer) << "its engine is current again";
    EXPECT_EQ(outer->Name(), "Outer");
}

TEST_F(EngineTest, FindsByNamePathAndComponentType) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas);
    GameObject& button = GameObject::Create("Play", &panel);
    button.AddComponent<Ticker>();
    EXPECT_EQ(GetEngine().Find("Canvas/Panel/Play"), &button);
    EXPECT_EQ(GetEngine().Find("Play"), &button);
    EXPECT_EQ(canvas.FindChild("Panel/Play"), &button);
    EXPECT_EQ(GetEngine().Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(button.PathName(), "Canvas/Panel/Play");
    EXPECT_NE(GetEngine().FindObjectOfType<Ticker>(), nullptr);

    panel.SetActive(false);
    // The button's own flag is still on; its inactive parent is enough to hide it from the global
    // find.
    EXPECT_EQ(GetEngine().Find("Canvas/Panel/Play"), nullptr) << "global find sees active objects only";
    EXPECT_EQ(canvas.FindChild("Panel/Play"), &button) << "child find sees inactive ones";
    EXPECT_EQ(GetEngine().FindObjectOfType<Ticker>(), nullptr);
    EXPECT_NE(GetEngine().FindObjectOfType<Ticker>(true), nullptr);
}

TEST_F(EngineTest, ObjectCannotBecomeItsOwnAncestor) {
    GameObject& block = GameObject::Create("Loop");
    GameObject& inner = GameObject::Create("Inner", &block);
    // The refusal comes back as false along with a warning, and the old parent link is left as it
    // was.
    EXPECT_FALSE(block.SetParent(&inner));
    EXPECT_TRUE(LoggedWarning("cannot become its own ancestor"));
    EXPECT_EQ(block.Parent(), nullptr);
}

// The kept active-in-hierarchy flag against a walk up the parents, checked for every object after
// each change of a flag or a parent, and from OnEnable/OnDisable while a subtree (de)activates.
bool WalkedActive(const GameObject& object) {
    // Works the answer out from the flags alone, as a reference for the kept one: one inactive
    // object on the way up, the object itself included, makes it inactive.
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (!node->ActiveSelf()) return false;
    }
    return true;
}

// Runs a check from inside the engine's activation and deactivation calls, where a flag updated
// too late would be visible.
class HierarchyProbe : public Component {
public:
    explicit HierarchyProbe(std::function<void()> probe) : probe(std::move(probe)) {}

protected:
    void OnEnable() override { probe(); }
    void OnDisable() override { probe(); }

private:
    std::function<void()> probe;
};

TEST_F(EngineTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    GameObject& root = GameObject::Create("Root");
    GameObject& panel = GameObject::Create("Panel", &root);
    GameObject& button = GameObject::Create("Button", &panel);
    GameObject& icon = GameObject::Create("Icon", &button);
    GameObject& other = GameObject::Create("Other");
    std::vector<GameObject*> all = {&root, &panel, &button, &icon, &other};
    int mismatches = 0;
    const auto check = [&] {
        // Looks at every listed object, not only the one changed, so a probe called halfway
        // through a subtree also notices a sibling or descendant whose kept flag lags behind.
        for (const GameObject* object : all) {
            if (object->ActiveInHierarchy() != WalkedActive(*object)) ++mismatches;
        }
    };
    HierarchyProbe& panelProbe = panel.AddComponent<HierarchyProbe>(check);
    HierarchyProbe& iconProbe = icon.AddComponent<HierarchyProbe>(check);

    // The steps build on each other, so their order matters. By the refused one the button is
    // under other and other is under panel, which makes icon a descendant of panel.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"root off", [&] { root.SetActive(false); }},
        {"button off under an inactive root", [&] { button.SetActive(false); }},
        {"root on, button still off", [&] { root.SetActive(true); }},
        {"button on", [&] { button.SetActive(true); }},
        {"other off", [&] { other.SetActive(false); }},
        {"button moved under the inactive other", [&] { button.SetParent(&other); }},
        {"a child made under an inactive parent", [&] { all.push_back(&GameObject::Create("Late", &icon)); }},
        {"other on", [&] { other.SetActive(true); }},
        {"panel off", [&] { panel.SetActive(false); }},
        {"other moved under the inactive panel", [&] { other.SetParent(&panel, true); }},
        {"refused: panel under its own descendant", [&] { panel.SetParent(&icon); }},
        {"button made a root", [&] { button.SetParent(nullptr); }},
        {"panel on", [&] { panel.SetActive(true); }},
        {"icon off, then moved back under the panel",
         [&] {
             icon.SetActive(false);
             icon.SetParent(&panel);
         }},
        {"icon on", [&] { icon.SetActive(true); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        check();
        EXPECT_EQ(mismatches, 0) << name;
        // Mismatches found by the probes during the step and by the check after it are counted
        // together, then cleared so that a failing step is not also blamed on the next.
        mismatches = 0;
    }
    EXPECT_TRUE(LoggedWarning("cannot become its own ancestor"));
    // The probes read this test's locals: they go before the fixture's engine does.
    panelProbe.Destroy();
    iconProbe.Destroy();
    Frames(1);
}

TEST_F(EngineTest, ChildTransformFollowsParent) {
    GameObject& stage = GameObject::Create("Stage");
    stage.GetTransform().SetLocalPosition({1, 0, 0});
    stage.GetTransform().SetLocalRotation(Quat::Euler({0, 90, 0}));
    GameObject& tile = GameObject::Create("Tile", &stage);
    tile.GetTransform().SetLocalPosition({0, 0, 1});
    // The tile sits one unit along the stage's z axis. A turn of 90 degrees about y carries that
    // to x, and with the stage at x = 1 the sum is (2, 0, 0).
    Vec3 world = tile.GetTransform().Position();
    EXPECT_NEAR(world.x, 2, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    tile.SetParent(nullptr, true);
    // The second argument keeps the world place, so with no parent left the local position has to
    // become the old world one, x = 2.
    EXPECT_NEAR(tile.GetTransform().LocalPosition().x, 2, 1e-5);
}

// The stamp lets a kept world placement be reused, so it must change whenever the placement could
// have. The test applies writes one after another, and after each checks both the stamp and the
// kept placement against a fresh computation.
TEST_F(EngineTest, EveryPlacementWriteUpTheChainMovesTheStampAndNothingElseDoes) {
    GameObject& stage = GameObject::Create("Stage");
    GameObject& tile = GameObject::Create("Tile", &stage);
    GameObject& other = GameObject::Create("Other");
    GameObject& sibling = GameObject::Create("Sibling", &stage);
    Transform& top = stage.GetTransform();
    Transform& leaf = tile.GetTransform();
    const Vec3 away{1, 2, 3};
    const Quat turned = Quat::Euler({0, 90, 0});
    // Values on which == misleads: 0 equals -0 although the stored value differs, and a NaN does
    // not equal itself although nothing changed. The first change must move the stamp and the
    // repeated NaN must not.
    const Vec3 zero{0, 2, 3}, minusZero{-0.0f, 2, 3}, notANumber{std::nanf(""), 2, 3};
    const struct {
        const char* write;
        std::function<void()> apply;
        bool moves;  // whether the leaf's stamp must move
    } writes[] = {
        {"own position", [&] { leaf.SetLocalPosition(away); }, true},
        {"own rotation", [&] { leaf.SetLocalRotation(turned); }, true},
        {"parent's position", [&] { top.SetLocalPosition(away); }, true},
        {"parent's rotation", [&] { top.SetLocalRotation(turned); }, true},
        {"parent's scale", [&] { top.SetLocalScale(away); }, true},
        {"reads and a sibling's write",
         [&] {
             leaf.Position();
             leaf.LossyScale();
             sibling.GetTransform().SetLocalPosition(away);
         },
         false},
        {"own scale", [&] { leaf.SetLocalScale(away); }, true},
        {"own scale again, the same", [&] { leaf.SetLocalScale(away); }, false},
        {"own position with a zero", [&] { leaf.SetLocalPosition(zero); }, true},
        {"own position with -0 for that zero", [&] { leaf.SetLocalPosition(minusZero); }, true},
        {"own position with a NaN", [&] { leaf.SetLocalPosition(notANumber); }, true},
        {"the same NaN again", [&] { leaf.SetLocalPosition(notANumber); }, false},
        {"own world position", [&] { leaf.SetPosition(away); }, true},
        // The leaf's own mark is now the newest up the chain, so only reparenting's own mark shows it.
        {"own world rotation", [&] { leaf.SetRotation(turned); }, true},
        {"moved under another parent", [&] { tile.SetParent(&other, false); }, true},
        {"the old parent's write", [&] { top.SetLocalScale(away); }, false},
        {"the new parent's write", [&] { other.GetTransform().SetLocalPosition(away); }, true},
        {"own position again", [&] { leaf.SetLocalPosition(away); }, true},
        {"made a root", [&] { tile.SetParent(nullptr, false); }, true},
        {"the last parent's write", [&] { other.GetTransform().SetLocalRotation(turned); }, false},
    };
    // The world placement, kept by stamp, is what the chain's local values give now.
    const auto composed = [](const GameObject& object) {
        // Collected from the leaf up and applied from the root down, since each level's position
        // is scaled and turned by the levels above it before being added.
        std::vector<const Transform*> chain;
        for (const GameObject* level = &object; level; level = level->Parent())
            chain.push_back(&level->GetTransform());
        Transform::WorldPlacement world;
        for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
            world.position =
                world.position + world.rotation * Vec3::Scale(world.scale, (*level)->LocalPosition());
            world.rotation = world.rotation * (*level)->LocalRotation();
            world.scale = Vec3::Scale(world.scale, (*level)->LocalScale());
        }
        return world;
    };
    const auto same = [](std::initializer_list<float> kept, std::initializer_list<float> fresh) {
        // Two NaNs count as equal, since one of the writes puts a NaN in the position on purpose.
        // The iteration follows the first list, so the second must be at least as long.
        return std::equal(kept.begin(), kept.end(), fresh.begin(), [](float a, float b) {
            return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= 1e-4f;
        });
    };
    for (const auto& write : writes) {
        const std::uint64_t before = leaf.PlacementStamp();
        // Fills the kept placement before the write, so that a stamp which fails to move would
        // leave an outdated value for the comparison below to find.
        leaf.World();  // kept before the write, parents and all
        write.apply();
        EXPECT_EQ(leaf.PlacementStamp() != before, write.moves) << write.write;
        const Transform::WorldPlacement kept = leaf.World(), fresh = composed(tile);
        // The separate getters are read as well, so they and World have to agree with the fresh
        // result.
        const Vec3 position = leaf.Position(), scale = leaf.LossyScale();
        const Quat rotation = leaf.Rotation();
        EXPECT_TRUE(
            same({kept.position.x, kept.position.y, kept.position.z, position.x, position.y, position.z},
                 {fresh.position.x, fresh.position.y, fresh.position.z, fresh.position.x, fresh.position.y,
                  fresh.position.z}))
            << write.write;
        EXPECT_TRUE(same({kept.rotation.x, kept.rotation.y, kept.rotation.z, kept.rotation.w, rotation.x,
                          rotation.y, rotation.z, rotation.w},
                         {fresh.rotation.x, fresh.rotation.y, fresh.rotation.z, fresh.rotation.w,
                          fresh.rotation.x, fresh.rotation.y, fresh.rotation.z, fresh.rotation.w}))
            << write.write;
        EXPECT_TRUE(
            same({kept.scale.x, kept.scale.y, kept.scale.z, scale.x, scale.y, scale.z},
                 {fresh.scale.x, fresh.scale.y, fresh.scale.z, fresh.scale.x, fresh.scale.y, fresh.scale.z}))
            << write.write;
    }

    // A destroyed object is cut from its parent with no mark, so what its last components read
    // while they go is worked out afresh: the placement of a root object.
    struct LastReading final : Component {
        explicit LastReading(Vec3& read) : read(read) {}
        // Reads the position at the last moment, from the destructor, when the object has already
        // been cut from its parent.
        ~LastReading() override { read = GetTransform().Position(); }
        Vec3& read;
    };
    GameObject& going = GameObject::Create("Going", &stage);
    going.GetTransform().SetLocalPosition({1, 0, 0});
    Vec3 read;
    going.AddComponent<LastReading>(read);
    const Vec3 underStage = going.GetTransform().Position();  // kept, the stage moved, turned and scaled
    // Makes sure that the two possible answers differ. The stage is at (1, 2, 3) and turned 90
    // degrees about y, so the child is at (1, 2, 2) in the world, against (1, 0, 0) once it has no
    // parent.
    ASSERT_FALSE(same({underStage.x, underStage.y, underStage.z}, {1, 0, 0}));
    going.Destroy();
    Frames(1);
    EXPECT_TRUE(same({read.x, read.y, read.z}, {1, 0, 0}));
}

TEST_F(EngineTest, MainThreadQueueRunsPostedWorkAtFrameStart) {
    int ran = 0;
    std::thread worker([&] { GetEngine().Queue().Post([&] { ++ran; }); });
    // Joined before the counter is read, so the post is known to be complete. The count is still 0
    // because the work waits in the queue for the next frame and does not run on the posting
    // thread.
    worker.join();
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace tw::engine
