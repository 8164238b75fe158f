// Test stand-in for the accounts subsystem's parental gate: registered as the gate template, it
// records how it was shown and reports the answer a test gives it, once, then destroys itself.
#pragma once

#include <functional>
#include <vector>

#include "core/GameDataConstant.h"
#include "core/ParentalGate.h"
#include "core/util/ScreenTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tw::testing {

class ParentalGateStandIn : public Tamblewood::Core::ParentalGate {
public:
    // Registers the template under the gate's resource path; each copy is a "ParentalGateCanvas".
    static void RegisterTemplate() {
        Tamblewood::Core::ScreenTemplates::Register(
            std::string(core::GameDataConstant::ParentalGateResourcesFileName), [] {
                engine::GameObject& root = engine::GameObject::Create("ParentalGateCanvas");
                root.AddComponent<ParentalGateStandIn>();
                return &root;
            });
    }
    static void UnregisterTemplate() {
        Tamblewood::Core::ScreenTemplates::Unregister(core::GameDataConstant::ParentalGateResourcesFileName);
    }
    // The gate on screen, or none.
    static ParentalGateStandIn* Shown() {
        return engine::Engine::Current().FindObjectOfType<ParentalGateStandIn>();
    }

    void AddFinishedCheckingListener(std::function<void(bool)> listener) override {
        listeners.push_back(std::move(listener));
    }
    void ShowParentalGate(bool isShowDimBackground) override {
        shownWithDim = isShowDimBackground;
        ++showCount;
    }
    // A correct answer (true) or the close button (false).
    void Answer(bool isAnsweredCorrectly) {
        const auto heard = std::move(listeners);
        listeners.clear();
        Owner().Destroy();
        for (const auto& listener : heard) listener(isAnsweredCorrectly);
    }

    bool shownWithDim = false;
    int showCount = 0;

private:
    std::vector<std::function<void(bool)>> listeners;
};

}  // namespace tw::testing
