/*
 * Turns the server's content node into a list of outdated items and installs them one at a time.
 * ResetNeedUpdateItemList fills the list; UpdateNeedUpdateItems starts a coroutine that works
 * through a copy of it. For each item, StartUpdateItem begins the download and FinishUpdateItem
 * records the outcome, while the coroutine polls the flags they share once per fixed step. The
 * download's callbacks touch only those flags and the checksum store, so the coroutine alone moves
 * to the next item or ends the run.
 */
#include "core/download/DownloadAssetManagerBase.h"

#include <nlohmann/json.hpp>

#include "core/download/ContentChecksum.h"
#include "core/download/DownloadHandler.h"
#include "core/download/IAssetChecksumStore.h"
#include "core/util/GameUtil.h"
#include "platform/engine/Console.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WeakCallback.h"
#include "platform/json/JsonRead.h"

namespace Tamblewood::Networking {
namespace {

using tw::engine::Console;
using AssetType = DownloadEnum::DownloadAssetType;

// The order here is the order in which items are listed, and so downloaded.
constexpr AssetType kAssetTypes[] = {AssetType::LevelDetails, AssetType::QuestionsByStage,
                                     AssetType::AssetBundle, AssetType::TNCPP};

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void DownloadAssetManagerBase::ResetNeedUpdateItemList(const nlohmann::json* contentNode) {
    Console::Log("Start ResetNeedUpdateItemList");
    needUpdateItemList.clear();
    if (contentNode) {
        for (AssetType assetType : kAssetTypes) {
            const nlohmann::json* member = tw::json::FindMember(*contentNode, GetNodeNameOnAPI(assetType));
            if (!member) continue;
            // These pointers lead into the caller's content node, which must stay unchanged during
            // the loop. A member of the wrong shape adds no candidate and is skipped without an
            // error.
            std::vector<const nlohmann::json*> candidates;
            if (GetNodeTypeOnAPI(assetType) == NodeTypeOnAPI::JSONObject) {
                if (member->is_object()) candidates.push_back(member);
            } else if (member->is_array()) {
                for (const nlohmann::json& element : *member) candidates.push_back(&element);
            }
            for (const nlohmann::json* candidate : candidates) {
                std::optional<UpdateItem> item = ReadItem(assetType, *candidate);
                // An item with a refusal is still listed here; it fails in StartUpdateItem when
                // its turn comes.
                if (item && GetIsValidUpdateItem(*item) && !IsLatestVersion(*item)) {
                    needUpdateItemList.push_back(std::move(*item));
                }
            }
        }
    }
    Console::Log("!!!!!!!!Finished ResetNeedUpdateItemList. Current count of NeedUpdateItem : " +
                 std::to_string(needUpdateItemList.size()));
}

int DownloadAssetManagerBase::GetTotalUpdateItemSize() const {
    int64_t bytes = 0;
    for (const UpdateItem& item : needUpdateItemList) bytes += item.size;
    // The sizes are summed before the shift, so fractions add up: 600000 + 500000 bytes give 1
    // megabyte, though each alone would give 0.
    return static_cast<int>(bytes >> 20);
}

void DownloadAssetManagerBase::UpdateNeedUpdateItems(std::function<void(bool)> onFinished) {
    if (isUpdating) {
        Console::Log(
            "It is already updating something. Please wait until previous update finished and try again.");
        if (onFinished) onFinished(false);
        return;
    }
    StartRoutine(UpdateNeedUpdateItemsRoutine(std::move(onFinished)));
}

std::optional<DownloadAssetManagerBase::UpdateItem> DownloadAssetManagerBase::ReadItem(
    AssetType assetType, const nlohmann::json& node) {
    if (!node.is_object()) return std::nullopt;  // a null or stray element of an array
    UpdateItem item;
    item.assetType = assetType;
    item.checksum = tw::json::ReadString(node, "checksum");
    item.url = tw::json::ReadString(node, "url");
    // Only a checksum that is the archive's MD5 lets the bytes be checked before they are unpacked.
    if (!ContentChecksum::IsContentHash(item.checksum)) {
        item.refusal = "its checksum '" + item.checksum + "' is not an MD5 of its file";
    }
    // A null size leaves hasSize false, and the download is then given -1 in place of a size. A
    // negative or unreadable size refuses the item, replacing any refusal set for its checksum.
    if (const nlohmann::json& size = tw::json::Member(node, "size"); !size.is_null()) {
        const std::optional<int> bytes = tw::json::AsInt(size);
        if (bytes && *bytes >= 0) {
            item.size = *bytes;
            item.hasSize = true;
        } else {
            item.refusal = "its size " + size.dump() + " is not a byte count";
        }
    }
    if (auto keys = GetAdditionalInfoKeyList(assetType)) {
        for (const std::string& key : *keys) {
            // A key the node lacks is left out of the dictionary rather than stored as empty text.
            if (const nlohmann::json* raw = tw::json::FindMember(node, key)) {
                item.AddAdditionalInfo(key, ConvertAdditionalInfoValue(assetType, key, *raw));
            }
        }
    }
    return item;
}

// Having no stored checksum counts as outdated, even when the item's own checksum is empty.
bool DownloadAssetManagerBase::IsLatestVersion(const UpdateItem& item) {
    std::optional<std::string> stored = checksums.GetAssetChecksum(
        item.assetType, ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict));
    return stored && *stored == item.checksum;
}

tw::engine::Routine DownloadAssetManagerBase::UpdateNeedUpdateItemsRoutine(
    std::function<void(bool)> onFinished) {
    Console::Log("Start to update all need update items");
    currentUpdatingItemIndex = currentDownloadRequestId = -1;
    currentDownloadProgress = -1;
    isCurrentUpdatingItemDownloadFinished = isCurrentUpdatingItemUpdateFinished = true;
    isUpdateFailed = false;
    isUpdating = true;
    // The copy keeps the items in place across the waits below, even if the need list is rebuilt
    // during the run. The run does not shorten the need list; another ResetNeedUpdateItemList is
    // needed to drop the installed items.
    updatingItemList = needUpdateItemList;
    for (int index = 0; index < static_cast<int>(updatingItemList.size()); ++index) {
        currentUpdatingItemIndex = index;
        StartUpdateItem(updatingItemList[index]);
        co_await tw::engine::WaitFixedStep{};
        // Fetched again for each item, and may be null; progress then keeps its last value.
        auto* util = Core::GameUtil::Instance();
        // The wait has two stages: the download flag is set before unpacking starts, so progress
        // is polled only while bytes arrive, and the second loop waits for unpacking and the
        // subclass's follow-up.
        while (!isCurrentUpdatingItemDownloadFinished) {
            if (util) currentDownloadProgress = util->GetDownloadProgress(currentDownloadRequestId);
            co_await tw::engine::WaitFixedStep{};
        }
        if (util) currentDownloadProgress = util->GetDownloadProgress(currentDownloadRequestId);
        // A failed item sets both finished flags, so the failure has to be tested apart from them.
        if (isUpdateFailed) break;
        while (!isCurrentUpdatingItemUpdateFinished) co_await tw::engine::WaitFixedStep{};
        if (isUpdateFailed) break;
    }
    // Cleared before the callback, so that onFinished may start another run without being refused.
    isUpdating = false;
    Console::Log(std::string("Finish to update all need update items : isSuccess : ") +
                 Flag(!isUpdateFailed));
    if (onFinished) onFinished(!isUpdateFailed);
}

void DownloadAssetManagerBase::StartUpdateItem(const UpdateItem& item) {
    isCurrentUpdatingItemDownloadFinished = isCurrentUpdatingItemUpdateFinished = false;
    const std::string destPath = GetItemDestPath(item);
    const bool isNeedUnzip = GetIsNeedUnzip(item);
    Console::Log("Start download update item : \nsourcePath : " + DownloadHandler::LoggableAddress(item.url) +
                 "\ndestPath : " + destPath + "\nisNeedUnzip : " + Flag(isNeedUnzip));
    // Tested before the refusal: an item this build cannot install is marked as stored and
    // skipped, even if its checksum or size is malformed, instead of failing the whole run.
    if (!GetIsInstallableItem(item)) {
        StoreChecksum(item);
        isCurrentUpdatingItemDownloadFinished = isCurrentUpdatingItemUpdateFinished = true;
        return;
    }
    if (!item.refusal.empty()) {
        Console::Error("The update item " + DownloadHandler::LoggableAddress(item.url) +
                       " is refused before download: " + item.refusal + ".");
        FinishUpdateItem(item, DownloadEnum::DownloadResultType::Failure);
        return;
    }
    auto* util = Core::GameUtil::Instance();
    if (destPath.empty() || !util) {
        Console::Error(destPath.empty()
                           ? "The update item has no local destination; it is not downloaded."
                           : "The utility service is not available; the update item is not downloaded.");
        FinishUpdateItem(item, DownloadEnum::DownloadResultType::Failure);
        return;
    }
    // The handler may outlive this component, so its callbacks look this component up again.
    const tw::engine::Ref<DownloadAssetManagerBase> self(this);
    // Marks only the download as finished; the item itself is done once FinishUpdateItem has run.
    auto onBeforeUnzip = tw::engine::IfAlive(self, [](DownloadAssetManagerBase& manager) {
        manager.isCurrentUpdatingItemDownloadFinished = true;
    });
    auto onFinished = tw::engine::IfAlive(
        self, [item](DownloadAssetManagerBase& manager, DownloadEnum::DownloadResultType result) {
            manager.FinishUpdateItem(item, result);
        });
    // The bytes must match the checksum, and the archive's entries the item, before anything is unpacked.
    currentDownloadRequestId =
        util->DownlaodFile(item.url, destPath, isNeedUnzip, onFinished, onBeforeUnzip,
                           item.hasSize ? item.size : -1, item.checksum, GetItemEntryFilter(item));
}

void DownloadAssetManagerBase::FinishUpdateItem(const UpdateItem& item,
                                                DownloadEnum::DownloadResultType result) {
    // Set here as well, because a download that fails or needs no unpacking may never reach
    // onBeforeUnzip, and the coroutine would wait forever.
    isCurrentUpdatingItemDownloadFinished = true;
    if (result != DownloadEnum::DownloadResultType::Success) {
        isUpdateFailed = true;
    } else if (!PostUpdateAction(item)) {
        isUpdateFailed = true;
    } else {
        StoreChecksum(item);
    }
    isCurrentUpdatingItemUpdateFinished = true;
}

// Builds its key just as IsLatestVersion does, so that the stored value is found at the next
// comparison. A failed write does not fail the run.
void DownloadAssetManagerBase::StoreChecksum(const UpdateItem& item) {
    // Logged by the store; the item's old checksum stays, so the next update fetches it again.
    checksums
        .AddOrUpdateAssetChecksum(item.assetType, item.checksum,
                                  ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict))
        .IgnoreError();
}

}  // namespace Tamblewood::Networking
