#include "screens/home/HomeSceneLinks.h"

#include "account/AccountManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/PerEngine.h"

HomeSceneLinks& HomeSceneLinks::Hooks() {
    return tw::engine::PerEngine<HomeSceneLinks>::Get("HomeSceneLinks");
}

void HomeSceneLinks::OpenLoginPanel() {
    if (const Action& open = Hooks().openLoginPanel) {
        open();
        return;
    }
    tw::engine::Console::Warning("HomeSceneLinks.OpenLoginPanel : login panel not available in this build.");
}

void HomeSceneLinks::GoogleLoginSilently(Action then) {
    if (const auto& signIn = Hooks().googleLoginSilently) {
        signIn(std::move(then));
        return;
    }
    tw::engine::Console::Log(
        "HomeSceneLinks.GoogleLoginSilently : no Google sign-in in this build; going on.");
    if (then) then();
}

void HomeSceneLinks::GuestLogin(tw::account::AccountManager::JsonCallback onSuccess,
                                tw::account::AccountManager::ErrorCallback onFailure) {
    if (const auto& login = Hooks().guestLogin) {
        login(std::move(onSuccess), std::move(onFailure));
        return;
    }
    tw::account::AccountManager* accounts = tw::account::AccountManager::Instance();
    if (!accounts) {
        if (onFailure) onFailure(tw::account::AccountManager::ErrorType::GeneralError);
        return;
    }
    if (auto* util = Tamblewood::Core::GameUtil::Instance()) util->ShowLoadingCanvas(nullptr, true);
    accounts->GuestLogin(std::move(onSuccess), std::move(onFailure));
}
