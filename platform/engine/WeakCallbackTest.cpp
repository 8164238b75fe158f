/*
 * Checks that a callback from WeakCallback or IfAlive reaches its component while that lives and
 * gives a value-initialised result once it is gone. The tests make a component on a new object,
 * keep the callback in a std::function, call it, then call Destroy and try the callback again.
 */
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/testing/EngineFixture.h"

namespace tw::engine {
namespace {

class Counter : public Component {
public:
    int Add(int amount) { return total += amount; }
    int total = 0;
};

// A panel whose press handler lives on its base, as the screens' shared panels have it.
class PressablePanel : public Component {
public:
    void OnPress() { ++presses; }
    int presses = 0;
};
class ResultPanel : public PressablePanel {};

class WeakCallbackTest : public testing::EngineFixture {
protected:
    template <class T>
    T& Make() {
        return GameObject::Create("Holder").AddComponent<T>();
    }
    // Destroys the whole owning object, then runs a frame so that the component is gone before the
    // callback is tried; the reference passed in must not be used afterwards.
    void Destroy(Component& component) {
        component.Owner().Destroy();
        Frames(1);
    }
};

TEST_F(WeakCallbackTest, MethodIsCalledWhileTheObjectLivesAndNothingHappensOnceItIsGone) {
    Counter& counter = Make<Counter>();
    std::function<int(int)> add = WeakCallback(counter, &Counter::Add);
    EXPECT_EQ(add(2), 2);
    // 2 + 3 gives 5 only if both calls reach the same counter, not a copy.
    EXPECT_EQ(add(3), 5);
    EXPECT_EQ(counter.total, 5);

    Destroy(counter);
    EXPECT_EQ(add(4), 0) << "a gone object gives the neutral value";
}

TEST_F(WeakCallbackTest, MethodOfABaseIsCalledThroughTheDerivedObject) {
    ResultPanel& panel = Make<ResultPanel>();
    const std::function<void()> press = WeakCallback(Ref<ResultPanel>(&panel), &PressablePanel::OnPress);
    press();
    EXPECT_EQ(panel.presses, 1);
    Destroy(panel);
    press();  // must not reach the freed panel
}

TEST_F(WeakCallbackTest, ActionRunsOnTheLiveObjectWithTheCallbackArguments) {
    Counter& counter = Make<Counter>();
    // IfAlive returns a generic callable; the std::function's signature settles the argument
    // types.
    std::function<std::string(int, const std::string&)> describe =
        IfAlive(Ref(&counter), [](Counter& live, int amount, const std::string& unit) {
            return std::to_string(live.Add(amount)) + unit;
        });
    EXPECT_EQ(describe(7, " stars"), "7 stars");

    Destroy(counter);
    EXPECT_EQ(describe(7, " stars"), "") << "a gone object gives the neutral value";
}

}  // namespace
}  // namespace tw::engine
