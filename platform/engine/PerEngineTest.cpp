#include <memory>
#include <string>
#include <vector>

#include "platform/engine/PerEngine.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

// What a service or a hook point keeps: a value, and a hook a higher layer fills.
struct ServiceState {
    // Differs from zero and from the 9, 7 and 2 the tests set, so reading 5 shows a freshly made
    // state.
    int volume = 5;
    std::function<std::string()> greeting;
};

ServiceState& State() { return PerEngine<ServiceState>::Get("ServiceState"); }

using PerEngineTest = testing::EngineFixture;

TEST_F(PerEngineTest, TwoEnginesShareNoState) {
    State().volume = 9;
    State().greeting = [] { return std::string("first"); };
    {
        Engine second(Engine::Options{});
        EXPECT_EQ(State().volume, 5) << "a new engine is a new world";
        EXPECT_FALSE(State().greeting);
        State().volume = 2;
        State().greeting = [] { return std::string("second"); };
    }
    EXPECT_EQ(State().volume, 9) << "the second engine's end leaves the first engine's state alone";
    ASSERT_TRUE(State().greeting);
    EXPECT_EQ(State().greeting(), "first");

    RestartEngine();
    EXPECT_EQ(State().volume, 5);
    // Dereferenced without a check because State() on the line before has already made the state;
    // Find alone would not.
    EXPECT_EQ(PerEngine<ServiceState>::Find()->volume, 5);
    EXPECT_FALSE(LoggedWarning("no running engine"));
}

TEST_F(PerEngineTest, FindNeitherMakesNorWarns) {
    // Has to come before the first State(), which makes the state that Find then returns.
    EXPECT_EQ(PerEngine<ServiceState>::Find(), nullptr);
    State();
    EXPECT_EQ(PerEngine<ServiceState>::Find(), &State());
    engine.reset();
    EXPECT_EQ(PerEngine<ServiceState>::Find(), nullptr);
    EXPECT_FALSE(LoggedWarning("no running engine"));
}

TEST_F(PerEngineTest, WithoutAnEngineAStandInAnswersAndNoEngineSeesWhatWasSetInIt) {
    State().volume = 9;
    engine.reset();
    ServiceState& standIn = State();
    EXPECT_EQ(standIn.volume, 5);
    EXPECT_TRUE(LoggedWarning("ServiceState: no running engine; answering with empty state"));
    standIn.volume = 7;
    EXPECT_EQ(&State(), &standIn) << "a reference handed out stays valid while no engine starts";

    engine = std::make_unique<Engine>(Engine::Options{});
    EXPECT_EQ(State().volume, 5);
    engine.reset();
    EXPECT_EQ(State().volume, 5) << "the stand-in is made anew once an engine has come and gone";
}

// Extensions that note their own end, one of them reading the state of an earlier one as it goes.
std::shared_ptr<std::vector<std::string>> endings;

struct EarlierService : EngineExtension {
    explicit EarlierService(Engine&) {}
    ~EarlierService() override { endings->push_back("earlier"); }
    int answer = 42;
};

struct LaterService : EngineExtension {
    explicit LaterService(Engine& engineValue) : engine(engineValue) {}
    ~LaterService() override {
        EarlierService* earlier = engine.FindExtension<EarlierService>();
        endings->push_back("later saw " + (earlier ? std::to_string(earlier->answer) : std::string("none")));
        // State never made before the teardown is not made during it.
        endings->push_back("volume " + std::to_string(State().volume));
    }
    Engine& engine;  // the engine that owns this extension
};

TEST_F(PerEngineTest, ExtensionsEndNewestFirstAndNothingNewIsMadeWhileTheyGo) {
    // Set before the services exist and cleared after the engine ends, since both destructors
    // write through it.
    endings = std::make_shared<std::vector<std::string>>();
    GetEngine().Extension<EarlierService>();
    GetEngine().Extension<LaterService>();
    engine.reset();
    EXPECT_EQ(*endings, (std::vector<std::string>{"later saw 42", "volume 5", "earlier"}));
    EXPECT_TRUE(LoggedWarning("ServiceState: no running engine"));
    endings.reset();
}

}  // namespace
}  // namespace tw::engine
