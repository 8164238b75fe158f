// The stored checksums of installed content, one per content kind and additional-info text.
// Declared here for the content updater; the request facade implements it over the game
// database and hands it to the updater when it creates it. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "core/download/DownloadEnum.h"
#include "platform/base/Result.h"

namespace Tamblewood::Networking {

class IAssetChecksumStore {
public:
    virtual ~IAssetChecksumStore() = default;

    // The stored checksum of the kind (and, when given, of that additional info); none when no
    // row matches or the kind has no key.
    virtual std::optional<std::string> GetAssetChecksum(DownloadEnum::DownloadAssetType assetType,
                                                        const std::optional<std::string>& additionalInfo) = 0;
    // Replaces the matching row's checksum or adds a row; a refusal is logged by the store.
    virtual tw::Status AddOrUpdateAssetChecksum(DownloadEnum::DownloadAssetType assetType,
                                                const std::string& checksum,
                                                const std::optional<std::string>& additionalInfo) = 0;
};

}  // namespace Tamblewood::Networking
