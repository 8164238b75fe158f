// Test fixture for the gate screens: the UI shell's fixture (shipped string tables) with the gate
// screens installed, the tracker events recorded, a finger, and a script of random draws that a
// test fills and that fails the test when a draw is asked for that it did not expect.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "account/AccountTracking.h"
#include "core/util/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "platform/engine/ui/Text.h"
#include "screens/gates/GateScreens.h"
#include "ui/LanguageManager.h"
#include "ui/testing/UiShellFixture.h"

namespace tw::screens::testing {

class GateFixture : public ui::testing::UiShellFixture {
protected:
    struct Draw {
        int from;
        int to;
        int value;
    };

    GateFixture() {
        GateScreens::Install();
        account::AccountTracking::Hooks().logEvent = [this](std::string_view tracker) {
            events.emplace_back(tracker);
        };
        Tamblewood::Core::RandomSource::Inject([this](int from, int to) {
            if (script.empty()) {
                ADD_FAILURE() << "a draw in [" << from << ", " << to << ") that the script did not expect";
                return from;
            }
            const Draw next = script.front();
            script.pop_front();
            EXPECT_EQ(std::make_pair(from, to), std::make_pair(next.from, next.to))
                << "draw of " << next.value;
            return next.value;
        });
    }

    // The draws that the next question, its wrong answers and their shuffle take, in order.
    void Script(std::vector<Draw> draws) { script.insert(script.end(), draws.begin(), draws.end()); }
    bool ScriptUsedUp() const { return script.empty(); }

    static engine::GameObject* Find(const std::string& path) { return engine::Engine::Current().Find(path); }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* object = Find(path);
        if (!object) return "(not shown)";
        return object->GetComponentInChildren<engine::Text>(true)->text;
    }
    static std::string Word(const char* key) { return ui::LanguageManager::Instance()->GetWord(key); }
    bool Tracked(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    std::vector<std::string> events;
    tw::testing::PointerDriver finger{*engine};

private:
    std::deque<Draw> script;
};

}  // namespace tw::screens::testing
