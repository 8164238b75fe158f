/*
 * Turns download outcomes and content kinds into text. Neither switch has a default, so a value
 * outside the enumerators leaves the switch and comes back as its decimal number, which keeps an
 * unexpected value readable.
 */
#include "core/download/DownloadEnum.h"

namespace Tamblewood::Networking {

std::string DownloadEnum::ResultName(DownloadResultType result) {
    switch (result) {
        case DownloadResultType::Success:
            return "Success";
        case DownloadResultType::Failure:
            return "Failure";
        case DownloadResultType::DuplicateRequestId:
            return "DuplicateRequestId";
        case DownloadResultType::ForceStopped:
            return "ForceStopped";
    }
    // A value cast from 7, for example, gives "7".
    return std::to_string(static_cast<int>(result));
}

std::string DownloadEnum::AssetTypeName(DownloadAssetType type) {
    switch (type) {
        case DownloadAssetType::LevelDetails:
            return "LevelDetails";
        case DownloadAssetType::QuestionsByStage:
            return "QuestionsByStage";
        case DownloadAssetType::AssetBundle:
            return "AssetBundle";
        case DownloadAssetType::TNCPP:
            return "TNCPP";
    }
    // Same fallback as in ResultName: the number instead of a name.
    return std::to_string(static_cast<int>(type));
}

}  // namespace Tamblewood::Networking
