#include "net/RequestValues.h"

#include "core/AccountStoreView.h"
#include "core/GameConfig.h"
#include "core/GameSetting.h"
#include "core/util/GameUtil.h"
#include "net/Networking.h"
#include "platform/device/DeviceInfo.h"
#include "ui/LanguageManager.h"

namespace Tamblewood::Networking {

using Core::AccountStoreView;

std::string RequestValues::Token() { return AccountStoreView::Token(); }

std::optional<std::string> RequestValues::UniqueId() { return AccountStoreView::UniqueId(); }

std::string RequestValues::IsFirstTime() {
    return AccountStoreView::IsFirstInstall() == 1 ? "true" : "false";
}

int RequestValues::ChosenLevelId() { return AccountStoreView::ChosenLevelId(); }

tw::core::LangType RequestValues::CurrentLanguage() {
    // The stored setting when the language service cannot run (the process is quitting).
    const tw::ui::LanguageManager* manager = tw::ui::LanguageManager::Instance();
    return manager ? manager->Lang() : tw::core::GameSetting::Language();
}

std::string RequestValues::ApiLangCode() {
    return tw::ui::LanguageManager::GetCurrentLangCodeForAPI(true).value_or("");
}

std::string RequestValues::ResultLangCode() {
    switch (CurrentLanguage()) {
        case tw::core::LangType::SimplifiedChinese:
            return "sc";
        case tw::core::LangType::TraditionalChinese:
            return "tc";
        case tw::core::LangType::Korean:
            return "kr";
        default:
            return "en";
    }
}

std::string RequestValues::PlainLangCode() {
    switch (CurrentLanguage()) {
        case tw::core::LangType::SimplifiedChinese:
            return "sc";
        case tw::core::LangType::TraditionalChinese:
            return "tc";
        default:
            return "en";
    }
}

std::string RequestValues::ProductTag() { return tw::core::GameConfig::GetRuntimeGameModeStringForAPI(); }

std::string RequestValues::OperatingSystem() { return tw::device::DeviceInfo::OperatingSystem(); }

std::string RequestValues::ApplicationVersion() { return Networking::ApplicationVersion(); }

std::string RequestValues::BundleId() { return Core::GameUtil::GetRuntimeBundleId(); }

}  // namespace Tamblewood::Networking
