// What page snapping needs of the menus' page dots (the menu subsystem's dots derive from it):
// one dot per page, and which page is current. A scene component; main thread only.
#pragma once

#include "platform/engine/Component.h"

namespace tw::ui {

class PageController : public engine::Component {
public:
    // Creates one dot per page under the dot container.
    virtual void init(int count) = 0;
    // The current page's dot at full alpha, the others at 0.7.
    virtual void setCurrentPage(int page) = 0;
};

}  // namespace tw::ui
