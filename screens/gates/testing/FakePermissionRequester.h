// Test stand-in for the platform's permission service: the permissions it reports as granted, and
// every system request kept open until the test answers it, as a user would, frames later. It
// records the requests in order. Test only; main thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "screens/gates/AndroidPermissionManager.h"

namespace tw::screens::testing {

class FakePermissionRequester final : public AndroidPermissionManager::PermissionRequester {
public:
    using Result = AndroidPermissionManager::PermissionResult;

    bool IsGranted(const std::string& permission) override { return granted.contains(permission); }
    void Request(const std::string& permission,
                 AndroidPermissionManager::OnRequestCallback onAnswered) override {
        requested.push_back(permission);
        pending = std::move(onAnswered);
    }

    // Answers the open request; an allowed permission counts as granted from then on.
    void Answer(Result result) {
        AndroidPermissionManager::OnRequestCallback answer = std::move(pending);
        pending = nullptr;
        if (result == Result::Allow && !requested.empty()) granted.insert(requested.back());
        if (answer) answer(result);
    }
    bool HasOpenRequest() const { return static_cast<bool>(pending); }

    std::set<std::string> granted;
    std::vector<std::string> requested;

private:
    AndroidPermissionManager::OnRequestCallback pending;
};

}  // namespace tw::screens::testing
