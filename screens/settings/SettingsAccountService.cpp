/*
 * Holds one account service per engine and hands it out by reference; a reference kept across an
 * Install may outlive its object.
 */
#include "screens/settings/SettingsAccountService.h"

#include "platform/engine/PerEngine.h"
#include "screens/settings/StandInSettingsAccount.h"

namespace tw::screens {
namespace {

struct Installed {
    std::shared_ptr<SettingsAccountService> service = std::make_shared<StandInSettingsAccount>();
};

std::shared_ptr<SettingsAccountService>& Slot() {
    return engine::PerEngine<Installed>::Get("SettingsAccountService").service;
}

}  // namespace

SettingsAccountService& SettingsAccountService::Current() { return *Slot(); }

// Null builds a new StandInSettingsAccount, so the slot is never empty and Current can dereference
// it unchecked.
void SettingsAccountService::Install(std::shared_ptr<SettingsAccountService> service) {
    Slot() = service ? std::move(service) : std::make_shared<StandInSettingsAccount>();
}

}  // namespace tw::screens
