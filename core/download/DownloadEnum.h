// Outcomes of a file download and the kinds of downloadable content. The values are the
// program's own, kept stable because they appear in logs and callers compare them.
#pragma once

#include <string>

namespace Tamblewood::Networking {

class DownloadEnum {
public:
    enum class DownloadResultType { Success = 0, Failure = 1, DuplicateRequestId = 2, ForceStopped = 3 };
    enum class DownloadAssetType { LevelDetails = 0, QuestionsByStage = 1, AssetBundle = 2, TNCPP = 3 };

    static std::string ResultName(DownloadResultType result);  // "Success", ...
    static std::string AssetTypeName(DownloadAssetType type);  // "LevelDetails", ...
};

}  // namespace Tamblewood::Networking
