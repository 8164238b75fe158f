// Test support for the account layer against the local game server: the converter fixture (a
// server session of the test's own, the Rirudadi Zoriva edition) with the UI shell's templates for
// the session popups, callbacks that count how a call ended, and a wait for exactly one of them.
// Test only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "account/AccountReplies.h"
#include "account/testing/PopupView.h"
#include "net/testing/ConverterServerFixture.h"
#include "ui/UiShell.h"

namespace tw::account::testing {

// How one call ended.
struct Ended {
    int successes = 0;
    int failures = 0;
    std::optional<AccountReplies::ErrorType> error;
};

class AccountServerFixture : public tw::net::testing::ConverterServerFixture {
protected:
    void SetUp() override {
        ConverterServerFixture::SetUp();
        tw::ui::UiShell::Install();
    }

    // A success callback of any result type, counting into `ended`.
    static auto Ok(Ended& ended) {
        return [&ended](auto&&...) { ++ended.successes; };
    }
    // A success callback that keeps its result in `target`.
    template <class T>
    static auto Into(Ended& ended, T& target) {
        return [&ended, &target](auto result) {
            target = std::move(result);
            ++ended.successes;
        };
    }
    // A failure callback of any form whose first argument is the ErrorType.
    static auto Fail(Ended& ended) {
        return [&ended](AccountReplies::ErrorType error, auto&&...) {
            ++ended.failures;
            ended.error = error;
        };
    }
    // Starts the call and runs frames until it ended, and a few more to catch a second callback.
    Ended Await(const std::function<void(Ended&)>& call) {
        Ended ended;
        call(ended);
        RunUntil([&] { return ended.successes + ended.failures > 0; });
        EXPECT_EQ(ended.successes + ended.failures, 1) << "exactly one callback";
        return ended;
    }
    static engine::GameObject* Popup() { return PopupView::Find(PopupView::Canvas); }
    void ClosePopup() {
        if (engine::GameObject* popup = Popup()) popup->Destroy();
        Frames(1);
    }
};

}  // namespace tw::account::testing
