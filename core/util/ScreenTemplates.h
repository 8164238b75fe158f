// The small interfaces through which the utility service shows the loading overlay and makes
// alert popups without knowing their widgets: the UI shell derives its overlay from
// LoadingCanvas and its popup controller from AlertPopupController, and registers a factory per
// template resource path ("Prefabs/LCGeneralLoadingCanvas", ...). Main thread only; factories
// are registered at start-up and kept by the current engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace tw::engine {
class GameObject;
}

namespace Tamblewood::UI::AlertPopup {
class AlertPopupDetails;  // defined by the UI shell; only passed through here
}

namespace Tamblewood::Core {

// A full-screen overlay whose canvas can be switched on and off.
class LoadingCanvas : public tw::engine::Component {
public:
    virtual void SetCanvasEnabled(bool enabled) = 0;
    // False: no graphic under the overlay catches touches, so they reach the screen below.
    virtual void SetCatchesTouches(bool catchesTouches) = 0;
};

// The controller on a popup template.
class AlertPopupController : public tw::engine::Component {
public:
    virtual void Init(const UI::AlertPopup::AlertPopupDetails& details, bool isBlockAndroidBackBtn) = 0;
    virtual void Show() = 0;
};

class ScreenTemplates {
public:
    // Builds a new copy of the template in the current scene and returns its root object.
    using Factory = std::function<tw::engine::GameObject*()>;

    static void Register(std::string resourcePath, Factory factory);
    static void Unregister(std::string_view resourcePath);
    // A new copy of the template, or none when no template has that path.
    static tw::engine::GameObject* Instantiate(std::string_view resourcePath);
};

}  // namespace Tamblewood::Core
