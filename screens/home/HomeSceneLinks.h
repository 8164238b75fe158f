// How the home scene reaches the screens built beside or above it: the login panel (its open
// button, the guest login and the silent Google sign-in it offers, and its success event), the
// list of classrooms heard on the local network, and where the game's log file is, for the
// error screen. Each owner fills its part at start-up; an unset part falls back as said below.
// The current engine's (a new engine starts with none set); main thread only.
#pragma once

#include <functional>
#include <string>

#include "account/AccountReplies.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace tw::engine {
class GameObject;
}

namespace tw::screens {

// The list of intranet classrooms, a component of the classroom subsystem in the home scene.
class ClassroomListPanel : public engine::Component {
public:
    virtual void SetPanelActive(bool isActive) = 0;
};

// What the classroom discovery calls on the home scene when it hears a classroom or loses one.
class IntranetClassroomButtons {
public:
    virtual ~IntranetClassroomButtons() = default;
    virtual void SetIntranetCollabButtonActive(bool isActive) = 0;
    virtual void SetIntranetCollabButtonBadgeActive(bool isActive) = 0;
};

struct HomeSceneLinks {
    using Action = std::function<void()>;

    // Builds the login panel into the home scene being built, and points the three actions below
    // at it (the login panel's OnOpenLoginPanelBtnClick, GuestLogin with its overlay, and
    // GoogleLoginSilently). Unset: no login panel, and the fallbacks below.
    Action buildLoginPanel;
    // The log-in button. Unset: a warning that the login panel is not available.
    Action openLoginPanel;
    // Silent sign-in of the stored Google account; `then` runs once the client has reported.
    // Unset: `then` runs at once.
    std::function<void(Action then)> googleLoginSilently;
    // The login panel's guest login, with the caller's callbacks unchanged. Unset: the account
    // layer's guest login under the loading overlay.
    std::function<void(account::AccountReplies::JsonCallback, account::AccountReplies::ErrorCallback)>
        guestLogin;
    // Adds the list of intranet classrooms to the home scene's canvas being built. Unset: the home
    // scene has no list, and its classroom button opens nothing.
    std::function<ClassroomListPanel*(engine::GameObject& canvas)> addClassroomList;
    // The file the game writes its log to; empty when it writes none.
    std::string logFilePath;
    // Raised by the login panel after every successful account sign-in (the owner of the panel
    // forwards its success event here).
    engine::Event<> loginSuccessEvent;

    static HomeSceneLinks& Hooks();

    static void OpenLoginPanel();
    static void GoogleLoginSilently(Action then);
    static void GuestLogin(account::AccountReplies::JsonCallback onSuccess,
                           account::AccountReplies::ErrorCallback onFailure);
};

}  // namespace tw::screens
