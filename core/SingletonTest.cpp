/*
 * Exercises a per-type service accessor through a whole engine life: first access, scene changes,
 * destroyed objects, quitting, and a second or restarted engine. The small components at the top
 * are the services under test and one observer that calls the accessor while being destroyed.
 * Tests step one frame after a scene load or a Destroy before looking at the result. Objects
 * belong to an engine, so once it is reset or restarted, pointers taken from it must not be
 * followed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

#include "core/Singleton.h"
#include "core/testing/CoreFixture.h"
#include "platform/engine/GameObject.h"

namespace Tamblewood::Core::Testing {

class SoundService : public Singleton<SoundService> {
public:
    // Tests write 9 here, so reading 9 back shows a kept instance and 5 a newly made one.
    int volume = 5;
};

// Inherits SoundService's accessor rather than having one of its own, so an object of this type
// must be found by a search for the base type.
class LoudSoundService : public SoundService {};

class TextService : public Singleton<TextService> {};

// Reaches its own accessor while it is being created, as services that wire themselves up do.
class SelfWiringService : public Singleton<SelfWiringService> {
protected:
    // Runs inside the creation that an outer Instance() call started, so the accessor is entered
    // again before that call has returned.
    void Awake() override { seenDuringAwake = Instance(); }

public:
    SelfWiringService* seenDuringAwake = nullptr;
};

// Reaches a service as its object goes, as a screen that unsubscribes from one does.
class FarewellCaller : public tw::engine::Component {
public:
    // The optional has three outcomes: empty means OnDestroy never ran, null means it ran and got
    // no service, and a pointer means it got one.
    explicit FarewellCaller(std::optional<SoundService*>& seenValue) : seen(seenValue) {}

protected:
    void OnDestroy() override { seen = SoundService::Instance(); }

private:
    std::optional<SoundService*>& seen;  // the test's, which outlives the engine
};

}  // namespace Tamblewood::Core::Testing

namespace tw::core {
namespace {

using engine::GameObject;
using Tamblewood::Core::SingletonSupport;
using Tamblewood::Core::Testing::FarewellCaller;
using Tamblewood::Core::Testing::LoudSoundService;
using Tamblewood::Core::Testing::SelfWiringService;
using Tamblewood::Core::Testing::SoundService;
using Tamblewood::Core::Testing::TextService;

class SingletonTest : public tw::testing::CoreFixture {
protected:
    SingletonTest() {
        // The scene builders are empty, so a service found after a load was either carried over or
        // made by the accessor.
        GetEngine().Scenes().Register("First", [](engine::Engine&) {});
        GetEngine().Scenes().Register("Second", [](engine::Engine&) {});
    }
    void LoadScene(const char* name) {
        GetEngine().Scenes().Load(name);
        Frames(1);
    }
};

TEST_F(SingletonTest, FirstAccessCreatesOnePersistentObjectNamedAfterTheFullType) {
    SoundService* service = SoundService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(SoundService::instance(), service);
    EXPECT_EQ(service->Owner().Name(), "(singleton) Tamblewood.Core.Testing.SoundService");
    EXPECT_EQ(GetEngine().FindObjectsOfType<SoundService>().size(), 1u);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info, "[Singleton] An instance of "));

    // Changed before the scene switch, so that the state is checked along with the pointer.
    service->volume = 9;
    LoadScene("First");
    ASSERT_EQ(SoundService::Instance(), service);
    EXPECT_EQ(SoundService::Instance()->volume, 9);
}

TEST_F(SingletonTest, TheTypeNameKeepsTheFrameworkNamespacesAndLeavesOutOurOwn) {
    EXPECT_EQ(SingletonSupport::FullTypeName(typeid(SoundService)), "Tamblewood.Core.Testing.SoundService");
    // The tw namespaces are dropped, so tw::engine::GameObject gives just "GameObject", while
    // Tamblewood names stay whole with dots for "::".
    EXPECT_EQ(SingletonSupport::FullTypeName(typeid(GameObject)), "GameObject");
    EXPECT_EQ(SingletonSupport::FullTypeName(typeid(tw::testing::CoreFixture)), "CoreFixture");
}

TEST_F(SingletonTest, AdoptsTheOnePlacedInTheSceneAndReplacesItWhenItsSceneEnds) {
    GameObject& placed = GameObject::Create("Sound");
    SoundService& own = placed.AddComponent<SoundService>();
    // Copied now because the reference dangles once the scene ends. Ids are compared later since a
    // new object could reuse the old address.
    const engine::ObjectId ownId = own.Id();
    EXPECT_EQ(SoundService::Instance(), &own);
    EXPECT_TRUE(console.Contains(engine::Console::Severity::Info,
                                 "[Singleton] Using instance already created: Sound"));

    LoadScene("First");
    // The adopted object went with its scene; the accessor finds or creates again rather than
    // giving none for the rest of the run.
    SoundService* next = SoundService::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->Id(), ownId);
    EXPECT_EQ(next->Owner().Name(), "(singleton) Tamblewood.Core.Testing.SoundService");
    // The quit warning belongs to the end of the application; losing an instance with its scene
    // must not set it off.
    EXPECT_FALSE(LoggedWarning("already destroyed on application quit"));
}

TEST_F(SingletonTest, AdoptsAPlacedOneOfASubclassAndOneMadeAfterAnEarlierAccessFoundNone) {
    LoudSoundService& loud = GameObject::Create("Loud").AddComponent<LoudSoundService>();
    EXPECT_EQ(SoundService::Instance(), &loud);

    TextService* first = TextService::Instance();
    // With the first instance gone and another placed before the next access, the accessor has to
    // search again before it creates.
    first->Owner().Destroy();
    Frames(1);
    TextService& placed = GameObject::Create("Text").AddComponent<TextService>();
    EXPECT_EQ(TextService::Instance(), &placed);
}

TEST_F(SingletonTest, DestroyingAnotherCopyKeepsTheHeldInstance) {
    SoundService* held = SoundService::Instance();
    GameObject& copy = GameObject::Create("Stray");
    copy.AddComponent<SoundService>();
    // The copy was never the held instance, so its teardown must not clear what the accessor
    // holds.
    copy.Destroy();
    Frames(1);
    EXPECT_EQ(SoundService::Instance(), held);
}

TEST_F(SingletonTest, TwoInTheSceneLogAnErrorAndTheFirstIsUsed) {
    // The error below is expected, so it is kept off stderr. Failed EXPECT checks do not leave the
    // test, so the echo is still turned back on at the end.
    engine::Console::SetEchoToStderr(false);
    SoundService& first = GameObject::Create("A").AddComponent<SoundService>();
    GameObject::Create("B").AddComponent<SoundService>();
    EXPECT_EQ(SoundService::Instance(), &first);
    EXPECT_TRUE(
        LoggedError("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it."));
    EXPECT_EQ(GetEngine().FindObjectsOfType<SoundService>().size(), 2u) << "nothing is destroyed";
    engine::Console::SetEchoToStderr(true);
}

TEST_F(SingletonTest, EachServiceTypeHasItsOwnInstance) {
    SoundService* sound = SoundService::Instance();
    TextService* text = TextService::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(text, nullptr);
    // Separate owners are what let one service be destroyed below without taking the other with
    // it.
    EXPECT_NE(sound->Owner().Id(), text->Owner().Id());
    sound->Owner().Destroy();
    Frames(1);
    EXPECT_EQ(TextService::Instance(), text);
}

TEST_F(SingletonTest, AccessDuringCreationFindsTheOneBeingCreated) {
    SelfWiringService* service = SelfWiringService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->seenDuringAwake, service);
    EXPECT_EQ(GetEngine().FindObjectsOfType<SelfWiringService>().size(), 1u);
}

TEST_F(SingletonTest, AfterTheApplicationQuitsAccessGivesNoneWithAWarning) {
    SoundService::Instance();
    // No frame is stepped after this: access must give null from the request itself, though an
    // instance had been made.
    GetEngine().RequestQuit();
    EXPECT_EQ(SoundService::Instance(), nullptr);
    EXPECT_TRUE(
        LoggedWarning("[Singleton] Instance 'Tamblewood.Core.Testing.SoundService' already destroyed on "
                      "application quit. Won't create again - returning null."));
    EXPECT_TRUE(SoundService::applicationIsQuitting());
    // TextService was not accessed earlier in this test, so its null comes from having no engine
    // rather than from a lost instance.
    engine.reset();
    EXPECT_EQ(TextService::Instance(), nullptr) << "no engine: the process is ending";
}

TEST_F(SingletonTest, AnEndingEngineCreatesNoServiceForItsObjectsOnTheWayOut) {
    std::optional<SoundService*> seen;
    GameObject::Create("Screen").AddComponent<FarewellCaller>(seen);
    // No SoundService exists yet, so the call made from OnDestroy would have to create one in an
    // engine that is being torn down.
    engine.reset();
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, nullptr);
    EXPECT_TRUE(
        LoggedWarning("[Singleton] Instance 'Tamblewood.Core.Testing.SoundService' already destroyed"));
}

TEST_F(SingletonTest, ASecondEngineHoldsItsOwnInstanceAndLeavesTheFirstOnesAlone) {
    SoundService* first = SoundService::Instance();
    first->volume = 9;
    {
        // While this engine lives the accessor answers for it, with a fresh volume of 5. The
        // closing brace ends it, and the first engine's instance answers again with its 9.
        engine::Engine second(engine::Engine::Options{});
        SoundService* own = SoundService::Instance();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->volume, 5);
        EXPECT_EQ(second.FindObjectsOfType<SoundService>().size(), 1u);
    }
    EXPECT_EQ(SoundService::Instance(), first);
    EXPECT_EQ(first->volume, 9);
}

TEST_F(SingletonTest, ANewRunStartsWithoutAnInstance) {
    SoundService* first = SoundService::Instance();
    // Read before the restart, after which the first pointer is no longer valid.
    engine::ObjectId firstId = first->Id();
    RestartEngine();
    SoundService* second = SoundService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Id(), firstId);
}

}  // namespace

}  // namespace tw::core
