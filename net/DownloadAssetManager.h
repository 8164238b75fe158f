// The game's policy for the checksum-driven content updater: where each kind of item stands in the
// version reply's "content", which member tells items apart, where an item is unpacked and what
// follows. Level details ("level", by "productType") and questions by stage ("question", by
// "stageId") are unpacked into the level-details folder, and a level item's "levelstage.json"
// then replaces its program's catalogue file; terms pages ("tncpp", one object with "version")
// are unpacked into the data folder; asset bundles ("assetBundle", by "fileName") are saved as
// that file in the bundle folder. Each archive may write only its own item's files: a level item
// its "levelstage.json", a stage's item the files of its folder "questions/<stageId>/", the terms
// item the terms folder "tncpp/"; an archive naming any other file is refused whole. A level item
// of a product type without a program is logged and skipped (its checksum stored) without being
// downloaded. An item whose follow-up step fails (no or an unreadable catalogue file, a failed
// move) fails the update, and its checksum is not stored, so the next version check lists it
// again. A component that the account service adds to its own object on first need; lives for
// the process; main thread only.
#pragma once

#include <map>
#include <string>

#include "core/LCEnum.h"
#include "core/download/DownloadAssetManagerBase.h"
#include "platform/base/Result.h"

namespace Tamblewood::Networking {

class DownloadAssetManager : public DownloadAssetManagerBase {
public:
    // The product types of the level items, by program.
    static const std::map<std::string, LCEnum::ProgramType>& ProductTypeStrToProgramTypeDict();
    // The program of a product type; Undefined (0) for any other text.
    static LCEnum::ProgramType GetProgramTypeByProductTypeStr(const std::string& productType);

    // The store outlives this component (the request facade lives for the process).
    explicit DownloadAssetManager(IAssetChecksumStore& checksums) : DownloadAssetManagerBase(checksums) {}

    // Moves the unpacked "levelstage.json" over the item's program's catalogue file and rereads
    // that program. Refused, with the installed file kept, for a product type without a program,
    // an archive without a readable catalogue, or a move that fails.
    tw::Status PostUnzipLevelDetailsAction(const UpdateItem& item);

protected:
    NodeTypeOnAPI GetNodeTypeOnAPI(DownloadEnum::DownloadAssetType assetType) override;
    std::string GetNodeNameOnAPI(DownloadEnum::DownloadAssetType assetType) override;
    std::optional<std::vector<std::string>> GetAdditionalInfoKeyList(
        DownloadEnum::DownloadAssetType assetType) override;
    // The raw value's JSON text, so a number and a string stay apart until the identifier is made.
    std::string ConvertAdditionalInfoValue(DownloadEnum::DownloadAssetType assetType, const std::string& key,
                                           const nlohmann::json& rawValue) override;
    std::optional<std::string> ConvertWholeAdditionalInfoToString(
        DownloadEnum::DownloadAssetType assetType,
        const std::map<std::string, std::string>& additionalInfoDict) override;
    bool GetIsValidUpdateItem(const UpdateItem& item) override;
    std::string GetItemDestPath(const UpdateItem& item) override;
    bool GetIsNeedUnzip(const UpdateItem& item) override;
    bool PostUpdateAction(const UpdateItem& item) override;
    bool GetIsInstallableItem(const UpdateItem& item) override;
    tw::archive::EntryFilter GetItemEntryFilter(const UpdateItem& item) override;
};

}  // namespace Tamblewood::Networking
