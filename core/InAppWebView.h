// What the game-wide service needs of the in-app web view panel that a scene may hold (the server
// subsystem's web view controller derives from it): open or reuse the view and load an address.
// Owned by its scene; main thread only.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace Tamblewood::Core {

class InAppWebView : public tw::engine::Component {
public:
    virtual void ShowWebViewWithURL(const std::string& url) = 0;
};

}  // namespace Tamblewood::Core
