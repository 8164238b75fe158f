// The update decision after the version check: whether the application must or may be updated
// from the store, which content items must be downloaded, the update popup, and the content
// update through the checksum-driven download engine on this object.
#include "account/AccountUpdate.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "account/AccountTracking.h"
#include "core/GameManager.h"
#include "core/util/AlertPopupDetails.h"
#include "core/util/GameUtil.h"
#include "core/util/ScreenTemplates.h"
#include "net/APICallHandler.h"
#include "net/DownloadAssetManager.h"
#include "net/EdmodoConfig.h"
#include "platform/device/SystemBrowser.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/JsonRead.h"

namespace tw::account {

using engine::Console;
using Tamblewood::Networking::DownloadAssetManager;

namespace {

// A switch of the version reply: a JSON true or a non-zero number (a numeric text included), so a
// server that writes a forced update either way is not read as optional.
bool IsOn(const nlohmann::json& node) {
    if (std::optional<bool> flag = tw::json::AsBool(node)) return *flag;
    return tw::json::AsInt(node).value_or(0) != 0;
}

// Calls the wrapped action at most once, however many paths reach it.
AccountUpdate::UpdateFinished Once(AccountUpdate::UpdateFinished action) {
    auto pending = std::make_shared<AccountUpdate::UpdateFinished>(std::move(action));
    return [pending](bool isSuccess) {
        AccountUpdate::UpdateFinished call = std::move(*pending);
        *pending = nullptr;
        if (call) call(isSuccess);
    };
}

}  // namespace

void AccountUpdate::UpdateContentAndApp(const nlohmann::json& resultData,
                                        UpdateFinished actionAfterUpdateItems) {
    Console::Log("UpdateContentAndApp");
    UpdateFinished onFinished = Once(std::move(actionAfterUpdateItems));
    ApplyEdmodoSettings(resultData);
    const bool isNeedToUpdate = IsOn(tw::json::Member(resultData, "neeedToUpdate"));
    // The list is rebuilt whatever the app update says, so a skipped update still gets the content.
    ResetNeedUpdateItemList(tw::json::FindMember(resultData, "content"));
    if (!isNeedToUpdate) {
        StartUpdateNeedUpdateItems(std::move(onFinished));
        return;
    }
    ShowUpdateAlertPopup(IsOn(tw::json::Member(resultData, "isForce")),
                         tw::json::AsString(tw::json::Member(resultData, "appUrl")), std::move(onFinished));
}

void AccountUpdate::ApplyEdmodoSettings(const nlohmann::json& resultData) {
    const nlohmann::json& edmodo = tw::json::Member(tw::json::Member(resultData, "externalLogin"), "edmodo");
    if (!edmodo.is_object()) return;
    Tamblewood::Networking::EdmodoConfig::SetConfig(
        tw::json::ReadString(edmodo, "clientID"), tw::json::ReadString(edmodo, "redirectUrl"),
        tw::json::ReadString(edmodo, "responseType"), tw::json::ReadString(edmodo, "scope"));
}

void AccountUpdate::StartUpdateNeedUpdateItems(UpdateFinished actionAfterUpdateItems) {
    if (GetNeedUpdateItemsCount() > 0) {
        UpdateNeedUpdateItems(std::move(actionAfterUpdateItems));
    } else if (actionAfterUpdateItems) {
        actionAfterUpdateItems(true);
    }
}

void AccountUpdate::ShowUpdateAlertPopup(bool isForceAppUpdate,
                                         const std::optional<std::string>& appUpdateURL,
                                         UpdateFinished actionAfterUpdateItems) {
    const bool hasURL = appUpdateURL && !appUpdateURL->empty();
    // The address comes from the server and is opened without the parental gate: only a web page.
    const bool isWebAddress = hasURL && device::SystemBrowser::IsWebAddress(*appUpdateURL);
    if (!hasURL) {
        Console::Warning("ShowUpdateAlertPopup :: app update URL is null or empty.");
    } else if (!isWebAddress) {
        Console::Warning(
            "ShowUpdateAlertPopup :: the app update URL is not an http or https address; it is not opened.");
    }
    if (!isWebAddress) {
        // No store page to send the child to: a forced update can only be explained, an optional
        // one is passed over so the start-up goes on.
        if (isForceAppUpdate) {
            ShowUpdateRequiredPopup();
        } else {
            StartUpdateNeedUpdateItems(std::move(actionAfterUpdateItems));
        }
        return;
    }
    const std::string url = *appUpdateURL;
    engine::Ref<AccountUpdate> self(this);
    core::GameManager::PopupVersionUpdatePanel(
        !isForceAppUpdate,
        [isForceAppUpdate, url] {
            AccountTracking::Track(isForceAppUpdate ? "tap_app_update_force" : "tap_app_update_soft");
            core::GameManager::OpenURL(url, false, false, {}, true, "");
        },
        [self, actionAfterUpdateItems] {
            AccountTracking::Track("tap_app_update_skip");
            if (AccountUpdate* update = self.Get())
                update->StartUpdateNeedUpdateItems(actionAfterUpdateItems);
        });
}

void AccountUpdate::ShowUpdateRequiredPopup() {
    using Tamblewood::UI::AlertPopup::AlertPopupButtonDetails;
    using Tamblewood::UI::AlertPopup::AlertPopupDetails;
    std::vector<AlertPopupButtonDetails> buttons;
    buttons.emplace_back(
        "QUIT", AlertPopupButtonDetails::StandardButtonStyle::GeneralYellow_LC, true, false, [] {
            Console::Log("Leaving the application: it needs an update that cannot be opened from here.");
            engine::Engine::Current().RequestQuit();
        });
    AlertPopupDetails details = AlertPopupDetails::CreateLocalizedAlertPopupDetails(
        "NEW_VERSION_AVAILABLE", "UPDATE_VERSION_TEXT", std::move(buttons));
    if (Tamblewood::Core::AlertPopupController* popup =
            Tamblewood::Core::GameUtil::CreateAlertPopupInstance(details))
        popup->Show();
}

DownloadAssetManager* AccountUpdate::downloadAssetManager() {
    if (DownloadAssetManager* existing = downloadAssetManagerInstance.Get()) return existing;
    Tamblewood::Networking::APICallHandler* checksums = Tamblewood::Networking::APICallHandler::Instance();
    if (!checksums) return nullptr;
    // The request facade keeps the checksum table and lives for the process, as this object does.
    DownloadAssetManager& made = Owner().AddComponent<DownloadAssetManager>(*checksums);
    downloadAssetManagerInstance = engine::Ref<DownloadAssetManager>(&made);
    return &made;
}

void AccountUpdate::ResetNeedUpdateItemList(const nlohmann::json* contentNode) {
    if (DownloadAssetManager* engine = downloadAssetManager()) engine->ResetNeedUpdateItemList(contentNode);
}

int AccountUpdate::GetNeedUpdateItemsCount() {
    DownloadAssetManager* engine = downloadAssetManager();
    return engine ? engine->GetNeedUpdateItemsCount() : 0;
}

void AccountUpdate::UpdateNeedUpdateItems(UpdateFinished onFinished) {
    if (DownloadAssetManager* engine = downloadAssetManager()) {
        engine->UpdateNeedUpdateItems(std::move(onFinished));
    } else if (onFinished) {
        onFinished(false);
    }
}

float AccountUpdate::GetCurrentDownloadProgress() {
    DownloadAssetManager* engine = downloadAssetManager();
    return engine ? engine->GetCurrentDownloadProgress() : 0.0f;
}

int AccountUpdate::GetCurrentUpdatingItemIndex() {
    DownloadAssetManager* engine = downloadAssetManager();
    return engine ? engine->GetCurrentUpdatingItemIndex() : 0;
}

int AccountUpdate::GetTotalUpdateItemSize() {
    DownloadAssetManager* engine = downloadAssetManager();
    return engine ? engine->GetTotalUpdateItemSize() : 0;
}

}  // namespace tw::account
