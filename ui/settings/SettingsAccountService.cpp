#include "ui/settings/SettingsAccountService.h"

#include "ui/settings/StandInSettingsAccount.h"

namespace {

std::shared_ptr<SettingsAccountService>& Installed() {
    static std::shared_ptr<SettingsAccountService> service = std::make_shared<StandInSettingsAccount>();
    return service;
}

}  // namespace

SettingsAccountService& SettingsAccountService::Current() { return *Installed(); }

// A reference kept from Current may dangle after this.
void SettingsAccountService::Install(std::shared_ptr<SettingsAccountService> service) {
    Installed() = service ? std::move(service) : std::make_shared<StandInSettingsAccount>();
}
