/*
 * Passes the home scene's login requests to whatever hooks are set on the current engine, and
 * otherwise falls back: a warning, an immediate continuation, or the account layer's own guest
 * login.
 */
#include "screens/home/HomeSceneLinks.h"

#include "account/AccountManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"

namespace tw::screens {

HomeSceneLinks& HomeSceneLinks::Hooks() { return engine::PerEngine<HomeSceneLinks>::Get("HomeSceneLinks"); }

void HomeSceneLinks::OpenLoginPanel() {
    if (const Action& open = Hooks().openLoginPanel) {
        open();
        return;
    }
    engine::Console::Warning("HomeSceneLinks.OpenLoginPanel : login panel not available in this build.");
}

void HomeSceneLinks::GoogleLoginSilently(Action then) {
    if (const auto& signIn = Hooks().googleLoginSilently) {
        signIn(std::move(then));
        return;
    }
    engine::Console::Log("HomeSceneLinks.GoogleLoginSilently : no Google sign-in in this build; going on.");
    // Without a sign-in the caller's next step must still run, or start-up would wait for a reply
    // that does not come.
    if (then) then();
}

void HomeSceneLinks::GuestLogin(account::AccountManager::JsonCallback onSuccess,
                                account::AccountManager::ErrorCallback onFailure) {
    if (const auto& login = Hooks().guestLogin) {
        login(std::move(onSuccess), std::move(onFailure));
        return;
    }
    account::AccountManager* accounts = account::AccountManager::Instance();
    if (!accounts) {
        if (onFailure) onFailure(account::AccountManager::ErrorType::GeneralError);
        return;
    }
    // Shown after the check for an account manager, so the early failure leaves no overlay up.
    // Nothing here takes it down again.
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
    accounts->GuestLogin(std::move(onSuccess), std::move(onFailure));
}

}  // namespace tw::screens
