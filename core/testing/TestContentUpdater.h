// Test support for the content updater: a checksum store over the real "asset_checksum" table of
// the game database, and an updater with the product's policy for two kinds: level packages
// ("level", an array keyed by "productType", unpacked into JSON/LevelDetails) and terms pages
// ("tncpp", one object, unpacked into the data folder). Test support only.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/database/DBCommonManager.h"
#include "core/database/SqlConnection.h"
#include "core/download/DownloadAssetManagerBase.h"
#include "core/download/IAssetChecksumStore.h"
#include "core/files/FrameworkConstant.h"

namespace tw::testing {

// Keeps one "asset_checksum" row per asset type and additional info, so an updater run in a test
// reads and writes the same table as the game. Reads and writes both build their condition with
// Where, so a checksum stored for one pair is found again for the same pair.
class TableChecksumStore : public Tamblewood::Networking::IAssetChecksumStore {
public:
    using AssetType = Tamblewood::Networking::DownloadEnum::DownloadAssetType;

    std::optional<std::string> GetAssetChecksum(AssetType assetType,
                                                const std::optional<std::string>& additionalInfo) override {
        // Where gives the same type and info columns that AddOrUpdateAssetChecksum writes.
        auto rows = Db().Query(DBCommonManager::ConstructSimpleSelectAllStatement(
            "asset_checksum", Where(assetType, additionalInfo)));
        // A failed query is reported like a missing row, so the caller sees no checksum in either
        // case.
        if (!rows.Ok() || rows->empty()) return std::nullopt;
        // Expects the column to hold text: std::get throws when the value is of another type.
        return std::get<std::string>(rows->front().at("checksum"));
    }

    tw::Status AddOrUpdateAssetChecksum(AssetType assetType, const std::string& checksum,
                                        const std::optional<std::string>& additionalInfo) override {
        using Tamblewood::Database::ColumnValues;
        // The lookup decides between update and insert, so storing a second checksum for the same
        // type and info changes the existing row instead of adding another.
        if (GetAssetChecksum(assetType, additionalInfo)) {
            return Db().Execute(DBCommonManager::ConstructSimpleUpdateStatement(
                "asset_checksum", ColumnValues().Text("checksum", checksum),
                Where(assetType, additionalInfo)));
        }
        // The condition columns double as the key columns of the new row; the checksum is then
        // added to them.
        ColumnValues values = Where(assetType, additionalInfo);
        return Db().Execute(DBCommonManager::ConstructSimpleInsertStatement(
            "asset_checksum", values.Text("checksum", checksum)));
    }

private:
    using DBCommonManager = Tamblewood::Database::DBCommonManager;

    // Looks the connection up on every call and keeps none, so the store follows whichever game
    // database is current. The result is dereferenced at once: the databases must be prepared
    // before the store is used.
    static Tamblewood::Database::SqlConnection& Db() {
        return *DBCommonManager::GetSqlDB(Tamblewood::Database::DBEnum::DBType::GameDB);
    }
    static Tamblewood::Database::ColumnValues Where(AssetType assetType,
                                                    const std::optional<std::string>& info) {
        Tamblewood::Database::ColumnValues where;
        where.Text("asset_type", Tamblewood::Networking::DownloadEnum::AssetTypeName(assetType));
        // Without info the column is left out altogether, both from a condition and from a new
        // row.
        if (info) where.Text("additional_info", *info);
        return where;
    }
};

// Supplies the policy answers the base class asks for (node names, identifying keys, target
// folders) and records each post-install step. A test reads the record in installed and can make
// that step fail.
class TestContentUpdater : public Tamblewood::Networking::DownloadAssetManagerBase {
public:
    using AssetType = Tamblewood::Networking::DownloadEnum::DownloadAssetType;

    explicit TestContentUpdater(Tamblewood::Networking::IAssetChecksumStore& store)
        : DownloadAssetManagerBase(store) {}

    std::vector<std::string> installed;  // identifier texts of the items whose post-install step ran
    // Makes PostUpdateAction report failure; the item is still added to installed.
    bool failPostUpdate = false;

protected:
    NodeTypeOnAPI GetNodeTypeOnAPI(AssetType assetType) override {
        // Every kind other than the terms pages is read as an array.
        return assetType == AssetType::TNCPP ? NodeTypeOnAPI::JSONObject : NodeTypeOnAPI::JSONArray;
    }
    std::string GetNodeNameOnAPI(AssetType assetType) override {
        switch (assetType) {
            case AssetType::LevelDetails:
                return "level";
            case AssetType::TNCPP:
                return "tncpp";
            default:
                return "";
        }
    }
    std::optional<std::vector<std::string>> GetAdditionalInfoKeyList(AssetType assetType) override {
        if (assetType == AssetType::LevelDetails) return std::vector<std::string>{"productType"};
        if (assetType == AssetType::TNCPP) return std::vector<std::string>{"version"};
        return std::nullopt;
    }
    std::string ConvertAdditionalInfoValue(AssetType, const std::string&,
                                           const nlohmann::json& raw) override {
        // dump keeps JSON notation: the string math becomes "math" with its quotes, the number 3
        // becomes 3. ConvertWholeAdditionalInfoToString takes the quotes off again.
        return raw.dump();
    }
    std::optional<std::string> ConvertWholeAdditionalInfoToString(
        AssetType assetType, const std::map<std::string, std::string>& info) override {
        // Terms pages give no identifier text although they list a "version" key, so installed
        // shows them as "-".
        if (assetType == AssetType::TNCPP) return std::nullopt;
        auto found = info.find("productType");
        if (found == info.end()) return std::nullopt;
        std::string text = found->second;
        // Removes every quote in the text, not just the outer pair, so "math" with quotes becomes
        // plain math.
        std::erase(text, '"');
        return text;
    }
    bool GetIsValidUpdateItem(const UpdateItem&) override { return true; }
    std::string GetItemDestPath(const UpdateItem& item) override {
        using Tamblewood::Core::FrameworkConstant;
        // Terms pages unpack straight into the data folder, level packages into a subfolder of the
        // local JSON folder.
        return item.assetType == AssetType::TNCPP
                   ? FrameworkConstant::PersistentDataPath()
                   : FrameworkConstant::LocalJSONFileFolderPath() + "/LevelDetails";
    }
    bool GetIsNeedUnzip(const UpdateItem&) override { return true; }
    bool PostUpdateAction(const UpdateItem& item) override {
        // Uses the same conversion as the identifier text, so a test can compare entries with
        // plain product types; "-" stands for an item without one.
        installed.push_back(
            ConvertWholeAdditionalInfoToString(item.assetType, item.additionalInfoDict).value_or("-"));
        return !failPostUpdate;
    }
};

}  // namespace tw::testing
