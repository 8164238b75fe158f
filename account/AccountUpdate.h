// The update decision after the version check: whether the application must or may be updated
// from the store, which content items must be downloaded, the update popup, and the content update
// through the checksum-driven download engine, which it keeps on its own object. A Singleton
// component on a persistent object, created on first use, for the whole process. Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

namespace Tamblewood::Networking {
class DownloadAssetManager;
}

namespace tw::account {

class AccountUpdate : public Tamblewood::Core::Singleton<AccountUpdate> {
public:
    using UpdateFinished = std::function<void(bool isSuccess)>;

    // From the version reply's "result": applies the Edmodo sign-in settings, rebuilds the
    // need-update list from "content", then either runs the content update (no app update) or shows
    // the update popup. actionAfterUpdateItems hears the content update's outcome at most once; a
    // forced update never lets the start-up go on.
    void UpdateContentAndApp(const nlohmann::json& resultData, UpdateFinished actionAfterUpdateItems);
    // Downloads the listed items, then the outcome; with none, true at once.
    void StartUpdateNeedUpdateItems(UpdateFinished actionAfterUpdateItems);
    // "UPDATE" opens the store page (tracked, no parental gate) and keeps the popup; "SKIP", offered
    // only when not forced, runs the content update. An absent address, or one that is not http or
    // https, opens nothing: an optional update is then skipped with a warning, a forced one shows
    // the update-needed popup whose only button closes the application.
    void ShowUpdateAlertPopup(bool isForceAppUpdate, const std::optional<std::string>& appUpdateURL,
                              UpdateFinished actionAfterUpdateItems);
    // Applies "externalLogin"."edmodo" of the version reply; without that object nothing changes.
    static void ApplyEdmodoSettings(const nlohmann::json& resultData);
    void ResetNeedUpdateItemList(const nlohmann::json* contentNode);
    int GetNeedUpdateItemsCount();
    // With the engine already downloading, onFinished hears false at once.
    void UpdateNeedUpdateItems(UpdateFinished onFinished);
    float GetCurrentDownloadProgress();
    int GetCurrentUpdatingItemIndex();
    // Whole megabytes of the listed items, fraction dropped.
    int GetTotalUpdateItemSize();
    // The content update engine on this object, made on first use; none while quitting.
    Tamblewood::Networking::DownloadAssetManager* downloadAssetManager();

private:
    void ShowUpdateRequiredPopup();

    // On this object; made by downloadAssetManager() on first use.
    engine::Ref<Tamblewood::Networking::DownloadAssetManager> downloadAssetManagerInstance;
};

}  // namespace tw::account
