// The checksum-driven content updater: from the version reply's content node it lists the items
// whose checksum differs from the stored one, then downloads and installs them one after the
// other, storing an item's checksum only once it has fully succeeded; the first failure ends the
// run. An item is downloaded only when its checksum is an MD5 (the bytes must hash to it) and its
// size, when named, is a byte count; the download is bounded by that size. What the kinds are
// called on the wire, where items go, which archive entries an item may write and what follows an
// install are the product subclass's hooks. A scene component; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/download/DownloadEnum.h"
#include "platform/archive/ZipExtractor.h"
#include "platform/engine/Component.h"

namespace Tamblewood::Networking {

class IAssetChecksumStore;

class DownloadAssetManagerBase : public tw::engine::Component {
public:
    enum class NodeTypeOnAPI { JSONObject = 0, JSONArray = 1 };

    struct UpdateItem {
        DownloadEnum::DownloadAssetType assetType = DownloadEnum::DownloadAssetType::LevelDetails;
        std::string checksum;
        std::string url;
        int size = 0;          // bytes, from "size"
        bool hasSize = false;  // the item named its size; the download must then have exactly it
        // Why the item cannot be installed as described (a checksum that is no MD5, a size that
        // is no byte count); empty when it can.
        std::string refusal;
        // Key to the value the subclass kept for it (ConvertAdditionalInfoValue).
        std::map<std::string, std::string> additionalInfoDict;

        void AddAdditionalInfo(const std::string& key, std::string value) {
            additionalInfoDict[key] = std::move(value);
        }
    };

    // The store outlives this component (the request facade lives for the process).
    explicit DownloadAssetManagerBase(IAssetChecksumStore& checksums) : checksums(checksums) {}

    // Rebuilds the list of out-of-date items from the content node (none: an empty list).
    void ResetNeedUpdateItemList(const nlohmann::json* contentNode);
    int GetNeedUpdateItemsCount() const { return static_cast<int>(needUpdateItemList.size()); }
    // Whole megabytes (2^20 bytes) of the listed items, fraction dropped.
    int GetTotalUpdateItemSize() const;
    // Starts a run over the listed items; onFinished(true) when every item was installed. While a
    // run is going, a second one is refused with onFinished(false).
    void UpdateNeedUpdateItems(std::function<void(bool)> onFinished);

    float GetCurrentDownloadProgress() const { return currentDownloadProgress; }
    int GetCurrentUpdatingItemIndex() const { return currentUpdatingItemIndex; }
    bool IsUpdating() const { return isUpdating; }
    const std::vector<UpdateItem>& NeedUpdateItems() const { return needUpdateItemList; }

protected:
    // The product's policy, in this order.
    virtual NodeTypeOnAPI GetNodeTypeOnAPI(DownloadEnum::DownloadAssetType assetType) = 0;
    virtual std::string GetNodeNameOnAPI(DownloadEnum::DownloadAssetType assetType) = 0;
    virtual std::optional<std::vector<std::string>> GetAdditionalInfoKeyList(
        DownloadEnum::DownloadAssetType assetType) = 0;
    virtual std::string ConvertAdditionalInfoValue(DownloadEnum::DownloadAssetType assetType,
                                                   const std::string& key,
                                                   const nlohmann::json& rawValue) = 0;
    // The text that tells the item apart among items of its kind: the key of its stored checksum.
    virtual std::optional<std::string> ConvertWholeAdditionalInfoToString(
        DownloadEnum::DownloadAssetType assetType,
        const std::map<std::string, std::string>& additionalInfoDict) = 0;
    virtual bool GetIsValidUpdateItem(const UpdateItem& item) = 0;
    // The local path (a folder when unpacking); empty refuses the item.
    virtual std::string GetItemDestPath(const UpdateItem& item) = 0;
    virtual bool GetIsNeedUnzip(const UpdateItem& item) = 0;
    virtual bool PostUpdateAction(const UpdateItem& item) = 0;
    // Whether the item can be installed at all (e.g. a product type this build knows). One that
    // cannot is not downloaded; the override logs why, its checksum is stored so it is not listed
    // again, and the run goes on.
    virtual bool GetIsInstallableItem(const UpdateItem&) { return true; }
    // Which archive entries the item may write into its destination; an archive naming any other
    // is refused whole. Empty allows every entry the archive layer allows.
    virtual tw::archive::EntryFilter GetItemEntryFilter(const UpdateItem&) { return {}; }

private:
    std::optional<UpdateItem> ReadItem(DownloadEnum::DownloadAssetType assetType, const nlohmann::json& node);
    bool IsLatestVersion(const UpdateItem& item);
    void StartUpdateItem(const UpdateItem& item);
    void StoreChecksum(const UpdateItem& item);
    void FinishUpdateItem(const UpdateItem& item, DownloadEnum::DownloadResultType result);
    tw::engine::Routine UpdateNeedUpdateItemsRoutine(std::function<void(bool)> onFinished);

    IAssetChecksumStore& checksums;
    std::vector<UpdateItem> needUpdateItemList;
    bool isUpdating = false;
    std::vector<UpdateItem> updatingItemList;  // copy of the need list taken when a run starts
    int currentUpdatingItemIndex = -1;
    int currentDownloadRequestId = -1;
    float currentDownloadProgress = -1;
    bool isCurrentUpdatingItemDownloadFinished = true;
    bool isCurrentUpdatingItemUpdateFinished = true;
    bool isUpdateFailed = false;
};

}  // namespace Tamblewood::Networking
